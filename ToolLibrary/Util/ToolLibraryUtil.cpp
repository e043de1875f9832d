/*
 * Gives an operation a library tool in two steps: find or add the matching row in the document's
 * tool table, then set that row's tool on the operation. The first step yields the row's index and
 * a pointer to the document's copy, and the second works on that copy, not on the library's tool.
 * Index 0 stands for no row. Unless it is a reference tool, the second step also needs a preset,
 * which is looked up only after the table may have grown.
 */
#include "ToolLibrary/Util/ToolLibraryUtil.h"

#include "Host/Core/Options.h"
#include "Host/Platform/AppLog.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Util/GuidUtil.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

namespace Vorn::Tools {

using ToolLibraries::LibraryTool;
using ToolLibraries::ToolId;
using ToolLibraries::ToolLibraryLocator;

bool ToolLibraryUtil::addToolToOperation(AddToolToOperationParameters& params, const LibraryTool& tool,
                                         const std::shared_ptr<IEditableOperation>& operation, bool isReferenceTool)
{
    // Tests the outer pointer only; the SafePointer behind it tests itself when *document is taken
    // below.
    VORN_CHECK_THAT(params.vornDocument, "EXPECTS:inputPars.vornDocument");
    SafePointer<VornDocument>& document = *params.vornDocument;
    const auto [index, documentTool] =
        findOrCreateDocumentTool(document, params.provider->getDocumentUrl(*document), tool);
    *params.toolId = index;
    // The caller has the row index by now, even if this returns false for want of a preset.
    return setOperationTool(operation, index, documentTool, params.presetId, isReferenceTool);
}

bool ToolLibraryUtil::addToolToOperationFromGuid(AddToolToOperationParameters& params,
                                                 const ToolLibraryLocator& library, const std::wstring& guid,
                                                 const std::shared_ptr<IEditableOperation>& operation,
                                                 bool isReferenceTool)
{
    const auto tool = params.provider->findToolById(library, ToolId(Messages::fromWideUnicodeToUTF8(guid)));
    // When the library has no such tool, && stops before the dereference, and neither the document
    // nor params.toolId is changed.
    return tool && addToolToOperation(params, *tool, operation, isReferenceTool);
}

std::pair<unsigned, ToolSpecification*>
ToolLibraryUtil::findOrCreateDocumentTool(SafePointer<VornDocument>& document,
                                          const ToolLibraryLocator& documentLibrary, const LibraryTool& tool)
{
    const QVariantMap toolMap = ToolLibraries::JsonConvert::toQVariantMap(tool.tool().toJson());
    // A tool from the document's own library carries its row index in its JSON, so it needs no
    // conversion or comparison.
    if (tool.libraryId() == documentLibrary) {
        // Without both document keys getDocumentToolId() would give 0, which is no row.
        VORN_CHECK(DocumentToolVariantMapUtil::isDocumentTool(toolMap));
        const unsigned index = DocumentToolVariantMapUtil::getDocumentToolId(toolMap);
        return {index, &document->getToolLibrary()->getTool(index)};
    }
    ToolSpecification specification;
    ToolFormatConverter::convert(toolMap, specification, std::nullopt);
    return findOrCreateDocumentTool(document, specification);
}

std::pair<unsigned, ToolSpecification*> ToolLibraryUtil::findOrCreateDocumentTool(SafePointer<VornDocument>& document,
                                                                                  const ToolSpecification& tool)
{
    // The document may have given its copy another GUID, but any difference that the machine would see makes a new
    // tool.
    const ToolSpecification::ComparisonOptions options{
        .comparePresets = true, .compareGuid = false, .compareErrors = false, .compareNumbers = true};
    // An index of 0 means no match. If row 3 holds the same tool, the result is 3 with a pointer
    // to that row, and the table does not grow.
    if (const unsigned index = document->getToolLibrary()->findSame(tool, options)) {
        return {index, &document->getToolLibrary()->getTool(index)};
    }
    return document->addToolToDocument(tool);
}

bool ToolLibraryUtil::setOperationTool(const std::shared_ptr<IEditableOperation>& operation, unsigned toolId,
                                       SafePointer<ToolSpecification> selectedTool,
                                       std::optional<ToolFeedsAndSpeedsPresetId> presetId, bool isReferenceTool)
{
    VORN_EXPECTS(operation);
    VORN_EXPECTS(toolId > 0);
    VORN_EXPECTS(selectedTool);
    // A reference tool is set as it is: presetId is ignored, and a tool without presets is
    // accepted.
    if (isReferenceTool) {
        operation->setTool(toolId, *selectedTool);
        return true;
    }

    // Only an absent ID falls back to the default. An ID that the tool lacks makes the call fail
    // instead.
    if (!presetId) {
        presetId = selectedTool->getDefaultPresetId();
    }
    const auto preset = presetId ? selectedTool->getPreset(*presetId) : nullptr;
    if (!preset) {
        // The second text appears only when the caller gave no ID and the tool has no default
        // either.
        logSelectionFailure(presetId ? L"Selected tool lacks a preset with preset ID: " + presetId->toString()
                                     : L"Tool must have a default preset.");
        logTool(*selectedTool);
        return false;
    }

    // The operation gets this separate specification, so its 3D geometry has to be restored before
    // it is handed over.
    ToolSpecification applied = preset->toolWithPresetApplied(*selectedTool);
    applied.restore3DGeometry();
    operation->setToolWithPreset(toolId, applied, *presetId);
    return true;
}

void ToolLibraryUtil::logSelectionFailure(const std::wstring& reason)
{
    Jb::AppLogMgr::appLog(Jb::AppLogInforTypes::FAILURE, L"Select tool for operation failed: " + reason);
}

void ToolLibraryUtil::logTool(const ToolSpecification& tool)
{
    // Asked first so that the XML is built only when it will be logged.
    if (Options::options().getEnableToolLibraryLogging()) {
        Jb::AppLogMgr::appLog(Jb::AppLogInforTypes::DETAIL, "Tool: " + tool.exportTo().getXML(false));
    }
}

std::vector<ToolId> ToolLibraryUtil::getToolIdsUsedInSetup(SafePointer<VornDocument> document,
                                                           Reference<VornObject> setup)
{
    VORN_CHECK(setup->isSetup());
    std::vector<ToolId> ids;
    for (const Reference<VornObject>& object : document->getObjects(setup->getChildrenIds(true))) {
        // References compare by address, so the object must belong to this very setup object, not
        // to one with equal content.
        if (object->getSetup() == setup && object->hasTool()) {
            ids.push_back(GuidUtil::documentToolIndexToToolId(object->getToolIndex()));
        }
    }
    return ids;
}

} // namespace Vorn::Tools
