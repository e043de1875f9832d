#pragma once

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/FeedSpeeds/TypedFeedSpeedsTransferrer.h"

#include <optional>

namespace Vorn::Tools {

/// Turning presets hold their feeds per minute or per revolution, as the feed mode says, and are stored unconverted.
class TOOLLIBRARY_EXPORT TurningFeedSpeedsTransferrer
    : public TypedFeedSpeedsTransferrer<TurningToolFeedsAndSpeedsPreset> {
public:
    using Preset = TurningToolFeedsAndSpeedsPreset;
    using TypedFeedSpeedsTransferrer::transferFeedSpeedsToParameterTable;

    /// Writes all values, also those that the table has disabled under its previous feed and speed modes.
    void transferFeedSpeedsToParameterTable(const QVariantMap& json, ParameterTable& table, bool metric) const override
    {
        turningPresetFromJson(json, metric).writeToParameters(table);
    }

    Preset turningPresetFromJson(const QVariantMap& json, const std::optional<ParameterTable>& table, bool metric) const
    {
        return readPreset(json, table, metric);
    }

    Preset turningPresetFromJson(const QVariantMap& json, bool metric) const
    {
        return readPreset(json, nullptr, metric);
    }

    QVariantMap jsonFromTurningPreset(const Preset& preset) const { return writePreset(preset, {}); }

private:
    Details readDetails(const QVariantMap& json, bool metric) const override;
    QVariantMap writePreset(const Preset& preset, const Cutter& cutter) const override;
};

} // namespace Vorn::Tools
