/*
 * Checks a registry that maps a geometry id to the libraries that have it and to its data, which
 * is read from disk when first asked for, and the helpers that save, import, export and sync the
 * ".3DTool" files behind it. Such a file lies in the folder of its library, so libraries in one
 * folder share it, while a document has its geometries in the registry alone. The registry is
 * static and outlives a test, so the fixture empties it before and after each one.
 */
#include "Host/Core/ToolSpecification.h"
#include "Host/Interface/Exception.h"
#include "Host/Utils/FileSystem.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/TemporaryHome.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/Tool3DGeometryUtil.h"

#include <future>

namespace Vorn::Testing {

using testing::ElementsAre;
using ToolLibraries::Exception;
using ToolLibraries::Tool3DGeometryMap;
using Tools::ProtocolType;
using Tools::Tool3DGeometryUtil;
using Tools::ToolLibraryUrl;

namespace {

std::shared_ptr<const ToolQELGeometry> shape(const std::wstring& id, const std::string& bytes = "shape")
{
    return std::make_shared<ToolQELGeometry>(id, bytes);
}

ToolLibraryUrl local(const QString& path)
{
    return ToolLibraryUrl("toollibraryroot://Local/" + path);
}

// Gives each test an empty registry and a temporary home that holds one library file. The members
// are built before the constructor's body runs, so the home is there when the registry is synced.
class Tool3DGeometry : public testing::Test {
protected:
    Tool3DGeometry()
    {
        Tool3DGeometryMap::syncLibraries({});
        m_home.write("libraries/Local/Library.json", "");
    }

    // This body runs before the members are destroyed, so the temporary home still exists during
    // the sync.
    ~Tool3DGeometry() override { Tool3DGeometryMap::syncLibraries({}); }

    // Both the library imported from, `from`, and its geometries are looked for in the temporary
    // home.
    void import(const std::wstring& id, const ToolLibraryUrl& url, const QString& from) const
    {
        Tool3DGeometryUtil::import3DGeometry(id, url, FileSystem::toPath(m_home.widePath(from)));
    }

    TemporaryHome m_home;
    const ToolLibraryUrl m_library = local("Library.json");
    const ToolLibraryUrl m_document{"document://part"};
};

TEST_F(Tool3DGeometry, FilesAreRegisteredByNameAndLoadedOnceFromAnyLocation)
{
    // Only the first name counts: the extension is matched with its case, and neither a folder
    // with that extension nor the file inside it is registered.
    for (const QString name : {"Ø6.3DTool", "other.3dtool", "notes.txt", "folder.3DTool/inner.3DTool"}) {
        m_home.write("libraries/Local/" + name, "shape");
    }
    Tool3DGeometryMap::populateFromLibraryUrl(m_library);
    // A folder that does not exist adds nothing and raises no error.
    Tool3DGeometryMap::populateFromLibraryUrl(local("Absent/A.json"));
    for (const wchar_t* id : {L"other", L"notes", L"folder", L"inner"}) {
        EXPECT_FALSE(Tool3DGeometryMap::has(id));
    }
    // An id that is already registered gains the new location, but the data passed with it are
    // dropped, even though nothing has been loaded for it yet. The locations are then the library,
    // the document and the absent library, three in all.
    Tool3DGeometryMap::emplace(L"Ø6", shape(L"Ø6", "dropped"), m_document);
    Tool3DGeometryMap::emplace(L"Ø6", shape(L"Ø6", "dropped"), local("Absent/A.json"));
    EXPECT_EQ(Tool3DGeometryMap::getLocations(L"Ø6").size(), 3U);

    // With the file gone the load fails, which also proves that the data passed above were not
    // kept. The failure is not remembered: once the file is back, the next call reads it.
    FileSystem::remove(m_home.widePath("libraries/Local/Ø6.3DTool"));
    EXPECT_FALSE(Tool3DGeometryMap::getLoaded3DGeometry(L"Ø6"));
    m_home.write("libraries/Local/Ø6.3DTool", "back");
    const auto loaded = Tools::Tool3DGeometryMapAccessor().getLoaded3DGeometry(L"Ø6");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bytes(), "back");
    // The same pointer shows that the second call returns the loaded object and does not read the
    // file again.
    EXPECT_EQ(Tool3DGeometryMap::getLoaded3DGeometry(L"Ø6"), loaded);

