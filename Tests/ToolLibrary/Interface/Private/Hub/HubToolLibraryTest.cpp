/*
 * Checks a tool library kept on a hub: its order, its lookup by GUID, and how it follows edits and
 * removals on the hub. The fixture stores numbered tools on a temporary hub, lists them as one
 * user and builds the library from that listing, while a second user can change the hub behind its
 * back. Tools are named by single digits, so a whole library and its order can be written as a
 * short string such as "4213".
 */
#include "ToolLibrary/Interface/Private/Hub/HubToolLibrary.h"

#include "Host/Interface/ToolParameterJSONKeyPaths.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/Recorders.h"
#include "Tests/Support/SampleTools.h"
#include "Tests/Support/TemporaryHub.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::ElementsAre;

/// The tool whose GUID is that digit 32 times, and whose description is the digit.
QVariantMap numberedTool(char digit)
{
    // With one digit in all places, the GUIDs sort as their digits do, which the test of the
    // written order relies on.
    const QString guid = QString("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx").replace('x', digit);
    return {{"guid", guid}, {"description", QString(digit)}};
}

ToolId idOf(char digit)
{
    return ToolId(numberedTool(digit).value("guid").toString().toStdString());
}

/// The descriptions in the order of iteration, with "?" for a tool that cannot be read.
std::string orderOf(const ToolSource& library)
{
    std::string order;
    for (const auto& tool : library) {
        order += tool ? tool->getDescription() : "?";
    }
    return order;
}

class HubToolLibraryTest : public testing::Test {
protected:
    HubToolLibrary load(std::string_view digits)
    {
        QVariantList tools;
        for (const char digit : digits) {
            tools.append(numberedTool(digit));
        }
        // These are the hub's own IDs, needed to change a tool there directly, and not the GUIDs
        // that idOf() gives.
        toolIds = hub.addLibrary("Shop", tools);
        QList<QVariant> listed;
        EXPECT_TRUE(hub.user->loadLibrary(hub.id("/Shop.hub"), listed, AbortableImpl()));
        return {hub.id("/Shop.hub"), listed};
    }

    TemporaryHub hub;
    std::vector<std::string> toolIds;
};

TEST_F(HubToolLibraryTest, KeepsTheFirstToolOfEachGuidAndTheOrderThroughEdits)
{
    // Must exist before the library is loaded, because the duplicates are logged during loading.
    const LogLines log;
    HubToolLibrary library = load("42413");
    EXPECT_THAT(log.entries(),
                ElementsAre("3: HubToolLibrary: Tools with duplicate GUIDs found: " + idOf('4').guid().asString()));
    // The second 4 of "42413" is dropped and the first keeps its place. The edits then lead from
    // 4213 to 213, 2135 and 235, which takes tools from the front and the middle and adds at the
    // end.
    EXPECT_EQ(orderOf(library), "4213");

    EXPECT_TRUE(library.removeTool(idOf('4')));
    EXPECT_TRUE(library.createTool(idOf('5'), Tool(jsonText(numberedTool('5')))));
    EXPECT_TRUE(library.removeTool(idOf('1')));

    EXPECT_EQ(orderOf(library), "235");
    // Lookup by GUID must still find the right tool after the removals have shifted its position.
    EXPECT_EQ(library.get(idOf('3')).value()->getDescription(), "3");
    EXPECT_EQ(library.removeTool(idOf('1')).error().what(), "Tool " + idOf('1').guid().asString() + " does not exist!");
}

TEST_F(HubToolLibraryTest, ListsAndWritesItsToolsInTheOrderOfTheirGuids)
{
    // Loaded in the order 2, 1, so that sorting by GUID gives a different result from the order of
    // iteration.
    const HubToolLibrary library = load("21");

    EXPECT_THAT(library.getToolIds(), ElementsAre(idOf('1'), idOf('2')));
    EXPECT_EQ(library.toJson(),
              R"({"data":[)" + jsonText(numberedTool('1')) + "," + jsonText(numberedTool('2')) + R"(], "version":36})");
}

TEST_F(HubToolLibraryTest, AToolWhoseGuidIsTakenGetsANewOne)
{
    HubToolLibrary library = load("1");
    const ContractReports reports;

    // Creation succeeds although the GUID is taken: the newcomer gets a new GUID and keeps the old
    // one as its reference. The clash is still reported as a breach of contract.
    EXPECT_TRUE(library.createTool(idOf('1'), Tool(jsonText(numberedTool('1')))));

    // New tools go to the end, so the copy is the second element.
    const Json::Value copy = (*++library.begin())->getToolValue();
    EXPECT_EQ(copy["reference_guid"], idOf('1').guid().asString());
    EXPECT_TRUE(library.get(ToolId(copy["guid"].asString())));
    EXPECT_EQ(library.numberOfTools(), 2U);
    EXPECT_THAT(reports.entries(), ElementsAre("Tool already exists!"));
}

TEST_F(HubToolLibraryTest, ASyncDropsAToolOnlyWhenItHasVanished)
{
    HubToolLibrary library = load("12");
    ASSERT_TRUE(hub.colleague->removeTool(toolIds[0]));
    // The library still holds a place for the removed tool, but reading it fails.
    EXPECT_EQ(orderOf(library), "?2");

    hub.user->setOnline(false);
    // Offline, a failed sync does not prove that the tool is gone, so it stays. Once online it is
    // dropped, yet the sync returns false both times, and only the library's contents tell the two
    // cases apart.
    EXPECT_FALSE(library.syncTool(idOf('1')));
    EXPECT_EQ(library.numberOfTools(), 2U);

    hub.user->setOnline(true);
    EXPECT_FALSE(library.syncTool(idOf('1')));
    EXPECT_EQ(orderOf(library), "2");
}

TEST_F(HubToolLibraryTest, ItsToolsGiveTheSameValuesAsAnyOther)
{
    hub.addLibrary("All", {});
    // The tools come from this map. The empty library on the hub just supplies a valid ID.
    const HubToolLibrary library(hub.id("/All.hub"), QVariantMap{{"data", sampleTools()}});

    ASSERT_EQ(library.numberOfTools(), sampleTools().size());
    for (const auto& tool : library) {
        // A plain tool built from the same JSON serves as the reference for each known parameter
        // key.
        const Tool plain(tool->toJson());
        for (const auto& [key, paths] : ToolParameterJSONKeyPaths::get()) {
            ASSERT_EQ(tool->getRawProperty(key), plain.getRawProperty(key)) << key;
        }
    }
}

} // namespace
} // namespace Vorn::Testing
