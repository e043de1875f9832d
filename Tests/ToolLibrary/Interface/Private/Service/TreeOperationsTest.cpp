/*
 * Sends batches of library and folder nodes to the service and compares the answers with the files
 * on disk, the library tree and, for the cloud folder, the recorded notices. A batch yields one
 * list in which addresses and error texts stand side by side, so a single assertion covers nodes
 * that succeed and nodes that fail. Tests that write files behind a running service call stop()
 * first, so that the next service() call starts from them. The lock suites hold a path locked for
 * an inner block and look at the result after it is released.
 */
#include "Tests/Support/ModelTools.h"
#include "Tests/Support/TreeFixture.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <filesystem>

namespace Vorn::Testing {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// The root of the cloud tree, with no folder after the scheme.
const ToolLibraryLocator CLOUD(L"cloud://");

std::string at(const QString& path)
{
    return local(path).toUtf8();
}

// The tool names its solid by id, and the solid lies beside the library under that id: "g" belongs
// to g.3DTool.
QVariantMap toolWithGeometry(const QString& id)
{
    return patched(namedTool("Modelled", "turning general"),
                   {{"geometry", QVariantMap{{"3DGeometry", QVariantMap{{"id", id}}}}}});
}

using TreeOperationsTest = TreeFixture;

TEST_F(TreeOperationsTest, NewNodesGetFreeNamesAndKeepWhatTheHostSent)
{
    // Two names are taken before the service is asked, one of them by a file with another suffix.
    // "Drills" and "Drills 1" being gone, the new library becomes "Drills 2" and the duplicate
    // "Drills 3".
    writeLibrary("Drills.json", {namedTool("D5")});
    writeLibrary("Drills 1.tools", {});

    const auto libraries =
        service().createLibraries(nodes({patched(newLibrary(local(), "Drills"), {{"colour", "red"}})}));
    // Both folders ask for the same name in one batch, so the second must see what the first has
    // made and becomes "Shop 1".
    const auto folders = service().createFolders(nodes({newFolder(local(), "Shop"), newFolder(local(), "Shop")}));
    const auto copies = service().duplicateLibraries(nodes({node(local("Drills.json"))}));

    // The key "colour" means nothing to the tree, yet it comes back with the answer beside the
    // name and address that were worked out.
    EXPECT_TRUE(sameJson(jsonMap(libraries.at(0).item()->toJson()), jsonMap(R"({
        "name": "Drills 2", "type": "library", "readonly": false, "colour": "red",
        "url": "toollibraryroot://Local/Drills 2.json", "parent": "toollibraryroot://Local"})")));
    EXPECT_THAT(urls(folders), ElementsAre(at("Shop"), at("Shop 1")));
    EXPECT_THAT(urls(copies), ElementsAre(at("Drills 3.json")));
    // Two libraries written, one created, one duplicated and two folders make six.
    EXPECT_THAT(lastingOutline(local()), SizeIs(6));
    EXPECT_THAT(descriptions(local("Drills 2.json")), IsEmpty());
    EXPECT_THAT(descriptions(local("Drills 3.json")), ElementsAre("D5"));
}

TEST_F(TreeOperationsTest, ABadNodeFailsAloneAndComesBackAsSent)
{
    const QVariantMap withoutUrl{{"type", "library"}, {"name", "Lost"}};

    // One batch holds a node without an address, a folder, a name that cannot be a file and a good
    // library. The answers keep this order, and the last one succeeds in spite of the three before
    // it.
    const auto results = service().createLibraries(
        nodes({withoutUrl, newFolder(local(), "F"), newLibrary(local(), "A?"), newLibrary(local(), "B")}));

    EXPECT_THAT(urls(results),
                ElementsAre("No library URL", "Not a library", "Failed to export library", at("B.json")));
    // A failed node returns unchanged, without a parent or address filled in.
    EXPECT_TRUE(sameJson(jsonMap(results.at(0).item()->toJson()), withoutUrl));
    EXPECT_THAT(urls(service().createFolders(nodes({newLibrary(local(), "L"), newFolder(local(), "F?")}))),
                ElementsAre("Not a folder", StartsWith("The folder path is not valid: ")));
    // Here the bad name comes in a full address instead of a parent and a name, and the failure is
    // the same.
    EXPECT_THAT(
        urls(service().createLibraries(nodes({{{"type", "library"}, {"url", "toollibraryroot://Local/A?.qvrlib"}}}))),
        ElementsAre("Failed to export library"));
    // Library.json was not asked for. It shows up where a test begins with no library in the local
    // folder.
    EXPECT_THAT(lastingOutline(local()), ElementsAre(at("B.json"), at("Library.json")));
}

TEST_F(TreeOperationsTest, ARenamedLibraryKeepsItsToolsAndNeverReplacesAnother)
{
    const auto mills = writeLibrary("Mills.json", {namedTool("M6")});
    writeLibrary("Taps.json", {namedTool("T8")});

    // All four nodes carry the first address, which works because the first three leave the file
    // there: the same name and the empty name change nothing, and "a*b" is refused. "Taps" is
    // taken, so the last one ends as "Taps 1".
    EXPECT_THAT(urls(service().editLibraries(nodes(
                    {renamed(mills, "Mills"), renamed(mills, ""), renamed(mills, "a*b"), renamed(mills, "Taps")}))),
                ElementsAre(at("Mills.json"), at("Mills.json"), testing::EndsWith("a*b.json is not a valid file path"),
                            at("Taps 1.json")));
    // Adding to the new address shows that the running service moved its library along: M8 joins
    // M6, and the library that held the name first still has T8 alone.
    service().createTools({inLibrary(local("Taps 1.json"), namedTool("M8"))});

    EXPECT_THAT(lastingOutline(local()), ElementsAre(at("Taps 1.json"), at("Taps.json")));
    EXPECT_THAT(descriptions(local("Taps 1.json")), ElementsAre("M6", "M8"));
    EXPECT_THAT(descriptions(local("Taps.json")), ElementsAre("T8"));
}

TEST_F(TreeOperationsTest, ARenamedFolderReportsEveryNodeThatMoved)
{
    writeLibrary("Mills/B.json", {});
    writeLibrary("Mills/Sub/A.json", {namedTool("A")});

    // Only the folder is sent, but its answer goes on with what lies below it, parents before
    // children, because the addresses of those nodes changed too.
    const auto results = service().editFolders(nodes({renamed(local("Mills"), "Cutters")}));

    ASSERT_THAT(urls(results),
                ElementsAre(at("Cutters"), at("Cutters/B.json"), at("Cutters/Sub"), at("Cutters/Sub/A.json")));
    const QVariantMap folder = jsonMap(results.at(0).item()->toJson());
    const QVariantMap deepest = jsonMap(results.at(3).item()->toJson());
    // The old address lets the receiver match a moved node with the one it knows. It is given for
    // the deepest library as well as for the folder itself.
    EXPECT_EQ(folder["oldUrl"], "toollibraryroot://Local/Mills");
    EXPECT_EQ(deepest["oldUrl"], "toollibraryroot://Local/Mills/Sub/A.json");
    EXPECT_EQ(deepest["parent"], "toollibraryroot://Local/Cutters/Sub");
    EXPECT_THAT(descriptions(local("Cutters/Sub/A.json")), ElementsAre("A"));

    // The dialog sends its nodes back as it got them.
    EXPECT_THAT(service().editFolders(nodes({folder})).toJson(), testing::Not(testing::HasSubstr("oldUrl")));
    EXPECT_THAT(service().toolLibrariesIndex().toJson(), testing::Not(testing::HasSubstr("oldUrl")));
    // Cutters, its library, Sub and the library in Sub: the second request has added and removed
    // nothing.
    EXPECT_THAT(lastingOutline(local()), SizeIs(4));
}

TEST_F(TreeOperationsTest, DeletingTakesTheFilesAndTheGeometryThatOnlyTheyUsed)
{
    // The library and the solid it names lie side by side, and no other library here refers to
    // "g".
    const auto modelled = writeLibrary("Modelled.json", {toolWithGeometry("g")});
    home.write("libraries/Local/g.3DTool", "shape");
    writeLibrary("Old/Deep/A.json", {});
    writeLibrary("Kept.json", {});

    EXPECT_THAT(urls(service().deleteFolders(nodes({node(local("Old"))}))), ElementsAre(at("Old")));
    EXPECT_THAT(urls(service().deleteLibraries(nodes({node(modelled)}))), ElementsAre(at("Modelled.json")));

    // The list covers everything on disk, so the solid has gone with its library and Old with all
    // that was below it.
    EXPECT_THAT(home.list("libraries/Local"), ElementsAre("Kept.json"));
    // The name is free again at once: the new library is "Modelled", not "Modelled 1".
    EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(local(), "Modelled")}))),
                ElementsAre(at("Modelled.json")));
    EXPECT_THAT(lastingOutline(local()), ElementsAre(at("Kept.json"), at("Modelled.json")));
}

