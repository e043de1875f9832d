/*
 * Saves tool libraries to files in a temporary home and loads them again, checking what survives
 * in the formats .json, .tools, .qvrlib and .csv. The fixture builds one library from sample
 * tools; LibrarySaver writes it under a name whose extension picks the format, and
 * ToolSourceLoader reads it back from a path or a library address. Further tests cover failed
 * saves, links into the cloud folder, bad input, cancelled loads and libraries that stand for an
 * open document. The loads share the fixture's abort flag, so a test that raises it must first
 * save the files it wants to load.
 */
#include "Host/Core/FeatureFlag.h"
#include "Host/Csv/CSVReader.h"
#include "Host/Documents/VornDocument.h"
#include "Host/Interface/Exception.h"
#include "Host/Utils/FileSystem.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "Tests/Support/TemporaryHome.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Documents/CamDocuments.h"
#include "ToolLibrary/IO/ZipToolFormat.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/LibrarySaver.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"

#include <QUuid>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Vorn::Testing {

using namespace ToolLibraries;
using testing::ElementsAre;
using Tools::ToolLibraryUrl;

namespace {

class LoadAndSave : public testing::Test {
protected:
    // Goes by the file path and leaves open documents out of the search, which is why the result
    // can be typed as a DiskLibrary. The name is relative to the temporary home.
    std::shared_ptr<DiskLibrary> loadFile(const QString& name) const
    {
        return ToolSourceLoader::loadFromNonDocument(ToolLibraryLocator::fromFilePath(m_home.widePath(name)), m_flag);
    }

    // Takes a whole address, which may also lead to an open document or one of its setups, so the
    // result is only the general ToolSource.
    std::shared_ptr<ToolSource> loadUrl(const QString& url) const
    {
        return ToolSourceLoader::load(ToolLibraryUrl(url), m_flag);
    }

    // The address says where the tools come from and stays the same for each target; the extension
    // of the name alone decides the format written.
    void save(const QString& name) const
    {
        LibrarySaver::saveLibrary(ToolLibraryUrl("toollibraryroot://Local/Source.json"), m_home.path(name), *m_library);
    }

