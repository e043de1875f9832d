/*
 * Picks tools through the library service and checks where the choice lands: on an operation, in a
 * reference mode or in a template's parameter table. The fixture activates a document with two
 * operations and writes a library of three tools. A test usually makes a mode current with
 * enter(), calls select(), then reads the outcome from the target and from the mode's initial
 * selection. The target comes from the operation id, the current mode or an operation in editing;
 * with none of these the selection throws.
 */
#include "Host/Core/Options.h"
#include "Tests/Support/ServiceFixture.h"
#include "ToolLibrary/Interface/mode/ModeConfigurations.h"
#include "ToolLibrary/Util/GuidUtil.h"

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::ElementsAre;
using testing::StartsWith;

// Passed where a test wants another preset than the default: the mill then reads 4000 for the
// spindle speed instead of 8000.
const PresetId FINISHING("0A1B2C3D-0000-4000-8000-000000000002");

double spindleSpeed(const ToolSpecification& tool)
{
    return tool.createParameterTable(false).getDouble(L"tool_spindleSpeed");
}

class ServiceSelection : public ServiceFixture {
protected:
    // Activation waits for the constructor body, when the document and both operations exist. The
    // locator it returns addresses the document's own tools.
    ServiceSelection() { part = activate(document); }

    template <class Mode, class... Arguments>
    std::shared_ptr<Mode> enter(Arguments... arguments)
    {
        const auto mode = std::make_shared<Mode>(arguments...);
        // The factory gets the same shared mode that the test keeps, so the test sees the
        // selection that the service records in it.
        Factory::make({.document = &document, .modeConfiguration = mode});
        return mode;
    }

    LibraryTool select(const QVariantMap& tool, std::optional<const PresetId> preset = std::nullopt,
                       std::optional<const int> operationId = std::nullopt)
    {
        const ToolId id(tool["guid"].toString().toStdString());
        // The selection type is asked of the service, so this one helper serves operation,
        // reference and template modes alike.
        return service()
            .selectToolForOperation(library, id, preset, operationId, service().getToolSelectionType(), {})
            .item();
    }

    const QVariantMap mill = namedTool("Mill");
    const QVariantMap drill = namedTool("Drill", "drill");
    const QVariantMap holder = namedTool("Holder", "holder");
    // Members are initialised in the order of their declaration: the tools must stand above the
    // library that is written from them, and the document above its setup and operations.
    const ToolLibraryLocator library = writeLibrary("Shop.json", {mill, drill, holder});
    VornDocument document{L"Part"};
    const Reference<VornObject> setup = document.addSetup(L"Top");
    const Reference<VornObject> face = document.addOperation(*setup, L"Face", Strategy::FACE);
    const Reference<VornObject> pocket = document.addOperation(*setup, L"Pocket", Strategy::POCKET);
    ToolLibraryLocator part;
};

TEST_F(ServiceSelection, AnOperationGetsTheToolWithThePresetsValues)
{
    const auto mode = enter<SelectModeConfiguration>(face);
    EXPECT_FALSE(mode->initialSelection());

    // No id is passed, so the mode's operation, face, receives the tool. It is the document's
    // first, hence the document id 1.
    const LibraryTool selected = select(mill);
    EXPECT_EQ(selected.libraryId(), part);
    EXPECT_EQ(selected.tool().getToolDocumentId(), 1);
    EXPECT_EQ(spindleSpeed(face->getTool()), 8000);
    EXPECT_FALSE(face->isEditing());
    EXPECT_EQ(face->getInvalidation(), ParameterTable::INVALIDATE_TOOLPATH);
    EXPECT_TRUE(document.isModified());

    // An id outranks the mode's operation, and the document's copy of the tool serves again.
    onAnotherThread([&] { select(mill, FINISHING, pocket->getId()); });
    EXPECT_EQ(spindleSpeed(pocket->getTool()), 4000);
    EXPECT_EQ(spindleSpeed(face->getTool()), 8000);
    EXPECT_THAT(descriptions(part), ElementsAre("Mill"));
    // The selection for pocket leaves the mode's answer alone: it still names the tool and the
    // default preset of face.
    EXPECT_EQ(mode->initialSelection().value().toolId(), selected.tool().getToolId());
    EXPECT_EQ(mode->initialSelection().value().presetId(), face->getTool().getDefaultPresetId());
}

TEST_F(ServiceSelection, AToolThatDiffersFromTheDocumentsCopyIsAddedUnderAGuidOfItsOwn)
{
    select(mill, std::nullopt, face->getId());
    // Changes the diameter from 10 to 9.98 in the library alone, so the document's copy no longer
    // matches when pocket asks for the same tool.
    service().editTools({inLibrary(library, patched(mill, jsonMap(R"({"geometry": {"DC": 9.98}})")))});
    select(mill, std::nullopt, pocket->getId());

    EXPECT_EQ(face->getTool().getDiameter(), 10);
    EXPECT_EQ(pocket->getTool().getDiameter(), 9.98);
    EXPECT_NE(face->getTool().getGUID(), pocket->getTool().getGUID());

    // Index 2 is the tool just added for pocket. Picked from the document itself it is used as it
    // stands, so face moves to index 2 and the count stays at two.
    service().selectToolForOperation(part, GuidUtil::documentToolIndexToToolId(2), std::nullopt, face->getId(),
                                     ToolSelectType::OPERATION_TOOL, std::nullopt);
    EXPECT_EQ(face->getToolIndex(), 2U);
    EXPECT_EQ(descriptions(part).size(), 2U);
}