TEST_F(TreeOperationsTest, NoNameOrAddressLeadsOutOfTheLibraryFolders)
{
    const TemporaryCloud cloud(home);
    const auto library = writeLibrary("Sub/A.json", {});
    const auto refused = ElementsAre(StartsWith("The address leaves its root folder : "));

    // Counted from libraries/Local/Sub, three steps up lead to the home folder and two steps to
    // libraries, which is still above Local. The second name takes the same way with backslashes.
    for (const QString& name : {QString("../../../Out"), QString("..\\..\\..\\Out"), QString("../../Out")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(local("Sub"), name)}))), refused);
        EXPECT_THAT(urls(service().createFolders(nodes({newFolder(local("Sub"), name)}))), refused);
        EXPECT_THAT(urls(service().duplicateLibraries(nodes({renamed(library, name)}))), refused);
        EXPECT_THAT(urls(service().pasteNodes(nodes({renamed(local("Sub"), name)}), L"cloud://")), refused);
        // The two renames are asked only whether they fail; their text is not compared.
        EXPECT_TRUE(service().editLibraries(nodes({renamed(library, name)})).at(0).hasError());
        EXPECT_TRUE(service().editFolders(nodes({renamed(local("Sub"), name)})).at(0).hasError());
    }
    // A whole path as the name, a target above Local and a bare ".." as the address try the same
    // escape without a relative name.
    EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(CLOUD, home.path("Out"))}))), refused);
    EXPECT_THAT(urls(service().pasteNodes(nodes({node(library)}), L"toollibraryroot://")), refused);
    EXPECT_THAT(urls(service().deleteFolders(nodes({{{"type", "folder"}, {"url", "cloud://.."}}}))), refused);

    // These lists would show an "Out" that had been made in the home folder or beside Local before
    // the refusal.
    EXPECT_THAT(home.list(), ElementsAre("cloud", "libraries"));
    EXPECT_THAT(home.list("libraries"), ElementsAre("Local"));
    EXPECT_THAT(lastingOutline(local()), ElementsAre(at("Sub"), at("Sub/A.json")));
}

TEST_F(TreeOperationsTest, NothingGetsANameUnderWhichTheNextStartWouldMissIt)
{
    const auto library = writeLibrary("Sub/A.json", {});
    const auto hidden = ElementsAre(StartsWith("The name would be hidden from the library tree : "));

    // Each name is paired with the start of its refusal. The first two would be hidden in the
    // tree, while a folder with a library's ending, such as "Old.json", has an address that does
    // not count as a folder's.
    for (const auto& [name, refusal] :
         {std::pair{".git", "The name would be hidden"}, std::pair{"_XRef_", "The name would be hidden"},
          std::pair{"Old.json", "Not a folder URL"}, std::pair{"Old.hub", "Not a folder URL"}}) {
        EXPECT_THAT(urls(service().createFolders(nodes({newFolder(local(), name)}))), ElementsAre(StartsWith(refusal)));
        EXPECT_THAT(urls(service().editFolders(nodes({renamed(local("Sub"), name)}))),
                    ElementsAre(StartsWith(refusal)));
    }
    // A leading dot is enough, even where it belongs to a size such as ".250".
    EXPECT_THAT(urls(service().editLibraries(nodes({renamed(library, ".250 mills")}))), hidden);
    // The dot counts as well when it is a path step in front of an otherwise good name.
    EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(local(), "./B")}))), hidden);

    EXPECT_THAT(lastingOutline(local()), ElementsAre(at("Sub"), at("Sub/A.json")));
}

TEST_F(TreeOperationsTest, TheLocalRootCanBeEmptiedButNotRenamedAndTheCloudRootStays)
{
    const TemporaryCloud cloud(home);
    writeLibrary("Sub/A.json", {namedTool("A")});

    // Both roots go in one batch: the local one answers with its address, and the refusal of the
    // cloud root does not disturb that.
    EXPECT_THAT(urls(service().deleteFolders(nodes({node(local()), node(CLOUD)}))),
                ElementsAre(local().toUtf8(), "Not yet supported"));
    EXPECT_THAT(urls(service().editFolders(nodes({renamed(local(), "Mine"), renamed(CLOUD, "Ours")}))),
                Each("Not yet supported"));
    EXPECT_THAT(lastingOutline(local()), IsEmpty());

    // The emptied root must still take a new library, which it could not if its folder or its node
    // had gone.
    EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(local(), "N")}))), ElementsAre(at("N.json")));
    EXPECT_THAT(lastingOutline(local()), ElementsAre(at("N.json")));
    EXPECT_THAT(home.list("libraries"), ElementsAre("Local"));
}

