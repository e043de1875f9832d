#pragma once

#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSource.h"

#include <gsl/pointers>

#include <memory>
#include <vector>

namespace Vorn::ToolLibraries {

/// The listed tools of another source, in the order of the list and as often as they are listed.
class FilteredToolSource : public ToolSource {
public:
    /// The parent must have every listed tool.
    FilteredToolSource(gsl::not_null<std::shared_ptr<const ToolSource>> parent, const std::vector<ToolId>& toolIds)
        : m_parent(parent), m_toolIds(toolIds)
    {
    }

    /// Throws `std::runtime_error`: a view is no library.
    std::string toJson() const override;
    std::optional<std::shared_ptr<Tool>> get(ToolId id) const override;
    unsigned numberOfTools() const override { return static_cast<unsigned>(m_toolIds.size()); }
    std::vector<ToolId> getToolIds() const override { return m_toolIds; }
    int getVersion() const override { return m_parent->getVersion(); }

private:
    std::unique_ptr<const Tool> at(unsigned index) const override;

    std::shared_ptr<const ToolSource> m_parent;
    std::vector<ToolId> m_toolIds;
};

} // namespace Vorn::ToolLibraries
