/*
 * Gives callers typed access to the protected reader and writer of probe presets.
 */
#pragma once

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/FeedSpeeds/TypedFeedSpeedsTransferrer.h"

#include <optional>

namespace Vorn::Tools {

/// Probe presets have three feeds, and neither coolant nor a workpiece material.
class TOOLLIBRARY_EXPORT ProbeFeedSpeedsTransferrer : public TypedFeedSpeedsTransferrer<ProbeToolFeedsAndSpeedsPreset> {
public:
    using Preset = ProbeToolFeedsAndSpeedsPreset;

    Preset probePresetFromJson(const QVariantMap& json, const std::optional<ParameterTable>& table, bool metric) const
    {
        // An empty optional is allowed, and leaves the enabled keys as the reader set them.
        return readPreset(json, table, metric);
    }

    // The empty braces make a Cutter of zeros, which the probe writer does not look at.
    QVariantMap jsonFromProbePreset(const Preset& preset) const { return writePreset(preset, {}); }

private:
    Details readDetails(const QVariantMap& json, bool metric) const override;
    QVariantMap writePreset(const Preset& preset, const Cutter& cutter) const override;
};

} // namespace Vorn::Tools
