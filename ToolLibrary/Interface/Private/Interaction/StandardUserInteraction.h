#pragma once

#include "Host/Interface/UserInteraction.h"

#include <string>
#include <vector>

class QWidget;

namespace Vorn {
class FileDialogBase;
class OpenFileDialog;
class SaveFileDialog;
} // namespace Vorn

namespace Vorn::ToolLibraries {

/// Asks the user through the host's dialogs, which remember the last folder and file type from one run to the next.
class StandardUserInteraction : public UserInteraction {
public:
    /// The parent may be null, and is not owned.
    explicit StandardUserInteraction(QWidget* parent) : m_parent(parent) {}

    /// Opens web links only.
    bool openExternalLink(const std::string& link) const override;
    std::wstring promptWhereToExportToolLibrary(const ToolLibraryLocator& library) const override;
    std::vector<std::wstring> promptWhichToolLibrariesToImport() const override;
    std::vector<std::wstring> promptWhichToolsToImport() const override;
    std::wstring promptWhich3DToolToImport() const override;
    /// Without a parent the operations are updated unasked.
    ToolOverwriteChoice promptToOverwriteTool(const std::vector<std::wstring>& affectedOps) const override;
    bool sendReport(ErrorReport& report) const override;

private:
    void place(FileDialogBase& dialog) const;
    bool executeOpenDialog(OpenFileDialog& dialog) const;
    bool executeSaveDialog(SaveFileDialog& dialog) const;
    std::wstring promptWhichFileToExport(SaveFileDialog& dialog) const;
    std::wstring promptWhichFileToImport(OpenFileDialog& dialog) const;
    std::vector<std::wstring> promptWhichFilesToImport(OpenFileDialog& dialog) const;

    QWidget* m_parent;
};

} // namespace Vorn::ToolLibraries
