/*
 * Answers the prompts of the tool library from values that were set beforehand, without showing
 * anything. Each path has its own slot, which a prompt empties as it reads it; the slots are
 * mutable because prompts are const. The overwrite choice is a plain setting that remains.
 */
#include "ToolLibrary/Interface/Private/Interaction/APIUserInteraction.h"

#include "Host/Utils/Contract.h"

#include <utility>

namespace Vorn::ToolLibraries {

namespace {

std::optional<std::wstring> take(std::optional<std::wstring>& queued, const std::string& what)
{
    // A prompt with no queued answer fails this check. If execution goes on, the callers turn the
    // empty result into an empty path or list.
    VORN_CHECK_THAT(queued, "Expected " + what + " to be queued.");
    return std::exchange(queued, std::nullopt);
}

std::vector<std::wstring> asList(const std::optional<std::wstring>& path)
{
    return path ? std::vector{*path} : std::vector<std::wstring>();
}

} // namespace

bool APIUserInteraction::openExternalLink(const std::string&) const
{
    VORN_UNEXPECTED("This method is not expected to be used by the Drevan Tool Library API.");
    return true;
}

std::wstring APIUserInteraction::promptWhereToExportToolLibrary(const ToolLibraryLocator&) const
{
    return take(m_whereToExportToolLibrary, "tool library export").value_or(L"");
}

std::vector<std::wstring> APIUserInteraction::promptWhichToolLibrariesToImport() const
{
    return asList(take(m_whichToolLibraryToImport, "tool library import"));
}

std::vector<std::wstring> APIUserInteraction::promptWhichToolsToImport() const
{
    return asList(take(m_whichToolToImport, "tool import"));
}

std::wstring APIUserInteraction::promptWhich3DToolToImport() const
{
    return take(m_which3DToolToImport, "3D tool import").value_or(L"");
}

UserInteraction::ToolOverwriteChoice APIUserInteraction::promptToOverwriteTool(const std::vector<std::wstring>&) const
{
    return m_overwriteToolFeedAndSpeed;
}

bool APIUserInteraction::sendReport(ErrorReport&) const
{
    // No report is sent, and the caller is told so.
    return false;
}

} // namespace Vorn::ToolLibraries
