/*
 * Exercises creating, editing, deleting, merging and importing tools through the library service,
 * in JSON, zipped, legacy and CSV libraries and in an open document. A typical test writes a
 * library, gets its tools, sends changed copies back and compares the results. It then calls
 * stop(), so that the next service() call has to read the file again and shows what was really
 * saved. Answers that a user would give in a dialog are set on the user object beforehand, because
 * the service asks for them during the call. The document tests share one document with one setup
 * and look at its operations as well as its tools.
 */
#include "Host/Platform/MinifiedJsonCpp.h"
#include "Tests/Support/ServiceFixture.h"
#include "Tests/Support/TreeFixture.h"
#include "Tests/Support/ZipBuilder.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using Choice = UserInteraction::ToolOverwriteChoice;

using ServiceToolEditing = ServiceFixture;

// Goes through the tool's JSON map and back, so the copy keeps the guid unless the changes name
// another. That guid is how an edit finds the stored tool; given to createTools, the same copy
// becomes a second tool.
LibraryTool changed(const LibraryTool& tool, const QVariantMap& changes)
{
    return inLibrary(tool.libraryId(), patched(toolMap(tool), changes));
}

TEST_F(ServiceToolEditing, ChangesAreOnDiskInEveryFormatOfALibrary)
{
    // The extension of the export target decides the format, so one JSON seed serves for the three
    // kinds of library.
    for (const QString name : {"A.json", "B.tools", "C.qvrlib"}) {
        SCOPED_TRACE(name.toStdString());
        const auto seed = writeLibrary("Seed.json", {namedTool("Kept"), namedTool("Old"), namedTool("Gone")});
        user->setWhereToExportToolLibrary(home.widePath("libraries/Local/" + name));
        service().exportLibraries({seed});
        // Ends the service that exported, so that the tools below come from the file and not from
        // memory.
        stop();

        // The order is that of the seed: 0 is Kept, 1 is Old and 2 is Gone. The three calls below
        // rely on these positions.
        const std::vector<LibraryTool> tools = service().getToolsFromLibrary(local(name));
        // Sends a copy of Kept under Kept's own guid. It has to arrive as an additional tool and
        // leave Kept untouched.
        const UpdateToolsResult created = service().createTools({changed(tools.at(0), {{"description", "New"}})});
        EXPECT_THAT(outcomes(service().editTools({changed(tools.at(1), {{"description", "Edited"}})})),
                    ElementsAre("ok"));
        EXPECT_THAT(outcomes(service().deleteTools({tools.at(2)})), ElementsAre("ok"));
        stop();

        // The edit keeps its place, the deletion closes its gap and the new tool goes to the end:
        // Kept, Old, Gone becomes Kept, Edited, New.
        EXPECT_THAT(descriptions(local(name)), ElementsAre("Kept", "Edited", "New"));
        // The result is the tool as the library holds it, and a legacy file keeps no reference to another tool.
        EXPECT_EQ(toolMap(created.at(0).item())["reference_guid"],
                  name.endsWith(".qvrlib") ? QVariant() : toolMap(tools[0])["guid"]);
        // The id handed back by the creation must still find the tool after a restart, so it has
        // to be the id that was written to the file.
        EXPECT_TRUE(service().findToolById(local(name), created.at(0).item().tool().getToolId()));
        stop();
    }
}

TEST_F(ServiceToolEditing, ALegacyLibraryRefusesEachToolThatItCannotHoldAndKeepsNothingOfIt)
{
    const auto seed = writeLibrary("Seed.json", {namedTool("Mill")});
    user->setWhereToExportToolLibrary(home.widePath("libraries/Local/Old.qvrlib"));
    service().exportLibraries({seed});
    stop();

    const ToolLibraryLocator old = local("Old.qvrlib");
    // A missing type and an unknown type are separate cases, and both must lead to the same
    // refusal.
    QVariantMap typeless = namedTool("Typeless");
    typeless.remove("type");
    const QVariantMap odd = patched(namedTool("Odd"), {{"type", "odd"}});
    const ContractReports reports;
    const std::string refused = "A legacy library holds only tools of a type that it knows";
    // Two refusals and a success share one call, so a refused tool must not hold back the valid
    // one that follows it.
    EXPECT_THAT(outcomes(service().createTools(
                    {inLibrary(old, typeless), inLibrary(old, odd), inLibrary(old, namedTool("Drill", "drill"))})),
                ElementsAre(refused, refused, "ok"));
    // Mill is still at position 0, since the accepted Drill was added behind it.
    const LibraryTool mill = service().getToolsFromLibrary(old).at(0);
    QVariantMap untyped = patched(toolMap(mill), {{"description", "Untyped"}});
    untyped.remove("type");
    // Both edits carry Mill's guid and a new description along with the bad type. Were a refused
    // edit applied in part, Odd or Untyped would show in the descriptions below.
    EXPECT_THAT(outcomes(service().editTools(
                    {changed(mill, {{"type", "odd"}, {"description", "Odd"}}), inLibrary(old, untyped)})),
                ElementsAre(refused, refused));
    // Checked once in the running service and once more after the restart, because a refused tool
    // could linger in memory without reaching the file, or the other way round.
    EXPECT_THAT(descriptions(old), ElementsAre("Mill", "Drill"));

    stop();
    EXPECT_THAT(descriptions(old), ElementsAre("Mill", "Drill"));
    // The type is compared too, as an edit that lost only the type would leave the descriptions
    // intact.
    EXPECT_EQ(toolMap(service().getToolsFromLibrary(old).at(0))["type"], "flat end mill");
}

