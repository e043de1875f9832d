/*
 * Turns a sort description into a predicate that walks a list of criteria. Each element with a
 * known key gives an ascending ordering and a direction; the predicate asks the orderings in turn
 * until one decides, and falls back on the GUID. Names compare naturally on their stored bytes,
 * types and units by their text, and parameters by value, where kinds that don't mix throw.
 * mayFail reads the same description to say whether that can happen, so its test of the keys has
 * to stay in step with createSortAscFunction.
 */
#include "ToolLibrary/Interface/Private/Browsing/ToolSorter.h"

#include "Host/Core/ToolSpecification.h"
#include "ToolLibrary/Interface/Private/Browsing/BrowsingKey.h"
#include "ToolLibrary/Interface/Private/Browsing/DescriptionElements.h"
#include "ToolLibrary/Interface/Private/Browsing/WideText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <compare>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace Vorn::ToolLibraries {

namespace {

using Ordering = std::function<std::partial_ordering(const IndexedTool&, const IndexedTool&)>;

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool isNumberCharacter(char character)
{
    return isDigit(character) || character == '.';
}

/// Takes the digits and points from the start of a text, and gives the number that they begin with.
double takeNumber(std::string_view& text)
{
    // Up to this many digits a whole number is exact in a double, and most numbers in names are whole and short.
    constexpr std::size_t EXACT_DIGITS = 15;

    std::array<char, 64> digits;
    std::size_t size = 0;
    bool isWhole = true;
    std::uint64_t whole = 0;
    for (; !text.empty() && isNumberCharacter(text.front()); text.remove_prefix(1)) {
        isWhole = isWhole && isDigit(text.front());
        // A point or a long run of digits makes this value meaningless or wraps it around. That
        // does no harm in unsigned arithmetic, because the value is used only for whole numbers of
        // at most 15 digits.
        whole = whole * 10 + static_cast<unsigned>(text.front() - '0');
        if (size < digits.size()) {
            digits[size++] = text.front();
        }
    }
    if (isWhole && size <= EXACT_DIGITS) {
        return static_cast<double>(whole);
    }
    double number = 0;
    // Stops at a second point: "1.2.3" gives 1.2, although all five characters have left the text.
    std::from_chars(digits.data(), digits.data() + size, number);
    return number;
}

/// Compares numbers by their value, so that "Drill 8" comes before "Drill 10", and other characters as code units. It
/// stops at the end of the shorter text. The texts are in the form of WideText, where digits and points are ASCII.
std::partial_ordering compareNaturalOrdering(std::string_view a, std::string_view b)
{
    while (!a.empty() && !b.empty()) {
        if (isDigit(a.front()) && isDigit(b.front())) {
            // Both numbers are taken before they are compared, so equal ones such as "08" and "8"
            // let the walk go on behind them.
            if (const auto order = takeNumber(a) <=> takeNumber(b); order != 0) {
                return order;
            }
        } else if (a.front() == b.front() && static_cast<unsigned char>(a.front()) < 0x80) {
            a.remove_prefix(1);
            b.remove_prefix(1);
        } else if (const auto order = WideText::take(a) <=> WideText::take(b); order != 0) {
            return order;
        }
    }
    // Also reached when one text begins the other: "Drill" and "Drill 8" tie here.
    return std::partial_ordering::equivalent;
}

// Breaks ties of the natural order by the plain order of code units, which puts "Drill" before
// "Drill 8" and "08" before "8".
std::partial_ordering compareNames(const IndexedTool& a, const IndexedTool& b)
{
    const std::string_view first = a.getNameBytes();
    const std::string_view second = b.getNameBytes();
    const auto order = compareNaturalOrdering(first, second);
    return order != 0 ? order : WideText::compare(first, second);
}

/// Orders by the text of a value that many tools share. Each text is fetched once.
template <class Value, class GetText>
Ordering createTextSortAscFunction(Value (IndexedTool::*getValue)() const, GetText getText)
{
    // The cache lives in the closure and grows while it compares, so one predicate must not run on
    // two threads at once, and a copy of the predicate copies the texts too.
    return [=, texts = std::map<Value, std::wstring>()](const IndexedTool& a, const IndexedTool& b) mutable {
        const auto textOf = [&](const IndexedTool& tool) -> const std::wstring& {
            const auto [entry, isNew] = texts.try_emplace((tool.*getValue)());
            if (isNew) {
                entry->second = getText(entry->first);
            }
            // A map keeps its entries in place, so the first tool's text stays valid while the
            // second tool adds its own.
            return entry->second;
        };
        return textOf(a) <=> textOf(b);
    };
}

std::optional<double> asNumber(const Tool::Property& value)
{
    if (const int* whole = std::get_if<int>(&value)) {
        return *whole;
    }
    const double* real = std::get_if<double>(&value);
    return real ? std::optional(*real) : std::nullopt;
}

// Values of one kind compare directly, an int and a double compare as doubles, and any other pair
// throws.
std::partial_ordering compareValues(const Tool::Property& a, const Tool::Property& b, const std::string& key)
{
    if (a.index() == b.index()) {
        return a <=> b;
    }
    // A diameter of 6 comes as an int, and one of 6.35 as a double.
    if (asNumber(a) && asNumber(b)) {
        return asNumber(a) <=> asNumber(b);
    }
    throw std::runtime_error("Type mismatch for key: " + key);
}

Ordering createParameterSortAscFunction(std::string key)
{
    // Read before the key is moved into the closure.
    const bool missingFirst = key.ends_with(BrowsingKey::MILLIMETERS_SUFFIX);
    return [key = std::move(key), missingFirst](const IndexedTool& a, const IndexedTool& b) -> std::partial_ordering {
        const auto& first = a.getSortValue(key);
        const auto& second = b.getSortValue(key);
        if (first && second) {
            return compareValues(*first, *second, key);
        }
        // As false sorts before true, ascending order puts tools without the value first for a key
        // in millimeters and last for other keys. Descending order swaps this, and two tools
        // without the value tie.
        return missingFirst ? first.has_value() <=> second.has_value() : second.has_value() <=> first.has_value();
    };
}

std::optional<Ordering> createSortAscFunction(std::string_view key)
{
    if (key == BrowsingKey::NAME) {
        return compareNames;
    }
    if (key == BrowsingKey::TYPE) {
        return createTextSortAscFunction(&IndexedTool::getType, [](ToolGeometry::Type type) {
            return ToolSpecification::getToolTypeAsLocalizedString(type).getMessage();
        });
    }
    if (key == BrowsingKey::UNIT) {
        return createTextSortAscFunction(&IndexedTool::getUnit, NCUnit::getUnitAsString);
    }
    if (const auto parameter = BrowsingKey::parameterOf(key)) {
        return createParameterSortAscFunction(std::string(*parameter));
    }
    // createSortFunction skips an element whose key ends up here.
    return std::nullopt;
}

struct Criterion {
    Ordering compareAscending;
    bool ascending;
};

} // namespace