// The parameter is the kind of lock. A test hands it to Locks together with the path that is to be
// locked.
class TreeLockTest : public TreeFixture, public testing::WithParamInterface<Lock> {};

/// A folder delete changes the folder that it empties and every folder below it, and the folder above where the folder
/// itself goes, which the local root never does. Where one of them cannot change, nothing goes and the tree stays.
TEST_P(TreeLockTest, AFolderDeleteThatALockWouldStopRemovesNothing)
{
    const TemporaryCloud cloud(home);
    // The library lies four folders deep, so that a lock can sit in the middle of the tree with
    // content both above and below it.
    const ToolLibraryLocator library = local("Sub/Inner/Deep/Last/L.json");
    const ToolLibraryLocator top(L"cloud://Top");

    // The rows lock the deleted folder itself, a folder further down, or the one directly above.
    // The local root has no row of the last kind, because it stays in its place.
    for (const auto& [deleted, locked] :
         {std::pair{local(), "libraries/Local"}, std::pair{local(), "libraries/Local/Sub/Inner"},
          std::pair{local("Sub"), "libraries/Local/Sub"}, std::pair{local("Sub"), "libraries/Local/Sub/Inner/Deep"},
          std::pair{local("Sub"), "libraries/Local"}, std::pair{local("Sub/Inner"), "libraries/Local/Sub"},
          std::pair{top, "cloud/Top"}, std::pair{top, "cloud/Top/Inner"}, std::pair{top, "cloud"}}) {
        // Names the row in the output of a failure, since all rows run through the same
        // assertions.
        SCOPED_TRACE(deleted.toUtf8() + " with " + locked);
        // Each locked folder holds a folder with a library, which would go first were the lock found only at its turn.
        stop();
        // The files are laid out anew for each row, so a row that wrongly removed something does
        // not spoil the next.
        writeLibrary("Sub/Inner/Deep/Last/L.json", {namedTool("L")});
        home.write("cloud/Top/Inner/Deep/C.json", libraryFile({namedTool("C")}));
        const Nodes folder = nodes({node(deleted)});
        {
            // The locks last for this block alone, so the checks behind it and the next row's
            // writes meet unlocked folders.
            const Locks locks(GetParam(), home.path(), {home.path(locked)});
            // Where this kind of lock cannot be set, the refusal cannot be tested, and the whole
            // test is skipped with the reason.
            if (!locks.failure().empty()) {
                GTEST_SKIP() << locks.failure();
            }
            EXPECT_THAT(urls(service().deleteFolders(folder)), ElementsAre(StartsWith("Failed to delete folder - ")));
        }
        EXPECT_TRUE(home.has("libraries/Local/Sub/Inner/Deep/Last/L.json"));
        EXPECT_TRUE(home.has("cloud/Top/Inner/Deep/C.json"));
        // A notice here would tell the cloud of a deletion that never took place.
        EXPECT_THAT(cloud.entries(), IsEmpty());
    }

    // After all the refusals the library must still be usable in the running service: M is added
    // next to L.
    EXPECT_THAT(outcomes(service().createTools({inLibrary(library, namedTool("M"))})), ElementsAre("ok"));
    EXPECT_THAT(lastingOutline(local()), testing::Contains(at("Sub/Inner/Deep/Last/L.json")));
    EXPECT_THAT(descriptions(library), ElementsAre("L", "M"));
}

TEST_P(TreeLockTest, TheLocalRootIsEmptiedWhereTheFolderAboveItCannotChange)
{
    writeLibrary("Sub/A.json", {namedTool("A")});
    writeLibrary("B.json", {});
    const Nodes root = nodes({node(local())});
    {
        // The lock is on the folder that holds Local. Emptying Local changes only Local and what
        // is below it, so the delete goes through.
        const Locks locks(GetParam(), home.path(), {home.path("libraries")});
        if (!locks.failure().empty()) {
            GTEST_SKIP() << locks.failure();
        }
        EXPECT_THAT(urls(service().deleteFolders(root)), ElementsAre(local().toUtf8()));
    }
    EXPECT_THAT(home.list("libraries/Local"), IsEmpty());
    EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(local(), "N")}))), ElementsAre(at("N.json")));
    EXPECT_THAT(lastingOutline(local()), ElementsAre(at("N.json")));
}

/// A library delete or rename takes the old file from its folder: where the folder or, for a flag, the file itself
/// would refuse that, it fails and changes nothing, and a rename writes no new file, which the next start would show
/// as a second library. A cloud library that the synchronisation deletes is renamed instead, which asks the same.
TEST_P(TreeLockTest, ALibraryThatCannotLeaveItsFolderIsNeitherRenamedNorDeleted)
{
    // Both paths are relative to the home folder; isRenamed chooses between an edit and a delete.
    struct Case {
        const char* library;
        const char* locked;
        bool isRenamed;
    };
    const bool isFlag = Testing::isFlag(GetParam());
    std::vector<Case> cases{{"libraries/Local/Sub/A.json", "libraries/Local/Sub", true},
                            {"libraries/Local/Sub/T.tools", "libraries/Local/Sub", true},
                            {"libraries/Local/Sub/A.json", "libraries/Local/Sub", false},
                            {"cloud/Top/A.json", "cloud/Top", true},
                            {"cloud/Top/A.json", "cloud/Top", false}};
    // Permissions on a file do not keep it in a writable folder, so the file itself is locked only
    // in the runs with a flag.
    if (isFlag) {
        cases.insert(cases.end(), {{"libraries/Local/Sub/A.json", "libraries/Local/Sub/A.json", true},
                                   {"cloud/Top/A.json", "cloud/Top/A.json", true},
                                   {"libraries/Local/Sub/T.tools", "libraries/Local/Sub/T.tools", false}});
    }
    // With false the cloud is left to find changes by itself, the setting in which a cloud library
    // is marked as deleted rather than removed.
    const TemporaryCloud cloud(home, false);
    for (const auto& [library, locked, isRenamed] : cases) {
        SCOPED_TRACE(std::string(library) + (isRenamed ? " renamed" : " deleted") + " with " + locked);
        stop();
        home.write("libraries/Local/Sub/A.json", libraryFile({namedTool("A")}));
        home.write("libraries/Local/Sub/T.tools", libraryFile({namedTool("T")}));
        home.write("cloud/Top/A.json", libraryFile({namedTool("C")}));
        // The listing of the parent folder is taken before the lock and compared afterwards, which
        // catches a missing file as well as an extra one.
        const QString folder = QFileInfo(library).path();
        const QStringList before = home.list(folder);
        const QString address = QString(library).startsWith("cloud/") ? "cloud://" + QString(library).mid(6)
                                                                      : at(QString(library).mid(16)).c_str();
        const ToolLibraryLocator url(address.toStdWString());
        const Nodes changed = nodes({isRenamed ? renamed(url, "Renamed") : node(url)});
        {
            const Locks locks(GetParam(), home.path(), {home.path(locked)});
            if (!locks.failure().empty()) {
                GTEST_SKIP() << locks.failure();
            }
            const auto results = isRenamed ? service().editLibraries(changed) : service().deleteLibraries(changed);
            // A rename fails with the same text as a delete, because the step refused is the
            // removal of the old file.
            EXPECT_THAT(urls(results), ElementsAre("Failed to delete library: " + home.path(library).toStdString()));
        }
        EXPECT_EQ(home.list(folder), before);
        EXPECT_THAT(cloud.entries(), IsEmpty());
        std::vector<std::string> libraries;
        for (const QString& name : before) {
            libraries.push_back((address.section('/', 0, -2) + '/' + name).toStdString());
        }
        // The tree must show the same libraries as the folder, so no "Renamed" entry may remain
        // either.
        EXPECT_EQ(lastingOutline(ToolLibraryLocator(address.section('/', 0, -2).toStdWString())), libraries);
    }
}

