#include "Host/Utils/FileSystem.h"

#include "Tests/Support/Environment.h"
#include "Tests/Support/Json.h"

#include <QIODevice>

#include <filesystem>

namespace Vorn::Testing {

using FileSystem::saveAtomically;
using FileSystem::SaveResult;

TEST(FileSystem, ASaveThatFailsLeavesTheOldFileAndNothingElse)
{
    const TemporaryFolder folder;
    const std::wstring path = folder.write("Fräser.json", "old");

    // A small write fails only when it is flushed, a large one at once.
    for (const int size : {100, 1'000'000}) {
        const FileSizeLimit fullDisk(10);
        EXPECT_EQ(saveAtomically(path, QByteArray(size, 'x')), SaveResult::CANNOT_WRITE);
    }
    EXPECT_EQ(saveAtomically(path, [](QIODevice& file) { return file.write("half") < 0; }), SaveResult::CANNOT_WRITE);
    EXPECT_EQ(saveAtomically(folder.widePath("missing/a.json"), "new"), SaveResult::CANNOT_OPEN);
    EXPECT_EQ(folder.read("Fräser.json"), "old");
    EXPECT_EQ(folder.list(), QStringList{"Fräser.json"});

    EXPECT_EQ(saveAtomically(path, "new"), SaveResult::SAVED);
    EXPECT_EQ(folder.read("Fräser.json"), "new");
}

TEST(FileSystem, CopyOverwritesOnlyWhenAsked)
{
    const TemporaryFolder folder;
    const std::wstring from = folder.write("東和.json", "source");
    const std::wstring to = folder.write("to.json", "target");

    EXPECT_FALSE(FileSystem::copy(from, to, false).isOk());
    EXPECT_FALSE(FileSystem::copy(folder.widePath("missing"), to, true).isOk());
    EXPECT_EQ(folder.read("to.json"), "target");
    EXPECT_TRUE(FileSystem::copy(from, to, true).isOk());
    EXPECT_EQ(folder.read("to.json"), "source");
    EXPECT_EQ(FileSystem::fromPath(FileSystem::toPath(from)), from);
}

TEST(FileSystem, AFolderGoesWithWhatItHoldsButNotWithWhatItsLinksLeadTo)
{
    const TemporaryFolder folder;
    folder.write("kept/a.json", "a");
    folder.write("gone/sub/b.json", "b");
    std::filesystem::create_directory_symlink(FileSystem::toPath(folder.widePath("kept")),
                                              FileSystem::toPath(folder.widePath("gone/link")));
    {
        const Unremovable stays({folder.widePath("gone/sub")});
        EXPECT_EQ(FileSystem::removeFolderRecursive(folder.widePath("gone")).getValidDescription(),
                  "Operation not permitted");
        EXPECT_TRUE(folder.has("gone/sub"));
        EXPECT_FALSE(folder.has("gone/sub/b.json"));
    }

    EXPECT_TRUE(FileSystem::removeFolderRecursive(folder.widePath("gone")).isOk());
    EXPECT_EQ(folder.list(), QStringList{"kept"});
    EXPECT_EQ(folder.read("kept/a.json"), "a");
}

TEST(FileSystem, AFileNameIsOneComponentThatEveryPlatformTakes)
{
    EXPECT_TRUE(FileSystem::isValidFileName(L"Fräser (Inch) v2.json"));
    for (const wchar_t* name : {L"", L".", L"..", L"a/b", L"a\\b", L"C:a", L"1/2\"", L"a\nb"}) {
        EXPECT_FALSE(FileSystem::isValidFileName(name)) << name;
    }
}

} // namespace Vorn::Testing
