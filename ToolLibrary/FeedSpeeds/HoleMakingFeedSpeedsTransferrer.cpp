/*
 * Reads and writes the hole-making presets in two variants that share the spinning values and the
 * material data but treat feeds differently. The boring variant reads its plunge feed per minute
 * and fixes the other feed settings, while the general one lets the stored feed mode choose the
 * rows. When writing, both let jsonFromHoleMakingPreset create the map first and then add the
 * plunge feed and the material.
 */
#include "ToolLibrary/FeedSpeeds/HoleMakingFeedSpeedsTransferrer.h"

#include "ToolLibrary/FeedSpeeds/MaterialAwarenessTransferrer.h"

namespace Vorn::Tools {

auto BoringHoleMakingFeedSpeedsTransferrer::readDetails(const QVariantMap& json, bool metric) const -> Details
{
    Details details = spinningPresetDetailsFromJson(json, metric);
    // Mode and retract feed are set to constants whatever the map says. A preset written with a
    // retract feed of 500 comes back with 0.
    details.feedMode = ToolSpecification::FEED_PER_MINUTE;
    details.feedRetract = 0.0;
    details.feedPlunge = readDoubleParameterFromJson(Row::PLUNGE_FEED, json, metric);
    MaterialAwarenessTransferrer::presetMaterialFromJson(json, metric, details);
    return details;
}

QVariantMap BoringHoleMakingFeedSpeedsTransferrer::writePreset(const Preset& preset, const Cutter& cutter) const
{
    const bool metric = isMetric(preset);
    QVariantMap json = jsonFromHoleMakingPreset(preset, cutter.diameter, cutter.numberOfFlutes, metric);
    // readDetails looks for the plunge feed under Row::PLUNGE_FEED alone, so that row is needed
    // even when the preset's mode is per revolution.
    writePlungeFeedInBothForms(preset.details(), metric, json);
    MaterialAwarenessTransferrer::jsonFromPresetMaterial(preset.details(), metric, json);
    return json;
}

auto GeneralHoleMakingFeedSpeedsTransferrer::readDetails(const QVariantMap& json, bool metric) const -> Details
{
    Details details = spinningPresetDetailsFromJson(json, metric);
    // The mode and the spindle speed must be in details before the two feeds are read, because
    // both are arguments of the conversion.
    details.feedMode = readFeedModeFromJson(json);
    details.feedRetract = readFeedParameterFromJson(Row::RETRACT_FEED_PER_REVOLUTION, Row::RETRACT_FEED,
                                                    details.feedMode, details.spindleSpeed, json, metric);
    details.feedPlunge = readFeedParameterFromJson(Row::FEED_PER_REVOLUTION, Row::PLUNGE_FEED, details.feedMode,
                                                   details.spindleSpeed, json, metric);
    MaterialAwarenessTransferrer::presetMaterialFromJson(json, metric, details);
    return details;
}

QVariantMap GeneralHoleMakingFeedSpeedsTransferrer::writePreset(const Preset& preset, const Cutter& cutter) const
{
    const bool metric = isMetric(preset);
    const Details& details = preset.details();

    // Has to come before the plunge feed: it stores the mode flag that writeFeedParameterToJson
    // checks as its precondition.
    QVariantMap json = jsonFromHoleMakingPreset(preset, cutter.diameter, cutter.numberOfFlutes, metric);
    writeFeedParameterToJson(Row::FEED_PER_REVOLUTION, Row::PLUNGE_FEED, details.feedMode, details.feedPlunge,
                             details.spindleSpeed, metric, json);
    MaterialAwarenessTransferrer::jsonFromPresetMaterial(details, metric, json);
    return json;
}

} // namespace Vorn::Tools
