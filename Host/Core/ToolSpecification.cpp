/*
 * Moves a tool's data between its own members, parameter tables and number-keyed value maps, and
 * compares and converts it by way of those maps. Shape, texts and numbers go through the shared
 * field list, while feeds and speeds sit in m_cuttingValues under their parameter numbers. Where
 * both hold the same number, the cutting value wins on the way out. Expressions are kept apart by
 * name and are applied to a table only after the values.
 */
#include "Host/Core/ToolSpecification.h"

#include "Host/Core/ITool3DGeometryMapAccessor.h"
#include "Host/Core/LegacyToolFile.h"
#include "Host/Core/ModelField.h"
#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/Guid.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace Vorn {

namespace {

// Derived feeds and speeds are left out, so syncFromParameters does not store them beside the
// values of the other parameters.
bool isCuttingValue(const ParameterTable::ParameterDef& definition)
{
    return definition.hasFlag(ParameterTable::FLAG_FEED_SPEED) && !definition.hasFlag(ParameterTable::FLAG_DERIVED);
}

/// The size of the insert in the terms of its size mode, which no expression can work out.
double statedInsertSize(const ToolGeometry& tool)
{
    // In the mode "CE" the size is the diameter times a factor for the insert's type and angle; in
    // the other modes it is the diameter itself.
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    if (turning.sizeSpecificationMode != L"CE") {
        return tool.getDiameter();
    }
    return tool.getDiameter() * ToolGeometry::insertCuttingLengthToICFactor(turning.insertType, turning.insertAngle);
}

ParameterValues comparedValues(const ToolSpecification& tool, const ToolSpecification::ComparisonOptions& options)
{
    ParameterValues values = tool.getValues();
    // Current feeds and speeds count only when presets are compared and the tool has none. If just
    // one of two tools has presets, isSame has already failed on the preset lists.
    if (!options.comparePresets || tool.hasPresets()) {
        std::erase_if(values, [](const auto& entry) {
            return VornParameters::getAnyDefinition(entry.first).hasFlag(ParameterTable::FLAG_FEED_SPEED);
        });
    }
    if (!options.compareNumbers) {
        for (const wchar_t* name : {L"tool_number", L"tool_turret", L"tool_diameterOffset", L"tool_lengthOffset",
                                    L"tool_compensationOffset"}) {
            values.erase(parameterNumber(name));
        }
    }
    return values;
}

std::shared_ptr<const Tool3DGeometryBase> restored(const std::shared_ptr<const Tool3DGeometryBase>& geometry,
                                                   const ITool3DGeometryMapAccessor& accessor)
{
    // The cast gives null for a null geometry too, so the test ends there and the later id() calls
    // have an object to work on. Anything but a placeholder with an id that the map knows comes
    // back unchanged.
    if (!dynamic_cast<const ToolPlaceholder3DGeometry*>(geometry.get()) || geometry->id().empty() ||
        !accessor.mapHas(geometry->id())) {
        return geometry;
    }
    const std::shared_ptr<const ToolQELGeometry> loaded = accessor.getLoaded3DGeometry(geometry->id());
    if (!loaded) {
        return geometry;
    }
    // A geometry file does not hold the name of the file that it was imported from.
    if (geometry->geometryFileName() && !loaded->geometryFileName()) {
        // The loaded geometry is const and may have other owners, so the file name goes into a new
        // object with the same id and bytes.
        return std::make_shared<ToolQELGeometry>(loaded->id(), loaded->bytes(), geometry->geometryFileName());
    }
    return loaded;
}

std::wstring tabbedCell(std::wstring text)
{
    // Each separator becomes one space, which keeps a cell within its column and line: "a", tab,
    // "b" gives "a b", and a carriage return with line feed gives two spaces.
    std::ranges::replace_if(
        text, [](wchar_t character) { return character == L'\t' || character == L'\n' || character == L'\r'; }, L' ');
    return text;
}

} // namespace

Strategy::Type ToolSpecification::getStrategyType(Type type)
{
    return isTurning(type) ? Strategy::TOOL_TURNING : Strategy::TOOL_MILLING;
}

