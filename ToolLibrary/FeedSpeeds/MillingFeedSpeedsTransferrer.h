/*
 * Gives callers typed access to the protected reader and writer of milling presets.
 */
#pragma once

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/FeedSpeeds/SpinningFeedSpeedsTransferrer.h"

#include <optional>

namespace Vorn::Tools {

class TOOLLIBRARY_EXPORT MillingFeedSpeedsTransferrer
    : public SpinningFeedSpeedsTransferrer<MillingToolFeedsAndSpeedsPreset> {
public:
    using Preset = MillingToolFeedsAndSpeedsPreset;

    Preset millingPresetFromJson(const QVariantMap& json, const std::optional<ParameterTable>& table, bool metric) const
    {
        return readPreset(json, table, metric);
    }

    Preset millingPresetFromJson(const QVariantMap& json, bool metric) const
    {
        // The null pointer selects the overload that takes a table pointer, and the enabled keys
        // of the details are then not updated.
        return readPreset(json, nullptr, metric);
    }

    QVariantMap jsonFromMillingPreset(const Preset& preset, double diameter, int numberOfFlutes) const
    {
        // The braces build a Cutter. It only feeds the derived feed per tooth and surface speed,
        // and is not stored itself.
        return writePreset(preset, {diameter, numberOfFlutes});
    }

private:
    Details readDetails(const QVariantMap& json, bool metric) const override;
    QVariantMap writePreset(const Preset& preset, const Cutter& cutter) const override;
};

} // namespace Vorn::Tools
