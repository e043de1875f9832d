#pragma once

#include <QVariantMap>

#include <string>

namespace Vorn::ToolLibraries {

class ToolLibraryAnalytics {
public:
    /// Sends one usage event, if the host allows tracking.
    static void sendReport(const std::wstring& command, const QVariantMap& data);
};

} // namespace Vorn::ToolLibraries
