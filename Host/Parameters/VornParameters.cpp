/*
 * Builds one registry of all parameter rows and answers the queries from it. The constructor first
 * numbers the identifiers, then parses the expressions against these numbers and files each tool
 * definition, in a metric and an inch form, under the tool strategies that use it. Queries for a
 * strategy and measuring system go through parameterSet, while those for a number alone use the
 * first row with that name. Indexes and results point into the registry's own containers, which
 * therefore must not change after construction.
 */
#include "Host/Parameters/VornParameters.h"

#include "Host/Parameters/Expression.h"
#include "Host/Parameters/ParameterDefinitions.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

namespace Vorn {

namespace {

using ParameterDef = ParameterTable::ParameterDef;

void parseExpressions(ParameterDef& definition, const Expression::Numbering& numbering)
{
    definition.parsedDefault = std::make_shared<Expression>(definition.defaultExpression, numbering);
    definition.parsedEnable = std::make_shared<Expression>(definition.enableExpression, numbering);
    for (auto* constraints : {&definition.errorConstraints, &definition.warningConstraints}) {
        for (ParameterTable::Constraint& constraint : *constraints) {
            constraint.parsed = std::make_shared<Expression>(constraint.expression, numbering);
        }
    }
}

struct Registry {
    Registry() : rows(makeParameterRows())
    {
        for (ParameterRow& row : rows) {
            // The next free number is the count of distinct names so far, and a known name keeps
            // its entry. Rows named A, B, A get the numbers 0, 1, 0, and firstRows then holds the
            // first two rows.
            const auto [entry, isNew] = numbers.emplace(row.definition.identifier, static_cast<int>(firstRows.size()));
            if (isNew) {
                firstRows.push_back(&row);
            }
            row.definition.number = entry->second;
        }
        // Expressions may name parameters of later rows, so they are parsed once every name has its number.
        const Expression::Numbering numbering = [this](std::wstring_view name) -> std::optional<int> {
            const auto found = numbers.find(name);
            return found != numbers.end() ? std::optional(found->second) : std::nullopt;
        };
        for (ParameterRow& row : rows) {
            // Has to come before the copy below: the inch definition takes over the parsed enable
            // expression and constraints and needs only its own default parsed.
            parseExpressions(row.definition, numbering);

            ParameterDef& inch = inchDefinitions.emplace_back(row.definition);
            inch.metric = false;
            inch.defaultExpression = row.inchDefault;
            inch.parsedDefault = std::make_shared<Expression>(inch.defaultExpression, numbering);

            addToSets(row.strategy, row.definition);
            addToSets(row.strategy, inch);
        }
    }

    // A TOOL_COMMON row enters the set of each tool strategy, any other row only that of its
    // owner. The row of an operation strategy such as CONTOUR matches none of them and enters no
    // set.
    void addToSets(Strategy::Type owner, const ParameterDef& definition)
    {
        for (const Strategy::Type strategy : Strategy::getToolStrategies()) {
            if (owner == strategy || owner == Strategy::TOOL_COMMON) {
                ParameterSet& set = sets[{strategy, definition.metric}];
                const std::size_t position = set.definitions.size();
                // The first definition of a name in a set wins. A later one is still appended to
                // the definitions, but no position leads to it.
                if (set.positions.emplace(definition.identifier, position).second) {
                    // firstRows is complete by now, so the table gets a slot for each number, and
                    // those that the set lacks hold NO_POSITION. `max` keeps the resize from ever
                    // shrinking it.
                    set.positionsByNumber.resize(std::max(set.positionsByNumber.size(), firstRows.size()),
                                                 ParameterSet::NO_POSITION);
                    set.positionsByNumber[static_cast<std::size_t>(definition.number)] = position;
                }
                set.definitions.push_back(&definition);
            }
        }
    }

