#pragma once

#include "Host/Core/ToolSpecification.h"

#include <optional>

namespace Vorn {

/// A recipe for operations, as far as it concerns their tool.
class OperationTemplate {
public:
    bool hasTool() const { return m_tool.has_value(); }

    /// Its index text names its place in a document's tool table. Throws when there is no tool.
    const ToolSpecification& getTool() const { return m_tool.value(); }
    const std::optional<ToolFeedsAndSpeedsPresetId>& getToolPresetId() const { return m_presetId; }

    void setTool(ToolSpecification tool, std::optional<ToolFeedsAndSpeedsPresetId> presetId)
    {
        m_tool = std::move(tool);
        m_presetId = std::move(presetId);
    }

private:
    std::optional<ToolSpecification> m_tool;
    std::optional<ToolFeedsAndSpeedsPresetId> m_presetId;
};

} // namespace Vorn
