/*
 * Runs a tool library service through its imports and exports and checks both the results it
 * returns and the files it leaves behind. Helpers in the first fixture set the path that the
 * simulated user picks, call the service, and hand back its result. Derived fixtures send the same
 * tool texts into libraries in five different ways, or watch the solid files that lie beside
 * libraries. Many tests call stop() before reading again, so that the next service() call has to
 * answer from the files and not from what was held in memory. Exported and downloaded files live
 * in one temporary folder, while libraries live under libraries/Local in the fixture's home.
 */
#include "Host/Core/FeatureFlag.h"
#include "Host/Core/ToolLibrary.h"
#include "Host/Csv/CSVReader.h"
#include "Host/Platform/MinifiedJsonCpp.h"
#include "Host/Utils/Messages.h"
#include "Tests/Support/Numbers.h"
#include "Tests/Support/P21Builder.h"
#include "Tests/Support/ServiceFixture.h"
#include "Tests/Support/ZipBuilder.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolWriter.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"

#include <QDateTime>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Eq;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// The order inside the helpers matters: the path must be set on `user` before the service is
// called, because the service asks for it during the call. A prompt that finds no path counts as
// cancelled.
class ServiceExchange : public ServiceFixture {
protected:
    // Takes the first result only, so it suits one picked file; at(0) throws if the service
    // returns no result. `folder` is where the new library is placed, and its name comes from the
    // file.
    ImportLibraryResult importLibrary(const std::wstring& file, const ToolLibraryLocator& folder = local())
    {
        user->setWhichToolLibraryToImport(file);
        return service().importLibraries(folder).at(0);
    }

    // Gives back the whole result list, since one file yields one result for each of its tools, or
    // a single error when the file itself cannot be used.
    ImportToolsResult importTools(const std::wstring& file, const ToolLibraryLocator& library = local("Library.json"))
    {
        user->setWhichToolToImport(file);
        return service().importTools(library);
    }

    // `name` is relative to the downloads folder, and its extension picks the format that is
    // written.
    ExportLibrariesResult exportTo(const QString& name, const ToolLibraryLocator& library)
    {
        user->setWhereToExportToolLibrary(downloads.widePath(name));
        return service().exportLibraries({library});
    }

    /// A package of an end mill and of something that is no tool.
    std::wstring writePackage() const
    {
        // Both items are listed in the assortment, but junk.p21 holds plain text. The package
        // therefore announces two tools and yields one tool and one failure, which is the count
        // that the package test relies on.
        writeZip(
            downloads.widePath("Catalogue.ZIP"),
            {{"package_meta_data.xml",
              "<package_meta_data><language><language_code>eng</language_code>"
              "<disclaimer_url>disclaimer/en.txt</disclaimer_url></language></package_meta_data>"},
             {"package_assortment.xml",
              "<package_assortment>"
              "<item><p21_file_url>product_data_files/mill.p21</p21_file_url><unit_system>metric</unit_system></item>"
              "<item><p21_file_url>product_data_files/junk.p21</p21_file_url><unit_system>metric</unit_system></item>"
              "</package_assortment>"},
             {"disclaimer/en.txt", "At your own risk"},
             {"product_3d_models_basic/"},
             {"product_data_files/mill.p21", P21Builder::endMill().described("Mill").bytes()},
             {"product_data_files/junk.p21", "junk"}});
        return downloads.widePath("Catalogue.ZIP");
    }

    // Kept apart from the home folder, so a test can list exactly what an export wrote and what an
    // import left beside its source.
    const TemporaryFolder downloads;
    // One tool with two error codes: it must count as a single failed tool, and its message runs
    // over more than one line.
    const QVariantMap failed = patched(namedTool("Failed"), jsonMap(R"({"errors": [{"code": 4101}, {"code": 4102}]})"));
};

// The base name has a dot of its own. A file called "Out.v2.csv" must be read as CSV by its last
// suffix and must become a library called "Out.v2", although the usage event reports everything
// after the first dot, "v2.csv".
TEST_F(ServiceExchange, ALibraryComesBackFromEveryFormat)
{
    const QVariantMap drill = sampleTool("drill", false);
    const auto shop = writeLibrary("Shop.json", {namedTool("Mill"), drill});

    for (const QString extension : {"json", "tools", "qvrlib", "csv"}) {
        SCOPED_TRACE(extension.toStdString());
        // Created anew in each round, so the list compared below holds the one export and the one
        // import of this format.
        const UsageEvents events;
        EXPECT_THAT(outcomes(exportTo("Out.v2." + extension, shop)), ElementsAre("ok"));
        const ImportLibraryResult result = importLibrary(downloads.widePath("Out.v2." + extension));
        ASSERT_TRUE(result.item()) << result.toJson();
        EXPECT_EQ(result.message(), std::nullopt);

        // Without the restart the tools could come from memory, and the test would not show that
        // the imported library reached its file.
        stop();
        const std::vector<LibraryTool> tools = service().getToolsFromLibrary(result.item()->url());
        ASSERT_EQ(tools.size(), 2U);
        // CSV keeps fewer digits, so its geometry may differ by 1e-5; the other formats must give
        // back the same numbers with no tolerance.
        EXPECT_TRUE(sameJson(toolMap(tools[1])["geometry"], drill["geometry"], extension == "csv" ? 1e-5 : 0));
        const std::wstring suffix = L" extension=v2." + extension.toStdWString();
        const std::wstring dialog = L" libraryDialogName=TOOL_LIBRARY";
        EXPECT_THAT(events.entries(),
                    ElementsAre(L"LIBRARY_DIALOG EXPORT_TOOL_LIBRARY" + dialog + suffix + L" numberOfTools=2",
                                L"LIBRARY_DIALOG IMPORT_TOOL_LIBRARY" + dialog + suffix +
                                    L" libraryType=local numberOfTools=2"));
    }
    // The same name is imported four times, once for each format. The first import takes
    // "Out.v2.json" and the later ones get " 1", " 2" and " 3" before the extension, so no earlier
    // library is overwritten.
    EXPECT_EQ(home.list("libraries/Local"),
              (QStringList{"Out.v2 1.json", "Out.v2 2.json", "Out.v2 3.json", "Out.v2.json", "Shop.json"}));
}

TEST_F(ServiceExchange, ImportedToolsAreMigratedOnlyFromTheirOwnVersion)
{
    // The same tool is written into two files that differ in the stated version, 1 and the latest,
    // so any difference after the import comes from the migration alone.
    const QVariantMap dovetail = sampleTool("dovetail mill");
    const std::wstring old = downloads.write("Old.json", libraryFile({dovetail}, 1));
    importTools(downloads.write("Current.json", libraryFile({dovetail})));
    importTools(old);
    // Imports the old file once more as a whole library, since that way in must migrate just as
    // the import of single tools does.
    const ToolLibraryLocator migratedOnce = importLibrary(old).item()->url();

    stop();
    const std::vector<LibraryTool> tools = service().getToolsFromLibrary(local("Library.json"));
    ASSERT_EQ(tools.size(), 2U);
    // The import gave the tool another GUID, a reference to the old one and a time. The GUID is
    // put back and the other two are dropped, an empty value in patched() taking the member away,
    // so the rest must match the original exactly.
    EXPECT_TRUE(sameJson(
        patched(toolMap(tools[0]), {{"guid", dovetail["guid"]}, {"reference_guid", {}}, {"last_modified", {}}}),
        dovetail));
    // The migration turns the diameter of 10 into 10 + 2 * 0.3 = 10.6. As the service was stopped
    // first, this also shows that the stored library carries the new version: adding the same 0.6
    // again on loading would give 11.2.
    EXPECT_EQ(tools[1].tool().getDouble("tool_diameter"), 10 + 2 * 0.3);
    EXPECT_EQ(service().getToolsFromLibrary(migratedOnce).at(0).tool().getDouble("tool_diameter"), 10 + 2 * 0.3);
}