    const ContractReports reports;
    EXPECT_THROW(Tool3DGeometryMap::getLocations(L"other"), std::out_of_range);
    EXPECT_THAT(reports.entries(), ElementsAre("EXPECTS:has(id)"));
}

TEST_F(Tool3DGeometry, SyncDeletesWhatNoLibraryOfAFolderUses)
{
    const auto kept = shape(L"kept");
    // No library of this folder is passed to the sync below, so the geometry saved there goes, but
    // a file of another kind has to stay.
    m_home.write("libraries/Local/Deleted/notes.txt", "");
    // Written straight to disk, so the registry does not know it. It survives although
    // "New/A.json" lists no ids.
    m_home.write("libraries/Local/New/unseen.3DTool", "shape");
    // The link leads to the "Local" folder itself, so "Alias/A.json" and the main library share
    // one folder under two paths. If the paths were compared as text, "aliased" would look unused
    // and be deleted.
    std::filesystem::create_directory_symlink(".", FileSystem::toPath(m_home.widePath("libraries/Local/Alias")));
    for (const auto& geometry : {kept, shape(L"sibling"), shape(L"aliased"), shape(L"unused")}) {
        ASSERT_TRUE(Tool3DGeometryUtil::saveToolGeometry(geometry, m_library));
    }
    ASSERT_TRUE(Tool3DGeometryUtil::saveToolGeometry(kept, local("Deleted/A.json")));

    // The ids in use are pooled by folder: "sibling" was saved through the main library but stays
    // because "Sibling.json" uses it. The id "../odd" has no geometry and must not upset the sync.
    Tool3DGeometryMap::syncLibraries({{m_library, {L"kept", L"../odd"}},
                                      {local("Sibling.json"), {L"sibling"}},
                                      {local("Alias/A.json"), {L"aliased"}},
                                      {local("New/A.json"), {}},
                                      {m_document, {L"kept"}}});

    for (const QString name : {"kept.3DTool", "sibling.3DTool", "aliased.3DTool", "New/unseen.3DTool"}) {
        EXPECT_TRUE(m_home.has("libraries/Local/" + name)) << qPrintable(name);
    }
    EXPECT_FALSE(m_home.has("libraries/Local/unused.3DTool"));
    EXPECT_THAT(m_home.list("libraries/Local/Deleted"), ElementsAre("notes.txt"));
    EXPECT_FALSE(Tool3DGeometryMap::has(L"unused"));
    EXPECT_EQ(Tool3DGeometryMap::getLoaded3DGeometry(L"kept"), kept);
    // The location in "Deleted" is gone, and the document is added because the sync lists it with
    // this id.
    EXPECT_EQ(Tool3DGeometryMap::getLocations(L"kept"), (std::set{m_document, m_library}));
}

TEST_F(Tool3DGeometry, SyncLeavesFoldersOutsideTheTreeAlone)
{
    m_home.write("Downloads/mine.3DTool", "shape");
    // All three lead to the "Downloads" folder, by way of an archive, a custom path, and a path
    // that climbs out of libraries/Local.
    for (const ToolLibraryUrl& url :
         {ToolLibraryUrl(m_home.path("Downloads/a.zip"), ProtocolType::ToolLibraryRoot),
          ToolLibraryUrl(m_home.path("Downloads/a.json"), ProtocolType::Custom), local("../../Downloads/a.json")}) {
        Tool3DGeometryMap::emplace(L"g", shape(L"g"), url);
    }
    // None of the three is listed, so their entries leave the registry, yet the file in their
    // folder stays.
    Tool3DGeometryMap::syncLibraries({{m_library, {}}});

    EXPECT_TRUE(m_home.has("Downloads/mine.3DTool"));
    EXPECT_TRUE(Tool3DGeometryMap::isEmpty());
}

TEST_F(Tool3DGeometry, ACopyIsNeededUnlessTheLibrariesShareTheirGeometries)
{
    const auto isRequired = [](const auto& origin, const ToolLibraryUrl& target) {
        return Tool3DGeometryUtil::is3DGeometryCopyRequired(origin, target);
    };
    EXPECT_FALSE(isRequired(local("B.json"), m_library));
    EXPECT_FALSE(isRequired(m_document, ToolLibraryUrl("document://other")));
    // One location in the target's folder is enough; in the next line another folder, another
    // protocol and a document leave none.
    EXPECT_FALSE(isRequired(std::set{local("A/A.json"), local("B.json")}, m_library));
    EXPECT_TRUE(isRequired(std::set{local("A/A.json"), ToolLibraryUrl("cloud://B.json"), m_document}, m_library));
}

TEST_F(Tool3DGeometry, ImportPutsTheFileBesideTheLibraryAndKeepsOneThatIsThere)
{
    m_home.write("in/new.3DTool", "new");
    m_home.write("in/present.3DTool", "theirs");
    m_home.write("in/packed.3DTool", "a stranger");
    m_home.write("in/loose.3DTool", "loose");
    m_home.write("libraries/Local/present.3DTool", "ours");
    // The archive's geometry is known to the registry only. The file of the same name beside the
    // archive does not belong to it and must not be taken instead, also when the extension is in
    // capitals.
    Tool3DGeometryMap::emplace(L"packed", shape(L"packed", "packed"),
                               ToolLibraryUrl(m_home.path("in/a.ZIP"), ProtocolType::ToolLibraryRoot));

    import(L"new", m_library, "in/a.json");
    import(L"present", m_library, "in/a.json");
    import(L"packed", m_library, "in/a.ZIP");
    import(L"loose", m_document, "in/a.json");
    // Neither a file nor an entry exists for this id, so the import throws for both kinds of
    // target and registers nothing.
    EXPECT_THROW(import(L"absent", m_library, "in/a.json"), std::exception);
    EXPECT_THROW(import(L"absent", m_document, "in/a.json"), std::exception);

    EXPECT_EQ(m_home.read("libraries/Local/new.3DTool"), "new");
    EXPECT_EQ(m_home.read("libraries/Local/packed.3DTool"), "packed");
    // The file that was already beside the library wins over the imported one.
    EXPECT_EQ(Tool3DGeometryMap::getLoaded3DGeometry(L"present")->bytes(), "ours");
    EXPECT_EQ(Tool3DGeometryMap::getLoaded3DGeometry(L"loose")->bytes(), "loose");
    EXPECT_FALSE(Tool3DGeometryMap::has(L"absent"));
}

TEST_F(Tool3DGeometry, PersistingAToolWritesWhatTheRegistryKnows)
{
    ToolSpecification tool;
    // The placeholder carries an id and no data, so the bytes to write have to come from the
    // registry.
    tool.set3DGeometry(std::make_shared<ToolPlaceholder3DGeometry>(L"g"));
    // An id the registry does not know is no failure: the call returns true and writes nothing.
    EXPECT_TRUE(Tool3DGeometryUtil::persistToolGeometry(tool, m_library));
    EXPECT_FALSE(Tool3DGeometryUtil::local3DGeometryExists(L"g", m_library));

    Tool3DGeometryMap::emplace(L"g", shape(L"g"), m_document);
    EXPECT_TRUE(Tool3DGeometryUtil::persistToolGeometry(tool, m_library));
    EXPECT_EQ(m_home.read("libraries/Local/g.3DTool"), "shape");
    // Here there is something to write but no folder to hold it, so the result is false.
    EXPECT_FALSE(Tool3DGeometryUtil::persistToolGeometry(tool, local("Absent/Library.json")));
}

TEST_F(Tool3DGeometry, WritesAreAllOrNothing)
{
    const auto large = shape(L"g", std::string(5000, 'x'));
    const std::wstring output = m_home.write("out/g.3DTool", "old");
    // Puts a whole file beside the library, for the exports below to read. It does not register
    // the id, as the check after the block shows.
    Tool3DGeometryUtil::save(L"g", large, m_library);
    {
        // Writes of the 5000 bytes fail while this object lives; the block ends before the export
        // that has to succeed.
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(Tool3DGeometryUtil::saveToolGeometry(large, m_library));
        EXPECT_ERROR(Tool3DGeometryUtil::exportToolQELGeometry(large, output), Exception, "Unable to save 3D geometry");
        EXPECT_THROW(Tool3DGeometryUtil::export3DGeometryFromId(L"g", m_library, output), Exception);
    }
    EXPECT_EQ(m_home.read("out/g.3DTool"), "old");
    EXPECT_FALSE(Tool3DGeometryMap::has(L"g"));

    // This gives all 5000 bytes, so the failed save above left the library's earlier file whole.
    Tool3DGeometryUtil::export3DGeometryFromId(L"g", m_library, output);
    EXPECT_EQ(m_home.read("out/g.3DTool").size(), 5000);

    auto temporary = Tool3DGeometryUtil::saveTemporary(large);
    // The path is copied first, because the file is deleted together with the object that is reset
    // below.
    const std::wstring path = temporary->filePath();
    EXPECT_EQ(FileSystem::readFile(path), m_home.read("out/g.3DTool"));
    temporary.reset();
    EXPECT_FALSE(FileSystem::exists(path));
}

TEST_F(Tool3DGeometry, AnIdThatIsAPathReachesNoFile)
{
    // From libraries/Local this id leads to secret.3DTool in the home, a file that does exist. The
    // calls therefore fail because of the id and not for want of a file.
    const std::wstring id = L"../../secret";
    m_home.write("secret.3DTool", "secret");
    // This folder is also two levels deep, so the id leads to the same file from here.
    m_home.write("in/here/a.json", "");

    EXPECT_FALSE(Tool3DGeometryUtil::local3DGeometryExists(id, m_library));
    EXPECT_ERROR(Tool3DGeometryUtil::load(id, m_library), ToolLibraries::IOError, "Unable to load local 3D geometry");
    EXPECT_FALSE(Tool3DGeometryUtil::saveToolGeometry(shape(id), m_library));
    EXPECT_THROW(import(id, m_library, "in/here/a.json"), std::exception);
    EXPECT_THROW(import(id, m_document, "in/here/a.json"), std::exception);
    EXPECT_ERROR(Tool3DGeometryUtil::export3DGeometryFromId(id, m_library, m_home.widePath("copy")), Exception,
                 "Cannot find 3D geometry");
    EXPECT_THROW(Tool3DGeometryUtil::exportToolQELGeometry(shape(id), m_home.widePath("secret.3DTool")), Exception);

    EXPECT_EQ(m_home.read("secret.3DTool"), "secret");
    EXPECT_TRUE(Tool3DGeometryMap::isEmpty());
}

TEST_F(Tool3DGeometry, ThreadsShareTheRegistry)
{
    m_home.write("libraries/Local/g.3DTool", "shape");
    Tool3DGeometryMap::populateFromLibraryUrl(m_library);
    constexpr int THREADS = 4;
    constexpr int LIBRARIES = 100;

    std::vector<std::future<void>> threads;
    for (int thread = 0; thread < THREADS; ++thread) {
        threads.push_back(std::async(std::launch::async, [thread] {
            for (int index = 0; index < LIBRARIES; ++index) {
                // Each thread adds names of its own, such as "2-17.json", so an update lost
                // between threads would lower the final count.
                Tool3DGeometryMap::emplace(L"g", shape(L"g"), local(QString("%1-%2.json").arg(thread).arg(index)));
                EXPECT_TRUE(Tool3DGeometryMap::getLoaded3DGeometry(L"g"));
            }
        }));
    }
    // Destroying a future from std::async waits for its thread, so all of them have finished
    // before the count.
    threads.clear();
    // 4 times 100 locations, and one for the library registered at the start, make 401.
    EXPECT_EQ(Tool3DGeometryMap::getLocations(L"g").size(), THREADS * LIBRARIES + 1U);
}

} // namespace

} // namespace Vorn::Testing
