/*
 * Runs the library service against a hub inside the process, through creating, importing, editing,
 * refreshing and denied access. Tests limit the service's own side through `hub.user`, by rights,
 * capacity or connection, and change data behind its back through `hub.colleague`. What the
 * service has read then goes out of date, and the tests fix which calls notice that and what they
 * report. Where a test installs another hub for a scope, the order matters: work still running has
 * to end before the scope does.
 */
#include "Host/Core/Options.h"
#include "Host/Core/ToolError.h"
#include "Tests/Support/TemporaryHub.h"
#include "Tests/Support/TreeFixture.h"

#include <QThread>

#include <atomic>

namespace Vorn::Testing {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using Rights = InProcessHub::Rights;

// `path` starts with a slash, as in "/Shop.hub"; without one the result is the library node
// itself.
ToolLibraryLocator onHub(const QString& path = {})
{
    return ToolLibraryLocator(L"hub://Tool Library" + path.toStdWString());
}

std::string at(const QString& path = {})
{
    return onHub(path).toUtf8();
}

QVariantList namedTools(int count)
{
    QVariantList tools;
    for (int i = 0; i < count; ++i) {
        tools.append(namedTool(QString::number(i)));
    }
    return tools;
}

/// Tools with no more than a type and a unit, which take little time to import.
QVariantList bareTools(int count)
{
    QVariantList tools;
    for (int i = 0; i < count; ++i) {
        tools.append(QVariantMap{{"guid", QString::fromStdString(Guid::create().asString())},
                                 {"type", "flat end mill"},
                                 {"unit", "millimeters"},
                                 {"description", QString::number(i)}});
    }
    return tools;
}

// Starts from the whole tool and changes one field, so that the result still stands for the same
// tool in the same library.
LibraryTool described(const LibraryTool& tool, const QString& description)
{
    return inLibrary(tool.libraryId(), patched(toolMap(tool), {{"description", description}}));
}

/// Counts the callers that create a tool at the same time, waiting ones included.
class CrowdCountingHub : public InProcessHub {
public:
    Result<std::string> createTool(const std::string& libraryId, const std::string& json) override
    {
        const int callers = ++m_callers;
        // Raises the peak without a lock. A failed exchange loads the current peak into `peak`,
        // and the loop looks again: with 5 callers and a peak of 3 that another thread has just
        // set to 6, it ends and leaves the 6.
        for (int peak = m_peak; callers > peak && !m_peak.compare_exchange_weak(peak, callers);) {
        }
        // The caller is counted before this call, so threads that wait inside it are part of the
        // crowd.
        Result<std::string> id = InProcessHub::createTool(libraryId, json);
        --m_callers;
        return id;
    }

    int largestCrowd() const { return m_peak; }

private:
    std::atomic<int> m_callers = 0;
    std::atomic<int> m_peak = 0;
};

/// A hub that reads no library, and says why in a text that is not UTF-8.
class RefusingHub : public InProcessHub {
public:
    static constexpr char REASON[] = "Zugriff f\xFCr G\xE4ste gesperrt";

    Result<void> loadLibrary(const std::string&, QList<QVariant>&, const Abortable&) override
    {
        return Jb::make_unexpected(
            Jb::HubLibrariesCache::Error(std::make_shared<Jb::HubLibrariesCache::Exception>(REASON)));
    }
};

/// The hub holds the library "Shop" with the tools "A" and "B".
class HubLibrariesTest : public TreeFixture {
protected:
    // Stops while `hub` still exists. Members are destroyed right after this body and the base
    // class only after them, so leaving it to the base would be too late.
    ~HubLibrariesTest() override { stop(); }

    // Gives the entry of the one library: its tools, or an object with an "error" member if it
    // could not be read. A size is therefore a number of tools only when there is no error.
    Json::Value page(const ToolLibraryLocator& library)
    {
        return service().fetchTools({{library}, "[]", "", "", 0, 100})->tools()[library.toUtf8()];
    }

