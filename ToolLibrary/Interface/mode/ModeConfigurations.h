/*
 * Tells the tool library, for each way of opening it, which mode id, window title, operation and
 * initial tool selection apply. Each class answers the same `ModeConfiguration` questions from
 * what its constructor was given, and none has setters of its own. Ids do not identify a class:
 * the three selecting classes share "SELECT", and managing with a template keeps the "MANAGE" of
 * its base. The template modes report a null operation and give out the template and its parameter
 * table through accessors of their own.
 */
#pragma once

#include "Host/Documents/OperationTemplate.h"
#include "ToolLibrary/Interface/mode/ModeConfiguration.h"

#include <memory>

namespace Vorn::ToolLibraries {

/// Managing libraries.
class TOOLLIBRARY_EXPORT ManageModeConfiguration : public ModeConfiguration {
public:
    QString id() const override { return "MANAGE"; }
    QString windowTitle() const override;
    // Null because managing serves no operation, so code that handles any mode has to test the
    // result before using it.
    Reference<VornObject> operation() const override { return nullptr; }
    std::optional<ToolSelection> initialSelection() const override { return std::nullopt; }
};

/// Managing libraries while an operation template is being edited.
class TOOLLIBRARY_EXPORT ManageTemplateModeConfiguration : public ManageModeConfiguration {
public:
    ManageTemplateModeConfiguration(const std::shared_ptr<OperationTemplate>& editingTemplate,
                                    const std::shared_ptr<ParameterTable>& templateParameters);

    // Returns a shared pointer to the same template, not a copy of it: a change made through it is
    // seen by every other holder.
    std::shared_ptr<OperationTemplate> getEditingTemplate() const { return m_editingTemplate; }
    std::shared_ptr<ParameterTable> getTemplateParameters() const { return m_templateParameters; }

private:
    // Shared ownership keeps the template alive for as long as this configuration exists.
    std::shared_ptr<OperationTemplate> m_editingTemplate;
    std::shared_ptr<ParameterTable> m_templateParameters;
};

/// Selecting the tool of an operation.
class TOOLLIBRARY_EXPORT SelectModeConfiguration : public ModeConfiguration {
public:
    // The class below inherits this constructor, and with it the ban on implicit conversion from a
    // plain reference.
    explicit SelectModeConfiguration(Reference<VornObject> operation);

    QString id() const override { return "SELECT"; }
    QString windowTitle() const override;
    Reference<VornObject> operation() const override { return m_operation; }
    std::optional<ToolSelection> initialSelection() const override;

private:
    // Private, so the reference tool variant below has to go through operation() to reach it.
    Reference<VornObject> m_operation;
};

/// Selecting the reference tool of an operation.
class TOOLLIBRARY_EXPORT SelectReferenceModeConfiguration : public SelectModeConfiguration {
public:
    using SelectModeConfiguration::SelectModeConfiguration;

    // Only the title and the initial selection differ from the base; the id stays "SELECT" and the
    // operation is the same.
    QString windowTitle() const override;
    std::optional<ToolSelection> initialSelection() const override;
};

/// Selecting the tool of an operation template.
class TOOLLIBRARY_EXPORT SelectTemplateModeConfiguration : public ModeConfiguration {
public:
    SelectTemplateModeConfiguration(const std::shared_ptr<OperationTemplate>& operation,
                                    const std::shared_ptr<ParameterTable>& templateParameters);

    // Equals the id of SelectModeConfiguration, although this class does not derive from it: a
    // comparison of ids matches where a cast to that class fails.
    QString id() const override { return "SELECT"; }
    QString windowTitle() const override;
    Reference<VornObject> operation() const override { return nullptr; }
    std::optional<ToolSelection> initialSelection() const override;

    std::shared_ptr<OperationTemplate> operationTemplate() const { return m_template; }
    std::shared_ptr<ParameterTable> templateParameters() const { return m_templateParameters; }

private:
    std::shared_ptr<OperationTemplate> m_template;
    std::shared_ptr<ParameterTable> m_templateParameters;
};

/// Editing one tool of a document on its own.
class TOOLLIBRARY_EXPORT EditToolPageOnlyModeConfiguration : public ModeConfiguration {
public:
    EditToolPageOnlyModeConfiguration(unsigned toolId, std::optional<ToolFeedsAndSpeedsPresetId> presetId,
                                      Reference<VornObject> operation);

    QString id() const override { return "EDIT_TOOL_PAGE_ONLY"; }
    QString windowTitle() const override;
    Reference<VornObject> operation() const override { return m_operation; }
    std::optional<ToolSelection> initialSelection() const override;

    /// The tool's index in the document's tool table.
    unsigned toolId() const { return m_toolId; }

private:
    // An index has meaning only together with the document whose table it counts in.
    unsigned m_toolId;
    // Empty when no particular preset is asked for.
    std::optional<ToolFeedsAndSpeedsPresetId> m_presetId;
    Reference<VornObject> m_operation;
};

} // namespace Vorn::ToolLibraries
