/*
 * Runs the in-memory library cache against a temporary home, cloud and hub. The cache takes its
 * index when it starts and loads libraries on a few threads; getLoadedLibrary waits for a result
 * and then keeps returning it. Tests hence write their files before start, write others afterwards
 * to play a change the cache has not noticed, and start a second cache to see what really reached
 * the disk or hub. An edit that fails must leave the earlier state behind, in memory as well as on
 * disk.
 */
#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCacheInMemory.h"

#include "Host/Interface/Exception.h"
#include "Host/Utils/Guid.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "Tests/Support/TemporaryHome.h"
#include "Tests/Support/TemporaryHub.h"
#include "Tests/Support/TreeOutline.h"
#include "ToolLibrary/Interface/Private/Cache/StandardLibraryIndexProvider.h"

#include <QDir>
#include <QThread>

#include <atomic>
#include <utility>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::ElementsAre;
using testing::StartsWith;
using Tools::ToolLibraryUrl;
using Kind = CloudLibraries::Notice::Kind;

ToolLibraryUrl local(const QString& path)
{
    return ToolLibraryUrl("toollibraryroot://Local/" + path);
}

QVariantMap movedTo(const ToolLibraryUrl& url)
{
    return {{"url", url.url()}};
}

class ToolLibraryCacheInMemoryTest : public testing::Test {
protected:
    void writeLibrary(const QString& path) const { home.write(path, QByteArray::fromStdString(jsonText(drills))); }
    static ToolLibraryCacheInMemory start()
    {
        return ToolLibraryCacheInMemory(std::make_shared<StandardLibraryIndexProvider>());
    }

    TemporaryHome home;
    const QVariantMap drills{{"version", 36}, {"data", QVariantList{sampleTool("drill"), sampleTool("reamer")}}};
    // Handed to the editing calls to describe the wanted change. The url of an earlier move stays
    // in it until a test assigns it anew.
    QVariantMap node;
};

TEST_F(ToolLibraryCacheInMemoryTest, LoadsEachLibraryOnceAndKeepsTheErrorOfABadOne)
{
    writeLibrary("libraries/Local/Good.json");
    home.write("libraries/Local/Bad.json", "{");
    const auto cache = start();

    // A second thread asks for the same library at the same time; both have to get the same object
    // and not a copy each.
    auto otherReader = std::async(std::launch::async, [&] { return cache.getLoadedLibrary(local("Good.json")); });
    EXPECT_EQ(cache.getLoadedLibrary(local("Good.json"))->numberOfTools(), 2U);
    EXPECT_EQ(otherReader.get(), cache.getLoadedLibrary(local("Good.json")));

    EXPECT_THROW(cache.getLoadedLibrary(local("Bad.json")), LibraryFormatError);
    // Repairing the file does not help this cache: the first failure is kept and thrown again.
    writeLibrary("libraries/Local/Bad.json");
    EXPECT_THROW(cache.getLoadedLibrary(local("Bad.json")), LibraryFormatError);
    EXPECT_ERROR(cache.getLoadedLibrary(local("Folder")), InvalidInput, "Not a library URL");
    EXPECT_ERROR(cache.getLoadedLibrary(local("None.json")), LibraryMissing,
                 "Unable to find tool library toollibraryroot://Local/None.json");
}

TEST_F(ToolLibraryCacheInMemoryTest, ManyLibrariesShareAFewThreads)
{
    /// Every load asks for the libraries' folder on its own thread.
    struct WatchedHome : TemporaryHome {
        std::wstring userLibrariesFolder() const override
        {
            thread_local bool isCounted = false;
            // exchange returns the former value, so a thread adds 1 on its first call and 0 on
            // later ones. The counter is atomic and mutable because several threads raise it
            // through a const function.
            threads += std::exchange(isCounted, true) ? 0 : 1;
            return TemporaryHome::userLibrariesFolder();
        }

        mutable std::atomic<int> threads = 0;
    } watched;
    const int libraries = 10 * QThread::idealThreadCount();
    for (int i = 0; i < libraries; ++i) {
        watched.write(QString("libraries/Local/%1.json").arg(i), R"({"data": []})");
    }

    const auto cache = start();
    for (int i = 0; i < libraries; ++i) {
        EXPECT_EQ(cache.getLoadedLibrary(local(QString("%1.json").arg(i)))->numberOfTools(), 0U);
    }
    // The 1 leaves room for the test's own thread. One thread per library would come to ten times
    // the ideal count and go far beyond the bound.
    EXPECT_LE(watched.threads, QThread::idealThreadCount() + 1);
}