/// A save puts a library's new file in the place of the old one, which must go for that: where the folder or, for a
/// flag, the file itself would refuse that, the edit fails before anything is written, so that the folder holds what
/// it held, the file is as it was, and the next start shows the tools as they were. A file that is only read-only can
/// go, as it can in a delete.
TEST_P(TreeLockTest, AnEditThatALockWouldStopLeavesTheLibraryAsItWas)
{
    // Gives all tools of a library the same description in one request and tells whether it went
    // through. A refusal may come as an error in a result or as an exception, and both count as
    // false.
    const auto edits = [this](const ToolLibraryLocator& library, const QString& description) {
        std::vector<LibraryTool> edited;
        for (const LibraryTool& tool : service().getToolsFromLibrary(library)) {
            edited.push_back(inLibrary(library, patched(toolMap(tool), {{"description", description}})));
        }
        try {
            return std::ranges::none_of(service().editTools(edited), &ToolLibraries::ErrorResult::hasError);
        } catch (const ToolLibraries::Exception&) {
            return false;
        }
    };
    // One library for each of the three file formats, since each is saved under its own suffix.
    for (const QString name : {"Sub/A.json", "Sub/T.tools", "Sub/L.qvrlib"}) {
        // The folder is locked in all runs, the file itself only in the runs with a flag.
        QStringList lockedOnes{"libraries/Local/Sub"};
        if (Testing::isFlag(GetParam())) {
            lockedOnes.append("libraries/Local/" + name);
        }
        for (const QString& locked : lockedOnes) {
            SCOPED_TRACE((name + " with " + locked).toStdString());
            stop();
            // Two tools are written, so the checks below expect the description twice.
            const ToolLibraryLocator library = writeLibrary(name, {namedTool("A"), namedTool("B")});
            ASSERT_TRUE(edits(library, "saved")); // Which brings the file into its format.
            // The bytes are taken after the first save. Taken before it, they could differ merely
            // because that save rewrote the file.
            const QByteArray file = home.read("libraries/Local/" + name);
            const QStringList folder = home.list("libraries/Local/Sub");
            {
                const Locks locks(GetParam(), home.path(), {home.path(locked)});
                if (!locks.failure().empty()) {
                    GTEST_SKIP() << locks.failure();
                }
                EXPECT_FALSE(edits(library, "refused"));
            }
            // The listing would reveal a new file left beside the old one, and the bytes a file
            // written in part.
            EXPECT_EQ(home.list("libraries/Local/Sub"), folder);
            EXPECT_EQ(home.read("libraries/Local/" + name), file);
            // Asked twice: first the running service, which must not keep the refused description,
            // then a fresh start that reads the file again.
            EXPECT_EQ(descriptions(library), std::vector<std::string>(2, "saved"));
            stop();
            EXPECT_EQ(descriptions(library), std::vector<std::string>(2, "saved"));
        }
    }
}

/// A folder rename is one step of the system, which refuses it where the folder above or, for a flag, the folder itself
/// would not let the old name go, and then nothing has changed.
TEST_P(TreeLockTest, AFolderThatCannotLeaveItsNameKeepsIt)
{
    const TemporaryCloud cloud(home);
    // Each pair is the folder to rename and the path to lock, here the folder above it.
    std::vector<std::pair<const char*, const char*>> cases{{"libraries/Local/Sub", "libraries/Local"},
                                                           {"cloud/Top/Sub", "cloud/Top"}};
    if (Testing::isFlag(GetParam())) {
        // With a flag the folder is also locked itself, while the one above it stays open to
        // change.
        cases.insert(cases.end(), {{"libraries/Local/Sub", "libraries/Local/Sub"}, {"cloud/Top/Sub", "cloud/Top/Sub"}});
    }
    for (const auto& [folder, locked] : cases) {
        SCOPED_TRACE(std::string(folder) + " with " + locked);
        stop();
        home.write("libraries/Local/Sub/A.json", libraryFile({namedTool("A")}));
        home.write("cloud/Top/Sub/A.json", libraryFile({namedTool("A")}));
        const QString address = QString(folder).startsWith("cloud/") ? "cloud://" + QString(folder).mid(6)
                                                                     : at(QString(folder).mid(16)).c_str();
        const ToolLibraryLocator url(address.toStdWString());
        const Nodes changed = nodes({renamed(url, "Renamed")});
        {
            const Locks locks(GetParam(), home.path(), {home.path(locked)});
            if (!locks.failure().empty()) {
                GTEST_SKIP() << locks.failure();
            }
            EXPECT_THAT(urls(service().editFolders(changed)), ElementsAre(StartsWith("Failed to rename folder: ")));
        }
        // The parent must list Sub and nothing else, so neither a "Renamed" folder nor a half-made
        // copy is there.
        EXPECT_EQ(home.list(QFileInfo(folder).path()), QStringList{"Sub"});
        EXPECT_THAT(cloud.entries(), IsEmpty());
        // The library is still found under the old address, so the tree has not moved ahead of the
        // disk.
        EXPECT_THAT(lastingOutline(url), ElementsAre(address.toStdString() + "/A.json"));
    }
}

INSTANTIATE_TEST_SUITE_P(ByModeAndFlag, TreeLockTest, testing::Values(Lock::MODE, Lock::IMMUTABLE, Lock::APPEND_ONLY),
                         nameOf);

// Runs with the two flags and not with a mode, because the permissions of a file do not stop its
// removal from a writable folder.
class TreeFlagTest : public TreeFixture, public testing::WithParamInterface<Lock> {};

