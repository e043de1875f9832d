/*
 * Runs the standard user interaction against a scripted host that takes the place of the installed
 * one for the length of a test, so no real dialog opens. A test sets the files, filter and answer,
 * calls a prompt, and then reads the dialog or question that the host kept. The fixture deletes
 * the Settings folder first, so a test starts from the default folder and file type and not from
 * what an earlier one chose.
 */
#include "ToolLibrary/Interface/Private/Interaction/StandardUserInteraction.h"

#include "Host/Application/VornApplication.h"
#include "Host/Application/VornUIHost.h"
#include "Host/Core/FeatureFlag.h"
#include "ToolLibrary/Documents/CamDocuments.h"

#include <QDir>
#include <QWidget>

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::ElementsAre;
using testing::IsEmpty;
using Choice = UserInteraction::ToolOverwriteChoice;

/// Keeps each dialog as it was shown, and answers with `files` and `filter`; without files it cancels.
struct ScriptedUIHost : VornUIHost {
    Answer showMessageBox(QWindow*, const std::wstring&, const std::wstring& text, Buttons) override
    {
        question = text;
        return answer;
    }

    bool runOpenDialog(OpenFileDialog& dialog) override
    {
        // Copied before the answer goes in, so a test sees the folder, filters and options as the
        // prompt set them.
        open = dialog;
        dialog.setFiles(files);
        return choose(dialog);
    }

    bool runSaveDialog(SaveFileDialog& dialog) override
    {
        save = dialog;
        // A path is filled in even on cancel, so a prompt that overlooked the false result would
        // return it in place of an empty string.
        dialog.setFile(files.empty() ? L"/typed/but/cancelled" : files.front());
        return choose(dialog);
    }

    bool choose(FileDialogBase& dialog) const
    {
        // Set on cancel as well, which lets a test show that the file type of a cancelled dialog
        // is not remembered.
        dialog.setSelectedFilter(filter);
        return !files.empty();
    }

    std::vector<std::wstring> files;
    std::wstring filter;
    Answer answer = Answer::CANCEL;

    OpenFileDialog open;
    SaveFileDialog save;
    std::wstring question;
};

class StandardUserInteractionTest : public testing::Test {
protected:
    StandardUserInteractionTest()
    {
        QDir(QString::fromStdWString(VornApplication::getDefaultOutputFolder(L"Settings", false))).removeRecursively();
    }

    const std::shared_ptr<ScriptedUIHost> user = std::make_shared<ScriptedUIHost>();
    // Must follow `user`, since members are initialised in the order of their declaration. They
    // are destroyed in reverse, so the scope ends before this reference to the host is given up.
    const Setting<std::shared_ptr<VornUIHost>>::Scope scope{VornUIHost::installed(), user};
    const StandardUserInteraction interaction{nullptr};
    const ToolLibraryLocator library{L"cloud://Shop/Mills.json"};
};

TEST_F(StandardUserInteractionTest, DialogsRememberTheLastFolderAndFileTypeUnlessCancelled)
{
    const std::wstring csv = L"Comma-Separated Values (*.csv)";
    const std::wstring zipped = L"Drevan Tool Library - Zipped (*.tools)";
    // The folders differ on purpose: the last file's folder is the one remembered, and its
    // backslashes come back as slashes in the export dialog below.
    user->files = {L"/first/a.csv", LR"(C:\Work\Libs\b.csv)"};
    user->filter = csv;
    EXPECT_EQ(interaction.promptWhichToolLibrariesToImport(), user->files);
    EXPECT_EQ(user->open.getFolder(), QDir::homePath().toStdWString() + L"/Downloads");

    // A new object shares no members with the first, so the folder it starts in has to come from
    // what was stored.
    const StandardUserInteraction nextRun(nullptr);
    // The comma and the space in the folder name must survive storing and reading back.
    user->files = {L"/out, put/Mills.tools"};
    user->filter = zipped;
    EXPECT_EQ(nextRun.promptWhereToExportToolLibrary(library), L"/out, put/Mills.tools");
    EXPECT_EQ(user->save.getFolder(), L"C:/Work/Libs/");
    // Import and export share the last folder but not the file type, so the csv filter chosen
    // above does not appear here.
    EXPECT_EQ(user->save.getFullSelectedFilter(), L"");

    user->files = {};
    user->filter = L"QVR Tool Library (*.qvrlib)";
    // The first round cancels every dialog with another filter selected; the second would show it
    // if any of that had been stored.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(nextRun.promptWhereToExportToolLibrary(library), L"");
        EXPECT_EQ(nextRun.promptWhich3DToolToImport(), L"");
        EXPECT_THAT(nextRun.promptWhichToolsToImport(), IsEmpty());
        EXPECT_EQ(user->save.getFullSelectedFilter(), zipped);
        EXPECT_EQ(user->open.getFullSelectedFilter(), csv);
        EXPECT_EQ(user->open.getFolder(), L"/out, put/");
    }

    user->files = {L"/models/bar.stp"};
    EXPECT_EQ(nextRun.promptWhich3DToolToImport(), L"/models/bar.stp");
    // Called only to have the dialog shown again, because the host keeps the folder it started in
    // and not the one chosen.
    nextRun.promptWhich3DToolToImport();
    EXPECT_EQ(user->open.getFolder(), L"/models/");
}

