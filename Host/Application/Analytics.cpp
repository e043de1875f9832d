/*
 * Builds usage events and hands them to the sink that the application sets. The functions at the
 * end make a report, with the shared fields filled in first, and pass it to the manager. The
 * manager holds no state of its own, as the sink lives in a static setting.
 */
#include "Host/Application/Analytics.h"

#include <QCoreApplication>

namespace Vorn {

namespace {

QVRAnalyticsReport makeReport(std::wstring eventType, std::wstring commandName)
{
    QVRAnalyticsReport report;
    QVRAnalyticsMgr::get()->getBasicReport(report);
    report.setEventType(std::move(eventType));
    report.setCommandName(std::move(commandName));
    return report;
}

} // namespace

Setting<QVRAnalyticsMgr::Sink>& QVRAnalyticsMgr::sink()
{
    static Setting<Sink> s_sink;
    return s_sink;
}

SafePointer<const QVRAnalyticsMgr> QVRAnalyticsMgr::get()
{
    static const QVRAnalyticsMgr s_manager;
    return &s_manager;
}

bool QVRAnalyticsMgr::allowTracking() const
{
    return sink().get() != nullptr;
}

void QVRAnalyticsMgr::getBasicReport(QVRAnalyticsReport& report) const
{
    report.application = QCoreApplication::applicationName().toStdWString();
}

void QVRAnalyticsMgr::track(const QVRAnalyticsReport& report) const
{
    // Works on its own copy of the sink, so the one tested is the one called. Without a sink the
    // report is dropped silently.
    if (const Sink send = sink().get()) {
        send(report);
    }
}

void Analytics::QVR::LIBRARY_DIALOG(const std::wstring& dialogName, const std::wstring& description)
{
    // The description travels as the command name, and the dialog name as an extra pair.
    QVRAnalyticsReport report = makeReport(L"LIBRARY_DIALOG", description);
    report.addMiscData(L"libraryDialogName", dialogName);
    QVRAnalyticsMgr::get()->track(report);
}

void Analytics::QVR::DEFECT_REPORT(const std::wstring& tag)
{
    QVRAnalyticsMgr::get()->track(makeReport(L"DEFECT_REPORT", tag));
}

} // namespace Vorn
