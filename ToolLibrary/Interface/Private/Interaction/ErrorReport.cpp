/*
 * Turns the payload of an error into a platform report with two attached text files and a
 * description. The constructor only stores the payload; initialise does the file work, then drops
 * the payload so that a second call does nothing. The attachments live in a temporary folder that
 * is deleted with the last report sharing it.
 */
#include "ToolLibrary/Interface/Private/Interaction/ErrorReport.h"

#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Messages.h"

#include <QTemporaryDir>

#include <string>
#include <tuple>

namespace Vorn::ToolLibraries {

ErrorReport::ErrorReport(const ReportErrorPayload& payload) : m_payload(payload)
{
    setAutoSend(true);
}

void ErrorReport::initialise()
{
    if (!m_payload) {
        return;
    }
    m_temporaryFiles = std::make_shared<QTemporaryDir>();
    if (m_temporaryFiles->isValid()) {
        processCallStackInfo(m_payload->callStackInfo());
        processDetails(m_payload->details());
    }
    // Needs no file, so the description is set even when the temporary folder could not be made.
    processUserDescription(m_payload->userDescription());
    m_payload.reset();
}

void ErrorReport::addExtraFile(const std::filesystem::path& file)
{
    Jb::DQRWrapper* wrapper = Jb::DQRWrapper::get();
    VORN_CHECK(wrapper);
    wrapper->addFileToAppExtraDataZip(FileSystem::fromPath(file), FileSystem::fromPath(file.filename()));
}

void ErrorReport::processCallStackInfo(std::string_view text)
{
    setDumpFilePath(writeAttachment("CallStackInfo.txt", text));
}

void ErrorReport::processDetails(std::string_view text)
{
    addExtraFile(writeAttachment("ToolLibraryErrorDetails.json", text));
}

void ErrorReport::processUserDescription(std::string_view text)
{
    setDescription(Messages::fromUTF8ToWideUnicode(text));
}

std::filesystem::path ErrorReport::writeAttachment(const char* name, std::string_view text) const
{
    const std::wstring path = m_temporaryFiles->filePath(name).toStdWString();
    // A report without an attachment is better than no report.
    std::ignore = FileSystem::saveAtomically(path, std::string(text) + '\n');
    // The path is returned even if the write failed, so callers must not take it as proof that the
    // file exists.
    return FileSystem::toPath(path);
}

} // namespace Vorn::ToolLibraries