void ToolSpecification::syncFromParameters(const ParameterTable& table, bool withExpressions)
{
    // The unit comes first because modelUnit needs it for each value read below.
    m_unit = table.metric ? NCUnit::MILLIMETERS : NCUnit::INCHES;
    for (const auto& field : fields()) {
        // A field whose parameter the table lacks keeps its present value.
        if (const auto parameter = table.getParameterNoThrow(field.number)) {
            field.set(*this, parameter->getValue(modelUnit(field.number, m_unit)));
        }
    }
    // These checks follow the fields so that they judge the tool by its new values. For example, a
    // tool that is no longer a turning tool loses its nested geometry.
    if (!hasHolder()) {
        removeHolder();
    }
    if (!hasAttachedToolBlock()) {
        setNested3DGeometry(nullptr);
    }

    // Cutting values are rebuilt from nothing, so one that is back at its default in the table
    // loses its entry here. Without expressions, the tool's earlier ones stay.
    m_cuttingValues.clear();
    if (withExpressions) {
        m_expressions.clear();
    }
    for (const auto& parameter : table.getParameters()) {
        const ParameterTable::ParameterDef& definition = parameter->getDefinition();
        if (!parameter->isDefault() && isCuttingValue(definition) && parameter->hasValue()) {
            m_cuttingValues.emplace(definition.number, parameter->getValue(modelUnit(definition.number, m_unit)));
        }
        if (withExpressions && parameter->hasFormula()) {
            m_expressions.emplace(definition.identifier, parameter->getExpression());
        }
    }
}

void ToolSpecification::syncToParameters(ParameterTable& table, bool withExpressions) const
{
    // The fields in the order of their numbers; of several with one number, the first.
    using Field = ModelField<ToolSpecification>;
    static const std::vector<const Field*> s_fieldsByNumber = [] {
        std::vector<const Field*> sorted;
        for (const Field& field : fields()) {
            sorted.push_back(&field);
        }
        // The sort must be stable: unique keeps the first of equal numbers, which is then the
        // first in fields(), the same one that emplace keeps in getValues.
        std::ranges::stable_sort(sorted, {}, &Field::number);
        const auto repeats = std::ranges::unique(sorted, {}, &Field::number);
        sorted.erase(repeats.begin(), repeats.end());
        return sorted;
    }();

    // The values of getValues, in its order, without building its map for each table.
    const auto apply = [&](int number, ParameterValue value) {
        if (const auto parameter = table.getParameterNoThrow(number)) {
            parameter->setValue(std::move(value), modelUnit(number, m_unit));
        }
    };
    const Strategy::Type strategy = getStrategyType(m_type);
    auto cutting = m_cuttingValues.begin();
    // Merges two sorted sequences. With cutting values 5 and 9 and fields 3, 7 and 9, the order is
    // 3, 5, 7, 9: before field 7 the loop applies 5, and at field 9 the cutting value is applied
    // and the field skipped.
    for (const Field* field : s_fieldsByNumber) {
        for (; cutting != m_cuttingValues.end() && cutting->first <= field->number; ++cutting) {
            apply(cutting->first, cutting->second);
        }
        if (!m_cuttingValues.contains(field->number) && VornParameters::getDefinition(field->number, strategy, true)) {
            apply(field->number, field->get(*this));
        }
    }
    // Cutting values numbered above the last field are still left at this point.
    for (; cutting != m_cuttingValues.end(); ++cutting) {
        apply(cutting->first, cutting->second);
    }
    // Set after the merge, so it replaces whatever the merge wrote to this parameter, and before
    // the expressions, so that one for the size can still take over.
    if (const auto size = table.getParameterNoThrow(L"tool_insertSize")) {
        size->set(statedInsertSize(*this), modelUnit(size->getDefinition().number, m_unit));
    }
    if (!withExpressions) {
        return;
    }
    for (const auto& [name, expression] : m_expressions) {
        // Names that the table does not know and empty texts are passed over; they stay in the
        // tool.
        if (const auto parameter = table.getParameterNoThrow(name); parameter && !expression.empty()) {
            parameter->setExpression(expression, modelUnit(parameter->getDefinition().number, m_unit));
        }
    }
}

ParameterTable ToolSpecification::createParameterTable(bool withExpressions) const
{
    ParameterTable table(getStrategyType(m_type), m_unit == NCUnit::MILLIMETERS);
    syncToParameters(table, withExpressions);
    return table;
}

ParameterValues ToolSpecification::getValues() const
{
    ParameterValues values = m_cuttingValues;
    for (const auto& field : fields()) {
        if (VornParameters::getDefinition(field.number, getStrategyType(m_type), true)) {
            // emplace does not overwrite, so a cutting value already in the map beats a field of
            // the same number.
            values.emplace(field.number, field.get(*this));
        }
    }
    return values;
}