    // Writes to the hub directly, so the service does not hear of it. Shop is looked up by its
    // path and must not have been moved yet. A failed ASSERT leaves only this helper, and the test
    // goes on.
    void colleagueDescribes(std::size_t index, const QString& description)
    {
        const QVariantMap tool = jsonMap(hub.colleague->getTool(toolIds[index]).value()->stringify());
        ASSERT_TRUE(hub.colleague->updateTool(toolIds[index], hub.id("/Shop.hub"),
                                              jsonText(patched(tool, {{"description", description}}))));
    }

    TemporaryHub hub;
    const ToolLibraryLocator shop = onHub("/Shop.hub");
    // Has to follow `hub`, because its initialiser adds the library there. Index 0 is "A" and
    // index 1 is "B".
    const std::vector<std::string> toolIds = hub.addLibrary("Shop", {namedTool("A"), namedTool("B")});
};

TEST_F(HubLibrariesTest, TheLibraryNodeIsMadeOnceWhicheverWayItIsAskedFor)
{
    // Takes the place of the fixture's hub, which already has a library node.
    const auto emptyHub = ToolLibraryWrappers::installedPlatform().scoped(std::make_shared<InProcessHub>());
    const ToolLibraryLocator& root = ToolLibraryLocator::HubsFolder;
    EXPECT_THAT(outline(service().toolLibrariesIndex(), root.url()), IsEmpty());

    EXPECT_EQ(service().createHubLibrary().item()->url(), onHub());
    EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(onHub(), "L")}))), ElementsAre(at("/L.hub")));
    // A folder asked for at the root gives the library node, whatever name it was to have, and
    // asking for the node again gives the same one.
    EXPECT_THAT(urls(service().createFolders(nodes({newFolder(root, "Other"), node(onHub())}))), Each(at()));
    // A library, unlike a folder, cannot stand directly at the root.
    EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(root, "L")}))),
                ElementsAre("Neither the folder or its parent folder exists"));

    EXPECT_THAT(lastingOutline(root), ElementsAre(at(), at("/L.hub")));
    // Has to come before `emptyHub` goes out of scope and the previous platform returns.
    stop();
}

TEST_F(HubLibrariesTest, WithoutAPlatformThereIsNoHub)
{
    const auto none = ToolLibraryWrappers::installedPlatform().scoped(nullptr);

    EXPECT_ERROR(service().createHubLibrary(), ToolLibraries::IOError, "Failed to find Hub library node");
    EXPECT_FALSE(service().getHubLastSyncTime());
    // Where creating the node raises an error, a refresh reports it on a read-only library node,
    // so the result still has a node to carry the message.
    const auto refresh = service().refreshHubLibraries();
    ASSERT_THAT(outcomes(refresh.nodes()), ElementsAre("No hub platform is installed"));
    EXPECT_TRUE(sameJson(jsonMap(refresh.nodes().at(0).item()->toJson()), jsonMap(R"({
        "name": "Tool Library", "type": "folder", "url": "hub://Tool Library", "parent": "hub://", "readonly": true})")));
    EXPECT_EQ(refresh.lastSyncTime(), 0);
}

TEST_F(HubLibrariesTest, NodesAreCreatedRenamedAndDeletedOnThePlatform)
{
    // The library "Shop" already has the name, and a folder may not share it although only the
    // library's URL ends in .hub. Hence "Shop 1".
    EXPECT_THAT(urls(service().createFolders(nodes({newFolder(onHub(), "Shop")}))), ElementsAre(at("/Shop 1")));
    EXPECT_THAT(urls(service().pasteNodes(nodes({node(shop)}), onHub("/Shop 1").url())),
                ElementsAre(at("/Shop 1/Shop.hub")));
    // The result also lists the library inside, since renaming the folder changes its URL too.
    EXPECT_THAT(urls(service().editFolders(nodes({renamed(onHub("/Shop 1"), "Lathe")}))),
                ElementsAre(at("/Lathe"), at("/Lathe/Shop.hub")));
    EXPECT_THAT(urls(service().editLibraries(nodes({renamed(onHub("/Lathe/Shop.hub"), "Inserts")}))),
                ElementsAre(at("/Lathe/Inserts.hub")));
    // Deletes the original. The pasted copy has tools of its own and must keep both, as the last
    // check shows.
    EXPECT_THAT(urls(service().deleteLibraries(nodes({node(shop)}))), ElementsAre(at("/Shop.hub")));

    EXPECT_THAT(lastingOutline(onHub()), ElementsAre(at("/Lathe"), at("/Lathe/Inserts.hub")));
    EXPECT_THAT(descriptions(onHub("/Lathe/Inserts.hub")), UnorderedElementsAre("A", "B"));
}

TEST_F(HubLibrariesTest, TheNamesInADeletedFolderAreFreeAgain)
{
    // The second round repeats the first. Were the name still taken after the deletion, the new
    // library would come out as "L 1".
    for (int round = 0; round < 2; ++round) {
        service().createFolders(nodes({newFolder(onHub(), "F")}));
        EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(onHub("/F"), "L")}))),
                    ElementsAre(at("/F/L.hub")));
        EXPECT_THAT(outcomes(service().deleteFolders(nodes({node(onHub("/F"))}))), ElementsAre("ok"));
    }
    EXPECT_THAT(lastingOutline(onHub()), ElementsAre(at("/Shop.hub")));
}

