/*
 * Maps the feeds and process values of depositing presets to and from JSON. Tables pair a
 * parameter row with a member of the details, and the same table serves reading and writing, so
 * the two directions cannot drift apart. One table holds for all processes, and each concrete
 * class adds that of its own process. Values that can be switched off, as well as expressions and
 * material data, do not fit the tables and are handled by separate calls.
 */
#include "ToolLibrary/FeedSpeeds/DepositingFeedSpeedsTransferrer.h"

#include "ToolLibrary/FeedSpeeds/MaterialAwarenessTransferrer.h"

namespace Vorn::Tools {
namespace {

using Row = ToolLibraryParametersEnum;
using Details = DepositingFeedSpeedsTransferrer::Details;
using Value = DepositingFeedSpeedsTransferrer::Value;

// A plain value is added to all processes by one line here. No row of this table occurs in a
// process table, so the process step does not overwrite a common value.
constexpr Value COMMON_VALUES[] = {
    {Row::CUTTING_FEED, &Details::feedCutting},
    {Row::PLUNGE_FEED, &Details::feedPlunge},
    {Row::LEAD_IN_FEED, &Details::feedEntry},
    {Row::LEAD_OUT_FEED, &Details::feedExit},
    {Row::BEAD_WIDTH, &Details::beadWidth},
    {Row::LAYER_THICKNESS, &Details::layerThickness},
    {Row::STAND_OFF_DISTANCE, &Details::standoffDistance},
    {Row::SHIELD_GAS_FLOW_RATE, &Details::depositingShieldGasFlowRate},
};

constexpr Value LASER_POWDER_VALUES[] = {
    {Row::POWDER_FLOW_RATE, &Details::powderFlowRate},
    {Row::CARRIER_GAS_FLOW_RATE, &Details::depositingCarrierGasFlowRate},
    {Row::AUXILIARY_GAS_FLOW_RATE, &Details::depositingAuxiliaryGasFlowRate},
    {Row::DEPOSITING_POWER, &Details::depositingPower},
};

// Shares the gas and power rows with the powder table and the wire feed with the arc table. This
// causes no conflict, as a transferrer uses one process table only.
constexpr Value LASER_WIRE_VALUES[] = {
    {Row::AUXILIARY_GAS_FLOW_RATE, &Details::depositingAuxiliaryGasFlowRate},
    {Row::DEPOSITING_POWER, &Details::depositingPower},
    {Row::WIRE_FEED, &Details::feedWire},
};

constexpr Value ELECTRIC_ARC_WIRE_VALUES[] = {
    {Row::DEPOSITING_CURRENT, &Details::depositingCurrent},
    {Row::DEPOSITING_VOLTAGE, &Details::depositingVoltage},
    {Row::WIRE_FEED, &Details::feedWire},
};

} // namespace

// Fills the given details in place and leaves the process values as they are. It must mirror
// jsonFromDepositingPreset_common: a value added to one has to be added to the other, or it is
// lost on the way there and back.
void DepositingFeedSpeedsTransferrer::depositingPresetFromJson_common(const QVariantMap& json, bool metric,
                                                                      Details& details)
{
    readValues(COMMON_VALUES, json, metric, details);
    // Stepover is optional, so it takes two rows, the value and the switch that tells whether it
    // is used. That is why it is missing from COMMON_VALUES.
    details.stepover = readOptionalDoubleParameterFromJson(Row::STEPOVER, Row::USE_STEPOVER, json, metric);
    readExpressionsFromJson(json, details);
    MaterialAwarenessTransferrer::presetMaterialFromJson(json, metric, details);
}

void DepositingFeedSpeedsTransferrer::jsonFromDepositingPreset_common(const Details& details, bool metric,
                                                                      QVariantMap& json)
{
    writeValues(COMMON_VALUES, details, metric, json);
    writeOptionalDoubleParameterToJson(Row::STEPOVER, Row::USE_STEPOVER, details.stepover, metric, json);
    writeExpressionsToJson(details, json);
    MaterialAwarenessTransferrer::jsonFromPresetMaterial(details, metric, json);
}

// The unit comes from the caller here, whereas writePreset asks the preset itself. Common values
// are read before the process values.
auto DepositingFeedSpeedsTransferrer::readDetails(const QVariantMap& json, bool metric) const -> Details
{
    Details details;
    depositingPresetFromJson_common(json, metric, details);
    readProcessValues(json, metric, details);
    return details;
}

// The metadata copy creates the map and the two later steps add to it. The cutter has no influence
// on the result, so its parameter is unnamed.
QVariantMap DepositingFeedSpeedsTransferrer::writePreset(const Preset& preset, const Cutter&) const
{
    QVariantMap json = copyPresetMetadataToJson(preset);
    jsonFromDepositingPreset_common(preset.details(), isMetric(preset), json);
    writeProcessValues(preset.details(), isMetric(preset), json);
    return json;
}

void LaserPowderFeedSpeedsTransferrer::readProcessValues(const QVariantMap& json, bool metric, Details& details) const
{
    readValues(LASER_POWDER_VALUES, json, metric, details);
}

void LaserPowderFeedSpeedsTransferrer::writeProcessValues(const Details& details, bool metric, QVariantMap& json) const
{
    writeValues(LASER_POWDER_VALUES, details, metric, json);
}

void LaserWireFeedSpeedsTransferrer::readProcessValues(const QVariantMap& json, bool metric, Details& details) const
{
    readValues(LASER_WIRE_VALUES, json, metric, details);
}

void LaserWireFeedSpeedsTransferrer::writeProcessValues(const Details& details, bool metric, QVariantMap& json) const
{
    writeValues(LASER_WIRE_VALUES, details, metric, json);
}

void ElectricArcWireFeedSpeedsTransferrer::readProcessValues(const QVariantMap& json, bool metric,
                                                             Details& details) const
{
    readValues(ELECTRIC_ARC_WIRE_VALUES, json, metric, details);
    // Optional like stepover, but an integer without a unit, so metric is not passed on.
    details.presetProgram = readOptionalIntParameterFromJson(Row::PRESET_PROGRAM, Row::USE_PRESET_PROGRAM, json);
}

void ElectricArcWireFeedSpeedsTransferrer::writeProcessValues(const Details& details, bool metric,
                                                              QVariantMap& json) const
{
    writeValues(ELECTRIC_ARC_WIRE_VALUES, details, metric, json);
    writeOptionalIntParameterToJson(Row::PRESET_PROGRAM, Row::USE_PRESET_PROGRAM, details.presetProgram, json);
}

} // namespace Vorn::Tools
