/*
 * Puts a chosen tool on an operation or an operation template of the active document, and tells
 * which kind of selection the current mode calls for. The mode configuration decides most of it:
 * its dynamic type gives the selection type and the template, and its operation stands in when the
 * caller names none. selectToolForOperation adds the tool on the main thread, then reads it back
 * from the document's own library, so the caller receives the tool as the document holds it.
 * Failures leave as exceptions, not as empty results.
 */
#include "Host/Application/VornApplication.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"
#include "ToolLibrary/Interface/mode/ModeConfigurations.h"
#include "ToolLibrary/Util/GuidUtil.h"
#include "ToolLibrary/Util/TaskDispatcher.h"
#include "ToolLibrary/Util/ToolLibraryUtil.h"

namespace Vorn::ToolLibraries {

using Tools::ToolLibraryUtil;

namespace {

/// The operation of that id or, without one, the operation that the user is working on. Null when there is none.
Reference<VornObject> getOperation(const SafePointer<VornDocument>& document, std::optional<int> operationId)
{
    VORN_CHECK(Thread::isMainThread());
    if (!document) {
        ToolLibraryUtil::logSelectionFailure(L"Vorn Document is not valid");
        return nullptr;
    }
    if (operationId) {
        return document->getObject(*operationId);
    }
    // Without an id, the first object in edit state wins. Setups are passed over even while they
    // are being edited, because a tool belongs to an operation.
    for (const Reference<VornObject>& object : document->getOperationsAndContainers()) {
        if (object->isEditing() && !object->isSetup()) {
            return object;
        }
    }
    ToolLibraryUtil::logSelectionFailure(L"Failed to get operation from the document.");
    return nullptr;
}

} // namespace

ToolSelectType ToolLibraryInterfaceImpl::getToolSelectionType() const
{
    if (std::dynamic_pointer_cast<SelectReferenceModeConfiguration>(m_modeConfiguration)) {
        return ToolSelectType::REFERENCE_TOOL;
    }
    if (std::dynamic_pointer_cast<SelectTemplateModeConfiguration>(m_modeConfiguration)) {
        return ToolSelectType::TEMPLATE_TOOL;
    }
    // Any mode that matches neither cast counts as selecting for an operation, and so does a null
    // configuration, since the casts then yield null.
    return ToolSelectType::OPERATION_TOOL;
}

/// Null in a mode without a template.
std::shared_ptr<IEditableOperation> ToolLibraryInterfaceImpl::getEditingTemplate() const
{
    using Editable = EditableOperationFromOperationTemplate;
    if (const auto mode = std::dynamic_pointer_cast<SelectTemplateModeConfiguration>(m_modeConfiguration)) {
        return std::make_shared<Editable>(mode->operationTemplate(), mode->templateParameters());
    }
    // A template can be open for managing as well as for choosing its tool. Both modes supply the
    // template together with its parameters, which the wrapper needs as a pair.
    if (const auto mode = std::dynamic_pointer_cast<ManageTemplateModeConfiguration>(m_modeConfiguration)) {
        return std::make_shared<Editable>(mode->getEditingTemplate(), mode->getTemplateParameters());
    }
    return nullptr;
}

SelectToolResult ToolLibraryInterfaceImpl::selectToolForOperation(const ToolLibraryLocator& library, const ToolId& tool,
                                                                  std::optional<const PresetId> preset,
                                                                  std::optional<const int> operationId,
                                                                  ToolSelectType type, std::optional<Tool> toolObject)
{
    SafePointer<VornDocument> document = m_camDocuments->active();
    if (!document) {
        throw LibraryMissing("No active document");
    }
    // An id given by the caller takes precedence over the mode's operation. If neither exists, the
    // id stays empty and getOperation searches for the object being edited.
    if (!operationId && m_modeConfiguration->operation()) {
        operationId.emplace(m_modeConfiguration->operation()->getId());
    }

    // Filled in through the pointer in `parameters` when the tool is added, and needed afterwards
    // to find that tool in the document. `parameters` points at these locals, so it must not
    // outlive this call.
    unsigned toolIndex = 0;
    ToolLibraryUtil::AddToolToOperationParameters parameters{
        this, &document, &toolIndex, preset ? ToolFeedsAndSpeedsPresetId::tryMake(preset->rawString()) : std::nullopt};
    const auto addTo = [&](const std::shared_ptr<IEditableOperation>& operation) {
        const bool isReference = type == ToolSelectType::REFERENCE_TOOL;
        // A vendor library's tool is added from the object that the caller passed along. In other
        // cases, including a vendor tool without an object, the tool is looked up in its library
        // by GUID.
        if (toolObject && ToolLibraryUrl(library).isVendorLibrary()) {
            return ToolLibraryUtil::addToolToOperation(parameters, {library, *toolObject}, operation, isReference);
        }
        return ToolLibraryUtil::addToolToOperationFromGuid(parameters, library, tool.guid().asWString(), operation,
                                                           isReference);
    };

    // The result is needed before going on: the lambda works on locals by reference, and toolIndex
    // has no meaning until the tool has been added.
    const bool isSelected = onMainThread([&] {
        if (type == ToolSelectType::TEMPLATE_TOOL) {
            const std::shared_ptr<IEditableOperation> operationTemplate = getEditingTemplate();
            VORN_CHECK(operationTemplate);
            return operationTemplate && addTo(operationTemplate);
        }
        const Reference<VornObject> operation = getOperation(document, operationId);
        if (!operation) {
            return false;
        }
        // Held in a local so that it lives until addTo has returned; as a temporary it would be
        // destroyed before the tool is added.
        const auto editing = operation->beginEditing();
        return addTo(std::make_shared<EditableOperationFromVornObject>(operation));
    });
    if (!isSelected) {
        throw UnknownError("Failed to select tool");
    }

    // The lookup goes by the index in the document's library and not by the id passed in, which
    // names the tool in the source library.
    const auto resultTool = findToolById(getDocumentUrl(*document), GuidUtil::documentToolIndexToToolId(toolIndex));
    VORN_CHECK(resultTool.has_value());
    return SelectToolResult(resultTool.value());
}

EditToolPageOnlyModeSettings ToolLibraryInterfaceImpl::editToolPageOnlyModeSettings() const
{
    const auto mode = std::dynamic_pointer_cast<EditToolPageOnlyModeConfiguration>(m_modeConfiguration);
    if (!mode || !mode->operation()) {
        throw InvalidInput("Invalid mode for editToolPageOnlyModeSettings() command");
    }
    const SafePointer<VornDocument> document = mode->operation()->getDocument();
    if (!document) {
        throw InvalidInput("Target document not found");
    }
    VORN_CHECK_THAT(document == m_camDocuments->active(), "Edit should be for an operation in the active document");
    // The mode may name a tool that its document does not hold, so this is tested before the page
    // is given that document as its library.
    if (!document->getToolLibrary()->hasTool(mode->toolId())) {
        throw ToolMissing("Tool not found in the target document");
    }
    return EditToolPageOnlyModeSettings(getDocumentUrl(*document));
}

} // namespace Vorn::ToolLibraries