TEST_F(ServiceToolEditing, ARefusalBesideAChangeOfALegacyLibraryComesBackAsItWasSent)
{
    const auto seed = writeLibrary("Seed.json", {namedTool("Mill"), namedTool("Drill", "drill")});
    user->setWhereToExportToolLibrary(home.widePath("libraries/Local/Old.qvrlib"));
    service().exportLibraries({seed});
    stop();

    const std::vector<LibraryTool> tools = service().getToolsFromLibrary(local("Old.qvrlib"));
    // Stops the test here if the export lost a tool, since both positions are indexed below.
    ASSERT_EQ(tools.size(), 2);
    // The refused edit goes first, so the accepted one makes the library change and be saved while
    // a refusal is already among the results.
    const LibraryTool odd = changed(tools[0], {{"type", "odd"}, {"description", "Odd"}});
    const auto results = service().editTools({odd, changed(tools[1], {{"description", "Drilled"}})});
    EXPECT_THAT(outcomes(results), ElementsAre("A legacy library holds only tools of a type that it knows", "ok"));
    // Compares the complete JSON with what was sent, type "odd" included. The refused result must
    // not be replaced by the stored Mill when the library is written.
    EXPECT_EQ(results.at(0).item().tool().toJson(), odd.tool().toJson());
    EXPECT_EQ(results.at(1).item().tool().getDescription(), "Drilled");
    EXPECT_THAT(descriptions(local("Old.qvrlib")), ElementsAre("Mill", "Drilled"));
}

/// A value of a tool, as it stands in the text that a road is given.
struct Written {
    QString label;
    QStringList path; ///< Of the object that holds it; a number is the position of an element of an array.
    QString name;
    // JSON source that goes in unparsed, so 10.0, 2e0 and -0.0 keep their spelling. A string has
    // to bring its own quotes.
    std::string text;
};

/// The text of the tool with the value written as it is, in place of what the tool held there.
std::string withValue(const QVariantMap& tool, const Written& value)
{
    // Stands in for the value while the tool is turned into text. A number put into the map
    // directly would be written in the serializer's spelling and not in the one under test.
    constexpr char PLACE[] = "the written value";
    // Rebuilds the containers on the way back up, because toMap() and toList() return copies. For
    // start-values, presets, 0 and the name v_c it enters two objects and a list element, then
    // sets v_c at depth 3.
    const std::function<QVariant(const QVariant&, qsizetype)> replace = [&](const QVariant& inner, qsizetype depth) {
        // An empty path ends here at once and puts the value at the top level of the tool, as for
        // the unknown key "note".
        if (depth == value.path.size()) {
            QVariantMap object = inner.toMap();
            object[value.name] = PLACE;
            return QVariant(object);
        }
        const QString& step = value.path[depth];
        // The step is read as a position here, so "0" is the first element. The element must exist
        // already, as a list is not extended.
        if (inner.typeId() == QMetaType::QVariantList) {
            QVariantList list = inner.toList();
            list[step.toInt()] = replace(list[step.toInt()], depth + 1);
            return QVariant(list);
        }
        // A key that is missing yields a null value, whose map is empty, so an absent object on
        // the path is created.
        QVariantMap object = inner.toMap();
        object[step] = replace(object[step], depth + 1);
        return QVariant(object);
    };
    std::string text = jsonText(replace(tool, 0));
    // The search text includes the quotes of the placeholder, so the value lands bare: "DC" gets
    // 10.0 and not "10.0" in quotes. If the placeholder were not found, replace() would throw
    // out_of_range.
    text.replace(text.find(jsonText(PLACE)), jsonText(PLACE).size(), value.text);
    return text;
}

/// Libraries of each format in the tree, and what they show.
class ServiceLibraryWrites : public TreeFixture {
protected:
    /// What a fetch and a page show of a library.
    struct Shown {
        // In the order of the library, with the numbers written so that their types can be told
        // apart.
        std::vector<std::string> tools;
        // Only the part of the page that belongs to the library.
        std::string page;
    };

