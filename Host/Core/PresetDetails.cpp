/*
 * Moves the values of a preset between its members, parameter tables and plain value maps. One
 * list of fields per process ties members to parameters, and the loops in `writeTo`, `readFrom`,
 * `getValues` and `setValues` walk the list that `process()` selects, so a new value needs a
 * member and an entry but no new loop. Two sorts of entry need more than a name: optional values
 * have a boolean switch parameter beside them, and turning feeds go to another parameter while the
 * feed mode is per revolution. `updateEnabledKeys` notes which values `writeTo` is to leave at
 * their defaults.
 */
#include "Host/Core/PresetDetails.h"

#include "Host/Core/ModelField.h"
#include "Host/Core/ToolSpecification.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace Vorn {

namespace {

using Details = ToolFeedsAndSpeedsPresetDetailsBase;

// An empty name means that the field has no such parameter. The names are views, so they must
// refer to text that outlives the static lists, as the literals below do.
struct PresetField : ModelField<Details> {
    /// The boolean parameter that tells whether an optional value is given.
    std::wstring_view switchName;
    /// The parameter that holds the value instead while feeds are stated per revolution.
    std::wstring_view perRevolutionName;
};

using Fields = std::vector<PresetField>;

constexpr std::wstring_view FEED_MODE = L"tool_useFeedPerRevolution";

// With both names empty, `writeTo` touches no switch and the value has the same parameter in
// either feed mode.
template <auto Member>
PresetField field(std::wstring_view name)
{
    return {makeField<Details, Member>(name), {}, {}};
}

template <auto Member>
PresetField optionalField(std::wstring_view name, std::wstring_view switchName)
{
    return {makeField<Details, Member>(name), switchName, {}};
}

template <auto Member>
PresetField turningFeed(std::wstring_view name, std::wstring_view perRevolutionName)
{
    return {makeField<Details, Member>(name), {}, perRevolutionName};
}

// The base list is taken by value, so it can grow without changing the caller's. Its fields stay
// in front, and `writeTo` sets the parameters in that order.
Fields extended(Fields fields, const Fields& more)
{
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

Fields materialFields()
{
    using D = MaterialAwarePresetDetails;
    return {
        field<&D::presetMaterialCategory>(L"tool_presetMaterialCategory"),
        field<&D::presetMaterialQuery>(L"tool_presetMaterialQuery"),
        optionalField<&D::presetMaterialMinimumHardness>(L"tool_presetMaterialMinimumHardness",
                                                         L"tool_presetMaterialUseHardness"),
        optionalField<&D::presetMaterialMaximumHardness>(L"tool_presetMaterialMaximumHardness",
                                                         L"tool_presetMaterialUseHardness"),
    };
}

Fields spinningFields()
{
    using D = SpinningPresetDetails;
    const Fields own = {
        field<&D::coolant>(L"tool_coolant"),         field<&D::spindleSpeed>(L"tool_spindleSpeed"),
        field<&D::feedCutting>(L"tool_feedCutting"), field<&D::feedEntry>(L"tool_feedEntry"),
        field<&D::feedExit>(L"tool_feedExit"),       field<&D::feedTransition>(L"tool_feedTransition"),
        field<&D::feedRamp>(L"tool_feedRamp"),       field<&D::feedPlunge>(L"tool_feedPlunge"),
    };
    return extended(materialFields(), own);
}

Fields millingFields()
{
    using D = MillingPresetValues;
    const Fields own = {
        field<&D::rampSpindleSpeed>(L"tool_rampSpindleSpeed"),
        field<&D::rampAngle>(L"tool_rampAngle"),
        optionalField<&D::stepdown>(L"tool_stepdown", L"use_tool_stepdown"),
        optionalField<&D::stepover>(L"tool_stepover", L"use_tool_stepover"),
    };
    return extended(spinningFields(), own);
}

// The feed mode is an ordinary value here. No hole making feed names a second parameter, so the
// mode redirects none of them.
Fields holeMakingFields()
{
    using D = HoleMakingPresetDetails;
    const Fields own = {
        field<&D::feedMode>(FEED_MODE),
        field<&D::feedRetract>(L"tool_feedRetract"),
    };
    return extended(spinningFields(), own);
}

// Starts from the material fields and not from `spinningFields`, because the feeds here need the
// name of their per-revolution parameter as well.
Fields turningFields()
{
    using D = TurningPresetValues;
    // The feed mode comes first: it decides which parameters the feeds are written to.
    const Fields own = {
        field<&D::feedMode>(FEED_MODE),
        turningFeed<&D::feedCutting>(L"tool_feedCutting", L"tool_feedCuttingRel"),
        turningFeed<&D::feedEntry>(L"tool_feedEntry", L"tool_feedEntryRel"),
        turningFeed<&D::feedExit>(L"tool_feedExit", L"tool_feedExitRel"),
        field<&D::constantSurfaceSpeed>(L"tool_useConstantSurfaceSpeed"),
        field<&D::spindleSpeed>(L"tool_spindleSpeed"),
        field<&D::surfaceSpeed>(L"tool_surfaceSpeed"),
        optionalField<&D::depthOfCut>(L"tool_depthOfCut", L"use_tool_depthOfCut"),
        field<&D::coolant>(L"tool_coolant"),
    };
    return extended(materialFields(), own);
}

// The one list without the material fields, as `ProbePresetValues` derives directly from the base.
Fields probingFields()
{
    using D = ProbePresetValues;
    return {
        field<&D::feedEntry>(L"tool_feedEntry"),
        field<&D::feedProbeLink>(L"tool_feedProbeLink"),
        field<&D::feedProbeMeasure>(L"tool_feedProbeMeasure"),
    };
}

Fields depositingFields()
{
    using D = DepositingPresetValues;
    const Fields own = {
        field<&D::feedCutting>(L"tool_feedCutting"),
        field<&D::feedPlunge>(L"tool_feedPlunge"),
        field<&D::feedEntry>(L"tool_feedEntry"),
        field<&D::feedExit>(L"tool_feedExit"),
        field<&D::beadWidth>(L"tool_beadWidth"),
        field<&D::layerThickness>(L"tool_layerThickness"),
        optionalField<&D::stepover>(L"tool_stepover", L"use_tool_stepover"),
        field<&D::standoffDistance>(L"tool_standoffDistance"),
        field<&D::depositingShieldGasFlowRate>(L"tool_depositingShieldGasFlowRate"),
        field<&D::powderFlowRate>(L"tool_powderFlowRate"),
        field<&D::depositingCarrierGasFlowRate>(L"tool_depositingCarrierGasFlowRate"),
        field<&D::depositingAuxiliaryGasFlowRate>(L"tool_depositingAuxiliaryGasFlowRate"),
        field<&D::depositingPower>(L"tool_depositingPower"),
        field<&D::feedWire>(L"tool_feedWire"),
        field<&D::depositingCurrent>(L"tool_depositingCurrent"),
        field<&D::depositingVoltage>(L"tool_depositingVoltage"),
        optionalField<&D::presetProgram>(L"tool_presetProgram", L"use_tool_presetProgram"),
    };
    return extended(materialFields(), own);
}

Fields cuttingFields()
{
    using D = CuttingPresetValues;
    const Fields own = {
        field<&D::machineQualityControl>(L"tool_machineQualityControl"),
        field<&D::feedCutting>(L"tool_feedCutting"),
        field<&D::feedEntry>(L"tool_feedEntry"),
        field<&D::feedExit>(L"tool_feedExit"),
        field<&D::cutHeight>(L"tool_cutHeight"),
        field<&D::pressure>(L"tool_pressure"),
        field<&D::pierceTime>(L"tool_pierceTime"),
        field<&D::cutPower>(L"tool_cutPower"),
        field<&D::pierceHeight>(L"tool_pierceHeight"),
        field<&D::piercePower>(L"tool_piercePower"),
        field<&D::assistGas>(L"tool_assistGas"),
        field<&D::abrasiveFlowRate>(L"tool_abrasiveFlowRate"),
    };
    return extended(materialFields(), own);
}

// The lists are built once, on the first call, and are shared by all presets from then on. A
// process without an entry makes `at` throw, so a new `PresetProcess` needs one here.
const Fields& fieldsOf(PresetProcess process)
{
    static const std::map<PresetProcess, Fields> fields = {
        {PresetProcess::MILLING, millingFields()},
        {PresetProcess::GENERAL_HOLE_MAKING, holeMakingFields()},
        {PresetProcess::BORING_HOLE_MAKING, holeMakingFields()},
        {PresetProcess::TURNING, turningFields()},
        {PresetProcess::PROBING, probingFields()},
        {PresetProcess::DEPOSITING, depositingFields()},
        {PresetProcess::CUTTING, cuttingFields()},
    };
    return fields.at(process);
}

// A parameter that the table lacks counts as off. For an optional value that means not given, for
// the feed mode per minute.
bool isSwitchedOn(const ParameterTable& table, std::wstring_view name)
{
    const auto parameter = table.getParameterNoThrow(name);
    return parameter && parameter->getAsBoolean();
}

/// The field's parameter in the table, found by its number where it can be, which spares hashing its name.
template <class Table>
auto parameterInTable(const PresetField& field, Table& table)
{
    // The table's feed mode decides, not the preset's. With the mode on, the turning field
    // `tool_feedCutting` leads to `tool_feedCuttingRel`; a field without a second name leads to
    // its own parameter either way. The result is null where the table has no such parameter.
    const bool isPerRevolution = !field.perRevolutionName.empty() && isSwitchedOn(table, FEED_MODE);
    return isPerRevolution ? table.getParameterNoThrow(field.perRevolutionName)
                           : table.getParameterNoThrow(field.number);
}

// Goes by the parameter that was found, not by the field. A turning feed that was redirected thus
// gets the unit of the per-revolution parameter.
Units::Unit unitOf(const ParameterTable::Parameter& parameter, NCUnit::Unit unit)
{
    return modelUnit(parameter.getDefinition().number, unit);
}

} // namespace

// The keys noted are the fields' own numbers, even for a feed that was redirected, since `writeTo`
// looks them up by `field.number`.
void Details::updateEnabledKeys(const ParameterTable& table)
{
    // Some parameters are enabled by the preset's own switches, so the table is asked with the preset in it. Every
    // preset that a library reads is asked, so the copy goes into storage that the thread keeps for it. The table
    // itself is asked first: it remembers the answers, and the copy for each preset of the tool takes them along for
    // the parameters whose switches the preset leaves as they are.
    for (const PresetField& field : fieldsOf(process())) {
        if (const auto parameter = parameterInTable(field, table)) {
            parameter->isEnabled();
        }
    }
    thread_local ParameterTable withPreset;
    withPreset = table;
    // Must come before `writeTo`, which resets the values of disabled keys. With the old keys
    // still there, a switch that was disabled last time would reach the copy as its default and
    // not as the preset's value, and the answers below would rest on it.
    m_disabledKeys.clear();
    writeTo(withPreset, table.metric ? NCUnit::MILLIMETERS : NCUnit::INCHES);
    for (const PresetField& field : fieldsOf(process())) {
        const auto parameter = parameterInTable(field, withPreset);
        // A value whose parameter the table lacks is noted as disabled too.
        if (!parameter || !parameter->isEnabled()) {
            m_disabledKeys.push_back(field.number);
        }
    }
}

// Writes optional values together with their switch. A `stepdown` of 2.5 turns `use_tool_stepdown`
// on and goes to `tool_stepdown`; an empty one turns the switch off and resets `tool_stepdown`, so
// nothing of an earlier preset stays behind in the table.
void Details::writeTo(ParameterTable& table, NCUnit::Unit unit) const
{
    for (const PresetField& field : fieldsOf(process())) {
        // Looked up anew for each field, because a feed mode written earlier in this loop changes
        // where the later feeds go.
        const auto parameter = parameterInTable(field, table);
        // Where the parameter is missing, its switch is left alone as well.
        if (!parameter) {
            continue;
        }
        ParameterValue value = field.get(*this);
        const bool isGiven = !std::holds_alternative<std::monostate>(value);
        // The switch tells whether the preset holds a value, even if that value is disabled and
        // the parameter falls back to its default below.
        if (!field.switchName.empty()) {
            table.setParameter(field.switchName, isGiven);
        }
        if (isGiven && std::ranges::count(m_disabledKeys, field.number) == 0) {
            parameter->resetTo(std::move(value), unitOf(*parameter, unit));
        } else {
            parameter->reset();
        }
    }
}

// A member whose parameter is missing from the table keeps its present value. The feed mode is
// asked of the table, which does not change here, so unlike in `writeTo` the order of the fields
// has no influence.
void Details::readFrom(const ParameterTable& table, NCUnit::Unit unit)
{
    for (const PresetField& field : fieldsOf(process())) {
        if (const auto parameter = parameterInTable(field, table)) {
            const bool isGiven = field.switchName.empty() || isSwitchedOn(table, field.switchName);
            // A value that is switched off is passed on as an empty one, whatever number its
            // parameter still holds.
            field.set(*this, isGiven ? parameter->getValue(unitOf(*parameter, unit)) : ParameterValue());
        }
    }
}

// The values come out in the tool's unit, so the preset that takes these details must state the
// same unit.
void Details::readFrom(const ToolSpecification& tool)
{
    readFrom(tool.createParameterTable(false), tool.getUnit());
}

// Optional values that are not given are left out. Turning feeds are listed under their per-minute
// numbers in both modes; only the feed mode, which is in the map too, tells how to read them.
ParameterValues Details::getValues() const
{
    ParameterValues values;
    for (const PresetField& field : fieldsOf(process())) {
        if (ParameterValue value = field.get(*this); !std::holds_alternative<std::monostate>(value)) {
            values.emplace(field.number, std::move(value));
        }
    }
    return values;
}

// What the map lacks stays as it is. The result of `getValues` therefore gives an exact copy only
// on fresh details; on used ones an optional value that the map leaves out would keep its old
// number.
void Details::setValues(const ParameterValues& values)
{
    for (const PresetField& field : fieldsOf(process())) {
        if (const auto found = values.find(field.number); found != values.end()) {
            field.set(*this, found->second);
        }
    }
}

void CuttingPresetValues::setMachineQualityControl(const std::wstring& text)
{
    assignField(machineQualityControl, text);
}

std::wstring CuttingPresetValues::machineQualityControlAsString() const
{
    return enumToWideText(machineQualityControl);
}

} // namespace Vorn
