/*
 * Replaces a tool in a document's library and brings the operations that use it into line. It
 * first finds the operations whose preset the edit changes or removes, asks the user about them,
 * and changes the document only after that answer. Each operation then gets the new tool, either
 * with the preset's values or with those it had.
 */
#include "Host/Documents/DocumentToolReplacer.h"

namespace Vorn {

namespace {

using Choice = ToolLibraries::UserInteraction::ToolOverwriteChoice;

std::shared_ptr<ToolFeedsAndSpeedsPreset> presetUsedBy(const VornObject& operation, const ToolSpecification& tool)
{
    return operation.getToolPresetId() ? tool.getPreset(*operation.getToolPresetId()) : nullptr;
}

bool usesEditedPreset(const VornObject& operation, const ToolSpecification& before, const ToolSpecification& after)
{
    const auto former = presetUsedBy(operation, before);
    const auto edited = presetUsedBy(operation, after);
    // An operation without a preset, or whose preset the old tool did not have, does not count as
    // affected.
    return former && !(edited && edited->isSame(*former));
}

/// The preset that the operation uses or, when that is gone, the tool's first.
std::shared_ptr<ToolFeedsAndSpeedsPreset> presetToFollow(const VornObject& operation, const ToolSpecification& tool)
{
    const auto preset = presetUsedBy(operation, tool);
    return preset || !tool.hasPresets() ? preset : tool.getPresets().front();
}

void giveTool(VornObject& operation, const ToolSpecification& tool, bool followsPreset)
{
    const unsigned index = operation.getToolIndex();
    if (const auto preset = followsPreset ? presetToFollow(operation, tool) : nullptr) {
        operation.setTool(index, preset->toolWithPresetApplied(tool), preset->id());
    } else {
        // The operation's current values are put into a temporary preset and laid over the new
        // tool, so the rest of the tool changes but these values stay.
        const auto ownValues = ToolFeedsAndSpeedsPreset::fromCurrentValues(
            ToolFeedsAndSpeedsPreset::Metadata::createDefault(), operation.getTool());
        operation.setTool(index, ownValues ? ownValues->toolWithPresetApplied(tool) : tool,
                          operation.getToolPresetId());
    }
}

} // namespace

bool DocumentToolReplacer::overwriteToolSpecification(SafePointer<VornDocument> document, unsigned index,
                                                      ToolSpecification& tool) const
{
    ToolLibrary& tools = *document->getToolLibrary();
    // A copy, since the comparison with the old presets is still needed after setTool has replaced
    // the entry.
    const ToolSpecification before = tools.getTool(index);
    const std::vector<Reference<VornObject>> operations = document->getObjects(document->getOperationIds());
    const auto isAffected = [&](const VornObject& operation) {
        return operation.getToolIndex() == index && usesEditedPreset(operation, before, tool);
    };

    std::vector<std::wstring> affected;
    for (const Reference<VornObject>& operation : operations) {
        if (isAffected(*operation)) {
            affected.push_back(operation->getDisplayName());
        }
    }
    // With nobody affected there is no question to ask, and the operations keep their values.
    const Choice choice = affected.empty() ? Choice::KEEP_VALUES : m_userInteraction->promptToOverwriteTool(affected);
    if (choice == Choice::CANCEL) {
        return false;
    }

    // The replacement takes over the old identity, also in the caller's object.
    tool.setGUID(before.getGUID());
    tools.setTool(index, tool);
    for (const Reference<VornObject>& operation : operations) {
        if (operation->getToolIndex() == index) {
            giveTool(*operation, tools.getTool(index), choice == Choice::UPDATE_OPERATIONS && isAffected(*operation));
        }
        // Operations that merely refer to the tool keep their own but still need a new toolpath.
        if (operation->getToolIndex() == index || operation->getReferenceToolIndex() == index) {
            operation->invalidate(ParameterTable::INVALIDATE_TOOLPATH);
        }
    }
    return true;
}

} // namespace Vorn