TEST_F(HubLibrariesTest, ManyToolsAreImportedEditedSyncedAndDeletedAtOnce)
{
    QVariantList modelled = namedTools(200);
    for (QVariant& tool : modelled) {
        // All 200 tools refer to the same shape, which the file written next provides.
        tool = patched(tool.toMap(), jsonMap(R"({"geometry": {"3DGeometry": {"id": "g"}}})"));
    }
    home.write("g.3DTool", "shape");
    user->setWhichToolToImport(home.write("Many.json", libraryFile(modelled)));
    // Has to exist before the import, so that it sees all log lines from there on.
    const LogLines log;

    const auto imported = service().importTools(shop);
    ASSERT_THAT(outcomes(imported), testing::AllOf(SizeIs(200), Each("ok")));
    std::vector<LibraryTool> edits;
    for (const auto& result : imported) {
        // The results must stand in the order of the file although the work runs in parallel: the
        // tools are named "0" to "199", and the size of `edits` is the number of the current one.
        EXPECT_EQ(result.item()->tool().getDescription(), std::to_string(edits.size()));
        edits.push_back(described(*result.item(), "Edited"));
    }
    EXPECT_THAT(outcomes(service().editTools(edits)), Each("ok"));
    EXPECT_THAT(outcomes(service().getLatestTools(edits)), Each("ok"));
    // Keeps one tool back from the deletion, which is the "Edited" that remains beside "A" and
    // "B".
    edits.pop_back();
    EXPECT_THAT(outcomes(service().deleteTools(edits)), Each("ok"));

    EXPECT_THAT(log.entries(), Contains("3: Thread Sync Tool has been ended").Times(200));
    EXPECT_THAT(descriptions(shop), ElementsAre("A", "B", "Edited"));
    // After the stop nothing is pending any more, so the second look shows that no late write
    // changes the result.
    stop();
    EXPECT_THAT(descriptions(shop), ElementsAre("A", "B", "Edited"));
}

