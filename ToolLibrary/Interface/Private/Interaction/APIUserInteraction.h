#pragma once

#include "Host/Interface/UserInteraction.h"
#include "ToolLibrary/Export.h"

#include <optional>
#include <string>
#include <vector>

namespace Vorn::ToolLibraries {

/// Answers for a script, which cannot fill in a dialog: each prompt hands out, once, the answer that was queued for it.
/// There is no lock, so a script queues its answers before it calls the operation that asks.
class TOOLLIBRARY_EXPORT APIUserInteraction : public UserInteraction {
public:
    bool openExternalLink(const std::string& url) const override;
    std::wstring promptWhereToExportToolLibrary(const ToolLibraryLocator& library) const override;
    std::vector<std::wstring> promptWhichToolLibrariesToImport() const override;
    std::vector<std::wstring> promptWhichToolsToImport() const override;
    std::wstring promptWhich3DToolToImport() const override;
    ToolOverwriteChoice promptToOverwriteTool(const std::vector<std::wstring>& affectedOps) const override;
    bool sendReport(ErrorReport& report) const override;

    void setWhereToExportToolLibrary(const std::wstring& path) { m_whereToExportToolLibrary = path; }
    void setWhichToolLibraryToImport(const std::wstring& path) { m_whichToolLibraryToImport = path; }
    void setWhichToolToImport(const std::wstring& path) { m_whichToolToImport = path; }
    void setWhich3DToolToImport(const std::wstring& path) { m_which3DToolToImport = path; }

    /// This answer is not used up.
    void setOverwriteToolFeedAndSpeed(ToolOverwriteChoice choice) { m_overwriteToolFeedAndSpeed = choice; }

private:
    mutable std::optional<std::wstring> m_whereToExportToolLibrary;
    mutable std::optional<std::wstring> m_whichToolLibraryToImport;
    mutable std::optional<std::wstring> m_whichToolToImport;
    mutable std::optional<std::wstring> m_which3DToolToImport;
    ToolOverwriteChoice m_overwriteToolFeedAndSpeed = ToolOverwriteChoice::UPDATE_OPERATIONS;
};

} // namespace Vorn::ToolLibraries