/// A file that the system keeps from change, a library or a solid, stops the delete of every folder above it before
/// anything goes. A solid goes after all else in its folder, so every library there and below would be gone were the
/// lock found only at its turn.
TEST_P(TreeFlagTest, AFolderDeleteThatAFileKeptFromChangeWouldStopRemovesNothing)
{
    const TemporaryCloud cloud(home);
    // Local and cloud trees have the same shape: a library in the upper folder, and a library and
    // a solid in Inner.
    const QStringList files{
        "libraries/Local/Sub/M.json", "libraries/Local/Sub/Inner/C.json", "libraries/Local/Sub/Inner/g.3DTool",
        "cloud/Top/B.json",           "cloud/Top/Inner/D.json",           "cloud/Top/Inner/g.3DTool"};
    const ToolLibraryLocator top(L"cloud://Top");
    // The locked file lies directly in the deleted folder, one level down or two. The solid is
    // tried from Sub, from the local root and in the cloud.
    for (const auto& [deleted, locked] :
         {std::pair{local("Sub"), "libraries/Local/Sub/M.json"}, std::pair{local(), "libraries/Local/Sub/Inner/C.json"},
          std::pair{local("Sub"), "libraries/Local/Sub/Inner/g.3DTool"},
          std::pair{local(), "libraries/Local/Sub/Inner/g.3DTool"}, std::pair{top, "cloud/Top/Inner/g.3DTool"}}) {
        SCOPED_TRACE(deleted.toUtf8() + " with " + locked);
        stop();
        for (const QString& file : files) {
            // Each library has a tool that refers to "g", so the solid beside it is one in use.
            home.write(file, file.endsWith(".json") ? libraryFile({toolWithGeometry("g")}) : "shape");
        }
        const Nodes folder = nodes({node(deleted)});
        {
            const Locks locks(GetParam(), home.path(), {home.path(locked)});
            if (!locks.failure().empty()) {
                GTEST_SKIP() << locks.failure();
            }
            EXPECT_THAT(urls(service().deleteFolders(folder)),
                        ElementsAre("Failed to delete folder - Operation not permitted"));
        }
        // All files of both trees are checked, not only the locked one, since an early start of
        // the delete would cost its neighbours.
        for (const QString& file : files) {
            EXPECT_TRUE(home.has(file)) << file.toStdString();
        }
        EXPECT_THAT(cloud.entries(), IsEmpty());
        EXPECT_THAT(lastingOutline(local("Sub")),
                    ElementsAre(at("Sub/Inner"), at("Sub/Inner/C.json"), at("Sub/M.json")));
    }
}

INSTANTIATE_TEST_SUITE_P(ByFlag, TreeFlagTest, testing::Values(Lock::IMMUTABLE, Lock::APPEND_ONLY), nameOf);

TEST_F(TreeOperationsTest, ADeleteThatStopsPartWayShowsWhatIsLeftAndWritesNothingBack)
{
    // The empty string stands for the local root itself, so the same stop is tried for a folder
    // that should go and for one that stays.
    for (const QString& deleted : {QString("Sub"), QString()}) {
        SCOPED_TRACE(deleted.toStdString());
        writeLibrary("Sub/B.json", {namedTool("B")});
        const auto lost = writeLibrary("Sub/Inner/C.json", {namedTool("C")});
        // Inner itself refuses to go while its content can, and this is not noticed beforehand:
        // C.json is gone by the time the delete stops.
        const Unremovable inner({home.widePath("libraries/Local/Sub/Inner")});

        EXPECT_THAT(urls(service().deleteFolders(nodes({node(local(deleted))}))),
                    ElementsAre("Failed to delete folder - Operation not permitted"));
        // C.json has been removed, so its library must be invalid now. Were it still known, this
        // request would write the file again.
        EXPECT_THAT(outcomes(service().createTools({inLibrary(lost, namedTool("D"))})),
                    ElementsAre("Invalid library."));
        EXPECT_FALSE(home.has("libraries/Local/Sub/Inner/C.json"));
        // Sub and Inner must be shown because they still exist. Whether B.json went before the
        // stop is left open, hence a superset and not an exact list.
        EXPECT_THAT(lastingOutline(local()), testing::IsSupersetOf({at("Sub"), at("Sub/Inner")}));
    }
}

/// A library that a delete leaves in the tree keeps the solids beside it, whichever order the folder lists them in.
TEST_F(TreeOperationsTest, ALibraryThatADeleteLeavesKeepsItsSolids)
{
    for (const QString& deleted : {QString("Sub"), QString()}) {
        SCOPED_TRACE(deleted.toStdString());
        QVariantList tools;
        // Eight solids beside one library make it likely that a listing puts some of them ahead of
        // it, which is where they could be lost too early.
        for (int solid = 0; solid < 8; ++solid) {
            tools.append(toolWithGeometry(QString("g%1").arg(solid)));
            home.write(QString("libraries/Local/Sub/g%1.3DTool").arg(solid), "shape");
        }
        const auto kept = writeLibrary("Sub/A.json", tools);
        // Only the library refuses to go; nothing holds the solids except that its tools use them.
        const Unremovable library({home.widePath("libraries/Local/Sub/A.json")});

        EXPECT_THAT(urls(service().deleteFolders(nodes({node(local(deleted))}))),
                    ElementsAre("Failed to delete folder - Operation not permitted"));
        // Eight solids and the library itself.
        EXPECT_THAT(home.list("libraries/Local/Sub"), SizeIs(9));
        EXPECT_THAT(lastingOutline(local()), testing::Contains(at("Sub/A.json")));
        EXPECT_THAT(descriptions(kept), SizeIs(8));
    }
}

TEST_F(TreeOperationsTest, ACloudFolderDeleteThatStopsPartWayAnnouncesWhatWent)
{
    const TemporaryCloud cloud(home);
    home.write("cloud/Top/A.json", libraryFile({}));
    home.write("cloud/Top/Inner/B.json", libraryFile({}));
    const Nodes top = nodes({node(ToolLibraryLocator(L"cloud://Top"))});
    // The content of Top can go but Top cannot, so the delete does its work and fails at the last
    // step.
    const Unremovable stays({home.widePath("cloud/Top")});

    EXPECT_THAT(urls(service().deleteFolders(top)), ElementsAre("Failed to delete folder - Operation not permitted"));

    const auto deletion = [&](const QString& path) {
        return CloudLibraries::Notice{CloudLibraries::Notice::Kind::DELETION, home.widePath("cloud/" + path)};
    };
    // With Top still there, no single notice can stand for the whole, so what went is announced
    // piece by piece, down to the library in Inner.
    EXPECT_THAT(cloud.entries(),
                ElementsAre(deletion("Top/A.json"), deletion("Top/Inner"), deletion("Top/Inner/B.json")));
    EXPECT_THAT(home.list("cloud/Top"), IsEmpty());
    // The folder stays in the tree, now empty, because it is still on disk.
    EXPECT_THAT(outline(service().toolLibrariesIndex(), L"cloud://"), ElementsAre("cloud://Top"));
}

