#include "Host/Utils/FileSystem.h"

#include "Tests/Support/Environment.h"
#include "Tests/Support/Json.h"

#include <QFileInfo>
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

/// A removal that stops at a file leaves the files that go last beside it, whichever order the folder lists them in.
TEST(FileSystem, ARemovalThatStopsAtAFileLeavesWhatGoesLastBesideIt)
{
    for (const QString& stop : {QString("gone/A.json"), QString("gone/sub/B.json")}) {
        SCOPED_TRACE(stop.toStdString());
        const TemporaryFolder folder;
        const QString beside = QFileInfo(stop).path();
        folder.write(stop, "library");
        for (int solid = 0; solid < 8; ++solid) {
            folder.write(beside + QString("/g%1.3DTool").arg(solid), "shape");
        }
        const Unremovable stays({folder.widePath(stop)});

        EXPECT_FALSE(FileSystem::removeFolderRecursive(folder.widePath("gone"), L".3dtool").isOk());
        EXPECT_EQ(folder.list(beside).size(), 9);
    }
}

/// What a removal changes must let it, or nothing goes: the folder emptied and every folder below it, which lose their
/// entries, and the folder above it where the folder itself goes. A read-only file goes with its folder; one that the
/// system keeps from change, immutable or append-only, does not.
class FileSystemLock : public testing::TestWithParam<Lock> {};

TEST_P(FileSystemLock, ARemovalThatALockWouldStopRemovesNothing)
{
    struct Case {
        const char* locked;
        bool isEmptied;
        bool isRefused;
    };
    // Each locked folder holds a folder with a file, which would go first were the lock found only at its turn.
    const bool isFlag = Testing::isFlag(GetParam());
    for (const auto& [locked, isEmptied, isRefused] :
         {Case{"gone", false, true}, Case{"gone/sub", false, true}, Case{"gone/sub/deep", false, true},
          Case{"", false, true}, Case{"gone", true, true}, Case{"gone/sub/deep", true, true}, Case{"", true, false},
          Case{"gone/sub/deep/last/x.json", false, isFlag}}) {
        SCOPED_TRACE(std::string(locked) + (isEmptied ? " emptied" : " removed"));
        const TemporaryFolder folder;
        folder.write("gone/sub/deep/last/x.json", "x");
        Jb::Status status;
        {
            const Locks locks(GetParam(), folder.path(), {folder.path(locked)});
            if (!locks.failure().empty()) {
                GTEST_SKIP() << locks.failure();
            }
            const std::wstring gone = folder.widePath("gone");
            status = isEmptied ? FileSystem::emptyFolder(gone) : FileSystem::removeFolderRecursive(gone);
        }
        if (isRefused) {
            EXPECT_EQ(status.getValidDescription(), isFlag ? "Operation not permitted" : "Permission denied");
            EXPECT_TRUE(folder.has("gone/sub/deep/last/x.json"));
        } else {
            EXPECT_TRUE(status.isOk()) << status.getValidDescription();
            EXPECT_EQ(folder.list(), isEmptied ? QStringList{"gone"} : QStringList());
            EXPECT_EQ(folder.list("gone"), QStringList());
        }
    }
}

/// A save puts its file in the place of the old one, which must go for that: where the old file's folder or, for a
/// flag, the file itself would not let it go, the save is refused before it writes anything, and so leaves no sibling
/// file in a folder that would keep it. It writes through a link to the file that the link leads to. A new file needs
/// only a folder that takes new entries, as an append-only one does.
TEST_P(FileSystemLock, ASaveThatALockWouldStopWritesNothing)
{
    struct Case {
        const char* locked;
        const char* saved;
        bool isSaved;
    };
    const bool isAppendOnly = GetParam() == Lock::APPEND_ONLY;
    for (const auto& [locked, saved, isSaved] :
         {Case{"in", "in/old.json", false}, Case{"in/old.json", "in/old.json", false}, Case{"in", "link.json", false},
          Case{"in/old.json", "link.json", false}, Case{"in", "in/new.json", isAppendOnly},
          Case{"in/old.json", "in/new.json", true}}) {
        SCOPED_TRACE(std::string(saved) + " with " + locked + " locked");
        const TemporaryFolder folder;
        folder.write("in/old.json", "old");
        std::filesystem::create_symlink("in/old.json", FileSystem::toPath(folder.widePath("link.json")));
        SaveResult result = SaveResult::SAVED;
        {
            const Locks locks(GetParam(), folder.path(), {folder.path(locked)});
            if (!locks.failure().empty()) {
                GTEST_SKIP() << locks.failure();
            }
            result = saveAtomically(folder.widePath(saved), "new");
        }
        EXPECT_EQ(result == SaveResult::SAVED, isSaved);
        EXPECT_EQ(folder.read("in/old.json"), "old");
        const QStringList left = isSaved ? QStringList{"new.json", "old.json"} : QStringList{"old.json"};
        EXPECT_EQ(folder.list("in"), left);
    }
}

