#include "Host/Documents/EditableOperation.h"

#include "Host/Documents/VornDocument.h"

namespace Vorn {

void EditableOperationFromVornObject::setToolWithPreset(unsigned index, const ToolSpecification& tool,
                                                        const ToolFeedsAndSpeedsPresetId& presetId)
{
    m_operation->setTool(index, tool, presetId);
    noteChange();
}

void EditableOperationFromVornObject::setTool(unsigned index, const ToolSpecification&)
{
    m_operation->setReferenceTool(index);
    noteChange();
}

void EditableOperationFromVornObject::noteChange()
{
    m_operation->invalidate(ParameterTable::INVALIDATE_TOOLPATH);
    m_operation->getDocument()->setModified(true);
}

EditableOperationFromOperationTemplate::EditableOperationFromOperationTemplate(
    Reference<OperationTemplate> operationTemplate, Reference<ParameterTable> parameters)
    : m_template(std::move(operationTemplate)), m_parameters(std::move(parameters))
{
}

void EditableOperationFromOperationTemplate::setToolWithPreset(unsigned index, const ToolSpecification& tool,
                                                               const ToolFeedsAndSpeedsPresetId& presetId)
{
    assign(index, tool, presetId);
}

void EditableOperationFromOperationTemplate::setTool(unsigned index, const ToolSpecification& tool)
{
    assign(index, tool, std::nullopt);
}

void EditableOperationFromOperationTemplate::assign(unsigned index, ToolSpecification tool,
                                                    std::optional<ToolFeedsAndSpeedsPresetId> presetId)
{
    tool.setIndexText(std::to_wstring(index));
    *m_parameters = tool.createParameterTable(false);
    m_template->setTool(std::move(tool), std::move(presetId));
}

} // namespace Vorn
