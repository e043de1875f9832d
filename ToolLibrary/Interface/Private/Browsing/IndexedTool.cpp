#include "ToolLibrary/Interface/Private/Browsing/IndexedTool.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Interface/Private/Browsing/BrowsingKey.h"
#include "ToolLibrary/Interface/Private/Browsing/ToolNameGenerator.h"

#include <cmath>
#include <map>
#include <string>

namespace Vorn::ToolLibraries {

namespace {

template <class T, class Compute>
const T& cached(std::optional<T>& cache, Compute compute)
{
    if (!cache) {
        cache = compute();
    }
    return *cache;
}

/// A page asks for the same few keys of thousands of tools, so each thread remembers the kinds it has looked up. Only
/// the keys of parameters are kept, which bounds them.
ParameterTable::Kind getParameterKind(std::string_view key, Strategy::Type strategy)
{
    thread_local std::map<std::string, std::map<Strategy::Type, ParameterTable::Kind>, std::less<>> s_kinds;
    if (const auto known = s_kinds.find(key); known != s_kinds.end()) {
        if (const auto kind = known->second.find(strategy); kind != known->second.end()) {
            return kind->second;
        }
    }
    const ParameterTable::Kind kind = VornParameters::getParameterKind(Messages::fromUTF8ToWideUnicode(key), strategy);
    if (kind != ParameterTable::KIND_NONE) {
        s_kinds[std::string(key)][strategy] = kind;
    }
    return kind;
}

/// The number of steps into which rounding divides 1.
int getPrecisionForParameterType(std::string_view key, ToolGeometry::Type type, NCUnit::Unit unit)
{
    switch (getParameterKind(key, ToolSpecification::getStrategyType(type))) {
    case ParameterTable::KIND_FEED_RATE:
        return unit == NCUnit::MILLIMETERS ? 100 : 1000;
    case ParameterTable::KIND_SPINDLE_SPEED:
        return 1;
    default:
        return 100000;
    }
}

} // namespace

IndexedTool::IndexedTool(std::unique_ptr<const Tool> tool) : m_tool(std::move(tool))
{
    VORN_EXPECTS(m_tool);
}

const Guid& IndexedTool::getGuid() const
{
    return cached(m_guid, [this] { return m_tool->getToolId().guid(); });
}

const std::wstring& IndexedTool::getName() const
{
    return cached(m_name, [this] { return ToolNameGenerator::generateName(*this); });
}

ToolGeometry::Type IndexedTool::getType() const
{
    return cached(m_type, [this] {
        return ToolGeometry::getToolTypeFromStringNoThrow(getText("tool_type")).value_or(ToolGeometry::UNSPECIFIED);
    });
}

NCUnit::Unit IndexedTool::getUnit() const
{
    return cached(m_unit, [this] { return NCUnit::getAsUnit(getText("tool_unit")).valueOr(NCUnit::MILLIMETERS); });
}

ToolGeometry::InsertType IndexedTool::getInsertType() const
{
    return cached(m_insertType, [this] {
        return ToolSpecification::getInsertTypeByString(getText("tool_insertType"))
            .valueOr(ToolGeometry::INSERT_CUSTOM);
    });
}

std::optional<double> IndexedTool::getRoundedDouble(std::string_view key) const
{
    const bool inMillimeters = key.ends_with(BrowsingKey::MILLIMETERS_SUFFIX);
    if (inMillimeters) {
        key.remove_suffix(BrowsingKey::MILLIMETERS_SUFFIX.size());
    }
    std::optional<double> value = m_tool->getDouble(key);
    if (!value) {
        return std::nullopt;
    }
    if (inMillimeters && getUnit() != NCUnit::MILLIMETERS) {
        *value *= NCUnit::getUnitConversionFactor(getUnit(), NCUnit::MILLIMETERS);
    }
    const int precision = getPrecisionForParameterType(key, getType(), getUnit());
    return std::round(*value * precision) / precision;
}

std::optional<double> IndexedTool::getNumericFilterValue(std::string_view browsingKey) const
{
    const auto parameter = BrowsingKey::parameterOf(browsingKey);
    return parameter ? getRoundedDouble(*parameter) : std::nullopt;
}

std::optional<std::string> IndexedTool::getStringFilterValue(std::string_view browsingKey) const
{
    if (browsingKey == BrowsingKey::NAME) {
        return Messages::fromWideUnicodeToUTF8(getName());
    }
    const auto parameter = BrowsingKey::parameterOf(browsingKey);
    return parameter ? m_tool->getString(*parameter) : std::nullopt;
}

const std::optional<Tool::Property>& IndexedTool::getSortValue(std::string_view key) const
{
    if (const auto known = m_sortValues.find(key); known != m_sortValues.end()) {
        return known->second;
    }
    if (key.ends_with(BrowsingKey::MILLIMETERS_SUFFIX)) {
        return m_sortValues.emplace(key, getRoundedDouble(key)).first->second;
    }
    return m_sortValues.emplace(key, getRawProperty(key)).first->second;
}

} // namespace Vorn::ToolLibraries
