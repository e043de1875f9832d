/*
 * Asks the user through the host's file dialogs and message boxes, and remembers folder and filter
 * between calls. A public prompt builds a dialog with its title or filters and passes it to one of
 * the promptWhich helpers, which set the options, restore the filter where one is kept, run the
 * dialog and store the new choice. A cancelled dialog yields an empty path or list and leaves the
 * settings as they were. Open and save dialogs share one starting folder, while export and import
 * have separate filter keys.
 */
#include "ToolLibrary/Interface/Private/Interaction/StandardUserInteraction.h"

#include "Host/Application/FileDialogs.h"
#include "Host/Application/VornApplication.h"
#include "Host/Application/VornUIHost.h"
#include "Host/Core/FeatureFlag.h"
#include "Host/Platform/DQRReport.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Documents/CamDocuments.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"
#include "ToolLibrary/Interface/Private/Interaction/ErrorReport.h"

#include <QDesktopServices>
#include <QDir>
#include <QSettings>
#include <QUrl>
#include <QWidget>

#include <ranges>
#include <string_view>

namespace Vorn::ToolLibraries {

namespace {

constexpr const char* STARTING_FOLDER = "startingFolder";
constexpr const char* EXPORT_FILTER = "defaultExportLibraryFilter";
// Shared by the import of libraries and the import of tools, though their lists of filters differ.
constexpr const char* IMPORT_FILTER = "defaultImportLibraryFilter";
constexpr std::size_t MAX_LISTED_OPERATIONS = 10;

struct FileType {
    const char* label;
    const wchar_t* pattern;
    std::string_view featureFlag;
};

constexpr FileType COMMON_TYPES[] = {
    {"Drevan Tool Library - Zipped", L"*.tools"},
    {"Drevan Tool Library", L"*.json"},
    {"QVR Tool Library", L"*.qvrlib"},
    {"Comma-Separated Values", L"*.csv"},
};
constexpr FileType GTC_PACKAGE{"GTC Package", L"*.zip", FeatureFlag::GTC_IMPORT};
constexpr FileType P21_FILE{"P21 Parameter File", L"*.p21", FeatureFlag::P21_IMPORT};

void addCommonFilters(FileDialogBase& dialog)
{
    for (const FileType& type : COMMON_TYPES) {
        dialog.addFilter(localized(type.label), type.pattern);
    }
}

/// One entry for all types together, then the common types and those of the others that are switched on.
void addImportFilters(FileDialogBase& dialog, const char* combinedLabel, std::vector<FileType> types)
{
    // The common types name no feature flag. They are inserted after this test, so they are
    // offered whatever the flags say.
    std::erase_if(types, [](const FileType& type) { return !FeatureFlag::enabled(type.featureFlag, true); });
    types.insert(types.begin(), std::begin(COMMON_TYPES), std::end(COMMON_TYPES));

    QStringList patterns;
    for (const FileType& type : types) {
        patterns << QString::fromWCharArray(type.pattern);
    }
    // The patterns are joined with spaces into one filter. For libraries with the GTC flag on,
    // this gives "*.zip" after the four common patterns: "*.tools *.json *.qvrlib *.csv *.zip".
    dialog.addFilter(localized(combinedLabel), patterns.join(' ').toStdWString());
    for (const FileType& type : types) {
        dialog.addFilter(localized(type.label), type.pattern);
    }
}

void addImportLibraryFilters(FileDialogBase& dialog)
{
    addImportFilters(dialog, "Tool Libraries", {GTC_PACKAGE});
}

void addImportToolFilters(FileDialogBase& dialog)
{
    addImportFilters(dialog, "Tools", {GTC_PACKAGE, P21_FILE});
}

/// An INI file, in spite of its name.
QSettings getSettings()
{
    const std::wstring folder = VornApplication::getDefaultOutputFolder(L"Settings", true);
    return {QString::fromStdWString(FileSystem::getCombinedPath(folder, L"ToolLibraryDialog.xml")),
            QSettings::IniFormat};
}

QString getStartingFolder()
{
    const QString folder = getSettings().value(STARTING_FOLDER).toString();
    // Used until a folder has been stored, and also after an empty one was stored.
    return folder.isEmpty() ? QDir::home().absolutePath() + "/Downloads" : folder;
}

/// With "/" between its parts and at its end; empty for a bare file name.
QString getFolderFromFileName(const std::wstring& fileName)
{
    QString folder = QString::fromStdWString(fileName).replace('\\', '/');
    // Cuts after the last slash: "C:/parts/a.json" becomes "C:/parts/". Without a slash
    // lastIndexOf gives -1, so the text is cut to length 0.
    folder.truncate(folder.lastIndexOf('/') + 1);
    // Only slashes at the end are reduced to one. A leading pair, as in a network path, stays when
    // a folder name follows it.
    while (folder.endsWith("//")) {
        folder.chop(1);
    }
    return folder;
}

void rememberFolderOf(const std::wstring& file)
{
    // The settings object is a temporary, and QSettings writes its changes out when it is
    // destroyed at the end of this statement.
    getSettings().setValue(STARTING_FOLDER, getFolderFromFileName(file));
}

void restoreFilter(FileDialogBase& dialog, const char* key)
{
    dialog.setSelectedFilter(getSettings().value(key).toString().toStdWString());
}

void rememberFilter(const FileDialogBase& dialog, const char* key)
{
    // A dialog that reports no filter must not wipe out the one remembered earlier.
    if (!dialog.getFullSelectedFilter().empty()) {
        getSettings().setValue(key, QString::fromStdWString(dialog.getFullSelectedFilter()));
    }
}

std::wstring suggestedFileName(const Tools::ToolLibraryUrl& url)
{
    // A library inside a document is offered under the document's name, others under their display
    // name. If the document is not found, the suggestion is empty.
    if (!url.isDocumentLibrary()) {
        return url.libraryDisplayName().toStdWString();
    }
    const auto document = Tools::CamDocuments::document(url);
    return document ? document->getName() : std::wstring();
}

std::wstring overwriteQuestion(const std::vector<std::wstring>& operations)
{
    std::wstring text =
        localized("The following operations are using a feeds and speeds preset that has been edited:") + L'\n';
    // Keeps the message box small. With 12 operations the first 10 are listed and "..." follows;
    // with exactly 10 there are no dots.
    for (const std::wstring& operation : operations | std::views::take(MAX_LISTED_OPERATIONS)) {
        text += L'\n' + operation;
    }
    if (operations.size() > MAX_LISTED_OPERATIONS) {
        text += L"\n...";
    }
    return text + L"\n\n" + localized("Do you want to update the operations to use the new feeds and speeds?");
}

} // namespace

bool StandardUserInteraction::openExternalLink(const std::string& link) const
{
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(link));
    // fromUserInput also accepts local paths and gives them the file scheme, so the scheme is
    // tested after parsing. Only web links reach the desktop, which could otherwise start a
    // program for the link.
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http")) {
        return false;
    }
    QDesktopServices::openUrl(url);
    // Says that the link was handed over; the result of openUrl is not passed on.
    return true;
}