/// An imported tool is written as its map would be: numbers as Qt reads them, members sorted, the last of a name. An
/// integer beyond Qt's sends the tool by way of its text; any other is read where it lies in the file's library.
TEST_F(ServiceExchange, AnImportedToolIsWrittenAsItsMapAndGetsAnIdentityOfItsOwn)
{
    const QVariantMap mill = namedTool("Odd");
    std::vector<std::string> created;
    // The first value is 2^64 - 1, which no signed 64-bit integer holds, and the second is the
    // smallest signed 64-bit integer, which still fits. The two rounds thus take the two paths
    // named above.
    for (const std::string integer : {"18446744073709551615", "-9223372036854775808"}) {
        SCOPED_TRACE(integer);
        std::string text = JsonConvert::fromQVariantMap(mill);
        // Position 1 lies just behind the opening brace, so these members come first and out of
        // order. "zeta" stands twice, and its second value must win; the two document members must
        // vanish; 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows whether
        // integers stay integers.
        text.insert(1, R"("zeta": 1, "_document_tool_id": 7, "_document_tool_reference_guid": "x", "zeta": {"b": 5.0, )"
                       R"("a": [1e19, -0.0, 0.1, )" +
                           integer + R"(, 9007199254740993, "\u00e9\u20ac"]}, "Zeta": null, )");
        const std::wstring file =
            downloads.write("Odd.json", QByteArray::fromStdString(R"({"version": )" +
                                                                  std::to_string(ToolLibraryVersion::latestVersion()) +
                                                                  R"(, "data": [)" + text + "]}"));

        // Taken before the import so that the time stamp can be checked against a range, as its
        // exact value cannot be known.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const ImportToolsResult results = importTools(file);
        ASSERT_THAT(outcomes(results), ElementsAre("ok"));
        const QVariantMap stored = toolMap(*results.at(0).item());
        EXPECT_TRUE(Guid::fromString(stored["guid"].toString().toStdString()).isValid());
        EXPECT_NE(stored["guid"], mill["guid"]);
        EXPECT_THAT(stored["last_modified"].toLongLong(),
                    testing::AllOf(testing::Ge(before), testing::Le(QDateTime::currentMSecsSinceEpoch())));
        // The new GUID and time cannot be predicted, so they are copied from the stored tool after
        // the checks above have covered them. The GUID from the file must survive as the reference
        // GUID.
        const QVariantMap expected =
            patched(JsonConvert::toQVariantMap(text), {{"_document_tool_id", {}},
                                                       {"_document_tool_reference_guid", {}},
                                                       {"reference_guid", mill["guid"]},
                                                       {"guid", stored["guid"]},
                                                       {"last_modified", stored["last_modified"]}});
        // Kept as text, since the checks after the loop compare the library with exactly what the
        // import handed out, in the order of the imports.
        created.push_back(results.at(0).item()->tool().toJson());
        EXPECT_EQ(created.back(), JsonConvert::fromQVariantMap(expected));
    }

    // The library holds what its parse of the text gives, with the GUID that it was told last.
    const std::vector<LibraryTool> held = service().getToolsFromLibrary(local("Library.json"));
    ASSERT_EQ(held.size(), created.size());
    for (std::size_t index = 0; index < held.size(); ++index) {
        rapidjson::Document expected;
        ASSERT_TRUE(RapidJsonParser::parse(created[index], expected, AbortableImpl()));
        // The held GUID is put into the expected document before comparing, so this check covers
        // the remaining members and the form of the numbers but not the GUID itself.
        const std::string guid = toolMap(held[index])["guid"].toString().toStdString();
        setMember(expected, "guid", rapidjson::Value(guid, expected.GetAllocator()));
        EXPECT_EQ(held[index].tool().toJson(), RapidJsonConvert::toString(expected));
    }

    stop();
    const std::vector<LibraryTool> reloaded = service().getToolsFromLibrary(local("Library.json"));
    ASSERT_EQ(reloaded.size(), created.size());
    for (std::size_t index = 0; index < reloaded.size(); ++index) {
        // Here nothing is patched: the GUID and the time read from the file must also be those
        // that the import returned.
        EXPECT_TRUE(sameJson(toolMap(reloaded[index]), JsonConvert::toQVariantMap(created[index])));
    }
}

/// The roads by which the text of a tool comes into a library, each into one of its own.
const QStringList ROADS{"Created", "Edited", "Imported", "Zipped", "Loaded"};

/// What the libraries of the roads hold, tool by tool: their tools, and the pages that show them.
struct Held {
    // The outer index follows ROADS and the inner one the order in which the texts were given, so
    // the comparing functions can walk both by position.
    std::vector<std::vector<LibraryTool>> tools;
    std::vector<Json::Value> pages;
};

class ServiceRoads : public ServiceExchange {
protected:
    /// Brings the texts of tools into libraries on every road: created, edited over the tools that they name, imported
    /// from a JSON and from a ".tools" file, and loaded from the library's own file. Gives what the libraries hold,
    /// and then what they hold after a restart.
    std::pair<Held, Held> onEveryRoad(const std::vector<std::string>& texts)
    {
        // The library files are replaced below, so no running service may still hold older
        // contents of them.
        stop();
        std::string data;
        QVariantList seeds;
        for (const std::string& text : texts) {
            // The texts are joined as they stand and not written anew from maps, because a map
            // would lose repeated names and the spelling of numbers, which are what the tests look
            // at.
            data += (data.empty() ? "" : ", ") + text;
            // The library to be edited needs tools with the same GUIDs beforehand, so that
            // editTools finds what each text is meant to replace. Going through a map is harmless
            // here, as the edit overwrites these values.
            seeds.append(jsonMap(QByteArray::fromStdString(text)));
        }
        const QByteArray file = QByteArray::fromStdString(
            R"({"version": )" + std::to_string(ToolLibraryVersion::latestVersion()) + R"(, "data": [)" + data + "]}");
        writeLibrary("Created.json", {});
        writeLibrary("Edited.json", seeds);
        writeLibrary("Imported.json", {});
        writeLibrary("Zipped.json", {});
        // Written as raw bytes, unlike the libraries above that are built from maps, so that
        // loading meets the very text under test.
        home.write("libraries/Local/Loaded.json", file);
        // A ".tools" file is a zip archive whose entry tools.json holds the JSON library.
        writeZip(downloads.widePath("Tools.tools"), {{"tools.json", file.toStdString()}});

        for (const QString road : {"Created", "Edited"}) {
            std::vector<LibraryTool> tools;
            for (const std::string& text : texts) {
                tools.emplace_back(local(road + ".json"), Tool(text));
            }
            // Both calls get tools built from the same texts and differ only in whether a tool
            // with that GUID is already in the library.
            const UpdateToolsResult results =
                road == "Created" ? service().createTools(tools) : service().editTools(tools);
            EXPECT_THAT(outcomes(results), Each(Eq("ok"))) << road.toStdString();
            // The caller is handed each tool as its text, which must read as JSON too.
            for (const UpdateToolResult& result : results) {
                rapidjson::Document document;
                EXPECT_TRUE(RapidJsonParser::parse(result.item().tool().toJson(), document, AbortableImpl()))
                    << road.toStdString() << " " << result.item().tool().toJson();
            }
        }
        EXPECT_THAT(outcomes(importTools(downloads.write("Tools.json", file), local("Imported.json"))), Each(Eq("ok")));
        EXPECT_THAT(outcomes(importTools(downloads.widePath("Tools.tools"), local("Zipped.json"))), Each(Eq("ok")));

        // Must be read before stop(): the first half of the pair shows the tools as the running
        // service holds them, the second what it reads from its files.
        const Held now = held(texts.size());
        stop();
        return {now, held(texts.size())};
    }

private:
    Held held(std::size_t size)
    {
        Held held;
        for (const QString& road : ROADS) {
            const ToolLibraryLocator library = local(road + ".json");
            held.tools.push_back(service().getToolsFromLibrary(library));
            // A wrong size is noted here without ending the test, since this method returns a
            // value and a fatal assertion needs a void function. Whoever indexes into the tools
            // must therefore check the size again.
            EXPECT_EQ(held.tools.back().size(), size) << road.toStdString();
            const auto page = service().fetchTools(ToolPageRequest({library}, "", "", "", 0, 50));
            // A page groups its tools by library, with the URL as the key; just the part of this
            // library is kept.
            held.pages.push_back(page->tools()[library.toUtf8()]);
        }
        return held;
    }
};