TEST_F(HubLibrariesTest, TwentyThousandToolsComeInOnNoMoreThreadsThanCores)
{
    const auto crowded = std::make_shared<CrowdCountingHub>();
    const auto scope = ToolLibraryWrappers::installedPlatform().scoped(crowded);
    // The new hub is empty, and the import needs the library node as its target.
    ASSERT_FALSE(service().createHubLibrary().hasError());
    const std::wstring file = home.write("Many.json", libraryFile(bareTools(20000)));
    // The same file is imported twice, first as a library of its own and then as tools into that
    // library, so both ways of importing are held to one limit.
    user->setWhichToolLibraryToImport(file);
    user->setWhichToolToImport(file);

    const auto library = service().importLibraries(onHub());
    ASSERT_THAT(outcomes(library), ElementsAre("ok"));
    EXPECT_FALSE(library.at(0).message());
    EXPECT_THAT(outcomes(service().importTools(onHub("/Many.hub"))), testing::AllOf(SizeIs(20000), Each("ok")));

    // The peak covers both imports. It counts waiting callers too, so the service may not start a
    // thread for each tool and let the hub hold them back.
    EXPECT_LE(crowded->largestCrowd(), QThread::idealThreadCount());
    stop();
}

TEST_F(HubLibrariesTest, AConflictReturnsTheColleaguesToolAndASecondTrySucceeds)
{
    // Read before the colleague's change, so this edit rests on an outdated state of the tool.
    const LibraryTool mine = described(service().getToolsFromLibrary(shop).at(0), "Mine");
    colleagueDescribes(0, "Theirs");

    const auto results = service().editTools({mine});

    ASSERT_THAT(outcomes(results), ElementsAre("The tool was changed by someone else"));
    // The refused edit returns the colleague's tool, so the user can see what stood in the way.
    EXPECT_EQ(results.at(0).item().tool().getDescription(), "Theirs");
    // The very same object is sent again. The first try has made the colleague's change known to
    // the service, so this one is no conflict and overwrites it.
    EXPECT_THAT(outcomes(service().editTools({mine})), ElementsAre("ok"));
    EXPECT_THAT(descriptions(shop), ElementsAre("Mine", "B"));
}

TEST_F(HubLibrariesTest, TheLatestToolsShowChangesAndDropWhatVanished)
{
    const std::vector<LibraryTool> tools = service().getToolsFromLibrary(shop);
    colleagueDescribes(0, "Theirs");
    ASSERT_TRUE(hub.colleague->removeTool(toolIds[1]));
    // The list already lacks "B" but still shows the old text of "A": a tool that is gone is
    // noticed here, a changed one is not.
    EXPECT_THAT(descriptions(shop), ElementsAre("A"));

    const auto results = service().getLatestTools(tools);

    ASSERT_THAT(outcomes(results), ElementsAre("ok", "The tool is no longer on the hub"));
    EXPECT_EQ(results.at(0).item().tool().getDescription(), "Theirs");
    // Copying the library shows that the newer tool has replaced the one the service held, and was
    // not just handed back.
    EXPECT_THAT(outcomes(service().pasteNodes(nodes({node(shop)}), local().url())), ElementsAre("ok"));
    EXPECT_THAT(descriptions(local("Shop.json")), ElementsAre("Theirs"));
}

TEST_F(HubLibrariesTest, AToolThatCannotBeReadStopsExportsAndCopiesButNotPages)
{
    user->setWhereToExportToolLibrary(home.widePath("Whole.json"));
    EXPECT_THAT(outcomes(service().exportLibraries({shop})), ElementsAre("ok"));
    EXPECT_THAT(jsonMap(home.read("Whole.json")).value("data").toList(), SizeIs(2));
    // From here on the service expects two tools but can read only one.
    ASSERT_TRUE(hub.colleague->removeTool(toolIds[0]));

    const auto incomplete = ElementsAre("Failed to read 1 tools from the hub");
    user->setWhereToExportToolLibrary(home.widePath("Part.json"));
    EXPECT_THAT(outcomes(service().exportLibraries({shop})), incomplete);
    EXPECT_THAT(outcomes(service().pasteNodes(nodes({node(shop)}), local().url())), incomplete);
    EXPECT_THAT(outcomes(service().duplicateLibraries(nodes({node(shop)}))), incomplete);

    EXPECT_EQ(page(shop).size(), 1U);
    // Neither the export nor the copy has left a partial file behind that could pass for the whole
    // library.
    EXPECT_FALSE(home.has("Part.json") || home.has("libraries/Local/Shop.json"));
    // Only Shop itself is left, so the failed duplicate is not there either.
    EXPECT_THAT(lastingOutline(onHub()), SizeIs(1));
}

