/*
 * Builds one usage report from a command name and a map of values and hands it to the host's
 * analytics manager, provided that tracking is allowed.
 */
#include "ToolLibrary/Interface/Private/Interaction/ToolLibraryAnalytics.h"

#include "Host/Application/Analytics.h"
#include "Host/Utils/Contract.h"

namespace Vorn::ToolLibraries {

void ToolLibraryAnalytics::sendReport(const std::wstring& command, const QVariantMap& data)
{
    const auto manager = QVRAnalyticsMgr::get();
    if (!manager->allowTracking()) {
        return;
    }
    QVRAnalyticsReport report;
    manager->getBasicReport(report);
    report.setEventType(L"LIBRARY_DIALOG");
    report.addMiscData(L"libraryDialogName", L"TOOL_LIBRARY");
    report.setCommandName(command);
    for (const auto& [key, value] : data.asKeyValueRange()) {
        // Without this check, a value that has no text form, such as a nested map, would be
        // reported as an empty string.
        VORN_CHECK(value.canConvert<QString>());
        report.addMiscData(key.toStdWString(), value.toString().toStdWString());
    }
    manager->track(report);
}

} // namespace Vorn::ToolLibraries