/// What is made in the cloud folder is announced by its path there, whichever link led to it, and nothing that a link
/// leads out of it.
TEST_F(TreeOperationsTest, TheCloudHearsOfWhatIsMadeInItThroughALink)
{
    const TemporaryCloud cloud(home);
    home.write("elsewhere/kept", "");
    writeLibrary("Kept.json", {});
    // The two links run in opposite directions: "c" leads from the local tree into the cloud
    // folder, and "out" leads from the cloud folder to a place outside it.
    std::filesystem::create_directory_symlink(FileSystem::toPath(home.widePath("cloud")),
                                              FileSystem::toPath(home.widePath("libraries/Local/c")));
    std::filesystem::create_directory_symlink(FileSystem::toPath(home.widePath("elsewhere")),
                                              FileSystem::toPath(home.widePath("cloud/out")));
    const ToolLibraryLocator out(L"cloud://out");

    EXPECT_THAT(outcomes(service().createLibraries(nodes({newLibrary(local("c"), "N"), newLibrary(out, "Away")}))),
                Each("ok"));
    EXPECT_THAT(outcomes(service().createFolders(nodes({newFolder(local("c"), "F"), newFolder(out, "G")}))),
                Each("ok"));

    const auto upload = [&](const QString& path) {
        return CloudLibraries::Notice{CloudLibraries::Notice::Kind::UPLOAD, home.widePath("cloud/" + path)};
    };
    // What was made through "c" is announced as cloud/N.json and cloud/F, without the link in the
    // path. "Away" and "G" were made under a cloud address but lie elsewhere, so they are missing
    // here.
    EXPECT_THAT(cloud.entries(), ElementsAre(upload("N.json"), upload("F")));
    // Shows that the two unannounced requests did their work, so the silence is not due to a
    // failure.
    EXPECT_THAT(home.list("elsewhere"), ElementsAre("Away.json", "G", "kept"));
}

/// What is renamed or deleted is announced where it really lies, once the links of the folders above it are followed,
/// by its path under the cloud folder, and nothing that lies elsewhere. A synchronisation that finds changes by itself
/// is left the libraries to delete, in the cloud folder only.
TEST_F(TreeOperationsTest, TheCloudHearsOfWhatIsRenamedOrDeletedInItWhicheverLinkLedThere)
{
    // One way of reaching a folder through links. The target is the real place on disk, and the
    // folder is the address that the service is given.
    struct Layout {
        const char* link;
        const char* target;
        const wchar_t* folder;
        const char* inCloud;       ///< The folder's path under the cloud folder, or none.
        const char* hop = nullptr; ///< A link that the first one leads to, and that leads to the target.
    };
    using Kind = CloudLibraries::Notice::Kind;
    for (const bool usesExplicitSync : {true, false}) {
        // An empty inCloud means the cloud folder itself, and a null one means that the target
        // lies outside, so no notice is due. The rows lead into the cloud, out of it, to a
        // subfolder, through a second link and from a deeper cloud folder to the local side.
        for (const auto& [link, target, folder, inCloud, hop] :
             {Layout{"libraries/Local/c", "cloud", L"toollibraryroot://Local/c", ""},
              Layout{"cloud/out", "elsewhere", L"cloud://out", nullptr},
              Layout{"libraries/Local/Deep/s", "cloud/Sub", L"toollibraryroot://Local/Deep/s", "Sub/"},
              Layout{"libraries/Local/chain", "cloud/Real", L"toollibraryroot://Local/chain", "Real/", "elsewhere/hop"},
              Layout{"cloud/Mine/away", "libraries/Away", L"cloud://Mine/away", nullptr}}) {
            SCOPED_TRACE(std::string(link) + (usesExplicitSync ? "" : " left to the synchronisation"));
            stop();
            // One item for each request below: R.json is renamed, D.json deleted, folder H renamed
            // and folder G deleted.
            for (const char* file : {"R.json", "D.json", "H/B.json", "G/B.json"}) {
                home.write(QString(target) + "/" + file, libraryFile({namedTool(file)}));
            }
            // Links are made from the target backwards. For the chain, elsewhere/hop is made first
            // and leads to cloud/Real, then libraries/Local/chain leads to the hop.
            const QStringList links = hop ? QStringList{hop, link} : QStringList{link};
            QString leadsTo = target;
            for (const QString& made : links) {
                QFileInfo(home.path(made)).dir().mkpath(".");
                std::filesystem::create_directory_symlink(FileSystem::toPath(home.widePath(leadsTo)),
                                                          FileSystem::toPath(home.widePath(made)));
                leadsTo = made;
            }
            // A new recorder for each row, made after the files are laid out, so its entries come
            // from the four requests alone.
            const TemporaryCloud cloud(home, usesExplicitSync);
            const std::wstring base = std::wstring(folder) + L"/";
            const auto in = [&](const wchar_t* name) { return ToolLibraryLocator(base + name); };

            EXPECT_THAT(urls(service().editLibraries(nodes({renamed(in(L"R.json"), "R2")}))),
                        ElementsAre(in(L"R2.json").toUtf8()));
            EXPECT_THAT(urls(service().deleteLibraries(nodes({node(in(L"D.json"))}))),
                        ElementsAre(in(L"D.json").toUtf8()));
            EXPECT_THAT(urls(service().editFolders(nodes({renamed(in(L"H"), "H2")}))),
                        ElementsAre(in(L"H2").toUtf8(), in(L"H2/B.json").toUtf8()));
            EXPECT_THAT(urls(service().deleteFolders(nodes({node(in(L"G"))}))), ElementsAre(in(L"G").toUtf8()));

            std::vector<CloudLibraries::Notice> expected;
            // Marking needs both: the target lies in the cloud folder, and the synchronisation is
            // left to find changes by itself.
            const bool isLeftToSync = inCloud && !usesExplicitSync;
            if (inCloud) {
                const auto at = [&](const char* name) { return home.widePath(QString("cloud/") + inCloud + name); };
                // A renamed library gives a rename, followed by a mark on the old name where the
                // synchronisation is to delete it.
                expected.push_back({Kind::RENAME, at("R.json"), at("R2.json")});
                if (isLeftToSync) {
                    expected.push_back({Kind::MARKED_AS_DELETED, at("R.json")});
                }
                expected.push_back({isLeftToSync ? Kind::MARKED_AS_DELETED : Kind::DELETION, at("D.json")});
                // Folders are renamed and deleted outright in both settings; G is announced as one
                // item, without the library inside it.
                expected.push_back({Kind::RENAME, at("H"), at("H2")});
                expected.push_back({Kind::DELETION, at("G")});
            }
            EXPECT_EQ(cloud.entries(), expected);
            // Where libraries are left to the synchronisation, the old files remain with
            // ".deleted" added, R.json from the rename and D.json from the delete. Elsewhere they
            // are gone.
            const QStringList left = isLeftToSync ? QStringList{"D.json.deleted", "H2", "R.json.deleted", "R2.json"}
                                                  : QStringList{"H2", "R2.json"};
            EXPECT_EQ(home.list(target), left);
            // What the row made goes from the top of its root, so that the next row sees only its own.
            for (const QString& made : links + QStringList{target}) {
                // Keeps two parts of a path, or three below libraries: "cloud/Mine/away" gives
                // "cloud/Mine" and "libraries/Local/Deep/s" gives "libraries/Local/Deep". Local
                // itself is thus never removed. The links go before the target, and remove_all
                // takes a link without following it.
                const QString top = made.section('/', 0, made.startsWith("libraries/") ? 2 : 1);
                std::filesystem::remove_all(FileSystem::toPath(home.widePath(top)));
            }
        }
    }
}