    TemporaryHome m_home;
    AbortableImpl m_flag;
    // Must stay above m_library: members are initialised in the order of their declaration, and
    // m_library is built from this map. Version 36 is the current one, so no migration changes the
    // tools.
    const QVariantMap m_content{{"data", sampleTools()}, {"version", 36}};
    const std::shared_ptr<DiskLibrary> m_library = RapidjsonToolLibrary::fromQVariantMap(m_content);
};

// Gives one entry per tool in the order of the source. A tool without the key adds an invalid
// QVariant, so positions still match between two lists.
QVariantList valuesOf(const ToolSource& source, const QString& key)
{
    QVariantList values;
    for (const auto& tool : source) {
        values.append(jsonMap(tool->toJson()).value(key));
    }
    return values;
}

TEST_F(LoadAndSave, AJsonFileComesBackByteForByte)
{
    const QByteArray text = QJsonDocument::fromVariant(m_content).toJson();
    // The umlaut in the name also takes a path outside ASCII through both the address and the file
    // system.
    m_home.write("libraries/Local/Fräser.json", text);
    const ToolLibraryUrl url("toollibraryroot://Local/Fräser.json");

    // The first save turns JSON into .tools and the second turns that back, so a byte changed on
    // either way shows in the comparison below.
    LibrarySaver::saveLibrary(url, m_home.path("a.tools"), *ToolSourceLoader::loadFromNonDocument(url, m_flag));
    LibrarySaver::saveLibrary(url, m_home.path("b.json"), *loadFile("a.tools"));

    EXPECT_TRUE(m_home.read("b.json") == text);
}

TEST_F(LoadAndSave, LegacyAndCsvFilesKeepTheToolsInOrder)
{
    for (const QString name : {"a.qvrlib", "a.csv"}) {
        save(name);
        // Both values are text, so the digits that CSV drops from numbers play no part here.
        for (const QString key : {"type", "description"}) {
            EXPECT_TRUE(sameJson(valuesOf(*loadFile(name), key), valuesOf(*m_library, key))) << qPrintable(name);
        }
    }
}

TEST_F(LoadAndSave, TheChamferAngleComesBackAsStoredWithinATurnOnEveryRoad)
{
    // Each pair holds the angle given and the angle expected back, which lies from 0 up to but not
    // including 360. So 400 gives 400 - 360 = 40 and -90 gives -90 + 360 = 270. The last pair is
    // the trap: -1e-17 + 360 rounds to exactly 360 in a double, and that must come back as 0.
    const std::pair<double, double> angles[] = {{30, 30},   {60, 60},     {45, 45},  {270, 270}, {359.5, 359.5},
                                                {0.1, 0.1}, {1e-9, 1e-9}, {0, 0},    {360, 0},   {720, 0},
                                                {400, 40},  {-90, 270},   {-360, 0}, {-1e-17, 0}};
    QVariantList stored;
    for (const auto& angle : angles) {
        // A fresh GUID for each copy of the sample is needed, since a library drops a tool whose
        // GUID it already holds.
        stored.append(patched(sampleTool("corner chamfer end mill"),
                              {{"guid", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"geometry", QVariantMap{{"chamfer-angle", angle.first}}}}));
    }
    const auto library = RapidjsonToolLibrary::fromQVariantMap({{"data", stored}, {"version", 36}});
    // Writes all the angles into one file and returns the geometries read back, in the order of
    // the angles.
    const auto throughFile = [&](const QString& name) {
        LibrarySaver::saveLibrary(ToolLibraryUrl("toollibraryroot://Local/Source.json"), m_home.path(name), *library);
        return valuesOf(*loadFile(name), "geometry");
    };
    // This road uses no file: JSON becomes the tool model and then JSON again, which separates an
    // error of the converter from one of a file format.
    QVariantList throughModel;
    for (const ToolSpecification& model : Tools::ToolFormatConverter::convert(stored, std::nullopt)) {
        throughModel.append(Tools::ToolFormatConverter::convert(model)["geometry"]);
    }

    // CSV keeps six significant digits: enough for every angle here, but not for every other number.
    const std::tuple<QString, QVariantList, double> roads[] = {
        {"model", throughModel, 0}, {"a.qvrlib", throughFile("a.qvrlib"), 0}, {"a.csv", throughFile("a.csv"), 1e-5}};
    for (const auto& [road, geometries, tolerance] : roads) {
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // same position.
        ASSERT_EQ(geometries.size(), stored.size()) << qPrintable(road);
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const auto [angle, written] = angles[i];
            SCOPED_TRACE(road.toStdString() + " of " + jsonText(angle));
            QVariantMap geometry = geometries[i].toMap();
            // Taking the angle out lets it be compared as exact text even for CSV, while the
            // tolerance applies only to the rest of the geometry.
            EXPECT_EQ(jsonText(geometry.take("chamfer-angle")), jsonText(written));
            EXPECT_TRUE(
                sameJson(geometry, patched(stored[i].toMap()["geometry"].toMap(), {{"chamfer-angle", {}}}), tolerance));
        }
    }

    // A spreadsheet reads the file itself, so its cells must hold what the JSON holds.
    std::istringstream text(m_home.read("a.csv").toStdString());
    csv::CSVReader reader(text, {});
    const std::vector<std::string>& header = reader.columnNames();
    // The column is found by the end of its header, whatever text stands before it. With no match
    // the index would equal header.size(), which is no valid column.
    const auto column =
        std::ranges::find_if(header, [](const std::string& name) { return name.ends_with(" (tool_chamferAngle)"); }) -
        header.begin();
    while (const auto row = reader.readRow()) {
        // The first cell counts the tools from 1, so row 1 belongs to angles[0], the pair for 30.
        const auto [angle, written] = angles[std::stoi(row->cells().at(0)) - 1];
        EXPECT_EQ(QString::fromStdString(row->cells().at(column)).toDouble(), written) << jsonText(angle);
    }
}

TEST_F(LoadAndSave, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    for (const QString name : {"a.json", "a.tools", "a.qvrlib", "a.csv"}) {
        m_home.write("out/" + name, "old");
        // The folder does not exist, so the file cannot even be created.
        EXPECT_ERROR(save("absent/" + name), IOError, "Failed to export library");
        {
            // Here the file can be started but not finished within the limit. The inner block ends
            // the limit before the old content is read back.
            const FileSizeLimit limit(1000);
            EXPECT_ERROR(save("out/" + name), IOError, "Failed to export library");
        }
        EXPECT_EQ(m_home.read("out/" + name), "old");
    }
    // The saver takes the extension literally, whereas the loader accepts a.JSON.
    EXPECT_ERROR(save("out/a.JSON"), UnknownError, "Invalid file format");
    // Four files are the four old ones: no failed save left a partial or temporary file beside
    // them.
    EXPECT_EQ(m_home.list("out").size(), 4);
}

