/*
 * Converts turning presets to and from JSON. The feed mode decides under which rows the three
 * feeds are stored, so it is settled before any feed is read or written. Both speeds, the flag for
 * constant surface speed, depth of cut, coolant, expressions and material do not depend on that
 * mode.
 */
#include "ToolLibrary/FeedSpeeds/TurningFeedSpeedsTransferrer.h"

#include "ToolLibrary/FeedSpeeds/MaterialAwarenessTransferrer.h"

#include <span>

namespace Vorn::Tools {
namespace {

using Row = ToolLibraryParametersEnum;
using Details = TurningFeedSpeedsTransferrer::Details;
using Value = TurningFeedSpeedsTransferrer::Value;

constexpr const char* USE_CONSTANT_SURFACE_SPEED_KEY = "use-constant-surface-speed";

constexpr Value SPEEDS[] = {
    {Row::SPINDLE_SPEED, &Details::spindleSpeed},
    {Row::SURFACE_SPEED, &Details::surfaceSpeed},
};

constexpr Value FEEDS_PER_MINUTE[] = {
    {Row::CUTTING_FEED, &Details::feedCutting},
    {Row::LEAD_IN_FEED, &Details::feedEntry},
    {Row::LEAD_OUT_FEED, &Details::feedExit},
};

// Points at the same members as the list per minute, because a preset holds a single number for
// each feed. A cutting feed of 0.2 in this mode is stored under FEED_PER_REVOLUTION, and
// CUTTING_FEED is not written.
constexpr Value FEEDS_PER_REVOLUTION[] = {
    {Row::FEED_PER_REVOLUTION, &Details::feedCutting},
    {Row::LEAD_IN_FEED_PER_REVOLUTION, &Details::feedEntry},
    {Row::LEAD_OUT_FEED_PER_REVOLUTION, &Details::feedExit},
};

std::span<const Value> feedsOf(ToolSpecification::FeedMode mode)
{
    // Any other mode counts as per minute. The two lists must stay equally long: arrays of
    // different length would decay to pointers here, from which no span can be made.
    return mode == ToolSpecification::FEED_PER_REVOLUTION ? FEEDS_PER_REVOLUTION : FEEDS_PER_MINUTE;
}

} // namespace

auto TurningFeedSpeedsTransferrer::readDetails(const QVariantMap& json, bool metric) const -> Details
{
    Details details;
    // Must come before the feeds, as it selects the rows from which they are read.
    details.feedMode = readFeedModeFromJson(json);
    readValues(feedsOf(details.feedMode), json, metric, details);
    // A missing key gives an invalid QVariant, which reads as false.
    details.constantSurfaceSpeed = json.value(USE_CONSTANT_SURFACE_SPEED_KEY).toBool();
    // Both speeds are read whatever the flag says, unlike the feeds, of which only one form is
    // read.
    readValues(SPEEDS, json, metric, details);
    details.depthOfCut = readOptionalDoubleParameterFromJson(Row::DEPTH_OF_CUT, Row::USE_DEPTH_OF_CUT, json, metric);
    details.coolant = readCoolantParameterFromJson(json);
    readExpressionsFromJson(json, details);
    MaterialAwarenessTransferrer::presetMaterialFromJson(json, metric, details);
    return details;
}

// The cutter is ignored, since the surface speed is a stored value of turning presets and not
// derived from a diameter.
QVariantMap TurningFeedSpeedsTransferrer::writePreset(const Preset& preset, const Cutter&) const
{
    const bool metric = isMetric(preset);
    const Details& details = preset.details();

    QVariantMap json = copyPresetMetadataToJson(preset);
    writeFeedModeToJson(details.feedMode, json);
    writeValues(feedsOf(details.feedMode), details, metric, json);
    json[USE_CONSTANT_SURFACE_SPEED_KEY] = details.constantSurfaceSpeed;
    writeValues(SPEEDS, details, metric, json);
    writeOptionalDoubleParameterToJson(Row::DEPTH_OF_CUT, Row::USE_DEPTH_OF_CUT, details.depthOfCut, metric, json);
    writeCoolantParameterToJson(details.coolant, json);
    writeExpressionsToJson(details, json);
    MaterialAwarenessTransferrer::jsonFromPresetMaterial(details, metric, json);
    return json;
}

} // namespace Vorn::Tools