void ToolSpecification::setValues(const ParameterValues& values)
{
    for (const auto& field : fields()) {
        if (const auto found = values.find(field.number); found != values.end()) {
            field.set(*this, found->second);
        }
    }
    // Entries are added or overwritten, and cutting values that the map does not mention stay,
    // unlike in syncFromParameters. A feed or speed that also has a field is stored in both
    // places.
    for (const auto& [number, value] : values) {
        if (VornParameters::getAnyDefinition(number).hasFlag(ParameterTable::FLAG_FEED_SPEED)) {
            m_cuttingValues[number] = value;
        }
    }
}

bool ToolSpecification::isSame(const ToolSpecification& other, const ComparisonOptions& options) const
{
    const auto isSamePreset = [](const auto& a, const auto& b) { return a->isSame(*b); };
    const auto guids = [](const ToolSpecification& tool) {
        // The tie holds references to the tools' members, so no text is copied for the comparison.
        return std::tie(tool.m_guid, tool.m_holderGuid, tool.m_toolBlockGuid);
    };
    return m_type == other.m_type && m_unit == other.m_unit && m_expressions == other.m_expressions &&
           hasSameOutlines(other) && (!options.compareGuid || guids(*this) == guids(other)) &&
           (!options.compareErrors || m_errors == other.m_errors) &&
           (!options.comparePresets || std::ranges::equal(m_presets, other.m_presets, isSamePreset)) &&
           areSameValues(comparedValues(*this, options), comparedValues(other, options));
}

void ToolSpecification::convertToUnit(NCUnit::Unit unit)
{
    if (unit == m_unit) {
        return;
    }
    // m_unit must keep the old unit until the end, since the values and outlines are converted
    // from it.
    setValues(convertedValues(getValues(), m_unit, unit));
    convertOutlines(m_unit, unit);
    m_expressions = unitFreeExpressions(std::move(m_expressions));
    for (auto& preset : m_presets) {
        // Copies of the tool share their presets, so the pointer is replaced by a converted preset
        // and the other copies keep theirs.
        preset = preset->convertedTo(unit);
    }
    m_unit = unit;
}

void ToolSpecification::invalidate()
{
    m_expressions.clear();
    m_errors.clear();
}

void ToolSpecification::restore3DGeometry()
{
    // Without an installed accessor both geometries stay as they are, placeholders included.
    if (const auto accessor = ITool3DGeometryMapAccessor::installed().get()) {
        set3DGeometry(restored(getRaw3DGeometry(), *accessor));
        setNested3DGeometry(restored(getRawNested3DGeometry(), *accessor));
    }
}

Jb::XMLDocument ToolSpecification::exportTo() const
{
    Jb::XMLDocument document("tool");
    LegacyToolFile::writeTool(*this, document.root());
    return document;
}

std::wstring ToolSpecification::getAsTabbedValues(bool titles) const
{
    const ParameterTable table = createParameterTable(false);
    std::wstring line;
    for (int number = 0; number < VornParameters::getParameterCount(); ++number) {
        const ParameterTable::ParameterDef& column = VornParameters::getAnyDefinition(number);
        // The choice of columns rests on the definitions alone. A parameter that this tool's table
        // lacks or has disabled leaves an empty cell, so later cells do not shift.
        if (column.hasFlag(ParameterTable::FLAG_HIDDEN) || column.hasFlag(ParameterTable::FLAG_INTERNAL)) {
            continue;
        }
        if (titles) {
            line += tabbedCell(column.title());
        } else if (const auto parameter = table.getParameterNoThrow(column.identifier);
                   parameter && parameter->isEnabled()) {
            line += tabbedCell(parameter->getAsWideMessage());
        }
        line += L'\t';
    }
    // Every column ends with a tab, so the one after the last column is taken off.
    line.pop_back();
    return line;
}

void ToolSpecification::resetGUID()
{
    m_guid = Guid::create().asWString();
}

std::shared_ptr<ToolFeedsAndSpeedsPreset> ToolSpecification::getPreset(const ToolFeedsAndSpeedsPresetId& id) const
{
    // Presets are searched in list order, so of two with the same identity the first is returned.
    const auto found = std::ranges::find(m_presets, id, &ToolFeedsAndSpeedsPreset::id);
    return found != m_presets.end() ? *found : nullptr;
}

std::optional<ToolFeedsAndSpeedsPresetId> ToolSpecification::getDefaultPresetId() const
{
    return hasPresets() ? std::optional(m_presets.front()->id()) : std::nullopt;
}

void ToolSpecification::setExpression(const std::wstring& name, const std::optional<std::wstring>& expression)
{
    // An empty text is still stored as an entry, though syncToParameters does not apply it; only a
    // missing text erases the entry.
    if (expression) {
        m_expressions[name] = *expression;
    } else {
        m_expressions.erase(name);
    }
}

} // namespace Vorn
