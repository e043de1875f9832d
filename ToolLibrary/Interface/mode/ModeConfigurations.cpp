/*
 * Supplies the window titles and first selections for the purposes that the tool library is opened
 * for. The selections start from a tool's index in the document, which GuidUtil turns into a
 * ToolId. The constructors check the operations and templates that they are given, and the later
 * methods use them without testing again.
 */
#include "ToolLibrary/Interface/mode/ModeConfigurations.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Util/GuidUtil.h"

namespace Vorn::ToolLibraries {

namespace {

QString title(std::string_view english)
{
    return QString::fromStdWString(localized(english));
}

/// Index 0 is no tool.
std::optional<ToolSelection> selectionOf(unsigned index, std::optional<ToolFeedsAndSpeedsPresetId> presetId)
{
    // A preset is dropped along with the missing tool, so a selection never consists of a preset
    // alone.
    if (index == 0) {
        return std::nullopt;
    }
    return ToolSelection(GuidUtil::documentToolIndexToToolId(index), std::move(presetId));
}

} // namespace

QString ManageModeConfiguration::windowTitle() const
{
    return title("Tool Library");
}

ManageTemplateModeConfiguration::ManageTemplateModeConfiguration(
    const std::shared_ptr<OperationTemplate>& editingTemplate,
    const std::shared_ptr<ParameterTable>& templateParameters)
    : m_editingTemplate(editingTemplate), m_templateParameters(templateParameters)
{
    VORN_EXPECTS(editingTemplate);
    VORN_EXPECTS(templateParameters);
}

SelectModeConfiguration::SelectModeConfiguration(Reference<VornObject> operation) : m_operation(operation)
{
    // The null test must stay first, since isOperation() is called through the reference.
    VORN_CHECK(operation && operation->isOperation());
}

QString SelectModeConfiguration::windowTitle() const
{
    return title("Select Tool");
}

std::optional<ToolSelection> SelectModeConfiguration::initialSelection() const
{
    return selectionOf(m_operation->getToolIndex(), m_operation->getToolPresetId());
}

QString SelectReferenceModeConfiguration::windowTitle() const
{
    return title("Select Reference Tool");
}

std::optional<ToolSelection> SelectReferenceModeConfiguration::initialSelection() const
{
    // Uses the operation's reference tool rather than its own tool, and selects no preset for it.
    return selectionOf(operation()->getReferenceToolIndex(), std::nullopt);
}

SelectTemplateModeConfiguration::SelectTemplateModeConfiguration(
    const std::shared_ptr<OperationTemplate>& operation, const std::shared_ptr<ParameterTable>& templateParameters)
    : m_template(operation), m_templateParameters(templateParameters)
{
    // initialSelection() dereferences the template without a test and relies on this check.
    VORN_EXPECTS(operation);
    VORN_EXPECTS(templateParameters);
}

QString SelectTemplateModeConfiguration::windowTitle() const
{
    return title("Select Tool");
}

std::optional<ToolSelection> SelectTemplateModeConfiguration::initialSelection() const
{
    if (!m_template->hasTool()) {
        return std::nullopt;
    }
    // The index is stored as text. "12" selects tool 12, while text that is no unsigned number
    // makes toUInt() return 0, which selectionOf() takes as no tool.
    return selectionOf(QString::fromStdWString(m_template->getTool().getIndexText()).toUInt(),
                       m_template->getToolPresetId());
}

EditToolPageOnlyModeConfiguration::EditToolPageOnlyModeConfiguration(unsigned toolId,
                                                                     std::optional<ToolFeedsAndSpeedsPresetId> presetId,
                                                                     Reference<VornObject> operation)
    : m_toolId(toolId), m_presetId(std::move(presetId)), m_operation(operation)
{
    // Index 0 would mean no tool. Ruling it out here lets initialSelection() build its selection
    // directly, without selectionOf().
    VORN_EXPECTS(m_toolId > 0);
    VORN_EXPECTS(operation && operation->isOperation());
}

QString EditToolPageOnlyModeConfiguration::windowTitle() const
{
    return title("Edit Tool");
}

std::optional<ToolSelection> EditToolPageOnlyModeConfiguration::initialSelection() const
{
    // Passes a copy of the preset, so repeated calls give the same selection.
    return ToolSelection(GuidUtil::documentToolIndexToToolId(m_toolId), m_presetId);
}

} // namespace Vorn::ToolLibraries
