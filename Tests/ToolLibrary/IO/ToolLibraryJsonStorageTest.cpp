/*
 * Checks how libraries are saved as JSON files: the exact text, plain or zipped by extension, the
 * move from the legacy format, the notices sent to the cloud, and the creation of the default
 * library. Each test works in a temporary home folder, which must exist before a library URL is
 * used, and then looks at the files left there. Refused saves are checked as closely as successful
 * ones, since they must not disturb what is on disk.
 */
#include "ToolLibrary/IO/ToolLibraryJsonStorage.h"

#include "Host/Utils/FileSystem.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/TemporaryHome.h"
#include "ToolLibrary/IO/ZipToolFormat.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {

using testing::ElementsAre;
using Tools::ToolLibraryJsonStorage;
using Tools::ToolLibraryUrl;
using Notice = CloudLibraries::Notice;

namespace {

// The exact bytes expected, with four spaces of indentation and a final line break.
const QByteArray EMPTY_LIBRARY = "{\n    \"data\": [\n    ]\n}\n";

bool saveEmpty(const QString& url)
{
    return ToolLibraryJsonStorage::saveLibrary(ToolLibraryUrl(url), {{"data", QVariantList()}}, false);
}

TEST(ToolLibraryJsonStorage, WritesIndentedTextPlainOrZippedEvenOverAReadOnlyFile)
{
    const TemporaryHome home;
    FileSystem::setFileReadOnlyFlag(home.write("libraries/Local/A.json", "old"), true);

    EXPECT_TRUE(saveEmpty("toollibraryroot://Local/A.json"));
    EXPECT_TRUE(saveEmpty("toollibraryroot://Local/B.tools"));
    // A question mark is not accepted in a file name, and a missing folder is not created on the
    // way. Both saves report false, and the listing below shows that they leave nothing behind.
    EXPECT_FALSE(saveEmpty("toollibraryroot://Local/What?.json"));
    EXPECT_FALSE(saveEmpty("toollibraryroot://Local/Absent/C.tools"));

    EXPECT_THAT(home.list("libraries/Local"), ElementsAre("A.json", "B.tools"));
    EXPECT_EQ(home.read("libraries/Local/A.json"), EMPTY_LIBRARY);
    Tools::ZipToolFormat zip(home.path("libraries/Local/B.tools"));
    QByteArray text;
    EXPECT_THAT(zip.getFileNames(), ElementsAre("tools.json"));
    EXPECT_TRUE(zip.getData("tools.json", text) && text == EMPTY_LIBRARY);
}

TEST(ToolLibraryJsonStorage, ALegacyLibraryMovesToJsonUnlessAnotherHasThatName)
{
    const TemporaryHome home;
    home.write("libraries/Local/Free.qvrlib", "legacy");
    home.write("libraries/Local/Taken.qvrlib", "legacy");
    home.write("libraries/Local/Taken.json", "another library");

    EXPECT_TRUE(saveEmpty("toollibraryroot://Local/Free.qvrlib"));
    // Taken.json is another library, so the move is refused and both files stay. For Free the
    // legacy file is gone once the JSON file has been written.
    EXPECT_FALSE(saveEmpty("toollibraryroot://Local/Taken.qvrlib"));

    EXPECT_THAT(home.list("libraries/Local"), ElementsAre("Free.json", "Taken.json", "Taken.qvrlib"));
    EXPECT_EQ(home.read("libraries/Local/Taken.json"), "another library");
}

TEST(ToolLibraryJsonStorage, TheCloudHearsOfWhatWasWritten)
{
    const TemporaryHome home;
    const TemporaryCloud cloud(home);
    const std::wstring legacy = home.write("cloud/Old.qvrlib", "legacy");

    EXPECT_TRUE(saveEmpty("cloud://A.json"));
    EXPECT_FALSE(saveEmpty("cloud://Absent/B.json"));
    EXPECT_TRUE(saveEmpty("cloud://Old.qvrlib"));

    // The failed save sends no notice. For the legacy library the upload of the new file comes
    // before the deletion of the old one.
    EXPECT_THAT(cloud.entries(), ElementsAre(Notice{Notice::Kind::UPLOAD, home.widePath("cloud/A.json")},
                                             Notice{Notice::Kind::UPLOAD, home.widePath("cloud/Old.json")},
                                             Notice{Notice::Kind::MARKED_AS_DELETED, legacy}));
}

TEST(ToolLibraryJsonStorage, TheDefaultLibraryIsMadeOnlyTogetherWithItsFolder)
{
    const TemporaryHome home;
    ToolLibraryJsonStorage::makeDefaultLocalLibrary();
    EXPECT_EQ(home.read("libraries/Local/Library.json"), EMPTY_LIBRARY);

    // Only the file is removed and its folder stays, so the second call makes nothing: a default
    // library that was deleted does not come back.
    FileSystem::remove(home.widePath("libraries/Local/Library.json"));
    ToolLibraryJsonStorage::makeDefaultLocalLibrary();
    EXPECT_TRUE(home.list("libraries/Local").isEmpty());
}

} // namespace

} // namespace Vorn::Testing
