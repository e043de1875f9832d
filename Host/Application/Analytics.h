#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"
#include "util/utility/SafePointer.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Vorn {

/// One usage event.
struct HOST_EXPORT QVRAnalyticsReport {
    void setEventType(std::wstring type) { eventType = std::move(type); }
    void setCommandName(std::wstring name) { commandName = std::move(name); }
    void addMiscData(std::wstring key, std::wstring value) { miscData.emplace_back(std::move(key), std::move(value)); }

    std::wstring application;
    std::wstring eventType;
    std::wstring commandName;
    std::vector<std::pair<std::wstring, std::wstring>> miscData;
};

/// Hands usage events to the application's sink. Without a sink, tracking is not allowed.
class HOST_EXPORT QVRAnalyticsMgr {
public:
    using Sink = std::function<void(const QVRAnalyticsReport&)>;
    static Setting<Sink>& sink();

    static SafePointer<const QVRAnalyticsMgr> get();

    bool allowTracking() const;

    /// Fills in what all events share.
    void getBasicReport(QVRAnalyticsReport& report) const;
    void track(const QVRAnalyticsReport& report) const;
};

namespace Analytics::QVR {

HOST_EXPORT void LIBRARY_DIALOG(const std::wstring& dialogName, const std::wstring& description);
HOST_EXPORT void DEFECT_REPORT(const std::wstring& tag);

} // namespace Analytics::QVR

} // namespace Vorn
