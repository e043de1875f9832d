#pragma once

#include "Host/Documents/OperationTemplate.h"
#include "Host/Documents/VornObject.h"

#include <memory>

namespace Vorn {

/// Whatever can be given a tool of the document's tool table: an operation, or a template of one.
class HOST_EXPORT IEditableOperation {
public:
    virtual ~IEditableOperation() = default;

    /// `tool` already holds the values of the preset.
    virtual void setToolWithPreset(unsigned index, const ToolSpecification& tool,
                                   const ToolFeedsAndSpeedsPresetId& presetId) = 0;

    /// Sets a tool that serves as a reference, and so has no cutting data.
    virtual void setTool(unsigned index, const ToolSpecification& tool) = 0;
};

class HOST_EXPORT EditableOperationFromVornObject : public IEditableOperation {
public:
    explicit EditableOperationFromVornObject(Reference<VornObject> operation) : m_operation(std::move(operation)) {}

    void setToolWithPreset(unsigned index, const ToolSpecification& tool,
                           const ToolFeedsAndSpeedsPresetId& presetId) override;
    void setTool(unsigned index, const ToolSpecification& tool) override;

private:
    void noteChange();

    Reference<VornObject> m_operation;
};

/// Sets the tool of a template, and shows its values in the parameters of the template's dialog.
class HOST_EXPORT EditableOperationFromOperationTemplate : public IEditableOperation {
public:
    EditableOperationFromOperationTemplate(Reference<OperationTemplate> operationTemplate,
                                           Reference<ParameterTable> parameters);

    void setToolWithPreset(unsigned index, const ToolSpecification& tool,
                           const ToolFeedsAndSpeedsPresetId& presetId) override;
    void setTool(unsigned index, const ToolSpecification& tool) override;

private:
    void assign(unsigned index, ToolSpecification tool, std::optional<ToolFeedsAndSpeedsPresetId> presetId);

    Reference<OperationTemplate> m_template;
    Reference<ParameterTable> m_parameters;
};

} // namespace Vorn