    /// A file of the format that holds the tools as their texts read, for a service that has not started. JSON holds
    /// the texts themselves; a legacy or CSV file holds what an export of them writes.
    std::wstring fileOf(const QString& path, const std::vector<std::string>& texts)
    {
        // Joins the texts by hand, because parsing and writing them again would lose the spellings
        // that the test is about. No texts give an empty data array, which is a valid empty
        // library.
        std::string data;
        for (const std::string& text : texts) {
            data += (data.empty() ? "" : ", ") + text;
        }
        const std::string json =
            R"({"version": )" + std::to_string(ToolLibraryVersion::latestVersion()) + R"(, "data": [)" + data + "]}";
        if (path.endsWith(".json")) {
            return files.write(path, QByteArray::fromStdString(json));
        }
        // A .tools file is a zip archive with the same JSON in the entry tools.json.
        if (path.endsWith(".tools")) {
            writeZip(files.widePath(path), {{"tools.json", json}});
            return files.widePath(path);
        }
        // The seed has to be in place before the service starts, and the service must have stopped
        // again before the caller goes on to place files of its own.
        stop();
        home.write("libraries/Local/Seed.json", QByteArray::fromStdString(json));
        user->setWhereToExportToolLibrary(files.widePath(path));
        EXPECT_THAT(outcomes(service().exportLibraries({local("Seed.json")})), ElementsAre("ok"));
        stop();
        // Without this the seed would stay beside the library under test in the local folder.
        QFile::remove(home.path("libraries/Local/Seed.json"));
        return files.widePath(path);
    }

    /// A library of the local folder that holds the tools, for a service that has not started.
    ToolLibraryLocator libraryOf(const QString& name, const std::vector<std::string>& texts)
    {
        // The file is made outside the local folder and then copied in. QFile::copy does not
        // overwrite, so the name must still be free there; the test empties the folder after each
        // road for that reason.
        const std::wstring file = fileOf(name, texts);
        EXPECT_TRUE(QFile::copy(QString::fromStdWString(file), home.path("libraries/Local/" + name)));
        return local(name);
    }

    // Asks for the same library in two ways, as whole tools and as a page, since the two could
    // differ in how they present a number.
    Shown shown(const ToolLibraryLocator& library)
    {
        Shown shown;
        for (const LibraryTool& tool : service().getToolsFromLibrary(library)) {
            shown.tools.push_back(typedJson(tool.tool()));
        }
        const auto page = service().fetchTools(ToolPageRequest({library}, "", "", "", 0, 50));
        shown.page = MinifiedJsonCpp::write(page->tools()[library.toUtf8()]);
        return shown;
    }

    // Kept apart from home, so that a file waiting to be imported is not already a library of the
    // tree.
    TemporaryFolder files;
};

