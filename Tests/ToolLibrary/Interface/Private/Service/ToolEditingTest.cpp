#include "Tests/Support/ServiceFixture.h"
#include "Tests/Support/TreeFixture.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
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

LibraryTool changed(const LibraryTool& tool, const QVariantMap& changes)
{
    return inLibrary(tool.libraryId(), patched(toolMap(tool), changes));
}

TEST_F(ServiceToolEditing, ChangesAreOnDiskInEveryFormatOfALibrary)
{
    for (const QString name : {"A.json", "B.tools", "C.qvrlib"}) {
        SCOPED_TRACE(name.toStdString());
        const auto seed = writeLibrary("Seed.json", {namedTool("Kept"), namedTool("Old"), namedTool("Gone")});
        user->setWhereToExportToolLibrary(home.widePath("libraries/Local/" + name));
        service().exportLibraries({seed});
        stop();

        const std::vector<LibraryTool> tools = service().getToolsFromLibrary(local(name));
        const UpdateToolsResult created = service().createTools({changed(tools.at(0), {{"description", "New"}})});
        EXPECT_THAT(outcomes(service().editTools({changed(tools.at(1), {{"description", "Edited"}})})),
                    ElementsAre("ok"));
        EXPECT_THAT(outcomes(service().deleteTools({tools.at(2)})), ElementsAre("ok"));
        stop();

        EXPECT_THAT(descriptions(local(name)), ElementsAre("Kept", "Edited", "New"));
        EXPECT_EQ(toolMap(created.at(0).item())["reference_guid"], toolMap(tools[0])["guid"]);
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
    QVariantMap typeless = namedTool("Typeless");
    typeless.remove("type");
    const QVariantMap odd = patched(namedTool("Odd"), {{"type", "odd"}});
    const ContractReports reports;
    const std::string refused = "A legacy library holds only tools of a type that it knows";
    EXPECT_THAT(outcomes(service().createTools(
                    {inLibrary(old, typeless), inLibrary(old, odd), inLibrary(old, namedTool("Drill", "drill"))})),
                ElementsAre(refused, refused, "ok"));
    const LibraryTool mill = service().getToolsFromLibrary(old).at(0);
    QVariantMap untyped = patched(toolMap(mill), {{"description", "Untyped"}});
    untyped.remove("type");
    EXPECT_THAT(outcomes(service().editTools(
                    {changed(mill, {{"type", "odd"}, {"description", "Odd"}}), inLibrary(old, untyped)})),
                ElementsAre(refused, refused));
    EXPECT_THAT(descriptions(old), ElementsAre("Mill", "Drill"));

    stop();
    EXPECT_THAT(descriptions(old), ElementsAre("Mill", "Drill"));
    EXPECT_EQ(toolMap(service().getToolsFromLibrary(old).at(0))["type"], "flat end mill");
}

/// Libraries of each format in the tree, and what they show.
class ServiceLibraryWrites : public TreeFixture {
protected:
    /// Of the tools, as an export into the local folder writes them. The service has not started.
    ToolLibraryLocator libraryFileOf(const QString& name, const QVariantList& tools)
    {
        const auto seed = writeLibrary("Seed.json", tools);
        user->setWhereToExportToolLibrary(home.widePath("libraries/Local/" + name));
        EXPECT_THAT(outcomes(service().exportLibraries({seed})), ElementsAre("ok"));
        stop();
        return local(name);
    }

    /// The texts of its tools, each number as it is held. Members stand in order, and a whole number that a double
    /// holds exactly is written without its ".0", since a JSON reader tells neither apart.
    std::vector<std::string> shown(const ToolLibraryLocator& library)
    {
        std::vector<std::string> texts;
        for (const LibraryTool& tool : service().getToolsFromLibrary(library)) {
            rapidjson::Document object;
            EXPECT_TRUE(RapidJsonParser::parse(tool.tool().toJson(), object, AbortableImpl()));
            normalise(object);
            texts.push_back(RapidJsonConvert::toString(object));
        }
        return texts;
    }

private:
    static void normalise(rapidjson::Value& value)
    {
        if (value.IsArray()) {
            std::ranges::for_each(value.GetArray(), normalise);
        } else if (value.IsObject()) {
            std::sort(value.MemberBegin(), value.MemberEnd(), [](const auto& left, const auto& right) {
                return std::string_view(left.name.GetString()) < std::string_view(right.name.GetString());
            });
            for (auto& member : value.GetObject()) {
                normalise(member.value);
            }
        } else if (value.IsDouble() && std::trunc(value.GetDouble()) == value.GetDouble() &&
                   std::abs(value.GetDouble()) <= WHOLE_DOUBLES_END && !std::signbit(value.GetDouble())) {
            value.SetInt64(static_cast<std::int64_t>(value.GetDouble()));
        }
    }
};

/// After a write, a library shows what its file holds, which is what the next start shows. A legacy file holds a tool
/// as the tool model does, which rounds reals, keeps a chamfer angle within a turn and drops what it does not know, so
/// that is what a legacy library shows from then on; JSON holds the tool object as it is.
TEST_F(ServiceLibraryWrites, EveryLibraryShowsAfterAWriteWhatItsFileHolds)
{
    const std::pair<QString, const char*> changes[] = {
        {"many digits", R"({"geometry": {"DC": 6.123456789012345}})"},
        {"a fraction of many digits", R"({"geometry": {"RE": 0.1234567891234}})"},
        {"two turns", R"({"geometry": {"chamfer-angle": 720}})"},
        {"a negative angle", R"({"geometry": {"chamfer-angle": -90.123456789}})"},
        {"a large length", R"({"geometry": {"OAL": 123456789012.123456}})"},
        {"a tiny length", R"({"geometry": {"chamfer-width": 1e-9}})"},
        {"negative zero", R"({"geometry": {"RE": -0.0}, "note": -0.0})"},
        {"a large integer", R"({"geometry": {"NOF": 9007199254740993}, "note": 9007199254740993})"},
        {"a feed of many digits", R"({"start-values": {"presets": [{"f_z": 0.0123456789}]}})"},
        {"an odd text", R"({"post-process": {"comment": "a\u0000\u0001b%25\n\t\"<&>' \u6771 \ud83d\ude00 "}})"},
        {"an unknown key", R"({"note": {"kept": [1, 2.5, "x"]}})"},
    };
    QVariantList plain;
    QVariantList changed;
    for (const auto& [name, change] : changes) {
        plain.append(namedTool(name, "corner chamfer end mill"));
        changed.append(patched(plain.back().toMap(), jsonMap(change)));
    }
    const auto inLibraryAll = [](const ToolLibraryLocator& library, const QVariantList& tools) {
        std::vector<LibraryTool> all;
        for (const QVariant& tool : tools) {
            all.push_back(inLibrary(library, tool.toMap()));
        }
        return all;
    };
    const TemporaryFolder downloads;
    const std::wstring file = downloads.write("Tools.json", libraryFile(changed));

    // Each road writes the changed tools into a library of the format, and names the library that it wrote.
    const std::pair<QString, std::function<ToolLibraryLocator(const QString&)>> roads[] = {
        {"create",
         [&](const QString& extension) {
             const auto library = libraryFileOf("Created" + extension, {});
             EXPECT_THAT(outcomes(service().createTools(inLibraryAll(library, changed))), Each("ok"));
             return library;
         }},
        {"edit",
         [&](const QString& extension) {
             const auto library = libraryFileOf("Edited" + extension, plain);
             QVariantList edits;
             for (const LibraryTool& tool : service().getToolsFromLibrary(library)) {
                 const QVariantMap stored = toolMap(tool);
                 const auto edit = std::ranges::find_if(
                     changed, [&](const QVariant& one) { return one.toMap()["description"] == stored["description"]; });
                 edits.append(patched(edit->toMap(), {{"guid", stored["guid"]}}));
             }
             EXPECT_THAT(outcomes(service().editTools(inLibraryAll(library, edits))), Each("ok"));
             return library;
         }},
        {"import",
         [&](const QString& extension) {
             const auto library = libraryFileOf("Imported" + extension, {});
             user->setWhichToolToImport(file);
             EXPECT_THAT(outcomes(service().importTools(library)), Each("ok"));
             return library;
         }},
        {"merge",
         [&](const QString& extension) {
             const auto library = libraryFileOf("Merged" + extension, {});
             EXPECT_THAT(outcomes(service().mergeTools(library, inLibraryAll(library, changed))), Each("ok"));
             return library;
         }},
        {"duplicate",
         [&](const QString& extension) {
             const auto library = libraryFileOf("Source" + extension, {});
             // A name of its own for each format, since copies of the same name would share it.
             const QString copy = "Copy of " + extension.mid(1);
             service().createTools(inLibraryAll(library, changed));
             EXPECT_THAT(urls(service().duplicateLibraries(nodes({renamed(library, copy)}))),
                         ElementsAre(local(copy + extension).toUtf8()));
             return local(copy + extension);
         }},
    };
    for (const QString extension : {".qvrlib", ".json", ".tools"}) {
        for (const auto& [road, write] : roads) {
            SCOPED_TRACE(road.toStdString() + " into " + extension.toStdString());
            const ToolLibraryLocator library = write(extension);
            const std::vector<std::string> afterWrite = shown(library);
            stop();
            const std::vector<std::string> afterStart = shown(library);
            ASSERT_EQ(afterWrite.size(), std::size(changes));
            ASSERT_EQ(afterStart.size(), std::size(changes));
            for (std::size_t i = 0; i < afterWrite.size(); ++i) {
                SCOPED_TRACE(jsonMap(afterStart[i])["description"].toString().toStdString());
                EXPECT_EQ(afterWrite[i], afterStart[i]);
            }
            stop();
        }
    }
}

