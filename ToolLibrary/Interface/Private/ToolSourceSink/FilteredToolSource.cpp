/*
 * Looks the id or index up in the view's own list first, and only then asks the parent for the
 * tool.
 */
#include "ToolLibrary/Interface/Private/ToolSourceSink/FilteredToolSource.h"

#include <algorithm>
#include <stdexcept>

namespace Vorn::ToolLibraries {

std::string FilteredToolSource::toJson() const
{
    throw std::runtime_error("FilteredToolSource::toJson() is not implemented");
}

std::optional<std::shared_ptr<Tool>> FilteredToolSource::get(ToolId id) const
{
    return std::ranges::find(m_toolIds, id) != m_toolIds.end() ? m_parent->get(id) : std::nullopt;
}

std::unique_ptr<const Tool> FilteredToolSource::at(unsigned index) const
{
    // The checked access throws `std::out_of_range` for an index past the list. A tool that the
    // parent lacks gives null.
    const std::optional<std::shared_ptr<Tool>> tool = m_parent->get(m_toolIds.at(index));
    return tool ? (*tool)->clone() : nullptr;
}

} // namespace Vorn::ToolLibraries