// Needs no constructor at run time, so it exists before s_home, which is made inside the test, and
// is destroyed after it. The cache is thus still there when the temporary home goes.
std::shared_ptr<ToolLibraryCache> s_keptUntilExit;

TEST(ToolLibraryCacheLifetime, LoadsOfACacheKeptUntilExitFinishBeforeTheExitEndsWhatTheyRead)
{
    const char* const HOLDER = "TOOLLIBRARY_TEST_KEEPS_CACHE_UNTIL_EXIT";
    // The test runs itself again in a child process with this variable set. The child takes this
    // branch and returns without waiting for the loads; the parent goes on below and judges how
    // the child ended.
    if (qEnvironmentVariableIsSet(HOLDER)) {
        // As a host does that keeps the service, and so its cache, in a static: the application ends, then the process.
        static const TemporaryHome s_home;
        QVariantList tools;
        // Sixteen libraries of 300 tools give the loads enough work to reach into the exit. Each
        // tool gets a guid of its own, since the copies would otherwise share that of the sample.
        for (int i = 0; i < 300; ++i) {
            tools.append(patched(sampleTool("drill"), {{"guid", QString::fromStdString(Guid::create().asString())}}));
        }
        const QByteArray library = QByteArray::fromStdString(jsonText(QVariantMap{{"version", 36}, {"data", tools}}));
        for (int i = 0; i < 16; ++i) {
            s_home.write(QString("libraries/Local/%1.json").arg(i), library);
        }
        s_keptUntilExit = std::make_shared<ToolLibraryCacheInMemory>(std::make_shared<StandardLibraryIndexProvider>());
        return;
    }

    const ChildRun child = runCurrentTestInChild({{HOLDER, "1"}}, 300'000);
    ASSERT_TRUE(child.isFinished);
    // A crash while statics are destroyed comes after the child's test has passed, so the exit
    // status and code are what can show it.
    EXPECT_EQ(child.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
}

TEST_F(ToolLibraryCacheInMemoryTest, NeverOverwritesOrMovesToAnotherFolder)
{
    writeLibrary("libraries/Local/Sub/A.json");
    writeLibrary("libraries/Local/B.json");
    auto cache = start();
    // Appears after the index was taken, so only a look at the disk can find it. That is why the
    // clash with B.json is reported as an existing library and the one with Stranger.json as an
    // existing file.
    writeLibrary("libraries/Local/Stranger.json");
    const std::string folder = home.path("libraries/Local/").toStdString();

    EXPECT_ERROR(cache.createLibrary(local("B.json"), drills, node), InvalidInput,
                 "Library already exists : toollibraryroot://Local/B.json");
    EXPECT_ERROR(cache.duplicateLibrary(local("B.json"), local("Stranger.json"), node), IOError,
                 "File already exists : " + folder + "Stranger.json");
    EXPECT_ERROR(cache.createFolder(local("Sub"), node), IOError, "Folder already exists : " + folder + "Sub");
    node = movedTo(local("Stranger.json"));
    EXPECT_ERROR(cache.editLibrary(local("B.json"), node), IOError, StartsWith("File already exists : "));
    node = movedTo(local("Sub/B.json"));
    EXPECT_ERROR(cache.editLibrary(local("B.json"), node), InvalidInput,
                 "URLs must have the same parent: toollibraryroot://Local/B.json & toollibraryroot://Local/Sub/B.json");
}

TEST_F(ToolLibraryCacheInMemoryTest, ARenameKeepsTheKindOfLibrary)
{
    writeLibrary("libraries/Local/B.json");
    auto cache = start();

    // The suffix stands for a storage format, and a rename does not convert. The refusal must
    // leave both the file and the loaded library as they were, which the lines after the loop
    // check.
    for (const char* name : {"B.hub", "B.tools", "B.qvrlib"}) {
        node = movedTo(local(name));
        EXPECT_ERROR(cache.editLibrary(local("B.json"), node), InvalidInput,
                     "URLs must name the same kind of library: toollibraryroot://Local/B.json & " +
                         local(name).url().toStdString());
    }
    EXPECT_THAT(home.list("libraries/Local"), ElementsAre("B.json"));
    EXPECT_EQ(cache.getLoadedLibrary(local("B.json"))->numberOfTools(), 2U);
}

TEST_F(ToolLibraryCacheInMemoryTest, AHubLibraryMovesIntoAnotherHubFolderButNotOffTheHub)
{
    const TemporaryHub hub;
    hub.addLibrary("Shop", {sampleTool("drill")});
    auto cache = start();
    const ToolLibraryUrl shop("hub://Tool Library/Shop.hub");
    const ToolLibraryUrl moved("hub://Tool Library/Lathe/Shop.hub");
    cache.createFolder(moved.parentUrl(), node);

    node = movedTo(ToolLibraryUrl("hub://Tool Library/Nowhere/Shop.hub"));
    EXPECT_ERROR(cache.editLibrary(shop, node), FolderMissing, "Parent folder does not exist");
    node = movedTo(local("Shop.json"));
    EXPECT_ERROR(cache.editLibrary(shop, node), InvalidInput, StartsWith("URLs must have the same parent: "));
    node = movedTo(moved);
    EXPECT_EQ(cache.editLibrary(shop, node)->numberOfTools(), 1U);

    const auto hubOutline = [](const ToolLibraryCache& shown) {
        return outline(shown.libraryIndex(), L"hub://Tool Library");
    };
    const auto inLathe = ElementsAre("hub://Tool Library/Lathe", "hub://Tool Library/Lathe/Shop.hub");
    EXPECT_THAT(hubOutline(cache), inLathe);
    EXPECT_FALSE(cache.hasLibrary(shop));
    // A new cache reads the hub afresh, so the move took place there and not just in the first
    // cache's tree.
    EXPECT_THAT(hubOutline(start()), inLathe);
}

TEST_F(ToolLibraryCacheInMemoryTest, ACopyLosesOnlyTheWarningOfANewerVersion)
{
    auto cache = start();
    QVariantMap data = drills;
    // Of the two codes only 2103 is dropped from the copy, and 2201 stays. The copy also goes from
    // .json to .tools, and a new cache must read the same content back from it.
    data["errors"] = jsonList(R"([{"code": 2103}, {"code": 2201}])");
    cache.createLibrary(local("New.json"), data, node);

    const auto copy = cache.duplicateLibrary(local("New.json"), local("Copy.tools"), node);

    data["errors"] = jsonList(R"([{"code": 2201}])");
    EXPECT_TRUE(sameJson(copy->toQVariantMap(), data));
    EXPECT_TRUE(sameJson(start().getLoadedLibrary(local("Copy.tools"))->toQVariantMap(), data));
}

TEST_F(ToolLibraryCacheInMemoryTest, AFailedSavePutsBackWhatTheFileHolds)
{
    writeLibrary("libraries/Local/A.json");
    auto cache = start();
    const auto library = cache.getLoadedLibrary(local("A.json"));
    ASSERT_TRUE(library->removeTool(library->getToolIds().front()));

    {
        // Too small for the library, so the save cannot finish. The block ends the limit before
        // the library is read again.
        const FileSizeLimit fullDisk(100);
        EXPECT_ERROR(cache.saveLibrary(local("A.json")), IOError, "Failed to export library");
    }

    // The removed tool is back: after a failed save the cache gives up the change in memory so
    // that it matches the file.
    EXPECT_TRUE(sameJson(cache.getLoadedLibrary(local("A.json"))->toQVariantMap(), drills));
}

TEST_F(ToolLibraryCacheInMemoryTest, ALegacyLibraryIsSavedUnderItsOwnAddress)
{
    const TemporaryCloud cloud(home);
    const ToolLibraryUrl url("cloud://Old.qvrlib");
    start().createLibrary(url, drills, node);
    auto cache = start();
    const auto library = cache.getLoadedLibrary(url);
    const std::vector<ToolId> ids = library->getToolIds();
    ASSERT_TRUE(library->removeTool(ids.front()));

    cache.saveLibrary(url);

    // Saving must neither convert the file to the current suffix nor leave a second one beside it.
    // The two uploads expected below are the creation and this save.
    EXPECT_THAT(home.list("cloud"), ElementsAre("Old.qvrlib"));
    EXPECT_THAT(start().getLoadedLibrary(url)->getToolIds(), ElementsAre(ids.back()));
    const CloudLibraries::Notice upload{Kind::UPLOAD, home.widePath("cloud/Old.qvrlib")};
    EXPECT_THAT(cloud.entries(), ElementsAre(upload, upload));
}

TEST_F(ToolLibraryCacheInMemoryTest, TellsTheCloudOfEachChangeOnce)
{
    const TemporaryCloud cloud(home);
    auto cache = start();
    const auto url = [](const char* path) { return ToolLibraryUrl(path, Tools::ProtocolType::Cloud); };
    const auto notice = [&](Kind kind, const QString& path, const QString& newPath = {}) {
        return CloudLibraries::Notice{kind, home.widePath("cloud/" + path),
                                      newPath.isEmpty() ? L"" : home.widePath("cloud/" + newPath)};
    };

    cache.createFolder(url("F"), node);
    cache.editFolder(url("F"), node = movedTo(url("G")));
    cache.createLibrary(url("G/A.json"), drills, node = {});
    cache.editLibrary(url("G/A.json"), node = movedTo(url("G/B.json")));
    cache.deleteLibrary(url("G/B.json"));
    cache.deleteFolder(url("G"));

    EXPECT_THAT(cloud.entries(),
                ElementsAre(notice(Kind::UPLOAD, "F"), notice(Kind::RENAME, "F", "G"), notice(Kind::UPLOAD, "G/A.json"),
                            notice(Kind::RENAME, "G/A.json", "G/B.json"), notice(Kind::DELETION, "G/B.json"),
                            notice(Kind::DELETION, "G")));
    EXPECT_THAT(home.list("cloud"), ElementsAre());
}

TEST_F(ToolLibraryCacheInMemoryTest, ARenameThatCannotRemoveTheOldFileLeavesOneLibrary)
{
    const TemporaryCloud cloud(home, false);
    writeLibrary("cloud/A.json");
    // Deleting in this cloud renames the file to A.json.deleted. A folder with content under that
    // name blocks this, so the old file stays and no B.json may remain beside it.
    home.write("cloud/A.json.deleted/in the way", "");
    const ToolLibraryUrl url("cloud://A.json");
    auto cache = start();

    EXPECT_ERROR(cache.editLibrary(url, node = movedTo(ToolLibraryUrl("cloud://B.json"))), AccessError,
                 "Failed to delete library: " + home.path("cloud/A.json").toStdString());
    EXPECT_THAT(home.list("cloud"), ElementsAre("A.json", "A.json.deleted"));

    QDir(home.path("cloud/A.json.deleted")).removeRecursively();
    cache.deleteLibrary(url);
    // With the way free the file is marked rather than removed, and a new index must leave it out.
    EXPECT_EQ(cloud.entries().back().kind, Kind::MARKED_AS_DELETED);
    EXPECT_THAT(outline(start().libraryIndex(), L"cloud://"), ElementsAre());
}

TEST_F(ToolLibraryCacheInMemoryTest, AFolderThatCannotBeDeletedKeepsItsLibrariesReadable)
{
    writeLibrary("libraries/Local/Gone/A.json");
    writeLibrary("libraries/Local/Mixed/A.json");
    home.write("libraries/Local/Mixed/Bad.json", "{");
    auto cache = start();
    // Waits until the load is done, because the next line takes the file away behind the cache's
    // back.
    cache.getLoadedLibrary(local("Gone/A.json"));
    QDir(home.path("libraries/Local/Gone")).removeRecursively();

    EXPECT_ERROR(cache.deleteFolder(local("Gone")), IOError, "Folder to delete not found");
    // One unreadable library is enough to refuse the whole folder, and the good one beside it must
    // not have been deleted by then.
    EXPECT_THROW(cache.deleteFolder(local("Mixed")), LibraryFormatError);
    EXPECT_THROW(cache.deleteLibrary(local("Mixed/Bad.json")), LibraryFormatError);

    EXPECT_EQ(cache.getLoadedLibrary(local("Gone/A.json"))->numberOfTools(), 2U);
    EXPECT_EQ(cache.getLoadedLibrary(local("Mixed/A.json"))->numberOfTools(), 2U);
    EXPECT_THAT(home.list("libraries/Local/Mixed"), ElementsAre("A.json", "Bad.json"));
}

} // namespace
} // namespace Vorn::Testing
