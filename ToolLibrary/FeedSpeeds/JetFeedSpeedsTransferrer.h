#pragma once

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/FeedSpeeds/TypedFeedSpeedsTransferrer.h"

#include <optional>

namespace Vorn::Tools {

/// All jet cutters share one preset class. Each stores the common values and those of its own process; the feeds are
/// stored only when they are set by hand.
class TOOLLIBRARY_EXPORT JetFeedSpeedsTransferrer : public TypedFeedSpeedsTransferrer<CuttingToolFeedsAndSpeedsPreset> {
public:
    using Preset = CuttingToolFeedsAndSpeedsPreset;
    using TypedFeedSpeedsTransferrer::transferFeedSpeedsToParameterTable;

    /// Writes all values, also those that the table has disabled under its previous quality control.
    void transferFeedSpeedsToParameterTable(const QVariantMap& json, ParameterTable& table, bool metric) const override
    {
        cuttingPresetFromJson(json, metric).writeToParameters(table);
    }

    Preset cuttingPresetFromJson(const QVariantMap& json, const std::optional<ParameterTable>& table, bool metric) const
    {
        return readPreset(json, table, metric);
    }

    Preset cuttingPresetFromJson(const QVariantMap& json, bool metric) const
    {
        return readPreset(json, nullptr, metric);
    }

    QVariantMap jsonFromCuttingPreset(const Preset& preset) const { return writePreset(preset, {}); }

protected:
    static void cuttingPresetFromJson_common(const QVariantMap& json, bool metric, Details& details);
    static void jsonFromCuttingPreset_common(const Details& details, bool metric, QVariantMap& json);

private:
    virtual void readProcessValues(const QVariantMap& json, bool metric, Details& details) const = 0;
    virtual void writeProcessValues(const Details& details, bool metric, QVariantMap& json) const = 0;

    Details readDetails(const QVariantMap& json, bool metric) const override;
    QVariantMap writePreset(const Preset& preset, const Cutter& cutter) const override;
};

/// The cutters that melt their way: they have a power, pierce from a height and blow an assist gas.
class TOOLLIBRARY_EXPORT ThermalCutterFeedSpeedsTransferrer : public JetFeedSpeedsTransferrer {
    void readProcessValues(const QVariantMap& json, bool metric, Details& details) const override;
    void writeProcessValues(const Details& details, bool metric, QVariantMap& json) const override;
};

class TOOLLIBRARY_EXPORT LaserCutterFeedSpeedsTransferrer : public ThermalCutterFeedSpeedsTransferrer {};

class TOOLLIBRARY_EXPORT PlasmaCutterFeedSpeedsTransferrer : public ThermalCutterFeedSpeedsTransferrer {};

class TOOLLIBRARY_EXPORT WaterjetFeedSpeedsTransferrer : public JetFeedSpeedsTransferrer {
    void readProcessValues(const QVariantMap& json, bool metric, Details& details) const override;
    void writeProcessValues(const Details& details, bool metric, QVariantMap& json) const override;
};

} // namespace Vorn::Tools