std::wstring StandardUserInteraction::promptWhereToExportToolLibrary(const ToolLibraryLocator& library) const
{
    SaveFileDialog dialog;
    dialog.setFile(suggestedFileName(Tools::ToolLibraryUrl(library)));
    dialog.setTitle(localized("Save File"));
    dialog.options = FileDialogBase::CONFIRM_OVERWRITE;
    return promptWhichFileToExport(dialog);
}

std::vector<std::wstring> StandardUserInteraction::promptWhichToolLibrariesToImport() const
{
    OpenFileDialog dialog;
    addImportLibraryFilters(dialog);
    return promptWhichFilesToImport(dialog);
}

std::vector<std::wstring> StandardUserInteraction::promptWhichToolsToImport() const
{
    OpenFileDialog dialog;
    addImportToolFilters(dialog);
    return promptWhichFilesToImport(dialog);
}

std::wstring StandardUserInteraction::promptWhich3DToolToImport() const
{
    OpenFileDialog dialog;
    // With a single filter there is no choice to remember, which is why promptWhichFileToImport
    // does not touch the filter settings.
    dialog.addFilter(localized("Tool Files"), L"*.stp");
    return promptWhichFileToImport(dialog);
}

UserInteraction::ToolOverwriteChoice
StandardUserInteraction::promptToOverwriteTool(const std::vector<std::wstring>& affectedOps) const
{
    // There is no window to own the message box, so nobody is asked and the operations are
    // updated, as if the answer were yes.
    if (!m_parent) {
        return ToolOverwriteChoice::UPDATE_OPERATIONS;
    }
    switch (VornUIHost::getVornUIHost()->showMessageBox(
        m_parent->windowHandle(), localized("Overwrite Feeds and Speeds?"), overwriteQuestion(affectedOps),
        VornUIHost::Buttons::YES_NO_CANCEL)) {
    case VornUIHost::Answer::YES:
        return ToolOverwriteChoice::UPDATE_OPERATIONS;
    case VornUIHost::Answer::NO:
        return ToolOverwriteChoice::KEEP_VALUES;
    // Any answer other than yes or no counts as a cancel.
    default:
        return ToolOverwriteChoice::CANCEL;
    }
}