TEST_F(HubLibrariesTest, ToolsThatTheHubRefusesAreCounted)
{
    const auto five = writeLibrary("Five.json", namedTools(5));
    // Room for three of the five tools, so each copy below loses two.
    hub.user->setLibraryCapacity(3);

    EXPECT_THAT(outcomes(service().pasteNodes(nodes({node(five)}), onHub().url())),
                ElementsAre("Failed to copy 2 tools to hub://Tool Library/Five.hub"));
    user->setWhichToolLibraryToImport(home.widePath("libraries/Local/Five.json"));
    // The paste has already taken the name "Five", and the message gives the name the library
    // really got.
    EXPECT_EQ(service().importLibraries(onHub()).at(0).message(), "Failed to import 2 tools from Five 1");

    // Unlike a copy whose source cannot be read, these libraries stay with the three tools that
    // went in.
    EXPECT_THAT(lastingOutline(onHub()), ElementsAre(at("/Shop.hub"), at("/Five.hub"), at("/Five 1.hub")));
}

TEST_F(HubLibrariesTest, AReaderChangesNothing)
{
    // Set on the library node, the right also holds for Shop and its tools below it.
    hub.user->setRights(hub.id(), Rights::READ);
    const auto denied = ElementsAre("Access to the hub is denied");

    EXPECT_THAT(outcomes(service().createTools({inLibrary(shop, namedTool("C"))})), denied);
    EXPECT_THAT(outcomes(service().createFolders(nodes({newFolder(onHub(), "F")}))), denied);
    EXPECT_THAT(outcomes(service().editLibraries(nodes({renamed(shop, "Mine")}))), denied);
    EXPECT_THAT(outcomes(service().deleteLibraries(nodes({node(shop)}))),
                ElementsAre("An error occurred deleting a tool"));

    EXPECT_THAT(lastingOutline(onHub()), ElementsAre(at("/Shop.hub!")));
    EXPECT_THAT(descriptions(shop), ElementsAre("A", "B"));
}

TEST_F(HubLibrariesTest, ARefreshFollowsWhatAColleagueDid)
{
    hub.addLibrary("Doomed", {});
    // Read before the colleague's changes, so the refresh has older content to replace.
    EXPECT_THAT(descriptions(shop), SizeIs(2));
    // There is no time before the first refresh; reading a library does not count as one.
    EXPECT_FALSE(service().getHubLastSyncTime());
    colleagueDescribes(1, "Theirs");
    const std::string folderId = hub.colleague->createNode("folder", "F", hub.id()).value();
    ASSERT_TRUE(hub.colleague->updateNode(hub.id("/Shop.hub"), "Moved", folderId));
    ASSERT_TRUE(hub.colleague->deleteNode(hub.id("/Doomed.hub")));

    const auto refresh = service().refreshHubLibraries();

    // The refresh returns the library node and everything below it, in its new place. Shop has
    // moved into the folder under a new name, and Doomed is gone.
    EXPECT_THAT(urls(refresh.nodes()), ElementsAre(at(), at("/F"), at("/F/Moved.hub")));
    EXPECT_THAT(refresh.nodes().at(0).item()->errors(), IsEmpty());
    // The result gives the time as seconds since the epoch, with a fraction, and must match the
    // service's own value exactly.
    EXPECT_EQ(refresh.lastSyncTime(),
              std::chrono::duration<double>(service().getHubLastSyncTime().value().time_since_epoch()).count());
    EXPECT_THAT(descriptions(onHub("/F/Moved.hub")), ElementsAre("A", "Theirs"));
    // The old URL is not redirected to the library's new place.
    EXPECT_THROW(descriptions(shop), ToolLibraries::LibraryMissing);
    // Shows that the folder which came in with the refresh can be edited like one created here.
    EXPECT_THAT(outcomes(service().editFolders(nodes({renamed(onHub("/F"), "G")}))), Each("ok"));
    EXPECT_THAT(lastingOutline(onHub()), ElementsAre(at("/G"), at("/G/Moved.hub")));
}

