/*
 * Checks the user interaction that answers prompts from values set beforehand by a script. Import
 * and export answers are used up by the prompt that takes them, whereas the choice about
 * overwriting a tool stays in force.
 */
#include "ToolLibrary/Interface/Private/Interaction/APIUserInteraction.h"

#include "Tests/Support/Recorders.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(APIUserInteraction, EachPromptHandsOutTheLastAnswerQueuedForItOnce)
{
    const ContractReports reports;
    APIUserInteraction script;
    script.setWhichToolToImport(L"replaced");
    // A second answer for the same prompt replaces the first and does not wait behind it.
    script.setWhichToolToImport(L"tool");
    script.setWhichToolLibraryToImport(L"library");
    script.setWhich3DToolToImport(L"model");
    script.setWhereToExportToolLibrary(L"export");

    EXPECT_THAT(script.promptWhichToolsToImport(), ElementsAre(L"tool"));
    EXPECT_THAT(script.promptWhichToolLibrariesToImport(), ElementsAre(L"library"));
    EXPECT_EQ(script.promptWhich3DToolToImport(), L"model");
    EXPECT_EQ(script.promptWhereToExportToolLibrary({}), L"export");
    EXPECT_THAT(reports.entries(), IsEmpty());

    // The answers are spent by now, so these prompts return an empty list and an empty path, and
    // each adds a contract report.
    EXPECT_THAT(script.promptWhichToolsToImport(), IsEmpty());
    EXPECT_EQ(script.promptWhereToExportToolLibrary({}), L"");
    EXPECT_THAT(reports.entries(),
                ElementsAre("Expected tool import to be queued.", "Expected tool library export to be queued."));
}

TEST(APIUserInteraction, OperationsAreUpdatedUntilTheScriptSaysOtherwise)
{
    using Choice = UserInteraction::ToolOverwriteChoice;
    APIUserInteraction script;
    EXPECT_EQ(script.promptToOverwriteTool({}), Choice::UPDATE_OPERATIONS);

    script.setOverwriteToolFeedAndSpeed(Choice::KEEP_VALUES);
    EXPECT_EQ(script.promptToOverwriteTool({}), Choice::KEEP_VALUES);
    // Asked twice to show that the choice is not used up.
    EXPECT_EQ(script.promptToOverwriteTool({}), Choice::KEEP_VALUES);
}

} // namespace
} // namespace Vorn::Testing
