#include "Tests/Support/ServiceFixture.h"

#include <QDir>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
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