/// A file lies in the cloud folder when it does once every link is followed, its own among them, since a write goes
/// through a link to the file that it leads to; the cloud knows that file by its path under the cloud folder. Where
/// the tools come from does not matter.
TEST_F(LoadAndSave, OnlyAFileInTheCloudFolderIsAnnouncedToTheCloud)
{
    const TemporaryCloud cloud(m_home);
    // These three files are there so that their folders exist before links are made to them.
    m_home.write("cloud/Sub/kept", "");
    m_home.write("elsewhere/kept", "");
    m_home.write("downloads/kept", "");
    for (const auto& [link, target] : {std::pair{"downloads/c", "cloud"}, std::pair{"downloads/in", "cloud/Sub"},
                                       std::pair{"cloud/out", "elsewhere"}}) {
        std::filesystem::create_directory_symlink(FileSystem::toPath(m_home.widePath(target)),
                                                  FileSystem::toPath(m_home.widePath(link)));
    }
    const ToolLibraryUrl url("cloud://Shared.json");
    std::vector<CloudLibraries::Notice> expected;
    for (const QString format : {".json", ".tools", ".qvrlib", ".csv"}) {
        // A file link leads to a file that exists, to one that a link of its own leads to, or to none yet.
        for (const auto& [link, target] :
             {std::pair{"downloads/In", "cloud/In"}, std::pair{"cloud/Out", "elsewhere/Out"},
              std::pair{"downloads/Chain", "downloads/c/Sub/Chained"}, std::pair{"cloud/Alias", "cloud/Sub/Real"},
              std::pair{"downloads/c/Sub/Back", "downloads/Back"}, std::pair{"downloads/New", "cloud/New"}}) {
            // The old file is written at its real place, so downloads/c/ becomes cloud/. Only New
            // is left without a target, which the save must create through the link.
            if (QString(link) != "downloads/New") {
                m_home.write(QString(target).replace("downloads/c/", "cloud/") + format, "old");
            }
            std::filesystem::create_symlink(FileSystem::toPath(m_home.widePath(target + format)),
                                            FileSystem::toPath(m_home.widePath(link + format)));
        }
        // An empty second name means that no notice is due. For downloads/Chain the file link
        // leads to downloads/c/Sub/Chained, and the folder link c turns that into
        // cloud/Sub/Chained, the path announced.
        for (const auto& [written, announced] :
             {std::pair{"export", ""}, std::pair{"cloud/Shared", "cloud/Shared"},
              std::pair{"downloads/c/Linked", "cloud/Linked"}, std::pair{"downloads/in/Deep", "cloud/Sub/Deep"},
              std::pair{"cloud/out/Away", ""}, std::pair{"downloads/In", "cloud/In"}, std::pair{"cloud/Out", ""},
              std::pair{"downloads/Chain", "cloud/Sub/Chained"}, std::pair{"cloud/Alias", "cloud/Sub/Real"},
              std::pair{"cloud/Sub/Back", ""}, std::pair{"downloads/New", "cloud/New"}}) {
            LibrarySaver::saveLibrary(url, m_home.path(written + format), *m_library);
            EXPECT_TRUE(m_home.has(written + format)) << written;
            if (*announced) {
                expected.push_back({CloudLibraries::Notice::Kind::UPLOAD, m_home.widePath(announced + format)});
            }
        }
        for (const char* target :
             {"cloud/In", "elsewhere/Out", "cloud/Sub/Chained", "cloud/Sub/Real", "downloads/Back"}) {
            // New content in the target shows that the save wrote through the link and did not put
            // a file in the link's place.
            EXPECT_NE(m_home.read(target + format), "old") << target << format.toStdString();
        }
    }
    // Comparing the whole list also catches a notice too many, a repeated one or a wrong order.
    EXPECT_EQ(cloud.entries(), expected);
}

TEST_F(LoadAndSave, PlainJsonLoadsUnderOtherNames)
{
    for (const QString name : {"a.JSON", "a.tools", "a.qvrlib", "a.dat", "a"}) {
        // The content is plain JSON whatever the extension claims, so the loader has to fall back
        // on JSON for .tools and .qvrlib too.
        m_home.write(name, QByteArray::fromStdString(m_library->toJson()));
        EXPECT_EQ(loadFile(name)->getToolIds(), m_library->getToolIds()) << qPrintable(name);
    }
}

