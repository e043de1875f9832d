/*
 * Checks how the text of a library address yields its protocol, format version, parent and display
 * name, and how the address becomes a path on disk or a free name. The splitting tests need no
 * files. The path and naming tests work inside a TemporaryHome, whose folders take effect while
 * the object lives, so the order in which such objects are made and destroyed decides the expected
 * result.
 */
#include "ToolLibrary/IO/ToolLibraryUrl.h"

#include "Host/Interface/Exception.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/TemporaryHome.h"

#include <QDir>

namespace Vorn::Testing {

using namespace Tools;
using namespace ToolLibraries;

TEST(ToolLibraryUrl, IsTakenApartByItsText)
{
    using enum ProtocolType;
    const struct {
        const char* text;
        ProtocolType protocol;
        int version;
        bool isLibrary;
        const char* parent;
        const char* displayName;
    } cases[] = {
        {"cloud://Shop/Mill.json", Cloud, 1, true, "cloud://Shop", "Mill"},
        {"cloud://Mill v2.tools", Cloud, 2, true, "cloud://", "Mill v2"},
        {"cloud://", Cloud, -1, false, "", "Cloud"},
        {"toollibraryroot://Local", ToolLibraryRoot, -1, false, "toollibraryroot://", "Local"},
        {"toollibraryroot://Local/Old.qvrlib", ToolLibraryRoot, 0, true, "toollibraryroot://Local", "Old"},
        {"toollibraryroot://Local/A.JSON", ToolLibraryRoot, -1, false, "toollibraryroot://Local", "A.JSON"},
        {"systemlibraryroot://Samples", SystemLibraryRoot, -1, false, "systemlibraryroot://", "Drevan Library"},
        {"systemlibraryroot://Samples/Probes.json", SystemLibraryRoot, 1, true, "systemlibraryroot://Samples",
         "Probes"},
        {"hub://Team/Lib.hub", Hub, 3, true, "hub://Team", "Lib"},
        {"document://", Document, -1, false, "", "Documents"},
        {"vendor://", Vendor, -1, false, "", "Vendor"},
        {"custom:///data/東和.json", Custom, 1, true, "custom:///data", "東和"},
        {"Mill.json", Unknown, 1, true, "Mill.json", "Mill"},
        {"Cloud://a.json", Unknown, 1, true, "Cloud:", "/a"},
        {"http://a.json", Unknown, 1, true, "http://", "a"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text);
        const ToolLibraryUrl url(expected.text);
        EXPECT_EQ(url.protocol(), expected.protocol);
        EXPECT_EQ(url.version(), expected.version);
        EXPECT_EQ(url.isLibrary(), expected.isLibrary);
        EXPECT_EQ(url.parentUrl().url(), expected.parent);
        EXPECT_EQ(url.libraryDisplayName(), QString(expected.displayName).remove('/'));
        EXPECT_EQ(ToolLibraryUrl(ToolLibraryLocator(url)), url);
    }
    EXPECT_FALSE(ToolLibraryUrl("hub://Team/Lib.hub").isLibraryFile());
    EXPECT_EQ(ToolLibraryUrl("cloud://a.qvrlib/Old.qvrlib").convertToCurrentVersion(), "cloud://a.qvrlib/Old.json");
    // Child names are taken literally. Joining them with chained QString::arg calls would put the
    // second name in place of the %1.
    EXPECT_EQ(ToolLibraryUrl("cloud://").makeChildUrl("%1").makeChildUrl("%2.json").url(), "cloud://%1/%2.json");
}

TEST(ToolLibraryUrl, TellsASetupFromItsDocument)
{
    // Whatever follows the document's id is the setup name, so a slash in it does not start
    // another level.
    const ToolLibraryUrl setup("document://1234/Side 1/2");
    EXPECT_TRUE(setup.isSetup() && setup.isLibrary() && !setup.isDocumentLibrary());
    EXPECT_EQ(setup.setupName(), "Side 1/2");
    EXPECT_EQ(setup.documentUrl().url(), "document://1234");
    EXPECT_TRUE(setup.documentUrl().isDocumentLibrary());
}

TEST(ToolLibraryUrl, ResolvesUnderTheFoldersOfTheInnermostScope)
{
    // Made before either home exists: the path is worked out at each call to fullFilePath, not
    // when the address is built.
    const ToolLibraryUrl url("toollibraryroot://Local/A.json");
    {
        const TemporaryHome outer;
        {
            const TemporaryHome inner;
            EXPECT_EQ(url.fullFilePath(), inner.path("libraries/Local/A.json"));
        }
        EXPECT_EQ(ToolLibraryUrl("cloud://A.json").fullFilePath(), outer.path("cloud/A.json"));
        EXPECT_EQ(ToolLibraryUrl("systemlibraryroot://Samples").fullFilePath(), outer.path("data/libraries/Samples"));
    }
    EXPECT_EQ(url.fullFilePath(), qEnvironmentVariable("XDG_DATA_HOME") + "/Merovant/QRN512/libraries/Local/A.json");
    EXPECT_EQ(ToolLibraryUrl("custom:///data/A.json").fullFilePath(), "/data/A.json");
    EXPECT_ERROR(ToolLibraryUrl("vendor://A/B.json").fullFilePath(), Exception, "Not implemented");
}

TEST(ToolLibraryUrl, AUniqueNameAvoidsEveryLibraryFormat)
{
    const TemporaryHome home;
    // The three libraries use up Shop, Shop 1 and Shop 2 across formats, which makes 3 the first
    // free number. The text file only serves to create a folder Shop, whose copy can be Shop 1
    // because a library does not block a folder name.
    for (const char* name : {"Shop.json", "Shop 1.tools", "Shop 2.qvrlib", "Shop/notes.txt"}) {
        home.write(QString("cloud/") + name, "");
    }
    EXPECT_EQ(ToolLibraryUrl::makeUniqueUrlOnDisk(ToolLibraryUrl("cloud://Shop.json")).url(), "cloud://Shop 3.json");
    EXPECT_EQ(ToolLibraryUrl::makeUniqueUrlOnDisk(ToolLibraryUrl("cloud://Shop")).url(), "cloud://Shop 1");
    EXPECT_ERROR(ToolLibraryUrl::makeUniqueUrlOnDisk(ToolLibraryUrl("hub://A/B")), NotSupportedError, "Not supported");

    QString last;
    // Records each name offered and rejects it, since no offered name is empty. The search
    // therefore runs to its end, and the last name shows where it gives up.
    const auto neverFree = [&](const QString& name) { return (last = name).isEmpty(); };
    EXPECT_ERROR(ToolLibraryUrl::makeUniqueUrl(ToolLibraryUrl("cloud://A.json"), neverFree), IOError,
                 "Failed to generate a unique name");
    EXPECT_EQ(last, "A 65534");
}

} // namespace Vorn::Testing