/// Whatever road makes or changes a library, it holds from then on what a parse of the text that it wrote gives, which
/// is what the next start shows, and each tool's result is the tool as it holds it. A legacy file holds a tool as the
/// tool model does, which rounds reals, keeps a chamfer angle within a turn, derives cutting speeds and drops what it
/// does not know; JSON holds the tool object, but writes a whole double in the digits of its integer. A page tells
/// 10.0 from 10, so the numbers are compared in their types.
TEST_F(ServiceLibraryWrites, EveryLibraryShowsAfterAWriteWhatItsFileHolds)
{
    // One tool is made per row, with the label as its description. The labels must differ, because
    // the edit road finds its row by them. Some numbers sit at limits: 9007199254740993 is 2^53 +
    // 1, which a double can only round to 9007199254740992, and 1.2345678901234567e19 exceeds a
    // signed 64-bit integer.
    const Written values[] = {
        {"a whole diameter", {"geometry"}, "DC", "10.0"},
        {"a whole length beyond 2^53", {"geometry"}, "OAL", "1.2345678901234567e19"},
        {"a whole body length", {"geometry"}, "LB", "45.0"},
        {"a whole exponent", {"geometry"}, "RE", "2e0"},
        {"a whole negative", {"geometry"}, "TA", "-7.0"},
        {"beyond the doubles' integers", {"geometry"}, "NOF", "9007199254740993.0"},
        {"many digits", {"geometry"}, "DC", "6.123456789012345"},
        {"a fraction of many digits", {"geometry"}, "RE", "0.1234567891234"},
        {"two turns", {"geometry"}, "chamfer-angle", "720"},
        {"a negative angle", {"geometry"}, "chamfer-angle", "-90.123456789"},
        {"a large length", {"geometry"}, "OAL", "123456789012.123456"},
        {"a tiny length", {"geometry"}, "chamfer-width", "1e-9"},
        {"negative zero", {"geometry"}, "RE", "-0.0"},
        {"a large integer", {"geometry"}, "NOF", "9007199254740993"},
        {"a cutting speed", {"start-values", "presets", "0"}, "v_c", "251.327"},
        {"a whole feed", {"start-values", "presets", "0"}, "f_z", "1.0"},
        {"a feed of many digits", {"start-values", "presets", "0"}, "f_z", "0.0123456789"},
        {"an odd text", {"post-process"}, "comment", R"("a\u0000\u0001b%25\n\t\"<&>' \u6771 \ud83d\ude00 ")"},
        {"an unknown key", {}, "note", R"({"kept": [1, 2.5, 3.0, -0.0, 1e21, "x"]})"},
    };
    // Each tool is of a type that a legacy file holds, so that every road keeps every one.
    std::vector<QVariantMap> plain;
    // Keeps the same index as values and plain, which the edit road uses to get from a tool to its
    // row.
    std::vector<std::string> texts;
    for (const Written& value : values) {
        plain.push_back(namedTool(value.label, "corner chamfer end mill"));
        texts.push_back(withValue(plain.back(), value));
    }
    // The same tools before their special values are put in, as a starting point for the edit
    // road.
    std::vector<std::string> plainTexts;
    for (const QVariantMap& tool : plain) {
        plainTexts.push_back(jsonText(tool));
    }
    // Builds the tools straight from the text, so the service gets the number as spelled and not
    // one that went through a map.
    const auto sent = [&](const ToolLibraryLocator& library, const std::vector<std::string>& tools) {
        std::vector<LibraryTool> all;
        for (const std::string& text : tools) {
            all.emplace_back(library, Tool(text));
        }
        return all;
    };
    // Fails the test on an errored result and otherwise collects its tool.
    const auto toolsOf = [](const auto& results) {
        std::vector<LibraryTool> tools;
        for (const auto& result : results) {
            EXPECT_FALSE(result.hasError()) << result.error().what();
            // Some results hold the tool behind a pointer-like item and others hold it directly.
            // The check at compile time picks the form that fits, so one helper serves creations,
            // edits, imports and merges.
            if constexpr (requires { result.item()->tool(); }) {
                tools.push_back(*result.item());
            } else {
                tools.push_back(result.item());
            }
        }
        return tools;
    };

    struct Outcome {
        ToolLibraryLocator library;
        std::vector<LibraryTool> results; ///< The tools handed back, where the road hands back tools.
    };
    // Each road makes or changes a library with the tools, in the format or from a file of the format, and names the
    // library that it wrote. None for a format that the road does not take.
    using Road = std::function<std::optional<Outcome>(const QString&)>;
    // CSV can be imported from but is not tried as a library to write into. Only the two roads
    // that read a file of the format skip this check.
    const auto intoLibrary = [](const QString& extension) { return extension != ".csv"; };
    // A road places its files first and calls the service afterwards, as libraryOf and fileOf
    // expect a service that has not started.
    const std::pair<QString, Road> roads[] = {
        {"create tools",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             const auto library = libraryOf("Created" + extension, {});
             return Outcome{library, toolsOf(service().createTools(sent(library, texts)))};
         }},
        {"create a library and its tools",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             // Here the service makes the empty library itself, and the extension in the URL sets
             // its format.
             const ToolLibraryLocator library = local("New" + extension);
             EXPECT_THAT(urls(service().createLibraries(nodes({QVariantMap{
                             {"type", "library"}, {"name", "New"}, {"url", QString::fromStdWString(library.url())}}}))),
                         ElementsAre(library.toUtf8()));
             return Outcome{library, toolsOf(service().createTools(sent(library, texts)))};
         }},
        {"edit tools",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             // Starts from the ordinary values, so the special ones can only get into the library
             // through the edit.
             const auto library = libraryOf("Edited" + extension, plainTexts);
             std::vector<std::string> edits;
             for (const LibraryTool& tool : service().getToolsFromLibrary(library)) {
                 const QVariantMap stored = toolMap(tool);
                 // Matches by description instead of position or guid, as the stored tool may have
                 // been given another guid on its way into the format.
                 const auto edit = std::ranges::find(plain, stored["description"],
                                                     [](const QVariantMap& one) { return one["description"]; });
                 // Takes the stored guid, so that the edit reaches the stored tool, and the value
                 // of the same row. For "negative zero" the distance is 12, and values[12] writes
                 // -0.0 into RE.
                 edits.push_back(
                     withValue(patched(*edit, {{"guid", stored["guid"]}}), values[std::distance(plain.begin(), edit)]));
             }
             return Outcome{library, toolsOf(service().editTools(sent(library, edits)))};
         }},
        {"delete a tool beside them",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             // The special values are in the file from the start. Deleting one more tool makes the
             // service write the library again with the others in it.
             std::vector<std::string> all = texts;
             all.push_back(jsonText(namedTool("Gone", "corner chamfer end mill")));
             const auto library = libraryOf("Deleted" + extension, all);
             const std::vector<LibraryTool> held = service().getToolsFromLibrary(library);
             const auto gone =
                 std::ranges::find(held, "Gone", [](const LibraryTool& one) { return one.tool().getDescription(); });
             EXPECT_THAT(outcomes(service().deleteTools({*gone})), ElementsAre("ok"));
             // A deletion has no tool to compare, so only the library itself is checked.
             return Outcome{library, {}};
         }},
        {"import tools from a file",
         [&](const QString& extension) -> std::optional<Outcome> {
             // The target stays JSON while the format of the imported file varies, which is why
             // CSV takes part. The next road turns this around.
             const auto library = libraryOf("Imported.json", {});
             user->setWhichToolToImport(fileOf("Tools" + extension, texts));
             return Outcome{library, toolsOf(service().importTools(library))};
         }},
        {"import tools into a library",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             const auto library = libraryOf("Imported" + extension, {});
             user->setWhichToolToImport(fileOf("Tools.json", texts));
             return Outcome{library, toolsOf(service().importTools(library))};
         }},
        {"merge tools",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             const auto library = libraryOf("Merged" + extension, {});
             // The target is empty, so the merge has nothing to match and must create the tools.
             return Outcome{library, toolsOf(service().mergeTools(library, sent(library, texts)))};
         }},
        {"import a library",
         [&](const QString& extension) -> std::optional<Outcome> {
             const std::wstring file = fileOf("Library" + extension, texts);
             user->setWhichToolLibraryToImport(file);
             const auto results = service().importLibraries(local());
             EXPECT_THAT(outcomes(results), ElementsAre("ok"));
             // The name of the new library is chosen by the import, so it is taken from the
             // result.
             return Outcome{results.at(0).item()->url(), {}};
         }},
        {"duplicate a library",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             const auto library = libraryOf("Source" + extension, texts);
             EXPECT_THAT(urls(service().duplicateLibraries(nodes({renamed(library, "Copy")}))),
                         ElementsAre(local("Copy" + extension).toUtf8()));
             return Outcome{local("Copy" + extension), {}};
         }},
        {"paste a library",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             const auto library = libraryOf("Source" + extension, texts);
             // The target folder must exist before anything can be pasted into it.
             service().createFolders(nodes({newFolder(local(), "Pasted")}));
             // Pasting gives a JSON library whatever the format of the source: Source.qvrlib
             // becomes Pasted/Source.json.
             EXPECT_THAT(urls(service().pasteNodes(nodes({node(library)}), local("Pasted").url())),
                         ElementsAre(local("Pasted/Source.json").toUtf8()));
             return Outcome{local("Pasted/Source.json"), {}};
         }},
        {"cut a library",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             const auto library = libraryOf("Source" + extension, texts);
             service().createFolders(nodes({newFolder(local(), "Pasted")}));
             // Taken once and used for both the paste and the deletion, which together make up a
             // cut.
             const auto source = nodes({node(library)});
             EXPECT_THAT(urls(service().pasteNodes(source, local("Pasted").url())),
                         ElementsAre(local("Pasted/Source.json").toUtf8()));
             // The source goes only after the paste has succeeded. The pasted library must then
             // stand on its own.
             EXPECT_THAT(outcomes(service().deleteLibraries(source)), ElementsAre("ok"));
             return Outcome{local("Pasted/Source.json"), {}};
         }},
        {"rename a library",
         [&](const QString& extension) -> std::optional<Outcome> {
             if (!intoLibrary(extension)) {
                 return std::nullopt;
             }
             const auto library = libraryOf("Source" + extension, texts);
             EXPECT_THAT(urls(service().editLibraries(nodes({renamed(library, "Renamed")}))),
                         ElementsAre(local("Renamed" + extension).toUtf8()));
             return Outcome{local("Renamed" + extension), {}};
         }},
    };
    for (const QString extension : {".qvrlib", ".json", ".tools", ".csv"}) {
        for (const auto& [road, write] : roads) {
            SCOPED_TRACE(road.toStdString() + " of " + extension.toStdString());
            const std::optional<Outcome> outcome = write(extension);
            if (!outcome) {
                continue;
            }
            // The order matters: first what the running service holds after the write, then what a
            // new one reads from the file.
            const Shown afterWrite = shown(outcome->library);
            stop();
            const Shown afterStart = shown(outcome->library);
            // Both sizes are asserted before the loop, as it indexes the two lists in parallel. A
            // lost tool ends the test instead of reading past the end.
            ASSERT_EQ(afterStart.tools.size(), std::size(values));
            ASSERT_EQ(afterWrite.tools.size(), afterStart.tools.size());
            // Results may come in another order than the tools of the library, so they are paired
            // by guid.
            std::map<QString, std::string> byGuid;
            for (std::size_t i = 0; i < afterStart.tools.size(); ++i) {
                const QVariantMap tool = jsonMap(afterStart.tools[i]);
                SCOPED_TRACE(tool["description"].toString().toStdString());
                EXPECT_EQ(afterWrite.tools[i], afterStart.tools[i]);
                byGuid[tool["guid"].toString()] = afterStart.tools[i];
            }
            EXPECT_EQ(afterWrite.page, afterStart.page);
            for (const LibraryTool& result : outcome->results) {
                const std::string handedBack = typedJson(result.tool());
                SCOPED_TRACE("handed back " + result.tool().getDescription());
                // An unknown guid gives an empty string from the map, so a result that the library
                // does not hold fails here too.
                EXPECT_EQ(handedBack, byGuid[toolMap(result)["guid"].toString()]);
            }
            // The service is stopped before its folder is emptied. The next road then starts
            // without libraries and can use names such as Source.json again.
            stop();
            QDir(home.path("libraries/Local")).removeRecursively();
            QDir().mkpath(home.path("libraries/Local"));
        }
    }
}