TEST_F(LoadAndSave, EachKindOfBadInputHasItsError)
{
    for (const QString url : {"toollibraryroot://Local", "hub://A.hub", "all://A.json", "A.json"}) {
        EXPECT_ERROR(loadUrl(url), InvalidInput, "Invalid library locator.");
    }
    // No such file was written, so the format is refused before the file is looked for.
    EXPECT_ERROR(loadFile("a.tsv"), InvalidInput, "Unsupported format.");

    const auto notJson = [&](const QString& name) {
        return "Failed to read or parse JSON file: " + m_home.path(name).toStdString();
    };
    // A missing file and an unreadable one give the same message, which names the path.
    EXPECT_ERROR(loadFile("absent.json"), LibraryFormatError, notJson("absent.json"));
    for (const QString name : {"a.json", "a.tools", "a.qvrlib", "a.txt"}) {
        m_home.write(name, "<broken");
        EXPECT_ERROR(loadFile(name), LibraryFormatError, notJson(name));
    }

    Tools::ZipToolFormat zip(m_home.path("b.tools"));
    // This is a real archive with a broken entry, so the message names the entry as well as the
    // archive.
    ASSERT_TRUE(zip.addFile("tools.json", "<broken") && zip.write());
    EXPECT_ERROR(loadFile("b.tools"), LibraryFormatError,
                 "Failed to parse JSON from tools.json: " + m_home.path("b.tools").toStdString());

    m_home.write("a.csv", "a,b\n1,2\n");
    EXPECT_ERROR(loadFile("a.csv"), LibraryLoadError, "Tool CSV version not found");

    // The flag is off as long as this object lives. The file a.zip does not exist, so the refusal
    // comes from the flag alone.
    const auto off = FeatureFlag::setting(FeatureFlag::GTC_IMPORT).scoped(false);
    EXPECT_ERROR(loadFile("a.zip"), UnknownError, "tool-gtc-import Feature Flag is not enabled.");
}

TEST_F(LoadAndSave, ACancelledLoadGivesNoLibrary)
{
    const QStringList names{"a.json", "a.tools", "a.qvrlib", "a.csv"};
    for (const QString& name : names) {
        // Valid files must exist before the abort, or the loads would throw for another reason.
        save(name);
    }
    m_flag.abort();
    for (const QString& name : names) {
        EXPECT_THROW(loadFile(name), Exception) << qPrintable(name);
    }
}

TEST_F(LoadAndSave, ADocumentGivesItsTableAndASetupTheToolOfEachOperation)
{
    VornDocument document(L"Part");
    const QVariantList tools{sampleTool("drill"), sampleTool("reamer"), sampleTool("face mill")};
    // The table numbers the tools from 1 in this order: drill 1, reamer 2, face mill 3.
    for (const ToolSpecification& tool : Tools::ToolFormatConverter::convert(tools, std::nullopt)) {
        document.addToolToDocument(tool);
    }
    const Reference<VornObject> setup = document.addSetup(L"Top");
    // Using tool 3 twice shows that a setup lists a tool once per operation, in the order of the
    // operations, and not once per tool.
    for (const unsigned index : {3, 1, 3}) {
        document.addOperation(*setup, L"Cut", Strategy::Type{})->setTool(index, {}, std::nullopt);
    }
    const ToolLibraryUrl url = Tools::CamDocuments::urlOf(document);

    onAnotherThread([&] {
        EXPECT_THAT(valuesOf(*loadUrl(url.url() + "/Top"), "type"), ElementsAre("face mill", "drill", "face mill"));
        // The name of a setup is matched with regard to case.
        EXPECT_ERROR(loadUrl(url.url() + "/top"), LibraryMissing,
                     "No setup with the given name found in the document.");
    });

    // A file holds the tools under their own GUIDs, not under those that stand for rows of the table.
    LibrarySaver::saveLibrary(url, m_home.path("a.json"), dynamic_cast<DiskLibrary&>(*loadUrl(url.url())));
    const auto saved = loadFile("a.json");
    // The address without a setup gives the whole table, including the reamer that no operation
    // uses.
    ASSERT_EQ(saved->numberOfTools(), 3U);
    EXPECT_EQ(saved->getToolIds().front(), ToolId(tools.front().toMap()["guid"].toString().toStdString()));
    EXPECT_FALSE(m_home.read("a.json").contains("_document_"));

    document.close();
    // Once the document is closed, the setup address also fails on the document, before any setup
    // is looked up.
    for (const QString& address : {url.url(), QString(url.url() + "/Top")}) {
        EXPECT_ERROR(loadUrl(address), LibraryMissing, "No document with the given URL is open.");
    }
}

} // namespace

} // namespace Vorn::Testing
