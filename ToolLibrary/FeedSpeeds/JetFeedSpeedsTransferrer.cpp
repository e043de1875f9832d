/*
 * Stores and reads the presets of the jet cutters, mostly by running over small tables that pair a
 * catalogue row with a member of Details. The base class handles metadata, quality control, feeds,
 * expressions and material, then calls a virtual hook for the values of the process. Thermal
 * cutters and waterjets differ in that hook alone. Reading and writing go through the same tables,
 * so a new entry in one of them takes effect in both directions.
 */
#include "ToolLibrary/FeedSpeeds/JetFeedSpeedsTransferrer.h"

#include "ToolLibrary/FeedSpeeds/MaterialAwarenessTransferrer.h"

namespace Vorn::Tools {
namespace {

using Row = ToolLibraryParametersEnum;
using Details = JetFeedSpeedsTransferrer::Details;
using Value = JetFeedSpeedsTransferrer::Value;

// A plain key, not taken from a catalogue row like the values in the tables below.
constexpr const char* QUALITY_CONTROL_KEY = "machineQualityControl";

// Kept apart from COMMON_VALUES because writing these depends on the quality control.
constexpr Value FEEDS[] = {
    {Row::CUTTING_FEED, &Details::feedCutting},
    {Row::LEAD_IN_FEED, &Details::feedEntry},
    {Row::LEAD_OUT_FEED, &Details::feedExit},
};

constexpr Value COMMON_VALUES[] = {
    {Row::CUT_HEIGHT, &Details::cutHeight},
    {Row::PRESSURE, &Details::pressure},
    {Row::PIERCE_TIME, &Details::pierceTime},
};

constexpr Value THERMAL_VALUES[] = {
    {Row::CUT_POWER, &Details::cutPower},
    {Row::PIERCE_HEIGHT, &Details::pierceHeight},
    {Row::PIERCE_POWER, &Details::piercePower},
};

} // namespace

void JetFeedSpeedsTransferrer::cuttingPresetFromJson_common(const QVariantMap& json, bool metric, Details& details)
{
    details.setMachineQualityControl(json.value(QUALITY_CONTROL_KEY).toString().toStdWString());
    // Feeds are requested for every quality, although jsonFromCuttingPreset_common stores them for
    // QUALITY_MANUAL only.
    readValues(FEEDS, json, metric, details);
    readValues(COMMON_VALUES, json, metric, details);
    readExpressionsFromJson(json, details);
    MaterialAwarenessTransferrer::presetMaterialFromJson(json, metric, details);
}

void JetFeedSpeedsTransferrer::jsonFromCuttingPreset_common(const Details& details, bool metric, QVariantMap& json)
{
    json[QUALITY_CONTROL_KEY] = QString::fromStdWString(details.machineQualityControlAsString());
    // Under any other quality the map gets no feed keys at all. A cutting feed of 3000 is thus
    // stored with manual quality and dropped otherwise.
    if (details.machineQualityControl == CuttingData::QUALITY_MANUAL) {
        writeValues(FEEDS, details, metric, json);
    }
    writeValues(COMMON_VALUES, details, metric, json);
    writeExpressionsToJson(details, json);
    MaterialAwarenessTransferrer::jsonFromPresetMaterial(details, metric, json);
}

// The common part and the process part fill different members of one local object, which the hook
// of the concrete cutter completes.
auto JetFeedSpeedsTransferrer::readDetails(const QVariantMap& json, bool metric) const -> Details
{
    Details details;
    cuttingPresetFromJson_common(json, metric, details);
    readProcessValues(json, metric, details);
    return details;
}

QVariantMap JetFeedSpeedsTransferrer::writePreset(const Preset& preset, const Cutter&) const
{
    // Must come first, as it creates the map that the later steps extend. The Cutter stays unnamed
    // because jet presets store neither diameter nor flutes.
    QVariantMap json = copyPresetMetadataToJson(preset);
    jsonFromCuttingPreset_common(preset.details(), isMetric(preset), json);
    writeProcessValues(preset.details(), isMetric(preset), json);
    return json;
}

void ThermalCutterFeedSpeedsTransferrer::readProcessValues(const QVariantMap& json, bool metric, Details& details) const
{
    readValues(THERMAL_VALUES, json, metric, details);
    // Text has no unit, so the gas is read outside the value table and without the metric flag.
    details.assistGas = readStringParameterFromJson(Row::ASSIST_GAS, json);
}

void ThermalCutterFeedSpeedsTransferrer::writeProcessValues(const Details& details, bool metric,
                                                            QVariantMap& json) const
{
    writeValues(THERMAL_VALUES, details, metric, json);
    writeStringParameterToJson(Row::ASSIST_GAS, details.assistGas, json);
}

void WaterjetFeedSpeedsTransferrer::readProcessValues(const QVariantMap& json, bool metric, Details& details) const
{
    // The only value that a waterjet adds; a missing key gives 0.
    details.abrasiveFlowRate = readDoubleParameterFromJson(Row::ABRASIVE_FLOW_RATE, json, metric);
}

void WaterjetFeedSpeedsTransferrer::writeProcessValues(const Details& details, bool metric, QVariantMap& json) const
{
    writeDoubleParameterToJson(Row::ABRASIVE_FLOW_RATE, details.abrasiveFlowRate, metric, json);
}

} // namespace Vorn::Tools