TEST_F(ServiceToolEditing, EveryToolGetsItsOwnResultInTheOrderOfTheLibraries)
{
    const auto shop = writeLibrary("Shop.json", {});
    home.write("libraries/Local/Broken.json", "[]");
    // Kept as bytes, so that the checks at the end notice a rewrite of a read-only library even if
    // its tools were the same.
    const QByteArray original = libraryFile({sampleTool("probe")}, 36).simplified();
    home.write("data/libraries/Samples/Probes.json", original);
    home.write("cloud/Locked/Theirs.json", original);
    const TemporaryCloud cloud(home);
    const LogLines log;

    const QVariantMap mill = namedTool("Mill");
    // The results are grouped by library and do not follow the order of sending: the cloud tool is
    // sent last and answered first. Within Shop.json the order of sending holds, so the empty
    // tool, the one in feet and the valid one come last in that order.
    EXPECT_THAT(outcomes(service().createTools({
                    {shop, Tool("{}")},
                    inLibrary(shop, patched(mill, {{"unit", "feet"}})),
                    inLibrary(shop, mill),
                    inLibrary(local("Missing.json"), mill),
                    inLibrary(local("Broken.json"), mill),
                    inLibrary(ToolLibraryLocator(L"systemlibraryroot://Samples/Probes.json"), mill),
                    inLibrary(ToolLibraryLocator(L"cloud://Locked/Theirs.json"), mill),
                })),
                ElementsAre("Can't edit this type of library : cloud://Locked/Theirs.json",
                            "Can't edit this type of library : systemlibraryroot://Samples/Probes.json",
                            "JSON tool library should be an object", "Invalid library.", "Invalid tool",
                            "Tool 'unit' must be 'millimeters' or 'inches'", "ok"));
    // The tool was created from this very map, yet its guid is not found: creation gave the stored
    // tool a guid of its own.
    EXPECT_THAT(outcomes(service().deleteTools({inLibrary(shop, mill)})), ElementsAre("Tool not found in library"));
    EXPECT_EQ(log.entries().back(), "3: ToolLibraryInterfaceImpl: Failed to remove tool: " +
                                        mill["guid"].toString().toStdString() + ". Error: Tool not found in library");

    stop();
    // Of the three tools sent to Shop.json only the valid one was stored.
    EXPECT_THAT(descriptions(shop), ElementsAre("Mill"));
    EXPECT_EQ(home.read("data/libraries/Samples/Probes.json"), original);
    EXPECT_EQ(home.read("cloud/Locked/Theirs.json"), original);
}

