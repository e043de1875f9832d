/*
 * Gathers a report's attachments per thread and passes them on to the installed sink.
 */
#include "Host/Platform/DQRReport.h"

#include "Host/Utils/FileSystem.h"

#include <utility>

namespace Jb {

using namespace Vorn::FileSystem;

Vorn::Setting<DQRWrapper::Sink>& DQRWrapper::sink()
{
    static Vorn::Setting<Sink> sink;
    return sink;
}

DQRWrapper* DQRWrapper::get()
{
    thread_local DQRWrapper wrapper;
    return &wrapper;
}

void DQRWrapper::addFileToAppExtraDataZip(const std::wstring& path, const std::wstring& name)
{
    if (const auto bytes = readFile(path)) {
        // A second file under the same name replaces the first.
        m_extraFiles[name] = *bytes;
    }
}

void DQRWrapper::send(DQRReport& report)
{
    // Must run before the submission is built, since it may still add files. The exchange then
    // empties the map, so the next report on this thread starts without them, even if no sink is
    // installed.
    report.initialise();
    const Submission submission{.comment = report.comment(),
                                .autoSend = report.isAutoSend(),
                                .dump = readFile(fromPath(report.dumpFilePath())).value_or(QByteArray()),
                                .extraFiles = std::exchange(m_extraFiles, {})};
    report.finalise();
    if (const Sink deliver = sink().get()) {
        deliver(submission);
    }
}

void OS::platformSendDQRReport(DQRReport& report)
{
    DQRWrapper::get()->send(report);
}

} // namespace Jb