TEST_F(StandardUserInteractionTest, ImportDialogsOfferOnlyTheFormatsThatAreSwitchedOn)
{
    // Refers into `open`, which every prompt assigns anew, so the later checks see the latest
    // dialog's filters.
    const auto& filters = user->open.getFullFilters();
    interaction.promptWhichToolsToImport();
    EXPECT_THAT(filters, ElementsAre(L"Tools (*.tools *.json *.qvrlib *.csv *.zip *.p21)",
                                     L"Drevan Tool Library - Zipped (*.tools)", L"Drevan Tool Library (*.json)",
                                     L"QVR Tool Library (*.qvrlib)", L"Comma-Separated Values (*.csv)",
                                     L"GTC Package (*.zip)", L"P21 Parameter File (*.p21)"));
    interaction.promptWhichToolLibrariesToImport();
    EXPECT_EQ(filters.front(), L"Tool Libraries (*.tools *.json *.qvrlib *.csv *.zip)");

    // Without GTC import both the *.zip pattern and its own entry go, which turns the seven
    // filters above into six.
    const auto off = FeatureFlag::setting(FeatureFlag::GTC_IMPORT).scoped(false);
    const auto streamed = VornApplication::appStreamMachine().scoped(true);
    interaction.promptWhichToolsToImport();
    EXPECT_EQ(filters.front(), L"Tools (*.tools *.json *.qvrlib *.csv *.p21)");
    EXPECT_EQ(filters.size(), 6U);
    EXPECT_EQ(user->open.options, 0x4A);
}

TEST_F(StandardUserInteractionTest, AnExportIsNamedAfterItsLibraryOrOpenDocument)
{
    const auto suggestion = [&](const ToolLibraryLocator& locator) {
        // With no files scripted this cancels, but the host has already kept the dialog with the
        // suggested name.
        interaction.promptWhereToExportToolLibrary(locator);
        return user->save.getFile();
    };
    VornDocument document(L"Bracket");
    const ToolLibraryLocator documentLibrary = Tools::CamDocuments::urlOf(document);

    EXPECT_EQ(suggestion(library), L"Mills");
    EXPECT_EQ(suggestion(documentLibrary), L"Bracket");
    // The locator outlives the document it was made from; once that is closed, no name is
    // suggested.
    document.close();
    EXPECT_EQ(suggestion(documentLibrary), L"");
}

TEST_F(StandardUserInteractionTest, TheOverwriteQuestionListsTenOperationsAndNeedsAParent)
{
    // Without a parent window nothing is asked and the operations are updated, although the
    // scripted answer is CANCEL.
    EXPECT_EQ(interaction.promptToOverwriteTool({L"a"}), Choice::UPDATE_OPERATIONS);
    EXPECT_EQ(user->question, L"");

    QWidget parent;
    const StandardUserInteraction asking(&parent);
    // Ten names still fit: "j" is followed directly by the question. The eleventh, added below, is
    // replaced by "...".
    std::vector<std::wstring> operations = {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j"};
    EXPECT_EQ(asking.promptToOverwriteTool(operations), Choice::CANCEL);
    EXPECT_THAT(user->question, testing::HasSubstr(L"\nj\n\nDo you"));

    operations.push_back(L"k");
    user->answer = VornUIHost::Answer::NO;
    EXPECT_EQ(asking.promptToOverwriteTool(operations), Choice::KEEP_VALUES);
    EXPECT_EQ(user->question, L"The following operations are using a feeds and speeds preset that has been edited:\n"
                              L"\na\nb\nc\nd\ne\nf\ng\nh\ni\nj\n...\n\n"
                              L"Do you want to update the operations to use the new feeds and speeds?");
    user->answer = VornUIHost::Answer::YES;
    EXPECT_EQ(asking.promptToOverwriteTool(operations), Choice::UPDATE_OPERATIONS);
}

TEST_F(StandardUserInteractionTest, OnlyWebLinksAreOpened)
{
    // The offscreen platform opens nothing, and warns that it cannot.
    EXPECT_TRUE(interaction.openExternalLink("example.invalid"));
    EXPECT_TRUE(interaction.openExternalLink("HTTPS://example.invalid/tools?id=1"));
    // A link without a scheme passes above, but an empty one, a plain path and other schemes do
    // not.
    for (const char* link : {"", "/bin/sh", "file:///bin/sh", "ftp://example.invalid", "mailto:a@example.invalid"}) {
        EXPECT_FALSE(interaction.openExternalLink(link)) << link;
    }
}

} // namespace
} // namespace Vorn::Testing
