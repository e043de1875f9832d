#include "ToolLibrary/Interface/Private/Browsing/IndexedTool.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Interface/Private/Browsing/BrowsingKey.h"
#include "ToolLibrary/Interface/Private/Browsing/ToolNameGenerator.h"
#include "ToolLibrary/Interface/Private/Browsing/WideText.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace Vorn::ToolLibraries {

namespace {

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

/// What a text of a tool names, where a missing text counts as empty. A library repeats a few such texts thousands of
/// times, so each thread remembers what the first of them name; reading them wide and looking them up would cost more
/// than the rest of a page.
template <class Parse>
auto parseCommonText(const Tool& tool, std::string_view key, Parse parse)
{
    using Value = decltype(parse(std::wstring()));
    constexpr std::size_t MOST_TEXTS = 64;

    thread_local std::map<std::string, Value, std::less<>> s_values;
    const std::optional<std::string> text = tool.getString(key);
    const std::string_view utf8 = text ? std::string_view(*text) : std::string_view();
    if (const auto known = s_values.find(utf8); known != s_values.end()) {
        return known->second;
    }
    const Value value = parse(Messages::fromUTF8ToWideUnicode(utf8));
    if (s_values.size() < MOST_TEXTS) {
        s_values.emplace(utf8, value);
    }
    return value;
}

/// The facts keep an enumeration in a few bits.
template <class Enumeration>
unsigned asBits(Enumeration value)
{
    static_assert(ToolGeometry::LAST_TYPE <= ToolFacts::TYPE_FIELD.mask &&
                  NCUnit::MILLIMETERS <= ToolFacts::UNIT_FIELD.mask &&
                  ToolGeometry::INSERT_THREAD_UTS_TRIPLE <= ToolFacts::INSERT_TYPE_FIELD.mask);
    return static_cast<unsigned>(value);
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

IndexedTool::IndexedTool(std::unique_ptr<const Tool> tool) : m_tool(std::move(tool)), m_own(std::make_unique<Own>())
{
    VORN_EXPECTS(m_tool);
}

IndexedTool::IndexedTool(const RapidjsonToolLibrary& library, std::shared_ptr<LibraryFacts> facts, unsigned position)
    : m_document(&library), m_library(std::move(facts)), m_position(position)
{
    VORN_EXPECTS(position < library.numberOfTools());
}

const Tool& IndexedTool::getTool() const
{
    if (!m_tool) {
        m_tool = m_document->inPlace(m_position);
    }
    return *m_tool;
}

void IndexedTool::keepForOrdering()
{
    if (m_document) {
        m_tool.reset();
    }
    if (m_unkeptName) {
        getNameBytes();
    }
}

Guid IndexedTool::getGuid() const
{
    // A page asks for it only to tell tools apart, and reading it again costs little, so no library keeps it.
    if (!m_scratch) {
        m_scratch = std::make_unique<Scratch>();
    }
    if (!m_scratch->guid) {
        m_scratch->guid = getTool().getToolId().guid();
    }
    return *m_scratch->guid;
}

std::wstring IndexedTool::getName() const
{
    return WideText::toWide(getNameBytes());
}

std::string_view IndexedTool::getNameBytes() const
{
    return texts().read(facts().get(ToolFacts::NAME, &ToolFacts::name, [this] {
        const std::wstring name = m_unkeptName ? std::move(*m_unkeptName) : generateName();
        m_unkeptName.reset();
        std::string bytes;
        WideText::append(bytes, name);
        return texts().keep(bytes);
    }));
}

std::wstring IndexedTool::generateName() const
{
    // The library's facts hold the names of one language, which spares each tool a look-up of the current one.
    return m_library ? ToolNameGenerator::generateLocalizedName(*this, m_library->countryCode())
                     : ToolNameGenerator::generateName(*this);
}

SearchText IndexedTool::getSearchText() const
{
    const TextArena::Ref block = facts().get(ToolFacts::SEARCH_TEXT, &ToolFacts::searchText, [this] {
        const auto text = [this](std::string_view key) { return getTool().getString(key).value_or(""); };
        const std::string comment = text("tool_comment");
        const std::string productId = text("tool_productId");
        const std::string vendor = text("tool_vendor");
        // Most tools fail a search, so a name is kept only once the tool passes, or is sorted or filtered by it.
        // Until then the tool holds the name that it has composed.
        if (facts().states.isDone(ToolFacts::NAME) || m_unkeptName) {
            return texts().keep(SearchText::compose({comment, productId, vendor}, getName(), texts()));
        }
        m_unkeptName = std::make_unique<std::wstring>(generateName());
        return texts().keep(SearchText::compose({comment, productId, vendor}, *m_unkeptName, texts()));
    });
    return SearchText(texts().read(block), texts());
}

ToolGeometry::Type IndexedTool::getType() const
{
    return static_cast<ToolGeometry::Type>(facts().states.ensure(ToolFacts::TYPE, ToolFacts::TYPE_FIELD, [this] {
        return parseCommonText(getTool(), "tool_type", [](const std::wstring& text) {
            return asBits(ToolGeometry::getToolTypeFromStringNoThrow(text).value_or(ToolGeometry::UNSPECIFIED));
        });
    }));
}

NCUnit::Unit IndexedTool::getUnit() const
{
    return static_cast<NCUnit::Unit>(facts().states.ensure(ToolFacts::UNIT, ToolFacts::UNIT_FIELD, [this] {
        return parseCommonText(getTool(), "tool_unit", [](const std::wstring& text) {
            return asBits(NCUnit::getAsUnit(text).valueOr(NCUnit::MILLIMETERS));
        });
    }));
}

ToolGeometry::InsertType IndexedTool::getInsertType() const
{
    return static_cast<ToolGeometry::InsertType>(
        facts().states.ensure(ToolFacts::INSERT_TYPE, ToolFacts::INSERT_TYPE_FIELD, [this] {
            return parseCommonText(getTool(), "tool_insertType", [](const std::wstring& text) {
                return asBits(ToolSpecification::getInsertTypeByString(text).valueOr(ToolGeometry::INSERT_CUSTOM));
            });
        }));
}

std::optional<double> IndexedTool::getRoundedDouble(std::string_view key) const
{
    const bool inMillimeters = key.ends_with(BrowsingKey::MILLIMETERS_SUFFIX);
    if (inMillimeters) {
        key.remove_suffix(BrowsingKey::MILLIMETERS_SUFFIX.size());
    }
    std::optional<double> value = getTool().getDouble(key);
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
    if (!parameter) {
        return std::nullopt;
    }
    const auto compute = [&] { return getRoundedDouble(*parameter); };
    return m_library ? m_library->numericValue(*parameter, m_position, compute) : compute();
}

std::optional<std::string> IndexedTool::getStringFilterValue(std::string_view browsingKey) const
{
    if (browsingKey == BrowsingKey::NAME) {
        const std::string_view name = getNameBytes();
        // The name is kept in UTF-8 as far as it is made of characters.
        return Messages::isAscii(name) ? std::string(name) : Messages::fromWideUnicodeToUTF8(getName());
    }
    const auto parameter = BrowsingKey::parameterOf(browsingKey);
    return parameter ? getTool().getString(*parameter) : std::nullopt;
}

const std::optional<Tool::Property>& IndexedTool::getSortValue(std::string_view key) const
{
    if (!m_scratch) {
        m_scratch = std::make_unique<Scratch>();
    }
    auto& sortValues = m_scratch->sortValues;
    if (const auto known = sortValues.find(key); known != sortValues.end()) {
        return known->second;
    }
    if (key.ends_with(BrowsingKey::MILLIMETERS_SUFFIX)) {
        const auto value = getNumericFilterValue(std::string(BrowsingKey::PARAMETER_PREFIX) + std::string(key));
        return sortValues.emplace(key, value).first->second;
    }
    return sortValues.emplace(key, getRawProperty(key)).first->second;
}

} // namespace Vorn::ToolLibraries