TEST_F(ServiceSelection, AVendorsToolComesWithTheRequest)
{
    // There is neither a mode nor an id in this test, so the operation in editing is the target.
    const auto editing = pocket->beginEditing();
    const auto selectFrom = [&](const ToolLibraryLocator& source) {
        const ToolId id(mill["guid"].toString().toStdString());
        // The request names the mill by id but carries the drill, so the description tells which
        // of the two was used: the carried tool for the vendor address, the one looked up by id
        // for the local library.
        service().selectToolForOperation(source, id, std::nullopt, std::nullopt, ToolSelectType::OPERATION_TOOL,
                                         Tool(jsonText(drill)));
        return pocket->getTool().getDescription();
    };
    EXPECT_EQ(selectFrom(ToolLibraryLocator(L"vendor://OSG/End Mills.json")), L"Drill");
    EXPECT_EQ(selectFrom(library), L"Mill");
    EXPECT_TRUE(pocket->isEditing());
}

TEST_F(ServiceSelection, AReferenceToolNeedsNoPreset)
{
    const auto mode = enter<SelectReferenceModeConfiguration>(face);
    // The holder has no default preset, which fails for an operation but not here.
    const LibraryTool selected = select(holder);

    EXPECT_FALSE(face->hasTool());
    EXPECT_EQ(mode->initialSelection().value().toolId(), selected.tool().getToolId());
    EXPECT_EQ(mode->windowTitle(), "Select Reference Tool");
}

TEST_F(ServiceSelection, ATemplateGetsTheToolAndShowsItsValues)
{
    const auto parameters = std::make_shared<ParameterTable>();
    const auto mode = enter<SelectTemplateModeConfiguration>(std::make_shared<OperationTemplate>(), parameters);
    EXPECT_FALSE(mode->initialSelection());

    // The chosen preset shows in the shared parameter table as 4000, and the mode reports that
    // same preset, not the default.
    const LibraryTool selected = select(drill, FINISHING);
    EXPECT_EQ(parameters->getDouble(L"tool_spindleSpeed"), 4000);
    EXPECT_EQ(mode->initialSelection().value().toolId(), selected.tool().getToolId());
    EXPECT_EQ(mode->initialSelection().value().presetId(), ToolFeedsAndSpeedsPresetId::tryMake(FINISHING.rawString()));
}

TEST_F(ServiceSelection, AFailureIsLoggedAndLeavesTheOperationAlone)
{
    const auto logging = Options::options().enableToolLibraryLogging.scoped(true);
    const LogLines log;
    const PresetId unknown("11111111-0000-4000-8000-000000000000");
    // The four selections fail for different reasons but throw the same text, so the log has to
    // tell them apart.
    EXPECT_ERROR(select(mill), UnknownError, "Failed to select tool");
    EXPECT_ERROR(select(holder, std::nullopt, face->getId()), UnknownError, "Failed to select tool");
    EXPECT_ERROR(select(mill, unknown, face->getId()), UnknownError, "Failed to select tool");
    EXPECT_ERROR(select(namedTool("Stranger"), std::nullopt, face->getId()), UnknownError, "Failed to select tool");

    const std::string failed = "1: Select tool for operation failed: ";
    // Four failures leave five entries: the missing operation logs one line, the two preset
    // failures log a line and the tool, and the tool that the library does not hold adds nothing.
    EXPECT_THAT(log.entries(),
                ElementsAre(failed + "Failed to get operation from the document.",
                            failed + "Tool must have a default preset.", StartsWith("3: Tool: <"),
                            failed + "Selected tool lacks a preset with preset ID: " + unknown.toString(),
                            StartsWith("3: Tool: <")));
    EXPECT_FALSE(face->hasTool());

    // A missing document is reported with its own error type, not as a failed selection.
    service().setActiveDocument(nullptr);
    EXPECT_ERROR(select(mill), LibraryMissing, "No active document");
}

TEST_F(ServiceSelection, EditingOneToolNeedsItsModeAndTheTool)
{
    EXPECT_ERROR(service().editToolPageOnlyModeSettings(), InvalidInput,
                 "Invalid mode for editToolPageOnlyModeSettings() command");
    // The mode asks for tool 1 while the document has none, so the right mode alone is not enough.
    // After select(mill) the document has its first tool and the same call succeeds.
    enter<EditToolPageOnlyModeConfiguration>(1U, std::nullopt, face);
    EXPECT_ERROR(service().editToolPageOnlyModeSettings(), ToolMissing, "Tool not found in the target document");
    select(mill);
    EXPECT_EQ(service().editToolPageOnlyModeSettings().libraryId(), part);
}

} // namespace
} // namespace Vorn::Testing
