/*
 * Converts probe presets to and from JSON: the feeds by one list of rows, the expressions and the
 * metadata by shared helpers.
 */
#include "ToolLibrary/FeedSpeeds/ProbeFeedSpeedsTransferrer.h"

namespace Vorn::Tools {
namespace {

using Row = ToolLibraryParametersEnum;
using Details = ProbeFeedSpeedsTransferrer::Details;

// Reading and writing both walk this list, so a feed added here is handled in both directions.
constexpr ProbeFeedSpeedsTransferrer::Value FEEDS[] = {
    {Row::LEAD_IN_FEED, &Details::feedEntry},
    {Row::LINK_FEED, &Details::feedProbeLink},
    {Row::MEASURE_FEED, &Details::feedProbeMeasure},
};

} // namespace

auto ProbeFeedSpeedsTransferrer::readDetails(const QVariantMap& json, bool metric) const -> Details
{
    Details details;
    readValues(FEEDS, json, metric, details);
    readExpressionsFromJson(json, details);
    return details;
}

// The cutter is ignored, since nothing here is derived from a diameter or a number of flutes.
QVariantMap ProbeFeedSpeedsTransferrer::writePreset(const Preset& preset, const Cutter&) const
{
    QVariantMap json = copyPresetMetadataToJson(preset);
    writeValues(FEEDS, preset.details(), isMetric(preset), json);
    writeExpressionsToJson(preset.details(), json);
    return json;
}

} // namespace Vorn::Tools