/// The text of a value with its members sorted, the last of several with one name, and each number as RapidJSON holds
/// it: an integer in digits, a double with a point or an exponent.
std::string typed(const rapidjson::Value& value)
{
    // An empty text marks the first element, which gets the opening bracket while later ones get a
    // comma. The array 1, 2.0 grows as "[1", then "[1,2.0", and is closed on return; an array
    // without elements never leaves the empty text and becomes "[]".
    std::string text;
    if (value.IsArray()) {
        for (const rapidjson::Value& element : value.GetArray()) {
            text += (text.empty() ? "[" : ",") + typed(element);
        }
        return text.empty() ? "[]" : text + "]";
    }
    if (!value.IsObject()) {
        return RapidJsonConvert::toString(value);
    }
    // The map sorts by name, and assigning again under the same name replaces the earlier value,
    // so {"b":1,"a":2,"b":3} comes out as {"a":2,"b":3}. Keys and pointers refer into `value` and
    // are valid only as long as it is.
    std::map<std::string_view, const rapidjson::Value*> members;
    for (const auto& member : value.GetObject()) {
        members[textOf(member.name)] = &member.value;
    }
    for (const auto& [name, member] : members) {
        text += (text.empty() ? "{\"" : ",\"") + std::string(name) + "\":" + typed(*member);
    }
    return text.empty() ? "{}" : text + "}";
}

// Goes through the text of the tool, because the tool's own map would show numbers as Qt holds
// them and hide whether the text says 5 or 5.0.
std::string typed(const LibraryTool& tool)
{
    rapidjson::Document document;
    EXPECT_TRUE(RapidJsonParser::parse(tool.tool().toJson(), document, AbortableImpl()));
    return typed(document);
}

/// What a library holds is what its file gives after a restart: the same tools, of the same numbers in the same types.
void expectHeldAfterARestart(const std::pair<Held, Held>& held)
{
    const auto& [now, reloaded] = held;
    for (qsizetype road = 0; road < ROADS.size(); ++road) {
        SCOPED_TRACE(ROADS[road].toStdString());
        const auto index = static_cast<std::size_t>(road);
        // Guards the indexing below. It leaves only this function on a failure, so the calling
        // test carries on.
        ASSERT_EQ(now.tools[index].size(), reloaded.tools[index].size());
        for (std::size_t tool = 0; tool < now.tools[index].size(); ++tool) {
            // Comparing typed texts is stricter than comparing values: an integer 5 that turned
            // into 5.0 in the file fails here, although both are the same number.
            EXPECT_EQ(typed(now.tools[index][tool]), typed(reloaded.tools[index][tool]));
        }
        EXPECT_TRUE(now.pages[index] == reloaded.pages[index]) << MinifiedJsonCpp::write(now.pages[index]) << "\n"
                                                               << MinifiedJsonCpp::write(reloaded.pages[index]);
    }
}

/// The tool as Qt reads its text, without what a road may give it of its own.
QVariantMap asSent(const QVariantMap& tool)
{
    // An import gives a tool a new GUID, a reference to the old one and a time, while other roads
    // may not. Dropping all three from both sides lets one expectation serve for every road.
    return patched(tool, {{"guid", {}}, {"reference_guid", {}}, {"last_modified", {}}});
}

/// Every road holds each tool as it was sent, in the order sent; `labels` name the tools where one is not.
void expectHeldAsSent(const Held& held, const std::vector<QVariantMap>& tools, const std::vector<std::string>& labels)
{
    for (qsizetype road = 0; road < ROADS.size(); ++road) {
        for (std::size_t index = 0; index < tools.size(); ++index) {
            SCOPED_TRACE(ROADS[road].toStdString() + " " + labels[index]);
            const std::vector<LibraryTool>& library = held.tools.at(static_cast<std::size_t>(road));
            ASSERT_EQ(library.size(), tools.size());
            EXPECT_TRUE(sameJson(asSent(toolMap(library[index])), asSent(tools[index])));
        }
    }
}

// Walks down one step for each entry of the path and calls itself with the rest: {"start-values",
// "presets", "0"} enters two maps and then takes element 0 of a list. A missing name or position
// gives an invalid QVariant instead of failing, so callers must check what they get.
QVariant at(const QVariant& value, const QStringList& path)
{
    if (path.isEmpty()) {
        return value;
    }
    const QVariant inner = value.typeId() == QMetaType::QVariantList ? value.toList().value(path[0].toInt())
                                                                     : value.toMap().value(path[0]);
    return at(inner, path.sliced(1));
}

/// The value with the one at `path` replaced.
QVariant replaced(const QVariant& value, const QStringList& path, const QVariant& replacement)
{
    if (path.isEmpty()) {
        return replacement;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        // Unlike at(), this needs the position to exist, because operator[] on a list does not
        // accept one beyond its end.
        list[path[0].toInt()] = replaced(list[path[0].toInt()], path.sliced(1), replacement);
        return list;
    }
    QVariantMap map = value.toMap();
    map[path[0]] = replaced(map[path[0]], path.sliced(1), replacement);
    return map;
}

