#include "Host/Documents/VornObject.h"

#include "Host/Documents/VornDocument.h"

namespace Vorn {

Reference<VornObject> VornObject::getSetup() const
{
    return m_document->getObject(m_setupId);
}

std::vector<int> VornObject::getChildrenIds(bool recursive) const
{
    std::vector<int> ids;
    for (const Reference<VornObject>& child : m_children) {
        ids.push_back(child->getId());
        if (recursive) {
            std::ranges::copy(child->getChildrenIds(true), std::back_inserter(ids));
        }
    }
    return ids;
}

void VornObject::setTool(unsigned index, ToolSpecification tool, std::optional<ToolFeedsAndSpeedsPresetId> presetId)
{
    m_toolIndex = index;
    m_tool = std::move(tool);
    m_presetId = std::move(presetId);
}

} // namespace Vorn