ToolSorter::Predicate ToolSorter::createSortFunction(std::string_view sortState)
{
    std::vector<Criterion> criteria;
    for (const Json::Value& element : readDescriptionElements(sortState)) {
        if (auto ordering = createSortAscFunction(textMember(element, "key"))) {
            criteria.push_back({std::move(*ordering), textMember(element, "order") == "asc"});
        }
    }
    return [criteria = std::move(criteria)](const auto& a, const auto& b) {
        for (const Criterion& criterion : criteria) {
            const std::partial_ordering order = criterion.compareAscending(*a, *b);
            if (order < 0 || order > 0) {
                // Descending order flips the result: for a greater first tool, (false) == false
                // gives true, and it comes first. Equivalent and unordered values, such as a NaN,
                // pass on to the next criterion instead.
                return (order < 0) == criterion.ascending;
            }
        }
        // Not flipped by any direction. Without this last step tied tools would have no fixed
        // order in a partial sort, which isn't stable.
        return a->getGuid() < b->getGuid();
    };
}

// A false answer lets fetchToolsInLibrary order only the tools up to the end of the window, so a
// mismatch among the others could go unnoticed. Keys in millimeters therefore have to give values
// that compare with each other.
bool ToolSorter::mayFail(std::string_view sortState)
{
    return std::ranges::any_of(readDescriptionElements(sortState), [](const Json::Value& element) {
        const std::string key = textMember(element, "key");
        return key != BrowsingKey::TYPE && key != BrowsingKey::UNIT && BrowsingKey::parameterOf(key) &&
               !key.ends_with(BrowsingKey::MILLIMETERS_SUFFIX);
    });
}

} // namespace Vorn::ToolLibraries