TEST_F(ServiceToolEditing, EveryToolGetsItsOwnResultInTheOrderOfTheLibraries)
{
    const auto shop = writeLibrary("Shop.json", {});
    home.write("libraries/Local/Broken.json", "[]");
    const QByteArray original = libraryFile({sampleTool("probe")}, 36).simplified();
    home.write("data/libraries/Samples/Probes.json", original);
    home.write("cloud/Locked/Theirs.json", original);
    const TemporaryCloud cloud(home);
    const LogLines log;

    const QVariantMap mill = namedTool("Mill");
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
    EXPECT_THAT(outcomes(service().deleteTools({inLibrary(shop, mill)})), ElementsAre("Tool not found in library"));
    EXPECT_EQ(log.entries().back(), "3: ToolLibraryInterfaceImpl: Failed to remove tool: " +
                                        mill["guid"].toString().toStdString() + ". Error: Tool not found in library");

    stop();
    EXPECT_THAT(descriptions(shop), ElementsAre("Mill"));
    EXPECT_EQ(home.read("data/libraries/Samples/Probes.json"), original);
    EXPECT_EQ(home.read("cloud/Locked/Theirs.json"), original);
}

TEST_F(ServiceToolEditing, ALibraryThatCannotBeWrittenNeitherStopsTheOthersNorKeepsTheChange)
{
    const auto large = writeLibrary("A large.json", sampleTools());
    const auto small = writeLibrary("B small.json", {});
    {
        const FileSizeLimit fullDisk(20'000);
        EXPECT_ERROR(
            service().createTools({inLibrary(large, namedTool("Failed")), inLibrary(small, namedTool("Saved"))}),
            IOError, "Failed to export library");
    }
    service().createTools({inLibrary(large, namedTool("Later"))});

    stop();
    EXPECT_THAT(descriptions(small), ElementsAre("Saved"));
    EXPECT_EQ(descriptions(large).back(), "Later");
    EXPECT_EQ(descriptions(large).size(), sampleTools().size() + 1U);
}

TEST_F(ServiceToolEditing, AnEditedOrCreatedToolKeepsTheZeroWidthSpaceThatBeginsATextOrAName)
{
    const QString space(QChar::ByteOrderMark);
    const auto shop = writeLibrary("Shop.json", {patched(namedTool(space + "Mill"), {{space + "note", space + "x"}})});
    const LibraryTool tool = service().getToolsFromLibrary(shop).at(0);

    EXPECT_THAT(outcomes(service().editTools({tool})), ElementsAre("ok"));
    EXPECT_THAT(outcomes(service().createTools({tool})), ElementsAre("ok"));
    EXPECT_EQ(home.read("libraries/Local/Shop.json").count(space.toUtf8()), 6);
}

TEST_F(ServiceToolEditing, AMergeDeletesCreatesAndEditsOnlyWhatDiffers)
{
    const auto shop = writeLibrary("Shop.json", {namedTool("Same"), namedTool("Old"), namedTool("Gone")});
    const std::vector<LibraryTool> tools = service().getToolsFromLibrary(shop);
    EXPECT_EQ(service().mergeTools(shop, tools).numResults(), 0U);

    std::vector<std::string> changes;
    for (const UpdateToolResult& result : service().mergeTools(
             shop, {changed(tools[0], {{"description", "Twin"}}), tools[0],
                    changed(tools[1], {{"description", "Edited"}}), changed(tools[1], {{"description", "Twin"}})})) {
        changes.push_back(result.hasError() ? result.error().what() : result.item().tool().getDescription());
    }
    EXPECT_THAT(changes, ElementsAre("Gone", "Twin", "Twin", "Edited"));

    stop();
    EXPECT_THAT(descriptions(shop), ElementsAre("Same", "Edited", "Twin", "Twin"));
}

TEST_F(ServiceToolEditing, AMergeThatCannotBeSavedDeletesNothing)
{
    const auto shop = writeLibrary("Shop.json", {namedTool("Old")});
    {
        const FileSizeLimit roomForAnEmptyLibrary(100);
        EXPECT_THROW(service().mergeTools(shop, {inLibrary(shop, namedTool("New"))}), ToolLibraries::IOError);
    }
    EXPECT_THAT(descriptions(shop), ElementsAre("Old"));
}

class ServiceDocumentEditing : public ServiceFixture {
protected:
    LibraryTool create(const QVariantMap& tool) { return service().createTools({inLibrary(part, tool)}).at(0).item(); }

    VornObject& operationWith(const LibraryTool& tool, const std::wstring& name, const char* preset = nullptr)
    {
        const Reference<VornObject> operation = document.addOperation(setup, name, Strategy::POCKET);
        service().selectToolForOperation(part, tool.tool().getToolId(), PresetId(preset ? preset : ""),
                                         operation->getId(), ToolSelectType::OPERATION_TOOL, std::nullopt);
        return *operation;
    }

    VornDocument document{L"Part"};
    VornObject& setup = *document.addSetup(L"Top");
    const ToolLibraryLocator part = activate(document);
};

TEST_F(ServiceDocumentEditing, ACreatedToolGetsAnIndexAndAGuidOfItsOwnAndShedsThemInALibrary)
{
    const LibraryTool first = create(namedTool("Mill"));
    std::optional<LibraryTool> copy;
    onAnotherThread([&] { copy = create(patched(toolMap(first), {{"start-values", QVariant()}})); });

    const QVariantMap map = toolMap(copy.value());
    EXPECT_EQ(map["guid"], "{00000000-0000-0000-0000-000000000002}");
    EXPECT_EQ(map["_document_tool_id"], 2);
    EXPECT_EQ(map["_document_tool_reference_guid"].toString().toStdWString(),
              document.getToolLibrary()->getTool(2).getGUID());
    EXPECT_NE(map["_document_tool_reference_guid"], toolMap(first)["_document_tool_reference_guid"]);
    EXPECT_THAT(descriptions(part), ElementsAre("Mill", "Mill"));
    EXPECT_TRUE(document.isModified());

    const UpdateToolsResult stored = service().createTools({inLibrary(local("Library.json"), map)});
    EXPECT_EQ(stored.at(0).item().tool().getToolDocumentId(), std::nullopt);
}

TEST_F(ServiceDocumentEditing, OperationsFollowAnEditedPresetOnlyIfTheUserSaysSo)
{
    const struct {
        Choice choice;
        double diameter;
        double spindleSpeed;
    } cases[] = {{Choice::UPDATE_OPERATIONS, 9.5, 7000}, {Choice::KEEP_VALUES, 9.5, 8000}, {Choice::CANCEL, 10, 8000}};

    for (const auto& expected : cases) {
        const LibraryTool tool = create(namedTool("Mill"));
        const VornObject& roughing = operationWith(tool, L"Rough");
        const VornObject& finishing = operationWith(tool, L"Finish", "0a1b2c3d-0000-4000-8000-000000000002");
        const std::wstring guid = roughing.getTool().getGUID();

        QVariantList presets = toolMap(tool)["start-values"].toMap()["presets"].toList();
        presets[0] = patched(presets[0].toMap(), {{"n", 7000}});
        user->setOverwriteToolFeedAndSpeed(expected.choice);
        const UpdateToolsResult result = service().editTools({changed(
            tool, {{"geometry", QVariantMap{{"DC", 9.5}}}, {"start-values", QVariantMap{{"presets", presets}}}})});

        EXPECT_THAT(outcomes(result), ElementsAre("ok"));
        EXPECT_EQ(result.at(0).item().tool().getDouble("tool_diameter"), expected.diameter);
        EXPECT_EQ(roughing.getTool().getDiameter(), expected.diameter);
        EXPECT_EQ(finishing.getTool().getDiameter(), expected.diameter);
        EXPECT_EQ(roughing.getTool().createParameterTable(false).getDouble(L"tool_spindleSpeed"),
                  expected.spindleSpeed);
        EXPECT_EQ(finishing.getTool().createParameterTable(false).getDouble(L"tool_spindleSpeed"), 4000);
        EXPECT_EQ(document.getToolLibrary()->getTool(roughing.getToolIndex()).getGUID(), guid);

        // Nobody is asked about an edit that leaves the presets alone.
        user->setOverwriteToolFeedAndSpeed(Choice::CANCEL);
        service().editTools({changed(result.at(0).item(), {{"description", "Renamed"}})});
        EXPECT_EQ(roughing.getTool().getDescription(), L"Renamed");
    }
}

TEST_F(ServiceDocumentEditing, ADeletedToolLeavesTheOperationsThatCutWithIt)
{
    const LibraryTool doomed = create(namedTool("Doomed"));
    const VornObject& cutting = operationWith(doomed, L"Cut");
    VornObject& rest = operationWith(create(namedTool("Kept")), L"Rest");
    rest.setReferenceTool(1);
    document.setModified(false);

    EXPECT_THAT(outcomes(service().deleteTools({doomed})), ElementsAre("ok"));
    EXPECT_THAT(descriptions(part), ElementsAre("Kept"));
    EXPECT_FALSE(cutting.hasTool());
    EXPECT_TRUE(rest.hasTool() && rest.hasReferenceTool());
    EXPECT_TRUE(document.isModified());
}

TEST_F(ServiceDocumentEditing, ARefusedEditLeavesTheDocumentAsItWas)
{
    const LibraryTool tool = create(namedTool("Mill"));
    document.setModified(false);

    EXPECT_THAT(outcomes(service().editTools({
                    {part, Tool("[]")},
                    inLibrary(part, namedTool("Stranger")),
                    changed(tool, {{"_document_tool_id", 9}}),
                    changed(tool, {{"type", "spoon"}}),
                    changed(tool, jsonMap(R"({"holder": {"gaugeLength": -1}})")),
                })),
                ElementsAre("Invalid tool", "Not a document tool", "Tool not found in the document", "Invalid tool",
                            "Tool 'gaugeLength' must be a non-negative number"));
    EXPECT_FALSE(document.isModified());
    EXPECT_THAT(descriptions(part), ElementsAre("Mill"));

    document.close();
    EXPECT_THAT(outcomes(service().deleteTools({tool})), ElementsAre("Document not found"));
}

} // namespace
} // namespace Vorn::Testing
