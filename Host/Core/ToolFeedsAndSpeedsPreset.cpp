/*
 * Makes presets of the kind that suits a tool's type and carries their values between tools,
 * parameter tables and units. New presets go through `make`, which picks the class for a process
 * and lets the caller's callback fill the details before the preset is constructed from them.
 * `toolWithPresetApplied` goes the other way and writes a preset's values through a parameter
 * table into a copy of the tool.
 */
#include "Host/Core/ToolFeedsAndSpeedsPreset.h"

#include "Host/Core/ModelField.h"
#include "Host/Core/ToolSpecification.h"
#include "Host/Utils/Guid.h"
#include "Host/Utils/LocaleRegistry.h"

#include <optional>
#include <string_view>
#include <unordered_set>

namespace Vorn {

namespace {

using Preset = ToolFeedsAndSpeedsPreset;
using DetailsBase = ToolFeedsAndSpeedsPresetDetailsBase;
using Fill = std::function<void(DetailsBase&)>;

// The callback runs once, before this returns, so callers may capture locals by reference. It must
// not be empty, or calling it throws.
template <class Kind>
std::unique_ptr<Preset> makePreset(Preset::Metadata metadata, NCUnit::Unit unit, const Fill& fill)
{
    typename Kind::Details details;
    fill(details);
    return std::make_unique<Kind>(std::move(metadata), unit, std::move(details));
}

} // namespace

// Adaptive items have no process and hence no preset. Every category not listed counts as milling,
// so a new one that needs other values must get its own case.
std::optional<PresetProcess> Preset::processOf(ToolGeometry::Type type)
{
    switch (getToolTypeCategory(type)) {
    case ToolTypeCategory::ADAPTIVE_ITEM:
        return std::nullopt;
    case ToolTypeCategory::JET_CUTTER:
        return PresetProcess::CUTTING;
    case ToolTypeCategory::GENERAL_HOLE_MAKING:
        return PresetProcess::GENERAL_HOLE_MAKING;
    case ToolTypeCategory::BORING_HOLE_MAKING:
        return PresetProcess::BORING_HOLE_MAKING;
    case ToolTypeCategory::TURNING:
        return PresetProcess::TURNING;
    case ToolTypeCategory::PROBING:
        return PresetProcess::PROBING;
    case ToolTypeCategory::DEPOSITING:
        return PresetProcess::DEPOSITING;
    default:
        return PresetProcess::MILLING;
    }
}

Preset::Metadata::Metadata(ToolFeedsAndSpeedsPresetId id, std::wstring name, std::wstring description)
    : m_id(id), m_name(std::move(name)), m_description(std::move(description))
{
}

// Each call draws a new id, so two presets made with the same name and description still differ in
// `isSame`.
Preset::Metadata::Metadata(std::wstring name, std::wstring description)
    : Metadata(ToolFeedsAndSpeedsPresetId(Guid::create()), std::move(name), std::move(description))
{
}

Preset::Metadata Preset::Metadata::createDefault()
{
    return {localized("Default preset"), {}};
}

// Returns the base itself if it is free, otherwise the first free number from 2 upwards. With
// "Rough" and "Rough (2)" taken, the base "Rough" gives "Rough (3)". The comparison is exact, so
// case and spaces count.
std::wstring Preset::Metadata::createUniquePresetName(const ToolFeedsAndSpeedsPresets& presets,
                                                      const std::wstring& base)
{
    std::unordered_set<std::wstring_view> taken;
    for (const auto& preset : presets) {
        taken.insert(preset->name());
    }
    std::wstring name = base;
    for (int count = 2; taken.contains(name); ++count) {
        name = base + L" (" + std::to_wstring(count) + L")";
    }
    return name;
}

std::unique_ptr<Preset> Preset::make(PresetProcess process, Metadata metadata, NCUnit::Unit unit, const Fill& fill)
{
    switch (process) {
    case PresetProcess::GENERAL_HOLE_MAKING:
        return makePreset<GeneralHoleMakingToolFeedsAndSpeedsPreset>(std::move(metadata), unit, fill);
    case PresetProcess::BORING_HOLE_MAKING:
        return makePreset<BoringHoleMakingToolFeedsAndSpeedsPreset>(std::move(metadata), unit, fill);
    case PresetProcess::TURNING:
        return makePreset<TurningToolFeedsAndSpeedsPreset>(std::move(metadata), unit, fill);
    case PresetProcess::PROBING:
        return makePreset<ProbeToolFeedsAndSpeedsPreset>(std::move(metadata), unit, fill);
    case PresetProcess::DEPOSITING:
        return makePreset<DepositingToolFeedsAndSpeedsPreset>(std::move(metadata), unit, fill);
    case PresetProcess::CUTTING:
        return makePreset<CuttingToolFeedsAndSpeedsPreset>(std::move(metadata), unit, fill);
    // Covers `MILLING`, and also any process added later without a case of its own.
    default:
        return makePreset<MillingToolFeedsAndSpeedsPreset>(std::move(metadata), unit, fill);
    }
}

std::unique_ptr<Preset> Preset::fromCurrentValues(Metadata metadata, const ToolSpecification& tool)
{
    return fromParameterTable(std::move(metadata), tool.createParameterTable(false), tool.getUnit());
}

// The kind of preset follows from the `tool_type` in the table. The result is null for a type
// without a process, and `fromCurrentValues` passes that on, so callers of either have to check.
std::unique_ptr<Preset> Preset::fromParameterTable(Metadata metadata, const ParameterTable& table, NCUnit::Unit unit)
{
    const auto process = processOf(ToolGeometry::getToolTypeFromString(table.getWideMessage(L"tool_type")));
    if (!process) {
        return nullptr;
    }
    return make(*process, std::move(metadata), unit, [&](DetailsBase& details) { details.readFrom(table, unit); });
}

// The given tool is not changed. The values go into a table made from it, and the copy takes them
// over from there.
ToolSpecification Preset::toolWithPresetApplied(const ToolSpecification& tool) const
{
    ParameterTable table = tool.createParameterTable(false);
    writeToParameters(table);
    ToolSpecification applied = tool;
    applied.syncFromParameters(table, false);
    return applied;
}

// The metadata is copied with its id, so the result counts as the same preset in another unit and
// not as a new one.
std::unique_ptr<Preset> Preset::convertedTo(NCUnit::Unit unit) const
{
    const ParameterExpressions& expressions = details().getExpressions();
    return make(details().process(), m_metadata, unit, [&](DetailsBase& converted) {
        converted.setValues(convertedValues(details().getValues(), m_unit, unit));
        // Expressions are all kept while the unit stays the same. Otherwise only what
        // `unitFreeExpressions` returns goes along, as a number written in a formula would not be
        // converted with the values.
        for (const auto& [name, text] : unit == m_unit ? expressions : unitFreeExpressions(expressions)) {
            converted.setExpression(name, text);
        }
    });
}

// The units have to match before the values are compared, so a preset and its conversion to the
// other unit are not the same, even if they describe equal lengths.
bool Preset::isSame(const Preset& other) const
{
    return id() == other.id() && name() == other.name() && description() == other.description() &&
           m_unit == other.m_unit && details().process() == other.details().process() &&
           details().getExpressions() == other.details().getExpressions() &&
           areSameValues(details().getValues(), other.details().getValues());
}

} // namespace Vorn