/// The local root stays when it is deleted, and only what it held goes: where it really lies in the cloud folder, the
/// cloud hears of each entry that went, and not of the root.
TEST_F(TreeOperationsTest, AnEmptiedLocalRootInTheCloudFolderAnnouncesWhatWentAndNotItself)
{
    for (const char* file : {"cloud/Mine/A.json", "cloud/Mine/F/B.json"}) {
        home.write(file, libraryFile({namedTool(file)}));
    }
    // The real folder has to go first, because the link that replaces it needs its name.
    QDir(home.path("libraries/Local")).removeRecursively();
    QDir().mkpath(home.path("libraries"));
    std::filesystem::create_directory_symlink(FileSystem::toPath(home.widePath("cloud/Mine")),
                                              FileSystem::toPath(home.widePath("libraries/Local")));
    const TemporaryCloud cloud(home);

    EXPECT_THAT(urls(service().deleteFolders(nodes({node(local())}))), ElementsAre(local().toUtf8()));
    // The root's real folder must still exist and be empty. Its link would lead nowhere if the
    // folder had gone.
    EXPECT_EQ(home.list("cloud/Mine"), QStringList());
    using Kind = CloudLibraries::Notice::Kind;
    // F went whole, so it has one notice and B.json inside it has none. The order of the two
    // entries is left open.
    EXPECT_THAT(cloud.entries(), testing::UnorderedElementsAre(
                                     CloudLibraries::Notice{Kind::DELETION, home.widePath("cloud/Mine/A.json")},
                                     CloudLibraries::Notice{Kind::DELETION, home.widePath("cloud/Mine/F")}));
}

/// A delete takes a library's own link and leaves what it leads to, so the cloud hears of it where the link lies.
TEST_F(TreeOperationsTest, ADeletedLibraryLinkIsAnnouncedWhereTheLinkLies)
{
    const TemporaryCloud cloud(home);
    std::vector<CloudLibraries::Notice> expected;
    // The last column is the path to be announced, and empty where no notice is due. In the first
    // row the link lies in the local tree, so the cloud hears nothing even though the library it
    // leads to is in the cloud folder.
    for (const auto& [link, target, url, announced] :
         {std::tuple{"libraries/Local/L.json", "cloud/Kept/L.json", L"toollibraryroot://Local/L.json", ""},
          std::tuple{"cloud/Out.json", "elsewhere/Out.json", L"cloud://Out.json", "cloud/Out.json"},
          std::tuple{"cloud/Sub/In.json", "libraries/Local/Kept.json", L"cloud://Sub/In.json", "cloud/Sub/In.json"}}) {
        SCOPED_TRACE(link);
        stop();
        const QByteArray library = libraryFile({namedTool("T")});
        home.write(target, library);
        QFileInfo(home.path(link)).dir().mkpath(".");
        std::filesystem::create_symlink(FileSystem::toPath(home.widePath(target)),
                                        FileSystem::toPath(home.widePath(link)));

        EXPECT_THAT(urls(service().deleteLibraries(nodes({node(ToolLibraryLocator(url))}))),
                    ElementsAre(ToolLibraryLocator(url).toUtf8()));
        // isSymLink looks at the link itself, so this holds only when the link has gone, whatever
        // became of its target.
        EXPECT_FALSE(QFileInfo(home.path(link)).isSymLink());
        EXPECT_EQ(home.read(target), library);
        // Tests the first character, so an empty path adds no expected notice.
        if (*announced) {
            expected.push_back({CloudLibraries::Notice::Kind::DELETION, home.widePath(announced)});
        }
    }
    // Compared once after all rows: two notices in the order of the rows, which also proves that
    // the first row sent none.
    EXPECT_EQ(cloud.entries(), expected);
}

TEST_F(TreeOperationsTest, WhatIsReadOnlyIsNeverChanged)
{
    const TemporaryCloud cloud(home);
    for (const char* path :
         {"data/libraries/Samples/S.json", "cloud/Top/Locked/L.json", "cloud/Top/Locked/Open/O.json"}) {
        // The three stand for a sample that comes with the program, a library in a locked cloud
        // folder and one in an open folder below that.
        home.write(path, libraryFile({}));
    }
    const ToolLibraryLocator sample(L"systemlibraryroot://Samples/S.json");
    const ToolLibraryLocator locked(L"cloud://Top/Locked");
    const ToolLibraryLocator open(L"cloud://Top/Locked/Open");
    const ToolLibraryLocator lockedLibrary(L"cloud://Top/Locked/L.json");
    const auto refused = Each(StartsWith("Can't edit this type of library : "));

    EXPECT_THAT(urls(service().createLibraries(nodes({newLibrary(locked, "N")}))), refused);
    EXPECT_THAT(urls(service().createFolders(nodes({newFolder(locked, "N")}))), refused);
    EXPECT_THAT(urls(service().duplicateLibraries(nodes({node(sample), node(lockedLibrary)}))), refused);
    EXPECT_THAT(urls(service().deleteLibraries(nodes({node(sample), node(lockedLibrary)}))), refused);
    // The node claims not to be read-only, but the service must go by what it knows of the library
    // and not by what it is sent.
    EXPECT_THAT(urls(service().editLibraries(nodes({patched(node(lockedLibrary), {{"readonly", false}})}))), refused);
    // Open is refused as well, since a rename would change the locked folder that holds it.
    EXPECT_THAT(urls(service().editFolders(nodes({renamed(locked, "N"), renamed(open, "N")}))), refused);
    // Top is refused for the locked folder inside it, Open for the locked folder around it.
    EXPECT_THAT(
        urls(service().deleteFolders(nodes({node(ToolLibraryLocator(L"cloud://Top")), node(locked), node(open)}))),
        refused);
    EXPECT_THAT(cloud.entries(), IsEmpty());

    // Open does take a new library, so the refusals above concern its place in the tree and not
    // its content.
    EXPECT_THAT(outcomes(service().createLibraries(nodes({newLibrary(open, "N")}))), ElementsAre("ok"));
}