    // firstRows, the keys of `numbers` and the metric sets refer into these rows, so the vector
    // must not grow or be reordered once they are filled.
    std::vector<ParameterRow> rows;
    // A deque, because the sets keep pointers to the elements, and emplace_back would move those
    // of a vector when it grows.
    std::deque<ParameterDef> inchDefinitions;
    /// By parameter number.
    std::vector<const ParameterRow*> firstRows;
    std::unordered_map<std::wstring_view, int> numbers;
    // The bool in the key is true for metric and false for inch.
    std::map<std::pair<Strategy::Type, bool>, ParameterSet> sets;
};

// The first call builds the instance, and other threads wait for it. Nothing that the constructor
// runs may call this function, since re-entering the initialization is undefined behaviour.
const Registry& registry()
{
    static const Registry instance;
    return instance;
}

// Numbers run from 0 to getParameterCount() - 1. `at` throws for any other, negative ones
// included, which the cast turns into huge positions.
const ParameterRow& firstRow(int number)
{
    return *registry().firstRows.at(static_cast<std::size_t>(number));
}

const ParameterDef* findDefinition(std::wstring_view name, Strategy::Type strategy, bool metric)
{
    const ParameterSet& set = parameterSet(strategy, metric);
    const auto found = set.positions.find(name);
    return found != set.positions.end() ? set.definitions[found->second] : nullptr;
}

} // namespace

// A strategy without a set, such as an operation's, gets a shared empty one, so callers can search
// the result without a check.
const ParameterSet& parameterSet(Strategy::Type strategy, bool metric)
{
    static const ParameterSet none;
    const auto found = registry().sets.find({strategy, metric});
    return found != registry().sets.end() ? found->second : none;
}

void VornParameters::initToolParameters(ParameterTable& table, Strategy::Type strategy)
{
    // The flag is passed by value and so survives the replacement of the table it comes from.
    initOperationParameters(table, strategy, table.metric);
}

void VornParameters::initOperationParameters(ParameterTable& table, Strategy::Type strategy, bool metric)
{
    table = ParameterTable(strategy, metric);
}

std::set<int> VornParameters::getParametersWithFlag(ParameterTable::ParameterFlag flag, Strategy::Type strategy)
{
    return getParametersWithFlag([flag](const auto& flags) { return std::ranges::count(flags, flag) > 0; }, strategy);
}

// Goes through the rows instead of the sets, and so also finds the parameters of operation
// strategies, which have no set.
std::set<int> VornParameters::getParametersWithFlag(const FlagFilter& filter, Strategy::Type strategy)
{
    std::set<int> numbers;
    for (const ParameterRow& row : registry().rows) {
        if (row.strategy == strategy && filter(row.definition.flags)) {
            numbers.insert(row.definition.number);
        }
    }
    return numbers;
}

const ParameterDef* VornParameters::getDefinition(int number, Strategy::Type strategy, bool metric)
{
    const ParameterSet& set = parameterSet(strategy, metric);
    const std::size_t position = set.positionOf(number);
    return position != ParameterSet::NO_POSITION ? set.definitions[position] : nullptr;
}

const ParameterDef& VornParameters::getAnyDefinition(int number)
{
    return firstRow(number).definition;
}

int VornParameters::getParameterCount()
{
    return static_cast<int>(registry().firstRows.size());
}

std::optional<int> VornParameters::getParamNumber(std::wstring_view name)
{
    const auto found = registry().numbers.find(name);
    return found != registry().numbers.end() ? std::optional(found->second) : std::nullopt;
}

const std::wstring& VornParameters::getParamName(int number)
{
    return getAnyDefinition(number).identifier;
}

// Falls back on the first row with this number when the strategy has no definition of its own in a
// set.
std::wstring VornParameters::getTitle(int number, Strategy::Type strategy)
{
    const ParameterDef* definition = getDefinition(number, strategy, true);
    return (definition ? *definition : getAnyDefinition(number)).title();
}

std::wstring VornParameters::getParameterTypeName(int number)
{
    switch (getAnyDefinition(number).type) {
    case ParameterTable::TYPE_BOOLEAN:
        return L"BooleanParameter";
    case ParameterTable::TYPE_INTEGER:
        return L"IntegerParameter";
    case ParameterTable::TYPE_FLOAT:
        return L"FloatParameter";
    case ParameterTable::TYPE_ENUM:
        return L"EnumParameter";
    default:
        return L"StringParameter";
    }
}

ParameterTable::Kind VornParameters::getParameterKind(std::wstring_view name, Strategy::Type strategy)
{
    // The metric set will do for both systems, as an inch definition differs only in its `metric`
    // flag and its default.
    const ParameterDef* definition = findDefinition(name, strategy, true);
    return definition ? definition->kind : ParameterTable::KIND_NONE;
}

// The first row with the name decides, whatever flags later rows carry. An unknown name gives
// false.
bool VornParameters::isFeedSpeedParameter(std::wstring_view name)
{
    const std::optional<int> number = getParamNumber(name);
    return number && getAnyDefinition(*number).hasFlag(ParameterTable::FLAG_FEED_SPEED);
}

// The reference leads into the registry or to the static empty list, so it stays valid after the
// call.
const std::vector<ParameterEnumStaticDescription>& VornParameters::getParameterEnum(std::wstring_view name)
{
    static const std::vector<ParameterEnumStaticDescription> none;
    const std::optional<int> number = getParamNumber(name);
    return number ? firstRow(*number).entries : none;
}

std::vector<ParameterEnumStaticDescription> VornParameters::getParameterEnum(Strategy::Type strategy,
                                                                             std::wstring_view name)
{
    std::vector<ParameterEnumStaticDescription> entries;
    std::ranges::copy_if(getParameterEnum(name), std::back_inserter(entries),
                         [strategy](const ParameterEnum& entry) { return entry.isOfferedFor(strategy); });
    return entries;
}

} // namespace Vorn