TEST_F(ServiceToolEditing, ALibraryThatCannotBeWrittenNeitherStopsTheOthersNorKeepsTheChange)
{
    // The names put the library that fails ahead of the one that succeeds, so the test shows that
    // work goes on after the failure.
    const auto large = writeLibrary("A large.json", sampleTools());
    const auto small = writeLibrary("B small.json", {});
    {
        // Leaves enough room for the small library but not for the large one, and ends with the
        // block so that later writes succeed.
        const FileSizeLimit fullDisk(20'000);
        // A failed save is thrown for the call as a whole instead of being reported in the result
        // of a tool, even though the small library was saved.
        EXPECT_ERROR(
            service().createTools({inLibrary(large, namedTool("Failed")), inLibrary(small, namedTool("Saved"))}),
            IOError, "Failed to export library");
    }
    // Writes the large library once more. Had the failed tool stayed in memory, this save would
    // carry it into the file.
    service().createTools({inLibrary(large, namedTool("Later"))});

    stop();
    EXPECT_THAT(descriptions(small), ElementsAre("Saved"));
    EXPECT_EQ(descriptions(large).back(), "Later");
    // Exactly one more than the samples: Later is there and Failed is not.
    EXPECT_EQ(descriptions(large).size(), sampleTools().size() + 1U);
}

TEST_F(ServiceToolEditing, AnEditedOrCreatedToolKeepsTheZeroWidthSpaceThatBeginsATextOrAName)
{
    // U+FEFF is also the byte order mark, which decoders may drop at the beginning of a text. The
    // test therefore puts it first in a description, a key and a value.
    const QString space(QChar::ByteOrderMark);
    const auto shop = writeLibrary("Shop.json", {patched(namedTool(space + "Mill"), {{space + "note", space + "x"}})});
    const LibraryTool tool = service().getToolsFromLibrary(shop).at(0);

    EXPECT_THAT(outcomes(service().editTools({tool})), ElementsAre("ok"));
    EXPECT_THAT(outcomes(service().createTools({tool})), ElementsAre("ok"));
    // The edited tool and its created copy hold the character three times each, in the
    // description, the key and the value, which makes 2 x 3 = 6.
    EXPECT_EQ(home.read("libraries/Local/Shop.json").count(space.toUtf8()), 6);
}

TEST_F(ServiceToolEditing, AMergeDeletesCreatesAndEditsOnlyWhatDiffers)
{
    const auto shop = writeLibrary("Shop.json", {namedTool("Same"), namedTool("Old"), namedTool("Gone")});
    const std::vector<LibraryTool> tools = service().getToolsFromLibrary(shop);
    // Merging a library with its own tools finds no difference and so reports nothing.
    EXPECT_EQ(service().mergeTools(shop, tools).numResults(), 0U);

    std::vector<std::string> changes;
    // Two guids are sent twice. The exact copy of Same claims its guid although Twin comes before
    // it, so that Twin is new. Of the two with Old's guid, the first becomes the edit and the
    // second another new tool. Gone is not sent and is deleted.
    for (const UpdateToolResult& result : service().mergeTools(
             shop, {changed(tools[0], {{"description", "Twin"}}), tools[0],
                    changed(tools[1], {{"description", "Edited"}}), changed(tools[1], {{"description", "Twin"}})})) {
        changes.push_back(result.hasError() ? result.error().what() : result.item().tool().getDescription());
    }
    // Deletions are reported first, then creations, then edits, whatever the order of sending.
    EXPECT_THAT(changes, ElementsAre("Gone", "Twin", "Twin", "Edited"));

    stop();
    EXPECT_THAT(descriptions(shop), ElementsAre("Same", "Edited", "Twin", "Twin"));
}

TEST_F(ServiceToolEditing, AMergeThatCannotBeSavedDeletesNothing)
{
    const auto shop = writeLibrary("Shop.json", {namedTool("Old")});
    {
        // An empty library would still fit. A merge that saved its deletion as a step of its own
        // would therefore succeed in that step and lose Old before the creation failed.
        const FileSizeLimit roomForAnEmptyLibrary(100);
        EXPECT_THROW(service().mergeTools(shop, {inLibrary(shop, namedTool("New"))}), ToolLibraries::IOError);
    }
    EXPECT_THAT(descriptions(shop), ElementsAre("Old"));
}

// Sets up an open document whose tools are reached through a library locator, just like those of a
// file.
class ServiceDocumentEditing : public ServiceFixture {
protected:
    // Returns the tool as the document holds it, with the ids that later edits and deletions need
    // to find it.
    LibraryTool create(const QVariantMap& tool) { return service().createTools({inLibrary(part, tool)}).at(0).item(); }

    // Adds a pocket operation and has the service assign the tool to it. Without a preset an empty
    // id is passed, and the operation then cuts with the values of the tool's first preset.
    VornObject& operationWith(const LibraryTool& tool, const std::wstring& name, const char* preset = nullptr)
    {
        const Reference<VornObject> operation = document.addOperation(setup, name, Strategy::POCKET);
        service().selectToolForOperation(part, tool.tool().getToolId(), PresetId(preset ? preset : ""),
                                         operation->getId(), ToolSelectType::OPERATION_TOOL, std::nullopt);
        // The local handle ends here, so the reference is good only while the document keeps the
        // operation.
        return *operation;
    }

    // The order of these members matters, as they are initialized from top to bottom: the setup
    // and the locator both need the finished document.
    VornDocument document{L"Part"};
    VornObject& setup = *document.addSetup(L"Top");
    const ToolLibraryLocator part = activate(document);
};

TEST_F(ServiceDocumentEditing, ACreatedToolGetsAnIndexAndAGuidOfItsOwnAndShedsThemInALibrary)
{
    const LibraryTool first = create(namedTool("Mill"));
    // Optional because it is filled in by the lambda on the other thread; value() below throws if
    // that did not happen.
    std::optional<LibraryTool> copy;
    // The copy still carries the guid and the document id of the first tool, so the document must
    // replace both. Its presets are also taken away.
    onAnotherThread([&] { copy = create(patched(toolMap(first), {{"start-values", QVariant()}})); });

    const QVariantMap map = toolMap(copy.value());
    EXPECT_EQ(map["guid"], "{00000000-0000-0000-0000-000000000002}");
    EXPECT_EQ(map["_document_tool_id"], 2);
    // The reference guid leads to the document's own tool at the same index, here 2.
    EXPECT_EQ(map["_document_tool_reference_guid"].toString().toStdWString(),
              document.getToolLibrary()->getTool(2).getGUID());
    EXPECT_NE(map["_document_tool_reference_guid"], toolMap(first)["_document_tool_reference_guid"]);
    EXPECT_THAT(descriptions(part), ElementsAre("Mill", "Mill"));
    EXPECT_TRUE(document.isModified());

    const UpdateToolsResult stored = service().createTools({inLibrary(local("Library.json"), map)});
    // The map still says document id 2, which has no meaning in a library and has to be dropped on
    // the way in.
    EXPECT_EQ(stored.at(0).item().tool().getToolDocumentId(), std::nullopt);
}

TEST_F(ServiceDocumentEditing, OperationsFollowAnEditedPresetOnlyIfTheUserSaysSo)
{
    // One edit changes a diameter from 10 to 9.5 and a spindle speed from 8000 to 7000.
    // UPDATE_OPERATIONS applies both, KEEP_VALUES only the diameter to the operations, and CANCEL
    // neither.
    const struct {
        Choice choice;
        double diameter;
        double spindleSpeed;
    } cases[] = {{Choice::UPDATE_OPERATIONS, 9.5, 7000}, {Choice::KEEP_VALUES, 9.5, 8000}, {Choice::CANCEL, 10, 8000}};

    for (const auto& expected : cases) {
        const LibraryTool tool = create(namedTool("Mill"));
        const VornObject& roughing = operationWith(tool, L"Rough");
        // Uses the second preset, which the edit leaves alone, so its speed must stay at 4000
        // whatever the choice.
        const VornObject& finishing = operationWith(tool, L"Finish", "0a1b2c3d-0000-4000-8000-000000000002");
        const std::wstring guid = roughing.getTool().getGUID();

        QVariantList presets = toolMap(tool)["start-values"].toMap()["presets"].toList();
        // Changes the first preset only, the one that the roughing operation takes its speed from.
        presets[0] = patched(presets[0].toMap(), {{"n", 7000}});
        user->setOverwriteToolFeedAndSpeed(expected.choice);
        const UpdateToolsResult result = service().editTools({changed(
            tool, {{"geometry", QVariantMap{{"DC", 9.5}}}, {"start-values", QVariantMap{{"presets", presets}}}})});

        // A cancelled edit counts as "ok" too. Only the tool handed back, still with diameter 10,
        // tells that nothing changed.
        EXPECT_THAT(outcomes(result), ElementsAre("ok"));
        EXPECT_EQ(result.at(0).item().tool().getDouble("tool_diameter"), expected.diameter);
        EXPECT_EQ(roughing.getTool().getDiameter(), expected.diameter);
        EXPECT_EQ(finishing.getTool().getDiameter(), expected.diameter);
        EXPECT_EQ(roughing.getTool().createParameterTable(false).getDouble(L"tool_spindleSpeed"),
                  expected.spindleSpeed);
        EXPECT_EQ(finishing.getTool().createParameterTable(false).getDouble(L"tool_spindleSpeed"), 4000);
        // The edit must change the tool in place: a replacement under a new guid would break this
        // link.
        EXPECT_EQ(document.getToolLibrary()->getTool(roughing.getToolIndex()).getGUID(), guid);

        // Nobody is asked about an edit that leaves the presets alone.
        user->setOverwriteToolFeedAndSpeed(Choice::CANCEL);
        service().editTools({changed(result.at(0).item(), {{"description", "Renamed"}})});
        // Had the question come up, CANCEL would have held the edit back and the operation would
        // still show the old description.
        EXPECT_EQ(roughing.getTool().getDescription(), L"Renamed");
    }
}

TEST_F(ServiceDocumentEditing, ADeletedToolLeavesTheOperationsThatCutWithIt)
{
    const LibraryTool doomed = create(namedTool("Doomed"));
    const VornObject& cutting = operationWith(doomed, L"Cut");
    VornObject& rest = operationWith(create(namedTool("Kept")), L"Rest");
    // Doomed was created first and so has index 1. This operation cuts with Kept and merely refers
    // to the tool that is about to go.
    rest.setReferenceTool(1);
    // Creating the tools and operations has already modified the document. Clearing the flag lets
    // the check at the end speak for the deletion alone.
    document.setModified(false);

    EXPECT_THAT(outcomes(service().deleteTools({doomed})), ElementsAre("ok"));
    EXPECT_THAT(descriptions(part), ElementsAre("Kept"));
    EXPECT_FALSE(cutting.hasTool());
    // Losing a reference tool is no reason to change an operation: it keeps both its own tool and
    // the reference.
    EXPECT_TRUE(rest.hasTool() && rest.hasReferenceTool());
    EXPECT_TRUE(document.isModified());
}

TEST_F(ServiceDocumentEditing, ARefusedEditLeavesTheDocumentAsItWas)
{
    const LibraryTool tool = create(namedTool("Mill"));
    document.setModified(false);

    // Five ways to be refused, answered in the order of sending as they share one library: no
    // object, no document id, an index that the document lacks, an unknown type and a negative
    // gauge length.
    EXPECT_THAT(outcomes(service().editTools({
                    {part, Tool("[]")},
                    inLibrary(part, namedTool("Stranger")),
                    changed(tool, {{"_document_tool_id", 9}}),
                    changed(tool, {{"type", "spoon"}}),
                    changed(tool, jsonMap(R"({"holder": {"gaugeLength": -1}})")),
                })),
                ElementsAre("Invalid tool", "Not a document tool", "Tool not found in the document", "Invalid tool",
                            "Tool 'gaugeLength' must be a non-negative number"));
    // The flag was cleared before the call, so even a change that was made and taken back would
    // show here.
    EXPECT_FALSE(document.isModified());
    EXPECT_THAT(descriptions(part), ElementsAre("Mill"));

    document.close();
    // With the document closed, the deletion reports an error for the tool instead of throwing.
    EXPECT_THAT(outcomes(service().deleteTools({tool})), ElementsAre("Document not found"));
}

} // namespace
} // namespace Vorn::Testing