/// Of several members with one name in an object, the last counts, as JSON readers take it: wherever the object lies,
/// however the name sorts among the others, however often it stands, on every road into a library.
TEST_F(ServiceRoads, ARepeatedNameKeepsItsLastValueOnEveryRoad)
{
    struct Repeat {
        QStringList path; ///< Of the object; a number is the position of an element of an array.
        QString name;
        std::vector<std::string> lost; ///< The values that stand before the tool's own, which stands last.
    };
    // An empty path means the tool itself. The rows vary the depth, objects within arrays, one or
    // two lost values, and lost values of another type than the real one, such as an object or
    // null where the tool has something else.
    const Repeat repeats[] = {
        {{}, "BMC", {R"("steel")"}},
        {{}, "BMC", {R"("steel")", R"("cobalt")"}},
        {{}, "unit", {R"("feet")"}},
        {{"geometry"}, "CSP", {"false"}},
        {{"geometry"}, "DC", {"6", "8"}},
        {{"start-values", "presets", "0"}, "description", {R"("lost")"}},
        {{"start-values", "presets", "1"}, "n", {"1"}},
        {{"shaft", "segments", "1"}, "height", {R"({"a": 1})"}},
        {{"post-process"}, "comment", {"null"}},
    };

    std::vector<QVariantMap> tools;
    std::vector<std::string> texts;
    for (const Repeat& repeat : repeats) {
        const QVariantMap tool = namedTool("Twice");
        const QVariantMap object = at(tool, repeat.path).toMap();
        // Catches a row whose path or name does not exist in the sample tool; at() would silently
        // give an empty object, and nothing would be repeated.
        ASSERT_TRUE(object.contains(repeat.name)) << repeat.name.toStdString();
        const std::string name = jsonText(repeat.name);
        std::string members;
        for (const std::string& lost : repeat.lost) {
            members += name + ": " + lost + ", ";
        }
        // A map cannot hold a name twice, so the object is put together as text. For "DC" with the
        // lost values 6 and 8 it reads {"DC": 6, "DC": 8, the other members, "DC": the tool's own
        // value}. At least one other member has to remain, or two commas would meet.
        QVariantMap others = object;
        others.remove(repeat.name);
        std::string written = jsonText(others);
        written.insert(1, members);
        written.insert(written.size() - 1, ", " + name + ": " + jsonText(object[repeat.name]));

        // The finished text cannot go back into a QVariant without losing the repeats. A marker
        // string therefore takes the place of the object, the tool is written, and the quoted
        // marker is then swapped for the text. The marker must not occur elsewhere in the tool, as
        // the first match is replaced.
        constexpr char PLACE[] = "object with repeats";
        std::string text = jsonText(replaced(tool, repeat.path, PLACE));
        text.replace(text.find(jsonText(PLACE)), jsonText(PLACE).size(), written);
        // The unchanged tool is the expectation, because its own value stands last among the
        // repeated ones.
        tools.push_back(tool);
        texts.push_back(text);
    }

    const std::pair<Held, Held> held = onEveryRoad(texts);
    expectHeldAsSent(held.first, tools, texts);
    expectHeldAfterARestart(held);
}

/// A number comes into a library as Qt reads its text, and the library holds it as the parse of the text that it writes
/// then: one that Qt writes in all its digits is an integer where one holds it. A page, a fetch and the file after a
/// restart show the same value of the same type.
TEST_F(ServiceRoads, ANumberIsHeldAsItsWrittenTextReadsOnEveryRoad)
{
    // The values crowd around the limits where a number changes its type: 2^63 - 1 and 2^63, 2^64
    // - 1 and 2^64, and 18446744073709549568, which is 2^64 - 2048 and the largest double below
    // 2^64. Others are 2^53 + 1, which no double holds, negative zero, whole numbers written with
    // a point, and 5e-324, the smallest subnormal.
    const std::string numbers[] = {"1.2345678901234567e19",
                                   "9223372036854775808",
                                   "9223372036854775807",
                                   "18446744073709549568",
                                   "18446744073709551615",
                                   "18446744073709551616",
                                   "3.6893488147419103e19",
                                   "1e19",
                                   "1.5e19",
                                   "9.3e18",
                                   "1e21",
                                   "1e300",
                                   "-1.2345678901234567e19",
                                   "-9223372036854775809",
                                   "-9223372036854775808",
                                   "-9.2e18",
                                   "-0.0",
                                   "0",
                                   "5.0",
                                   "-7.0",
                                   "1e5",
                                   "9007199254740993",
                                   "9.007199254740994e15",
                                   "4503599627370495.5",
                                   "72.125",
                                   "0.1",
                                   "-2.5e-8",
                                   "5e-324"};

    std::vector<std::string> texts;
    std::vector<QVariantMap> tools;
    for (const std::string& number : numbers) {
        std::string text = jsonText(namedTool("Long"));
        const std::string length = R"("OAL":)";
        const std::size_t value = text.find(length) + length.size();
        // Replaces what stands between the colon and the next comma: in "OAL":50,"x" just the 50.
        // This works on the text so that the spelling of the number survives, and it needs "OAL"
        // not to be the last member of its object, or the closing brace would be cut out too.
        text.replace(value, text.find(',', value) - value, number);
        // The expectation is what Qt reads from the same text, so a number that a double cannot
        // hold exactly is compared after the same rounding.
        tools.push_back(jsonMap(QByteArray::fromStdString(text)));
        texts.push_back(std::move(text));
    }

    const std::pair<Held, Held> held = onEveryRoad(texts);
    expectHeldAsSent(held.first, tools, {std::begin(numbers), std::end(numbers)});
    expectHeldAfterARestart(held);
}

/// Each finite number that a text states comes into a library as its nearest double, a subnormal as that subnormal and
/// one below half the smallest subnormal as zero, whether the library is loaded, the tool created or imported. An
/// export writes a text for it that its import reads: the same double from JSON, and from a legacy or CSV file the
/// nearest double of the digits that the format keeps.
TEST_F(ServiceExchange, EveryFormatTakesEachFiniteNumberAsItsNearestDouble)
{
    std::vector<StatedNumber> numbers;
    std::vector<LibraryTool> sent;
    std::string data;
    for (const StatedNumber& number : statedNumbers()) {
        // Testing the sign bit also skips negative zero, which a comparison with 0 would let
        // through.
        if (std::signbit(number.nearest)) {
            continue; // A gauge length is never negative.
        }
        // The description carries the start of the number so that a failure names it; 30
        // characters keep it short for numbers with very many digits.
        std::string text = jsonText(namedTool(QString::fromStdString(number.text.substr(0, 30))));
        for (const std::string member : {R"("gaugeLength":)", R"("DC":)"}) {
            const std::size_t value = text.find(member) + member.size();
            // The value may be the last member of its object, so it ends at a comma or at a
            // closing brace, whichever comes first.
            text.replace(value, text.find_first_of(",}", value) - value, number.text);
        }
        numbers.push_back(number);
        sent.emplace_back(local("Created.json"), Tool(text));
        data += (data.empty() ? "" : ", ") + text;
    }
    const QByteArray file = QByteArray::fromStdString(
        R"({"version": )" + std::to_string(ToolLibraryVersion::latestVersion()) + R"(, "data": [)" + data + "]}");
    home.write("libraries/Local/Shop.json", file);
    writeLibrary("Created.json", {});
    writeLibrary("Imported.json", {});
    // The pointer to member selects which of the expected doubles of a number applies, so one
    // check serves the exact ways in and the formats that keep fewer digits. `numbers` is captured
    // by reference and must be complete before the first call.
    const auto expectHeld = [&numbers](const std::vector<LibraryTool>& tools, double StatedNumber::*expected) {
        ASSERT_EQ(tools.size(), numbers.size());
        for (std::size_t index = 0; index < tools.size(); ++index) {
            const QVariantMap tool = toolMap(tools[index]);
            SCOPED_TRACE(tool["description"].toString().toStdString());
            EXPECT_EQ(tool["holder"].toMap()["gaugeLength"].toDouble(), numbers[index].*expected);
            EXPECT_EQ(tool["geometry"].toMap()["DC"].toDouble(), numbers[index].*expected);
        }
    };
    expectHeld(service().getToolsFromLibrary(local("Shop.json")), &StatedNumber::nearest);
    EXPECT_THAT(outcomes(service().createTools(sent)), Each(Eq("ok")));
    expectHeld(service().getToolsFromLibrary(local("Created.json")), &StatedNumber::nearest);
    EXPECT_THAT(outcomes(importTools(downloads.write("Shop.json", file), local("Imported.json"))), Each(Eq("ok")));
    expectHeld(service().getToolsFromLibrary(local("Imported.json")), &StatedNumber::nearest);

    const std::pair<QString, double StatedNumber::*> formats[] = {
        {"json", &StatedNumber::nearest}, {"qvrlib", &StatedNumber::legacy}, {"csv", &StatedNumber::csv}};
    for (const auto& [extension, expected] : formats) {
        SCOPED_TRACE(extension.toStdString());
        EXPECT_THAT(outcomes(exportTo("Out." + extension, local("Shop.json"))), ElementsAre("ok"));
        const ImportLibraryResult result = importLibrary(downloads.widePath("Out." + extension));
        EXPECT_TRUE(result.item()) << result.toJson();
        // An if and not a fatal assertion, so that one format whose import fails does not keep the
        // remaining ones from being checked.
        if (result.item()) {
            expectHeld(service().getToolsFromLibrary(result.item()->url()), expected);
        }
    }
}