bool StandardUserInteraction::sendReport(ErrorReport& report) const
{
    Jb::OS::platformSendDQRReport(report);
    return true;
}

void StandardUserInteraction::place(FileDialogBase& dialog) const
{
    // Without a parent the dialog keeps its default owner, and is still shown.
    if (m_parent) {
        dialog.parentWindow = m_parent->windowHandle();
    }
    dialog.setFolder(getStartingFolder().toStdWString());
}

bool StandardUserInteraction::executeOpenDialog(OpenFileDialog& dialog) const
{
    if (VornApplication::isAppStreamMachine()) {
        // Adds to the options, so callers must assign theirs before this call; a later assignment
        // would drop the flag.
        dialog.options |= FileDialogBase::NO_NATIVE_DIALOG;
    }
    place(dialog);
    return VornUIHost::getVornUIHost()->runOpenDialog(dialog);
}

bool StandardUserInteraction::executeSaveDialog(SaveFileDialog& dialog) const
{
    place(dialog);
    return VornUIHost::getVornUIHost()->runSaveDialog(dialog);
}

std::wstring StandardUserInteraction::promptWhichFileToExport(SaveFileDialog& dialog) const
{
    addCommonFilters(dialog);
    restoreFilter(dialog, EXPORT_FILTER);
    if (!executeSaveDialog(dialog)) {
        // Returns before anything is stored, so a cancelled export changes neither the filter nor
        // the starting folder.
        return {};
    }
    rememberFilter(dialog, EXPORT_FILTER);
    rememberFolderOf(dialog.getFile());
    return dialog.getFile();
}

std::wstring StandardUserInteraction::promptWhichFileToImport(OpenFileDialog& dialog) const
{
    dialog.setTitle(localized("Open File"));
    dialog.options = FileDialogBase::FILE_MUST_EXIST;
    if (!executeOpenDialog(dialog)) {
        return {};
    }
    rememberFolderOf(dialog.getFile());
    return dialog.getFile();
}

std::vector<std::wstring> StandardUserInteraction::promptWhichFilesToImport(OpenFileDialog& dialog) const
{
    dialog.setTitle(localized("Open File(s)"));
    dialog.options = FileDialogBase::FILE_MUST_EXIST | FileDialogBase::MULTIPLE_FILES;
    restoreFilter(dialog, IMPORT_FILTER);
    if (!executeOpenDialog(dialog)) {
        return {};
    }
    rememberFilter(dialog, IMPORT_FILTER);
    // back() needs at least one file, and an accepted dialog is not taken as proof of that. With
    // several files, the folder of the last one is remembered.
    if (!dialog.getFiles().empty()) {
        rememberFolderOf(dialog.getFiles().back());
    }
    return dialog.getFiles();
}

} // namespace Vorn::ToolLibraries
