#pragma once

#include "Host/Documents/VornObject.h"
#include "Host/Interface/ToolId.h"
#include "ToolLibrary/Export.h"

#include <QString>

#include <optional>

namespace Vorn::ToolLibraries {

/// A tool and perhaps one of its presets.
class TOOLLIBRARY_EXPORT ToolSelection {
public:
    ToolSelection(const ToolId& toolId, std::optional<ToolFeedsAndSpeedsPresetId> presetId)
        : m_toolId(toolId), m_presetId(std::move(presetId))
    {
    }

    const ToolId& toolId() const { return m_toolId; }
    const std::optional<ToolFeedsAndSpeedsPresetId>& presetId() const { return m_presetId; }

private:
    ToolId m_toolId;
    std::optional<ToolFeedsAndSpeedsPresetId> m_presetId;
};

/// What the host has opened the tool library for.
class TOOLLIBRARY_EXPORT ModeConfiguration {
public:
    virtual QString id() const = 0;
    virtual QString windowTitle() const = 0;

    /// The operation that the mode works on, or null.
    virtual Reference<VornObject> operation() const = 0;

    /// The tool that the dialog shows selected first.
    virtual std::optional<ToolSelection> initialSelection() const = 0;
    virtual ~ModeConfiguration() = default;

protected:
    ModeConfiguration() = default;
};

} // namespace Vorn::ToolLibraries