TEST_F(HubLibrariesTest, APartialRefreshMarksTheLibraryNodeAndKeepsTheOtherLibraries)
{
    hub.addLibrary("Secret", {namedTool("S")});
    hub.user->setRights(hub.id("/Secret.hub"), Rights::NONE);
    EXPECT_EQ(page(onHub("/Secret.hub"))["error"]["developerText"], "Access to the hub is denied");

    const auto refresh = service().refreshHubLibraries();

    // The library that cannot be read stays in the list; leaving it out would look as if it had
    // been deleted.
    EXPECT_THAT(urls(refresh.nodes()), ElementsAre(at(), at("/Shop.hub"), at("/Secret.hub")));
    // A warning and not a server error, since the rest of the refresh succeeded.
    EXPECT_THAT(refresh.nodes().at(0).item()->errors(), ElementsAre(static_cast<unsigned>(ErrorCode::HUB_WARNING)));
    EXPECT_TRUE(page(onHub("/Secret.hub")).isMember("error"));
    EXPECT_EQ(page(shop).size(), 2U);
}

TEST_F(HubLibrariesTest, RevalidationLeavesTheErrorOfALibraryAsThePlatformGaveIt)
{
    const auto refusing = std::make_shared<RefusingHub>();
    const auto installed = ToolLibraryWrappers::installedPlatform().scoped(refusing);
    // This tree serves only to find the id of the library node, which createNode needs as the
    // parent.
    ToolLibraries::LibraryMetadataTree tree;
    refusing->addHubLibraryNodes(tree);
    ASSERT_TRUE(refusing->createNode("library", "Locked", tree.find(onHub())->metadata->folderId().value()));
    const auto reason = [&] { return page(onHub("/Locked.hub"))["error"]["developerText"].asString(); };
    EXPECT_EQ(reason(), RefusingHub::REASON);

    // With revalidation on, the page takes another way through the service, on which the text must
    // not be replaced or converted.
    const auto revalidating = Options::options().revalidateTools.scoped(true);
    EXPECT_EQ(reason(), RefusingHub::REASON);
}

TEST_F(HubLibrariesTest, ARefreshThatFailsInEitherPhaseKeepsTheLibraries)
{
    // Reads the tools first, so that there is something for the failed refreshes to keep.
    EXPECT_THAT(descriptions(shop), SizeIs(2));

    // The first failure is a hub that cannot be reached, the second one that answers but denies
    // access.
    hub.user->setOnline(false);
    EXPECT_THAT(outcomes(service().refreshHubLibraries().nodes()), ElementsAre("The hub cannot be reached"));
    hub.user->setOnline(true);

    hub.user->setRights(hub.id(), Rights::NONE);
    const auto refresh = service().refreshHubLibraries();
    ASSERT_THAT(outcomes(refresh.nodes()), ElementsAre("Access to the hub is denied"));
    // When the whole refresh fails, the node carries a server error, where a partial one leaves a
    // warning.
    EXPECT_THAT(refresh.nodes().at(0).item()->errors(),
                ElementsAre(static_cast<unsigned>(ErrorCode::HUB_SERVER_ERROR)));
    // Restores access, so the check after it tests what the service kept and not the missing
    // right.
    hub.user->setRights(hub.id(), Rights::WRITE);

    EXPECT_THAT(descriptions(shop), ElementsAre("A", "B"));
}

} // namespace
} // namespace Vorn::Testing
