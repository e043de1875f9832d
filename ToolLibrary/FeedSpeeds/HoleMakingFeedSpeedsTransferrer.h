/*
 * Layers the hole-making presets on top of the spinning ones. The template writes what both
 * variants have in common, and the two classes below it supply the reading and the rest of the
 * writing through private overrides. Their public methods are typed entry points that forward to
 * readPreset and writePreset, so callers get a concrete preset class instead of the base.
 */
#pragma once

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/FeedSpeeds/SpinningFeedSpeedsTransferrer.h"

#include <optional>

namespace Vorn::Tools {

/// Adds the feed mode and the retract feed to what all rotating tools store.
template <typename Preset>
class TOOLLIBRARY_EXPORT HoleMakingFeedSpeedsTransferrer : public SpinningFeedSpeedsTransferrer<Preset> {
    using Base = SpinningFeedSpeedsTransferrer<Preset>;

public:
    // Leaves out the plunge feed, since the variants store it differently; each writePreset adds
    // it to the returned map.
    static QVariantMap jsonFromHoleMakingPreset(const Preset& preset, double diameter, int numberOfFlutes, bool metric)
    {
        const auto& details = preset.details();
        // The base class depends on the template parameter, so its members are not found by plain
        // name and need the Base:: prefix.
        QVariantMap json = Base::jsonFromSpinningPreset(preset, diameter, numberOfFlutes, metric);
        // Must stand before the retract feed, because writeFeedParameterToJson requires the mode
        // in the map to match its argument.
        Base::writeFeedModeToJson(details.feedMode, json);
        Base::writeFeedParameterToJson(Base::Row::RETRACT_FEED_PER_REVOLUTION, Base::Row::RETRACT_FEED,
                                       details.feedMode, details.feedRetract, details.spindleSpeed, metric, json);
        return json;
    }
};

/// Boring bars. Their feed mode and retract feed are written, but not read back.
class TOOLLIBRARY_EXPORT BoringHoleMakingFeedSpeedsTransferrer
    : public HoleMakingFeedSpeedsTransferrer<BoringHoleMakingToolFeedsAndSpeedsPreset> {
public:
    using Preset = BoringHoleMakingToolFeedsAndSpeedsPreset;

    Preset boringHoleMakingPresetFromJson(const QVariantMap& json, const std::optional<ParameterTable>& table,
                                          bool metric) const
    {
        return readPreset(json, table, metric);
    }

    // For callers that have no parameter table: readPreset gets nullptr in its place.
    Preset boringHoleMakingPresetFromJson(const QVariantMap& json, bool metric) const
    {
        return readPreset(json, nullptr, metric);
    }

    QVariantMap jsonFromBoringHoleMakingPreset(const Preset& preset, double diameter, int numberOfFlutes) const
    {
        // The braces fill the Cutter by position, diameter first and then the number of flutes.
        return writePreset(preset, {diameter, numberOfFlutes});
    }

private:
    // Ignores the stored feed mode and always reports feed per minute.
    Details readDetails(const QVariantMap& json, bool metric) const override;
    QVariantMap writePreset(const Preset& preset, const Cutter& cutter) const override;
};

/// Drills, taps, reamers and their kin. The plunge and retract feeds are stored in the form that the feed mode names.
class TOOLLIBRARY_EXPORT GeneralHoleMakingFeedSpeedsTransferrer
    : public HoleMakingFeedSpeedsTransferrer<GeneralHoleMakingToolFeedsAndSpeedsPreset> {
public:
    using Preset = GeneralHoleMakingToolFeedsAndSpeedsPreset;

    // An empty optional is accepted by the signature and handed on to readPreset unchanged.
    Preset generalHoleMakingPresetFromJson(const QVariantMap& json, const std::optional<ParameterTable>& table,
                                           bool metric) const
    {
        return readPreset(json, table, metric);
    }

    Preset generalHoleMakingPresetFromJson(const QVariantMap& json, bool metric) const
    {
        return readPreset(json, nullptr, metric);
    }

    QVariantMap jsonFromGeneralHoleMakingPreset(const Preset& preset, double diameter, int numberOfFlutes) const
    {
        return writePreset(preset, {diameter, numberOfFlutes});
    }

private:
    // Returns feeds per minute in either mode, converting per-revolution values with the spindle
    // speed from the same map.
    Details readDetails(const QVariantMap& json, bool metric) const override;
    QVariantMap writePreset(const Preset& preset, const Cutter& cutter) const override;
};

} // namespace Vorn::Tools