TEST_F(TreeOperationsTest, PastesParentsFirstAndLibrariesAsJson)
{
    const auto library = writeLibrary("A/B/L.tools", {namedTool("L")});
    const auto loose = writeLibrary("Other/Loose.json", {});
    writeLibrary("T/Loose.json", {});

    // The nodes come in mixed order, the library before its folders and A last. The node of type
    // "other" is passed over and has no result, so five nodes give four answers.
    const auto results = service().pasteNodes(
        nodes({node(library), {{"type", "other"}}, node(local("A/B")), node(loose), node(local("A"))}),
        local("T").url());

    // Folders are made before what goes into them, L.tools arrives as L.json, and the second Loose
    // gets a number because T already has one.
    EXPECT_THAT(urls(results), ElementsAre(at("T/A"), at("T/A/B"), at("T/A/B/L.json"), at("T/Loose 1.json")));
    // The four pasted nodes and the Loose.json that was in T before.
    EXPECT_THAT(lastingOutline(local("T")), SizeIs(5));
    EXPECT_THAT(descriptions(local("T/A/B/L.json")), ElementsAre("L"));
    // A paste copies: the source is still in its place with its tool.
    EXPECT_THAT(descriptions(library), ElementsAre("L"));
}

TEST_F(TreeOperationsTest, AFolderThatCannotBePastedFailsAllBelowIt)
{
    const auto library = writeLibrary("A/B/L.json", {});

    const auto results =
        service().pasteNodes(nodes({node(library), node(local("A/B")), renamed(local("A"), "A?")}), local().url());

    EXPECT_THAT(urls(results),
                ElementsAre(StartsWith("The folder path is not valid: "), "Parent folder was not able to be pasted",
                            "Parent folder was not able to be pasted"));
}

TEST_F(TreeOperationsTest, PastedSamplesAreTheUsersOwn)
{
    home.write("data/libraries/Samples/Lathe/S.json", libraryFile({namedTool("S")}));
    const ToolLibraryLocator folder(L"systemlibraryroot://Samples/Lathe");

    // Both nodes are sent, the folder and the library inside it, as the library needs the pasted
    // folder for its parent.
    service().pasteNodes(nodes({node(folder), node(ToolLibraryLocator(folder.url() + L"/S.json"))}), local().url());

    // Adding a tool proves that the copy did not inherit the protection of the sample.
    EXPECT_THAT(outcomes(service().createTools({inLibrary(local("Lathe/S.json"), namedTool("Mine"))})),
                ElementsAre("ok"));
    EXPECT_THAT(lastingOutline(local()), ElementsAre(at("Lathe"), at("Lathe/S.json"), at("Library.json")));
}

TEST_F(TreeOperationsTest, GeometryFollowsALibraryThatWasNeverOpenedAndAFolderThatWasRenamed)
{
    const auto library = writeLibrary("A/L.json", {toolWithGeometry("g")});
    home.write("libraries/Local/A/g.3DTool", "shape");
    const auto other = writeLibrary("B/Other.json", {});

    // The library has only been written to disk so far, so the paste has to find out about the
    // solid without help from an earlier read.
    service().pasteNodes(nodes({node(library)}), local().url());
    EXPECT_EQ(home.read("libraries/Local/g.3DTool"), "shape");

    stop();
    // The tool is read while the folder is still called A, and nothing in this map is updated by
    // the rename that follows.
    const QVariantMap tool = toolMap(service().getToolsFromLibrary(library).at(0));
    service().editFolders(nodes({renamed(local("A"), "Z")}));
    EXPECT_THAT(outcomes(service().createTools({inLibrary(other, tool)})), ElementsAre("ok"));
    // Only the ending is checked: a solid has arrived in B, under whatever name.
    EXPECT_THAT(home.list("libraries/Local/B"),
                testing::Contains(testing::Truly([](const QString& name) { return name.endsWith(".3DTool"); })));
}

TEST_F(TreeOperationsTest, GeometryIsCopiedIntoANewFolderThatHasTheNameOfARenamedOne)
{
    const auto library = writeLibrary("A/L.json", {toolWithGeometry("g")});
    home.write("libraries/Local/A/g.3DTool", "shape");
    // Read before the rename, so the tool belongs to the folder that is about to be called Old.
    const QVariantMap tool = toolMap(service().getToolsFromLibrary(library).at(0));

    service().editFolders(nodes({renamed(local("A"), "Old")}));
    // The address A/L.json now means a new library in a new folder that has no solid yet. Judged
    // by its address alone, the tool would seem to be at home there and nothing would be copied.
    service().createFolders(nodes({newFolder(local(), "A")}));
    service().createLibraries(nodes({newLibrary(local("A"), "L")}));

    EXPECT_THAT(outcomes(service().createTools({inLibrary(library, tool)})), ElementsAre("ok"));
    // The solid can only have come from Old, where the rename took it.
    EXPECT_EQ(home.read("libraries/Local/A/g.3DTool"), "shape");
}

TEST_F(TreeOperationsTest, APastedDocumentBecomesALibraryOfItsToolsUnderTheirOwnGuids)
{
    VornDocument document(L"Bracket v2");
    // The guid is kept from the document's own tool, to be compared with the pasted one at the
    // end.
    const std::wstring guid = document.addToolToDocument(toolOf(ToolGeometry::Type::DRILL)).second->getGUID();
    const QVariantMap documentNode = node(activate(document));

    // The document is pasted from a thread other than the one that opened it, and its name becomes
    // the file name.
    onAnotherThread([&] {
        EXPECT_THAT(urls(service().pasteNodes(nodes({documentNode}), local().url())),
                    ElementsAre(at("Bracket v2.json")));
    });

    // The node is taken before and after a restart, so what the running service reports must match
    // what it reads from the file.
    const QVariantMap pasted = node(local("Bracket v2.json"));
    stop();
    EXPECT_TRUE(sameJson(pasted, node(local("Bracket v2.json"))));
    const std::vector<LibraryTool> tools = service().getToolsFromLibrary(local("Bracket v2.json"));
    ASSERT_THAT(tools, SizeIs(1));
    // The library tool keeps the guid it had in the document, and its JSON no longer holds the
    // "_document_" marker.
    EXPECT_EQ(tools[0].tool().getToolId(), ToolLibraries::ToolId(QString::fromStdWString(guid).toStdString()));
    EXPECT_THAT(tools[0].tool().toJson(), testing::Not(testing::HasSubstr("_document_")));

    // A document can be the source of a paste, but as a library in the tree it can be neither
    // duplicated nor renamed nor deleted.
    const auto refused = ElementsAre(StartsWith("Can't edit this type of library : document://"));
    EXPECT_THAT(urls(service().duplicateLibraries(nodes({documentNode}))), refused);
    EXPECT_THAT(urls(service().editLibraries(nodes({documentNode}))), refused);
    EXPECT_THAT(urls(service().deleteLibraries(nodes({documentNode}))), refused);
}

} // namespace
} // namespace Vorn::Testing
