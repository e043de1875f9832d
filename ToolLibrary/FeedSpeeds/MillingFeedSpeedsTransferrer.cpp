/*
 * Converts milling presets to and from JSON on top of what all rotating tools share. Each
 * direction lets a helper of the base class create the result and then adds the plunge feed, the
 * ramp values, stepdown, stepover and the material. The two functions mirror each other row by
 * row, so a value added to one survives a round trip only if the other has it too.
 */
#include "ToolLibrary/FeedSpeeds/MillingFeedSpeedsTransferrer.h"

#include "ToolLibrary/FeedSpeeds/MaterialAwarenessTransferrer.h"

namespace Vorn::Tools {

auto MillingFeedSpeedsTransferrer::readDetails(const QVariantMap& json, bool metric) const -> Details
{
    Details details = spinningPresetDetailsFromJson(json, metric);
    details.feedPlunge = readDoubleParameterFromJson(Row::PLUNGE_FEED, json, metric);
    details.rampSpindleSpeed = readDoubleParameterFromJson(Row::RAMP_SPINDLE_SPEED, json, metric);
    details.rampAngle = readDoubleParameterFromJson(Row::RAMP_ANGLE, json, metric);
    details.stepdown = readOptionalDoubleParameterFromJson(Row::STEPDOWN, Row::USE_STEPDOWN, json, metric);
    details.stepover = readOptionalDoubleParameterFromJson(Row::STEPOVER, Row::USE_STEPOVER, json, metric);
    MaterialAwarenessTransferrer::presetMaterialFromJson(json, metric, details);
    return details;
}

QVariantMap MillingFeedSpeedsTransferrer::writePreset(const Preset& preset, const Cutter& cutter) const
{
    // The unit comes from the preset itself, as the writer is not told one.
    const bool metric = isMetric(preset);
    const Details& details = preset.details();

    QVariantMap json = jsonFromSpinningPreset(preset, cutter.diameter, cutter.numberOfFlutes, metric);
    // Also stores a feed per revolution, which readDetails ignores.
    writePlungeFeedInBothForms(details, metric, json);
    writeDoubleParameterToJson(Row::RAMP_SPINDLE_SPEED, details.rampSpindleSpeed, metric, json);
    writeDoubleParameterToJson(Row::RAMP_ANGLE, details.rampAngle, metric, json);
    writeOptionalDoubleParameterToJson(Row::STEPDOWN, Row::USE_STEPDOWN, details.stepdown, metric, json);
    writeOptionalDoubleParameterToJson(Row::STEPOVER, Row::USE_STEPOVER, details.stepover, metric, json);
    MaterialAwarenessTransferrer::jsonFromPresetMaterial(details, metric, json);
    return json;
}

} // namespace Vorn::Tools