TEST_F(ServiceExchange, ToolsWithFailuresAreLeftOutAndCounted)
{
    // The "%1" in the file name looks like a place to be filled in a message; the name must appear
    // in the text just as it is.
    const std::wstring file = downloads.write("%1 mixed.json", libraryFile({namedTool("Good"), failed}));
    const ImportLibraryResult partial = importLibrary(file);
    EXPECT_EQ(partial.message(), "Failed to import 1 tools from %1 mixed");
    EXPECT_THAT(descriptions(partial.item()->url()), ElementsAre("Good"));
    // The failed tool stands second in the file but first in the results: failures are listed
    // before the tools that were imported. The file still contributes its good tool.
    EXPECT_THAT(outcomes(importTools(file)), ElementsAre(HasSubstr("\n"), "ok"));

    // A file from which no tool survives is an error for the whole library, whereas a file that
    // holds no tools at all, as below, is not.
    EXPECT_STREQ(importLibrary(downloads.write("Bad.json", libraryFile({failed}))).error().what(),
                 "Failed to import library");
    EXPECT_THAT(descriptions(local("Bad.json")), IsEmpty());
    EXPECT_FALSE(importLibrary(downloads.write("Empty.json", libraryFile({}))).hasError());
}

TEST_F(ServiceExchange, AFileThatFailsBecomesItsResult)
{
    const std::wstring good = downloads.write("Good.json", libraryFile(sampleTools()));
    const ToolLibraryLocator samples(L"systemlibraryroot://Samples");

    // Each of the three pairs fails for its own reason, namely a JSON text that is cut off, an
    // unknown extension, and a target outside the library root. All three are reported in the
    // order given, so one failure does not stop the next file.
    EXPECT_THAT(outcomes(service().importConfirmedLibraries({{downloads.write("A.json", "{"), local("A.json")},
                                                             {downloads.write("B.tsv", ""), local("B.json")},
                                                             {good, local("../../Outside.json")}})),
                ElementsAre(StartsWith("Failed to read or parse JSON file: "), "Unsupported format.",
                            HasSubstr("leaves its root")));
    EXPECT_THAT(importLibrary(good, samples).error().what(), StartsWith("Can't edit this type of library : "));
    EXPECT_EQ(importTools(downloads.widePath("None.json")).at(0).error().translatedWhat(),
              downloads.widePath("None.json"));
    EXPECT_THAT(
        outcomes(importTools(downloads.write("One.json", libraryFile({namedTool("Mill")})), local("Missing.json"))),
        ElementsAre("Failed to import tool"));
    // The header names three columns but the row has one cell, so the file has a known format and
    // still cannot be read as a library.
    const std::wstring cutOff = downloads.write("Short.csv", "tool_index,tool_type,CSV_TOOLS_VERSION_1\n1");
    EXPECT_STREQ(importLibrary(cutOff).error().what(), "Failed to load library to import");
    EXPECT_THAT(outcomes(importTools(cutOff)), ElementsAre("Failed to import tool"));
    {
        // The block bounds the lifetime of the limit, so only this import meets it. The tools
        // themselves are fine; what fails is writing the library that takes them in, hence a
        // message about exporting.
        const FileSizeLimit fullDisk(20'000);
        EXPECT_THAT(outcomes(importTools(good)), ElementsAre("Failed to export library"));
    }
    // After all these failures the target library must still be empty, including the tools of the
    // write that ran into the limit, and no stray library may have appeared.
    EXPECT_THAT(descriptions(local("Library.json")), IsEmpty());
    EXPECT_EQ(home.list("libraries/Local"), QStringList{"Library.json"});
}

TEST_F(ServiceExchange, APackageIsImportedOnlyAfterItsConfirmation)
{
    const std::wstring package = writePackage();
    // The first call only asks. It counts the items of the package, so the unreadable one is
    // included in the 2, and it names the library that a confirmed import would use.
    const Confirmation asked = importLibrary(package).confirmation().value();
    EXPECT_THAT(asked.disclaimer.value(), StartsWith("At your own risk"));
    EXPECT_EQ(asked.numberOfTools, 2U);
    EXPECT_EQ(asked.url, local("Catalogue.json").toUtf8());
    EXPECT_EQ(importTools(package).at(0).confirmation().value().url, local("Library.json").toUtf8());
    // Nothing may have been written yet, although both kinds of import have already looked into
    // the package.
    EXPECT_EQ(home.list("libraries/Local"), QStringList{"Library.json"});

    EXPECT_EQ(service().importConfirmedLibraries({{package, local("Catalogue.json")}}).at(0).message(),
              "Failed to import 1 tools from Catalogue");
    // As with JSON files, the failed tool is listed first, even though it is the second item of
    // the package.
    EXPECT_THAT(outcomes(service().importConfirmedTools({{package, local("Library.json")}})),
                ElementsAre(testing::Ne("ok"), "ok"));
    stop();
    EXPECT_THAT(descriptions(local("Catalogue.json")), ElementsAre("Mill"));
    EXPECT_THAT(descriptions(local("Library.json")), ElementsAre("Mill"));

    // The flag is off for as long as `off` lives, so it has to stay a named variable. With the
    // flag off, a package that was just imported is refused.
    const auto off = FeatureFlag::setting(FeatureFlag::GTC_IMPORT).scoped(false);
    EXPECT_THAT(outcomes(service().importConfirmedTools({{package, local("Library.json")}})),
                ElementsAre("tool-gtc-import Feature Flag is not enabled."));
}

TEST_F(ServiceExchange, AP21FileGivesOneToolOrOneError)
{
    VornDocument document(L"Part");
    const std::wstring mill = downloads.write("Mill.P21", P21Builder::endMill("6.35").bytes().c_str());
    // The same file goes into a stored library and into the library of an open document, which
    // must behave alike.
    for (const ToolLibraryLocator& target : {local("Library.json"), activate(document)}) {
        EXPECT_THAT(outcomes(importTools(mill, target)), ElementsAre("ok"));
        // The extension is right but the content is not. It must give one error and add nothing,
        // which the size of 1 below confirms.
        EXPECT_THAT(outcomes(importTools(downloads.write("Junk.p21", "junk"), target)), ElementsAre(testing::Ne("ok")));

        const std::vector<LibraryTool> tools = service().getToolsFromLibrary(target);
        ASSERT_EQ(tools.size(), 1U);
        EXPECT_EQ(tools[0].tool().getDouble("tool_diameter"), 6.35);
    }
}

TEST_F(ServiceExchange, AnExportedDocumentHoldsItsToolsUnderTheirOwnGuids)
{
    VornDocument document(L"Part");
    const ToolLibraryLocator part = activate(document);
    service().createTools({inLibrary(part, namedTool("Mill"))});

    for (const QString name : {"Part.json", "Part.tools"}) {
        SCOPED_TRACE(name.toStdString());
        // The export is called from a thread other than the one on which the test made and
        // activated the document.
        onAnotherThread([&] { EXPECT_THAT(outcomes(exportTo(name, part)), ElementsAre("ok")); });
        const Tool tool =
            service().getToolsFromLibrary(importLibrary(downloads.widePath(name)).item()->url()).at(0).tool();
        // Importing a whole library keeps the GUIDs of its tools, unlike importing tools into an
        // existing library, which gives them new ones. The tool's place in the document is not
        // carried along, so the document id must be absent.
        EXPECT_EQ(tool.getToolId().guid().asWString(), document.getToolLibrary()->getTool(1).getGUID());
        EXPECT_EQ(tool.getToolDocumentId(), std::nullopt);
    }
}

TEST_F(ServiceExchange, AnExportReportsWhatFailsAndDropsOnlyTheNewerVersionWarning)
{
    // Code 2103 is the warning about a newer version; it describes how this library was read and
    // must not be passed on. The unknown member "note" has to reach the exported file.
    home.write("libraries/Local/Shop.json",
               R"({"data": [], "version": 36, "errors": [{"code": 2103}], "note": "Ours"})");
    // The extension for an export must be in lower case, whereas imports also accept names such as
    // ".P21" and ".ZIP".
    EXPECT_THAT(outcomes(exportTo("Out.JSON", local("Shop.json"))), ElementsAre("Invalid file format for export"));
    EXPECT_THAT(outcomes(exportTo("Out.json", ToolLibraryLocator(L"Shop.json"))), ElementsAre("Invalid library URL"));
    EXPECT_THAT(outcomes(exportTo("Out.json", local("None.json"))),
                ElementsAre(StartsWith("Unable to find tool library ")));
    EXPECT_THAT(outcomes(exportTo("None/Out.csv", local("Shop.json"))), ElementsAre("Failed to export library"));
    // None of the refused exports may leave a file behind, not even an empty one.
    EXPECT_THAT(downloads.list(), IsEmpty());

    // The second prompt finds no answer, which is a cancellation.
    const ContractReports reports;
    user->setWhereToExportToolLibrary(downloads.widePath("Out.json"));
    // Two libraries are requested but only one path was set. The cancelled second export adds no
    // result, so the list holds one entry instead of an "ok" and an error.
    EXPECT_THAT(outcomes(service().exportLibraries({local("Shop.json"), local("Shop.json")})), ElementsAre("ok"));
    EXPECT_EQ(jsonMap(downloads.read("Out.json")), jsonMap(R"({"data": [], "version": 36, "note": "Ours"})"));
}

/// The service writes a CSV file tool by tool, which must give what the writer gives for the tools that it holds.
TEST_F(ServiceExchange, ACsvExportWritesWhatTheWriterDoesForTheLibrary)
{
    // Without their solids, which an export drops when it cannot write them.
    const auto withoutSolid = [](const QVariantMap& tool, const QVariantMap& changes = {}) {
        return patched(patched(tool, changes), {{"geometry", QVariantMap{{"3DGeometry", QVariant()}}}});
    };
    // The tool of unknown type comes last on purpose: the expected file is made from the first
    // three tools, and that must leave out exactly this one.
    const auto shop = writeLibrary(
        "Shop.json",
        {withoutSolid(namedTool("Mill")),
         withoutSolid(namedTool("Newer", "drill"), jsonMap(R"({"errors": [{"code": 2103}, {"code": 4102}]})")),
         withoutSolid(sampleTool("turning general", false)), withoutSolid(namedTool("Odd"), {{"type", "odd"}})});
    QVariantMap library =
        RapidjsonToolLibrary::fromString(home.read("libraries/Local/Shop.json").toStdString(), AbortableImpl())
            ->toQVariantMap();
    // The service drops the newer version warning on export, so the expectation has to drop it
    // too. The second tool starts with codes 2103 and 4102 and keeps one of them, which the
    // assertion checks before the files are compared.
    ErrorCodeUtils::removeErrorCodeFromLibrary(library, ErrorCode::NEWER_LIBRARY_VERSION);
    const QVariantList tools = library["data"].toList();
    ASSERT_EQ(tools[1].toMap()["errors"].toList().size(), 1);

    // A tool of no known type would break a contract on its way through the tool model, so it must not take it.
    const ContractReports reports;
    EXPECT_THAT(outcomes(exportTo("Out.csv", shop)), ElementsAre(HasSubstr("Failed to export 1 tools")));
    EXPECT_THAT(reports.entries(), IsEmpty());
    const auto expected = std::make_shared<std::ostringstream>();
    // Uses the writer directly on the stored tools; the two texts must then agree byte for byte,
    // with the same separator and version.
    ASSERT_TRUE(CsvToolWriter(expected, ',').writeTools(tools.first(3), library["version"].toUInt()));
    EXPECT_EQ(downloads.read("Out.csv").toStdString(), expected->str());
}

/// The descriptions of the tools that a file holds, in their order, as its own reader finds them: CSV rows by their
/// tool index, the legacy file's tool table, or the JSON library.
std::vector<std::string> descriptionsInFile(const TemporaryFolder& folder, const QString& name)
{
    const std::wstring path = folder.widePath(name);
    std::vector<std::string> texts;
    if (name.endsWith(".csv")) {
        std::istringstream text(folder.read(name).toStdString());
        csv::CSVReader reader(text, {});
        const std::vector<std::string>& header = reader.columnNames();
        // The column is found by the end of its title, as the text before it is not fixed here. If
        // there is no such column, the position equals the number of columns and at() throws for
        // the first row.
        const auto column = std::ranges::find_if(
                                header, [](const std::string& name) { return name.ends_with(" (tool_description)"); }) -
                            header.begin();
        // A tool takes several rows, one for each preset, all with the same index. Only the first
        // row of each counts: the indices 1, 1, 2 give two descriptions. Indices start at 1, so 0
        // stands for no tool yet.
        int lastIndex = 0;
        while (const auto row = reader.readRow()) {
            const int index = std::stoi(row->cells().at(0));
            if (index != lastIndex) {
                // Tools that the export left out must not leave gaps in the numbering.
                EXPECT_EQ(index, lastIndex + 1);
                texts.push_back(row->cells().at(column));
                lastIndex = index;
            }
        }
    } else if (name.endsWith(".qvrlib")) {
        Vorn::ToolLibrary table;
        EXPECT_TRUE(table.import(path, AbortableImpl()));
        for (const unsigned id : table.getToolIds()) {
            texts.push_back(Messages::fromWideUnicodeToUTF8(table.getTool(id).getDescription()));
        }
    } else {
        const auto library =
            ToolSourceLoader::loadFromNonDocument(ToolLibraryLocator::fromFilePath(path), AbortableImpl());
        for (const auto& tool : *library) {
            texts.push_back(tool->getDescription());
        }
    }
    return texts;
}

/// A file holds exactly the tools that its export counts as written, and an import brings back just those. The legacy
/// file and CSV hold a tool only as one of the host's tool types, so a tool of none is left out and counted, never
/// written as a tool of no particular type; "unspecified" is one of them. JSON holds any tool object.
TEST_F(ServiceExchange, ALegacyOrCsvFileReportsTheToolsThatItCannotHold)
{
    QVariantMap typeless = namedTool("Typeless");
    typeless.remove("type");
    // Three of the seven tools have no usable type: one lacks it, one has an unknown name and one
    // has a number in its place. That leaves 7 - 3 = 4 for the legacy and CSV files. They are
    // mixed among the others, so the order of the remaining ones is tested as well.
    const auto mixed =
        writeLibrary("Mixed.json", {typeless, namedTool("Mill"), patched(namedTool("Odd"), {{"type", "odd"}}),
                                    patched(namedTool("Unspecified"), {{"type", "unspecified"}}),
                                    patched(namedTool("Numbered"), {{"type", 5}}), namedTool("Holder", "holder"),
                                    namedTool("Drill", "drill")});
    const std::vector<std::string> everyTool{"Typeless", "Mill", "Odd", "Unspecified", "Numbered", "Holder", "Drill"};
    const std::vector<std::string> typed{"Mill", "Unspecified", "Holder", "Drill"};
    const ContractReports reports;

    const std::tuple<QString, std::string, std::vector<std::string>> cases[] = {
        {"Out.qvrlib", "Failed to export 3 tools from Mixed", typed},
        {"Out.csv", "Failed to export 3 tools from Mixed", typed},
        {"Out.json", "ok", everyTool},
        {"Out.tools", "ok", everyTool},
    };
    for (const auto& [name, outcome, held] : cases) {
        SCOPED_TRACE(name.toStdString());
        const UsageEvents events;
        EXPECT_THAT(outcomes(exportTo(name, mixed)), ElementsAre(outcome));
        // The usage event must count the tools that were written, 4 or 7, and not the 7 of the
        // library in both cases.
        EXPECT_THAT(events.entries(), ElementsAre(EndsWith(L" numberOfTools=" + std::to_wstring(held.size()))));
        EXPECT_EQ(descriptionsInFile(downloads, name), held);

        const ImportLibraryResult imported = importLibrary(downloads.widePath(name));
        ASSERT_TRUE(imported.item()) << imported.toJson();
        // The import has nothing to report, because the tools that did not fit were never put into
        // the file.
        EXPECT_EQ(imported.message(), std::nullopt);
        EXPECT_EQ(descriptions(imported.item()->url()), held);
    }
}

/// Geometry files follow the tools that refer to them.
class ServiceGeometry : public ServiceExchange {
protected:
    // Refers to a solid by its id but creates no file; writeSolids does that. The tool is
    // described by the id, so lists of descriptions and of solids read alike. Without a block id
    // the tool block is removed altogether.
    static QVariantMap withSolid(const QString& id, const QString& blockId = {})
    {
        const auto reference = [](const QString& to) {
            return QVariantMap{{"geometry", QVariantMap{{"3DGeometry", QVariantMap{{"id", to}}}}}};
        };
        return patched(patched(namedTool(id, "turning general"), reference(id)),
                       {{"tool-block", blockId.isEmpty() ? QVariant() : reference(blockId)}});
    }

    // Paths are relative to libraries/Local, have no extension and may name a subfolder, as in
    // "Lathe/insert".
    void writeSolids(const QStringList& paths) const
    {
        for (const QString& path : paths) {
            home.write("libraries/Local/" + path + ".3DTool", stepModel().c_str());
        }
    }

    QStringList solidsIn(const QString& folder = {}) const
    {
        return home.list("libraries/Local/" + folder).filter(".3DTool").replaceInStrings(".3DTool", "");
    }
};

TEST_F(ServiceGeometry, OnlyAStepFileWithAShapeIsImported)
{
    const auto outcome = [&](const QString& name, const std::string& content) {
        // Wraps the single result in a vector so that the helper for result lists can turn it into
        // text.
        return outcomes(std::vector{service().import3DTool(downloads.write(name, content.c_str()))}).front();
    };
    // The extension is compared without regard to case, but ".step" is refused even with the same
    // content; a file named rightly that holds no shape fails later, with another message.
    EXPECT_EQ(outcome("Holder.STP", stepModel()), "ok");
    EXPECT_EQ(outcome("Holder.step", stepModel()), "Invalid file path, supported extensions are '.stp'");
    EXPECT_EQ(outcome("Notes.stp", "notes"), "Could not import 3d tool.");
    // An empty path is neither an error nor a solid: the result is an empty object.
    EXPECT_EQ(service().import3DTool(L"").toJson(), "{}");

    const auto off = FeatureFlag::setting(FeatureFlag::TOOL_3D_GEOMETRY).scoped(false);
    EXPECT_STREQ(service().import3DTool().error().what(), "tool-3D-geometry Feature Flag is not enabled.");
}

TEST_F(ServiceGeometry, AnImportedSolidIsWrittenWithTheFirstToolThatUsesIt)
{
    user->setWhich3DToolToImport(downloads.write("Holder.stp", stepModel().c_str()));
    const QString id = QString::fromStdWString(service().import3DTool().geometry().value().id);
    VornDocument document(L"Part");
    const ToolLibraryLocator part = activate(document);

    // A document keeps the solid with its tool in memory, so no solid file may appear beside the
    // stored libraries. The file is first written by the export, under the solid's id.
    service().createTools({inLibrary(part, withSolid(id))});
    EXPECT_TRUE(document.getToolLibrary()->getTool(1).getLoaded3DGeometry());
    EXPECT_THAT(solidsIn(), IsEmpty());
    EXPECT_THAT(exportTo("Part.json", part).at(0).errorCodes(), IsEmpty());
    EXPECT_EQ(downloads.read(id + ".3DTool").toStdString(), stepModel());

    {
        // A failed save must not use up the imported solid: once the limit is gone, the same tool
        // is created again below and its solid still has to be available.
        const FileSizeLimit fullDisk(10);
        EXPECT_THAT(outcomes(service().createTools({inLibrary(local("Library.json"), withSolid(id))})),
                    ElementsAre("Unable to save 3D geometry"));
    }
    service().createTools({inLibrary(local("Library.json"), withSolid(id))});
    EXPECT_EQ(solidsIn(), QStringList{id});
}

TEST_F(ServiceGeometry, AToolSharesItsSolidsInItsFolderAndGetsCopiesElsewhere)
{
    const auto source = writeLibrary("A.json", {withSolid("insert", "block")});
    const auto sibling = writeLibrary("B.json", {});
    const auto elsewhere = writeLibrary("Lathe/C.json", {});
    writeSolids({"insert", "block"});

    const Tool tool = service().getToolsFromLibrary(source).at(0).tool();
    // One tool goes into a library in its own folder and into one in another folder. The first
    // keeps the ids and adds no files; the second gets new ids for the tool's solid and for that
    // of its tool block, with a file for each.
    const UpdateToolsResult copies = service().createTools({{sibling, tool}, {elsewhere, tool}});
    const Tool& copy = copies.at(1).item().tool();

    EXPECT_EQ(copies.at(0).item().tool().get3DGeometryId(), L"insert");
    EXPECT_EQ(solidsIn(), (QStringList{"block", "insert"}));
    // The new ids are generated, so the order in which the folder lists them is not known.
    EXPECT_THAT(solidsIn("Lathe"),
                testing::UnorderedElementsAre(QString::fromStdWString(copy.get3DGeometryId().value()),
                                              QString::fromStdWString(copy.getNested3DGeometryId().value())));
    EXPECT_NE(copy.get3DGeometryId(), L"insert");
}

TEST_F(ServiceGeometry, APageRegistersTheSolidsBesideEachOfItsLibraries)
{
    const std::vector libraries{writeLibrary("A.json", {}), writeLibrary("Lathe/B.json", {}),
                                writeLibrary("C.json", {})};
    writeSolids({"insert", "Lathe/block"});

    service().fetchTools(ToolPageRequest(libraries, "[]", "", "", 0, 50));

    // "insert" lies in the folder that A.json and C.json share and is registered once for each of
    // them, which makes 2; "block" lies beside Lathe/B.json alone. The libraries are empty, so
    // registering does not depend on tools that use a solid.
    EXPECT_EQ(Tool3DGeometryMap::getLocations(L"insert").size(), 2U);
    EXPECT_EQ(Tool3DGeometryMap::getLocations(L"block").size(), 1U);
}

TEST_F(ServiceGeometry, OnlySolidsThatNoToolOrToolBlockUsesAreDeleted)
{
    const auto lathe =
        writeLibrary("Lathe.json", {withSolid("gone"), withSolid("insert", "block"), withSolid("merged")});
    writeSolids({"gone", "insert", "block", "merged"});
    const std::vector<LibraryTool> tools = service().getToolsFromLibrary(lathe);

    service().deleteTools({tools[0]});
    EXPECT_EQ(solidsIn(), (QStringList{"block", "insert", "merged"}));

    // The merge deletes the one tool that uses a solid, and then creates another that does.
    EXPECT_THAT(outcomes(service().mergeTools(lathe, {inLibrary(lathe, withSolid("merged"))})),
                ElementsAre("ok", "ok", "ok"));
    EXPECT_EQ(solidsIn(), QStringList{"merged"});
}

TEST_F(ServiceGeometry, NothingIsDeletedWhileALibraryCannotBeRead)
{
    const auto lathe = writeLibrary("Lathe.json", {withSolid("insert")});
    // A library that cannot be read might still use the solid, so the file has to stay. Deleting
    // the tool itself must succeed all the same.
    home.write("libraries/Local/Broken.json", "{");
    writeSolids({"insert"});

    EXPECT_THAT(outcomes(service().deleteTools(service().getToolsFromLibrary(lathe))), ElementsAre("ok"));
    EXPECT_EQ(solidsIn(), QStringList{"insert"});
}

TEST_F(ServiceGeometry, SolidsTravelBesideAnExportedFile)
{
    // One solid exists, one has no file, and the id of the third leads out of the library's
    // folder. "up" does exist in the parent folder, so the third is left out because of its path
    // and not for want of a file.
    const auto lathe =
        writeLibrary("Lathe/Lathe.json", {withSolid("insert"), withSolid("missing"), withSolid("../up")});
    writeLibrary("Library.json", {});
    writeSolids({"Lathe/insert", "up"});

    // Two solids are left behind but the code is reported once.
    EXPECT_THAT(exportTo("Out.json", lathe).at(0).errorCodes(), ElementsAre(2310));
    EXPECT_EQ(downloads.list(), (QStringList{"Out.json", "insert.3DTool"}));
    // The exported tools lose the reference to a solid that was not written along with them,
    // whereas the stored library, checked next, keeps its own.
    EXPECT_EQ(downloads.read("Out.json").count("3DGeometry"), 1);
    EXPECT_EQ(service().getToolsFromLibrary(lathe).at(1).tool().get3DGeometryId(), L"missing");
    EXPECT_THAT(exportTo("Out.csv", lathe).at(0).errorCodes(), ElementsAre(2310));
    const QByteArray table = downloads.read("Out.csv");
    EXPECT_EQ(table.count("(tool_3d_geometry)"), 1);
    // The solid's id and the version are the last two columns, so the end of a row shows whether
    // its tool has a solid. With two presets for each tool, two rows name "insert" and 2 * 2 = 4
    // rows leave the cell empty.
    const QByteArray rowEnd = "," + QByteArray::number(ToolLibraryVersion::latestVersion()) + "\n";
    EXPECT_EQ(table.count(",\"insert\"" + rowEnd), 2); // A row for each preset of the one tool whose solid was written
    EXPECT_EQ(table.count(",," + rowEnd), 4);

    stop();
    EXPECT_THAT(outcomes(importTools(downloads.widePath("Out.json"))), ElementsAre("ok", "ok", "ok"));
    // The solid came along from the downloads folder into the folder of Library.json; "up" was
    // there from the start.
    EXPECT_EQ(solidsIn(), (QStringList{"insert", "up"}));
    // A tool whose solid is missing beside the file is still imported, but carries an error code
    // that says so.
    const ImportToolsResult orphan = importTools(downloads.write("Orphan.json", libraryFile({withSolid("orphan")})));
    EXPECT_EQ(toolMap(*orphan.at(0).item())["errors"].toList().at(0).toMap()["code"], 3104);

    // With both flags off, an export must mention neither solids nor errors, although the orphan
    // in this library has both.
    const auto off = FeatureFlag::setting(FeatureFlag::TOOL_3D_GEOMETRY).scoped(false);
    const auto alsoOff = FeatureFlag::setting(FeatureFlag::GEOMETRY_REFACTORING).scoped(false);
    EXPECT_THAT(exportTo("Bare.json", local("Library.json")).at(0).errorCodes(), IsEmpty());
    EXPECT_FALSE(downloads.read("Bare.json").contains("3DGeometry") ||
                 downloads.read("Bare.json").contains("\"errors\""));
}

TEST_F(ServiceGeometry, ASolidFromAPackageOutlivesTheServiceAndThePackagesFolderIsNotCleaned)
{
    const std::wstring package = downloads.widePath("Lathe.zip");
    writeZip(package, {{"package_assortment.xml",
                        "<package_assortment><item><p21_file_url>product_data_files/a.p21"
                        "</p21_file_url><unit_system>metric</unit_system></item></package_assortment>"},
                       {"product_3d_models_basic/a.stp", stepModel()},
                       {"product_data_files/a.p21", P21Builder({"prismatic tool holder", "parting"}, {{"CW", "3"}})
                                                        .document("product_3d_model_basic", "a.stp")
                                                        .bytes()}});
    // A solid file that was beside the package before the import; a cleanup that went by the
    // extension would remove it.
    downloads.write("Theirs.3DTool", "not ours");

    const ImportToolsResult imported = service().importConfirmedTools({{package, local("Library.json")}});
    ASSERT_THAT(outcomes(imported), ElementsAre("ok"));
    // Saving the imported tool once more must reuse its solid. The single file found after the
    // restart shows that no second copy was made.
    service().editTools({*imported.at(0).item()});

    stop();
    const Tool tool = service().getToolsFromLibrary(local("Library.json")).at(0).tool();
    EXPECT_EQ(solidsIn(), QStringList{QString::fromStdWString(tool.get3DGeometryId().value())});
    // The folder must hold just what the test put there: nothing unpacked remains beside the
    // package, and the other solid is untouched.
    EXPECT_EQ(downloads.list(), (QStringList{"Lathe.zip", "Theirs.3DTool"}));
}

} // namespace
} // namespace Vorn::Testing