INSTANTIATE_TEST_SUITE_P(ByModeAndFlag, FileSystemLock, testing::Values(Lock::MODE, Lock::IMMUTABLE, Lock::APPEND_ONLY),
                         nameOf);

/// A file that the system keeps from change stops the removal of every folder above it, wherever the removal would
/// reach it, before anything goes; what a link inside leads to is not the removal's. Each locked file goes last in its
/// folder, after a file beside it and a folder with files, which would be gone were the lock found only at its turn.
class FileSystemFlag : public testing::TestWithParam<Lock> {};

TEST_P(FileSystemFlag, AFileKeptFromChangeStopsTheRemovalOfEveryFolderAboveIt)
{
    const QStringList free{"gone/a.json", "gone/sub/a.json", "gone/sub/deep/a.json", "gone/sub/deep/last/a.json"};
    for (const auto& [locked, isEmptied] :
         {std::pair{"gone/z.last", false}, std::pair{"gone/z.last", true}, std::pair{"gone/sub/z.last", false},
          std::pair{"gone/sub/deep/z.last", true}}) {
        SCOPED_TRACE(std::string(locked) + (isEmptied ? " emptied" : " removed"));
        const TemporaryFolder folder;
        for (const QString& file : free) {
            folder.write(file, "free");
        }
        folder.write(locked, "kept");
        {
            const Locks locks(GetParam(), folder.path(), {folder.path(locked)});
            if (!locks.failure().empty()) {
                GTEST_SKIP() << locks.failure();
            }
            const std::wstring gone = folder.widePath("gone");
            const Jb::Status status =
                isEmptied ? FileSystem::emptyFolder(gone, L".last") : FileSystem::removeFolderRecursive(gone, L".last");
            EXPECT_EQ(status.getValidDescription(), "Operation not permitted");
            EXPECT_EQ(FileSystem::checkRemovable(folder.widePath(locked)).getValidDescription(),
                      "Operation not permitted");
        }
        for (const QString& file : free + QStringList{locked}) {
            EXPECT_TRUE(folder.has(file)) << file.toStdString();
        }
    }

    const TemporaryFolder folder;
    folder.write("kept/locked.json", "kept");
    folder.write("gone/a.json", "free");
    std::filesystem::create_symlink(FileSystem::toPath(folder.widePath("kept/locked.json")),
                                    FileSystem::toPath(folder.widePath("gone/link.json")));
    const Locks locks(GetParam(), folder.path(), {folder.path("kept/locked.json")});
    EXPECT_TRUE(FileSystem::removeFolderRecursive(folder.widePath("gone")).isOk());
    EXPECT_EQ(folder.list(), QStringList{"kept"});
}

INSTANTIATE_TEST_SUITE_P(ByFlag, FileSystemFlag, testing::Values(Lock::IMMUTABLE, Lock::APPEND_ONLY), nameOf);

TEST(FileSystem, AFileNameIsOneComponentThatEveryPlatformTakes)
{
    EXPECT_TRUE(FileSystem::isValidFileName(L"Fräser (Inch) v2.json"));
    for (const wchar_t* name : {L"", L".", L"..", L"a/b", L"a\\b", L"C:a", L"1/2\"", L"a\nb"}) {
        EXPECT_FALSE(FileSystem::isValidFileName(name)) << name;
    }
}

} // namespace Vorn::Testing
