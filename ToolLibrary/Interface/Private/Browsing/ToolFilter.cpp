/*
 * Turns the JSON filters and the search text of a request into a list of tests, wrapped in one
 * predicate that a tool passes when it passes them all. The shape of an element's values picks its
 * test: tool identities are tried first, then a number or range, then a set of texts. A step that
 * cannot use the values returns nullopt, and an element left without a test is dropped. Parsing
 * happens once, while the predicate is built, and the tests own copies of what they compare with.
 */
#include "ToolLibrary/Interface/Private/Browsing/ToolFilter.h"

#include "Host/Utils/Contract.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Interface/Private/Browsing/BrowsingKey.h"
#include "ToolLibrary/Interface/Private/Browsing/DescriptionElements.h"
#include "ToolLibrary/Interface/Private/Browsing/SearchText.h"

#include <algorithm>
#include <compare>
#include <map>
#include <set>
#include <vector>

namespace Vorn::ToolLibraries {

namespace {

using Predicate = ToolFilter::Predicate;
using Comparison = bool (*)(std::partial_ordering);

Predicate createSearchFilterFunction(std::string_view searchQueryView)
{
    VORN_EXPECTS(!searchQueryView.empty());
    return [query = SearchText::query(searchQueryView)](const IndexedTool& tool, const auto&) {
        return tool.getSearchText().contains(query);
    };
}

// Only ":" heeds `negated`; the other operators ignore it. An operator that is not in the table
// gives nullopt. NaN compares as unordered, which fails all of these tests but the negated ":".
std::optional<Comparison> createComparisonFunction(std::string_view op, bool negated)
{
    static const std::map<std::string_view, Comparison> COMPARISONS{
        {":", [](std::partial_ordering order) { return std::is_eq(order); }},
        {"<", [](std::partial_ordering order) { return std::is_lt(order); }},
        {">", [](std::partial_ordering order) { return std::is_gt(order); }},
        {"<=", [](std::partial_ordering order) { return std::is_lteq(order); }},
        {">=", [](std::partial_ordering order) { return std::is_gteq(order); }},
    };
    if (op == ":" && negated) {
        return [](std::partial_ordering order) { return std::is_neq(order); };
    }
    const auto found = COMPARISONS.find(op);
    return found == COMPARISONS.end() ? std::nullopt : std::optional(found->second);
}

Predicate createNumberFilterFunction(const std::string& key, Comparison comparison, double value)
{
    return [=](const IndexedTool& tool, const auto&) {
        const auto number = tool.getNumericFilterValue(key);
        // A tool without the number fails even a negated ":", so "differs from 5" finds only tools
        // that have some other value.
        return number && comparison(*number <=> value);
    };
}

Predicate createRangeFilterFunction(const std::string& key, double lowerBound, double upperBound)
{
    return [=](const IndexedTool& tool, const auto&) {
        const auto number = tool.getNumericFilterValue(key);
        return number && lowerBound <= *number && *number <= upperBound;
    };
}

std::optional<Predicate> createNumericFilterFunction(const std::string& key, const Json::Value& test)
{
    // The caller has checked that `test` is an object, so a missing member reads as null and fails
    // the type checks. Values with a text as "op" are not tried as a range, even when the operator
    // or the number is unusable.
    if (test["op"].isString()) {
        const auto comparison = createComparisonFunction(test["op"].asString(), test["negated"] == true);
        if (comparison && test["value"].isNumeric()) {
            return createNumberFilterFunction(key, *comparison, test["value"].asDouble());
        }
    } else if (test["lowerBound"].isNumeric() && test["upperBound"].isNumeric()) {
        return createRangeFilterFunction(key, test["lowerBound"].asDouble(), test["upperBound"].asDouble());
    }
    return std::nullopt;
}

/// Type and unit go by what the tool counts as, which a tool without them has too.
std::optional<std::string> getEnumValue(const IndexedTool& tool, std::string_view key)
{
    if (key == BrowsingKey::TYPE) {
        return ToolGeometry::getToolTypeAsString(tool.getType());
    }
    if (key == BrowsingKey::UNIT) {
        return Messages::fromWideUnicodeToUTF8(NCUnit::getUnitAsString(tool.getUnit()));
    }
    return tool.getStringFilterValue(key);
}

// A single value that is not a text discards the whole filter. An empty array gives an empty set,
// which no tool passes.
std::optional<Predicate> createEnumFilterFunction(const std::string& key, const Json::Value& values)
{
    std::set<std::string> texts;
    for (const Json::Value& value : values) {
        if (!value.isString()) {
            return std::nullopt;
        }
        texts.insert(value.asString());
    }
    return [key, texts = std::move(texts)](const IndexedTool& tool, const auto&) {
        const auto text = getEnumValue(tool, key);
        return text && texts.contains(*text);
    };
}

std::optional<Predicate> createCustomFilterFunction(std::string_view key, const Json::Value& values)
{
    if (key != "toolIdentifier") {
        return std::nullopt;
    }
    // Grouped by library, so that a guid counts only together with its own library, and a tool
    // from a library that is not listed is turned away by one look-up.
    std::map<std::wstring, std::set<std::string>> guidsByLibrary;
    for (const Json::Value& value : values) {
        if (!value.isObject()) {
            return std::nullopt;
        }
        // An object without both texts is skipped, while the others still count.
        if (value["guid"].isString() && value["libraryUrl"].isString()) {
            const std::wstring url = Messages::fromUTF8ToWideUnicode(value["libraryUrl"].asString());
            guidsByLibrary[url].insert(value["guid"].asString());
        }
    }
    if (guidsByLibrary.empty()) {
        return std::nullopt;
    }
    return [guidsByLibrary = std::move(guidsByLibrary)](const IndexedTool& tool, const ToolLibraryLocator& library) {
        const auto guids = guidsByLibrary.find(library.url());
        return guids != guidsByLibrary.end() && guids->second.contains(tool.getGuid().asString());
    };
}

std::optional<Predicate> createElementFilterFunction(const std::string& key, const Json::Value& values)
{
    if (!values.isArray()) {
        return std::nullopt;
    }
    // Comes first because a single identity is also one object, which the numeric step would take
    // and then drop for want of an "op" or bounds. Identities that yield nothing fall through to
    // the later steps.
    if (auto identity = createCustomFilterFunction(key, values)) {
        return identity;
    }
    if (values.size() == 1 && values[0].isObject()) {
        return createNumericFilterFunction(key, values[0]);
    }
    return createEnumFilterFunction(key, values);
}

} // namespace

ToolFilter::Predicate ToolFilter::createFilterFunction(std::string_view filters, std::string_view search)
{
    std::vector<Predicate> tests;
    for (const Json::Value& element : readDescriptionElements(filters)) {
        if (auto test = createElementFilterFunction(textMember(element, "key"), element["values"])) {
            tests.push_back(std::move(*test));
        }
    }
    // The search comes last, because it may have to compose the tool's name.
    if (!search.empty()) {
        tests.push_back(createSearchFilterFunction(search));
    }
    // The tests run in list order and stop at the first that fails. With no tests at all, every
    // tool passes.
    return [tests = std::move(tests)](const IndexedTool& tool, const ToolLibraryLocator& library) {
        return std::ranges::all_of(tests, [&](const Predicate& test) { return test(tool, library); });
    };
}

} // namespace Vorn::ToolLibraries
