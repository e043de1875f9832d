#include "Host/Parameters/ParameterTable.h"

#include "Host/Parameters/Expression.h"
#include "Host/Parameters/VornParameters.h"
#include "Tests/Support/ModelTools.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace Vorn::Testing {
namespace {

using enum ToolGeometry::Type;
using Parameter = ParameterTable::Parameter;

std::string narrow(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}

/// The expression that is nothing but the value.
std::wstring literalOf(const ParameterValue& value)
{
    if (const auto* number = std::get_if<double>(&value)) {
        return QString::number(*number, 'g', 17).toStdWString();
    }
    if (const auto* text = std::get_if<std::wstring>(&value)) {
        return ParameterTable::getStringAsExpression(*text);
    }
    if (const auto* boolean = std::get_if<bool>(&value)) {
        return *boolean ? ParameterTable::TrueExpression : ParameterTable::FalseExpression;
    }
    return {};
}

std::string describe(const ParameterValue& value)
{
    return std::holds_alternative<std::monostate>(value) ? "no value" : narrow(literalOf(value));
}

/// Equal, and a zero of the same sign.
bool isSame(const ParameterValue& left, const ParameterValue& right)
{
    const auto* leftNumber = std::get_if<double>(&left);
    const auto* rightNumber = std::get_if<double>(&right);
    if (leftNumber && rightNumber) {
        return std::bit_cast<std::uint64_t>(*leftNumber) == std::bit_cast<std::uint64_t>(*rightNumber);
    }
    return left == right;
}

/// One change to a table, as a user, a file or a preset makes it.
struct Operation {
    enum Kind {
        SET_VALUE,
        SET_BOOLEAN,
        SET_INTEGER,
        SET_NUMBER,
        SET_TEXT,
        SET_EXPRESSION,
        RESET,
        RESET_TO,
        SWITCH_SYSTEM,
        COPY
    };

    Kind kind;
    std::wstring name;
    ParameterValue value;
    std::wstring text;
    Units::Unit unit = Units::NONE;

    void applyTo(ParameterTable& table) const
    {
        if (kind == SWITCH_SYSTEM) {
            table.metric = !table.metric;
            table.initializeParser();
            return;
        }
        if (kind == COPY) {
            const ParameterTable copy = table;
            table = copy;
            return;
        }
        Parameter& parameter = *table.getParameter(name);
        switch (kind) {
        case SET_VALUE:
            return parameter.setValue(value, unit);
        case SET_BOOLEAN:
            return parameter.set(std::get<bool>(value));
        case SET_INTEGER:
            return parameter.set(static_cast<int>(std::get<double>(value)));
        case SET_NUMBER:
            return parameter.set(std::get<double>(value), unit);
        case SET_TEXT:
            return parameter.set(text);
        case SET_EXPRESSION:
            return parameter.setExpression(text, unit);
        case RESET:
            return parameter.reset();
        case RESET_TO:
            return parameter.resetTo(value, unit);
        default:
            return;
        }
    }

    /// Whether it gives the parameter a state in a unit, where `NONE` stands for the table's own.
    bool setsInUnit() const { return kind != RESET && kind != SWITCH_SYSTEM && kind != COPY; }

    std::string description() const
    {
        static const char* const NAMES[] = {"setValue",      "set(bool)", "set(int)",
                                            "set(double)",   "set(text)", "setExpression",
                                            "reset",         "resetTo",   "switch the measuring system",
                                            "copy the table"};
        std::ostringstream text;
        text << NAMES[kind];
        if (!name.empty()) {
            text << " of " << narrow(name);
        }
        if (setsInUnit()) {
            text << ": "
                 << (kind == SET_TEXT || kind == SET_EXPRESSION ? '"' + narrow(this->text) + '"' : describe(value))
                 << " in unit " << unit;
        }
        return text.str();
    }
};

/// Draws changes for one strategy's table, most of them to the parameters that other parameters read.
class RandomChanges {
public:
    RandomChanges(const ParameterTable& table, std::vector<ToolGeometry::Type> types, std::uint32_t seed)
        : m_types(std::move(types)), m_random(seed)
    {
        std::set<std::wstring> read;
        for (const auto& parameter : table.getParameters()) {
            m_all.push_back(parameter->getName());
            const ParameterTable::ParameterDef& definition = parameter->getDefinition();
            for (const Expression* expression : {definition.parsedDefault.get(), definition.parsedEnable.get()}) {
                for (const Expression::Reference& reference :
                     expression ? expression->references() : std::vector<Expression::Reference>()) {
                    if (table.hasParameter(reference.name)) {
                        read.insert(reference.name);
                    }
                }
            }
        }
        // Nearly every condition reads the type, and the type changes by its own kind of change.
        read.erase(L"tool_type");
        m_read.assign(read.begin(), read.end());
    }

    Operation next(const ParameterTable& table)
    {
        if (oneIn(60)) {
            return {Operation::SWITCH_SYSTEM, {}, {}, {}};
        }
        if (oneIn(60)) {
            return {Operation::COPY, {}, {}, {}};
        }
        if (oneIn(25)) {
            const std::wstring type = ToolSpecification::getToolTypeAsWideString(anyOf(m_types));
            return {Operation::SET_TEXT, L"tool_type", {}, type};
        }
        const auto parameter = table.getParameter(anyName());
        const std::wstring& name = parameter->getName();
        const Units::Unit unit = anyUnit(*parameter);
        switch (below(14)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return {Operation::RESET, name, {}, {}};
        case 4:
            return {Operation::RESET_TO, name, anyValue(*parameter), {}, unit};
        case 5:
            return {Operation::SET_EXPRESSION, name, {}, L"", unit};
        case 6:
            return {Operation::SET_EXPRESSION, name, {}, literalOf(anyValue(*parameter)), unit};
        case 7:
        case 8:
            return {Operation::SET_EXPRESSION, name, {}, anyFormula(), unit};
        case 9:
            return {Operation::SET_VALUE, name, ParameterValue(), {}, unit};
        case 10:
            return {Operation::SET_VALUE, name, anyValue(*parameter), {}, unit};
        case 11:
            return {Operation::SET_BOOLEAN, name, oneIn(2), {}};
        case 12:
            return {Operation::SET_NUMBER, name, anyNumber(), {}, unit};
        default:
            return oneIn(2) ? Operation{Operation::SET_INTEGER, name, static_cast<double>(below(4)), {}}
                            : Operation{Operation::SET_TEXT, name, {}, anyText(*parameter)};
        }
    }

private:
    bool oneIn(int count) { return below(count) == 0; }
    int below(std::size_t limit) { return static_cast<int>(m_random() % limit); }

    template <class Item>
    const Item& anyOf(const std::vector<Item>& items)
    {
        return items[below(items.size())];
    }

    const std::wstring& anyName() { return oneIn(8) ? anyOf(m_all) : anyOf(m_read); }

    /// Numbers that fit some parameters and not others, a negative zero and one too large for an integer included.
    double anyNumber()
    {
        static const std::vector<double> NUMBERS = {0, -0.0, 0.5, 1, 2, 2.5, 3, 10, 12.7, 25.4, -4, 1e-7, 1e20};
        return anyOf(NUMBERS);
    }

    std::wstring anyText(const Parameter& parameter)
    {
        const auto& entries = VornParameters::getParameterEnum(parameter.getName());
        if (!entries.empty() && !oneIn(3)) {
            return entries[below(entries.size())].value;
        }
        static const std::vector<std::wstring> TEXTS = {L"", L"flat", L"point", L"inches", L"drill", L"1"};
        return anyOf(TEXTS);
    }

    ParameterValue anyValue(const Parameter& parameter)
    {
        switch (below(5)) {
        case 0:
            return {};
        case 1:
            return oneIn(2);
        case 2: {
            // An entry of an enumeration is held without its quotes.
            const std::wstring text = anyText(parameter);
            const bool isQuoted = text.size() >= 2 && text.starts_with(L'\'') && text.ends_with(L'\'');
            return isQuoted ? text.substr(1, text.size() - 2) : text;
        }
        default:
            return anyNumber();
        }
    }

    /// Formulas over the parameters that others read, so that some form cycles; some fail however they are read.
    std::wstring anyFormula()
    {
        const std::wstring a = anyName();
        const std::wstring b = anyName();
        switch (below(9)) {
        case 0:
            return a;
        case 1:
            return a + L" + " + b;
        case 2:
            return L"2 * " + a + L" - 1";
        case 3:
            return L"1 / " + a;
        case 4:
            return a + L" > " + b + L" ? " + a + L" : " + b;
        case 5:
            return L"!" + a;
        case 6:
            return a + L" == 'flat' || " + b;
        case 7:
            return L"nothing + 1";
        default:
            return L"(1 + " + a;
        }
    }

    Units::Unit anyUnit(const Parameter& parameter)
    {
        const ParameterTable::Kind kind = parameter.getKind();
        const Units::Unit units[] = {Units::NONE, Parameter::getDefaultKindUnit(kind, true),
                                     Parameter::getDefaultKindUnit(kind, false), parameter.getDisplayUnit()};
        return units[below(std::size(units))];
    }

    std::vector<ToolGeometry::Type> m_types;
    std::vector<std::wstring> m_all;
    std::vector<std::wstring> m_read;
    std::mt19937 m_random;
};

/// What a table answers for one parameter.
struct Answer {
    ParameterValue value;
    std::optional<std::wstring> error;
    bool enabled;

    explicit Answer(const Parameter& parameter)
        : value(parameter.getValue()), error(parameter.getError()), enabled(parameter.isEnabled())
    {
    }

    bool operator==(const Answer& other) const
    {
        return isSame(value, other.value) && error == other.error && enabled == other.enabled;
    }

    std::string description() const
    {
        return describe(value) + (error ? ", error \"" + narrow(*error) + '"' : ", no error") +
               (enabled ? ", enabled" : ", disabled");
    }
};

/// The first parameter that the two tables answer differently for, read in the order of their definitions; empty
/// when there is none.
std::string firstDifference(const ParameterTable& table, const ParameterTable& reference)
{
    for (const auto& parameter : table.getParameters()) {
        const Answer answer(*parameter);
        const Answer expected(*reference.getParameter(parameter->getName()));
        if (!(answer == expected)) {
            return narrow(parameter->getName()) + " gives " + answer.description() + " instead of " +
                   expected.description();
        }
    }
    return {};
}

/// What the changes asked of one parameter, as a table made afresh can be told it: nothing since its default, or the
/// last change with the unit that it was given in and the value that the parameter had just before it, which a
/// formula that fails keeps.
struct Asked {
    bool isDefault = true;
    Operation change;
    ParameterValue before;
};

/// The same changes to a table that is read in full after each of them, and to one that is read seldom, so that it
/// has answers from many changes back to keep. Both are compared with a table made afresh from what was asked of each
/// parameter, never from what the changed tables hold, so that a change that they drop from their own state shows.
class Sequence {
public:
    Sequence(ToolGeometry::Type type, std::vector<ToolGeometry::Type> types, std::uint32_t seed)
        : m_strategy(ToolSpecification::getStrategyType(type)),
          m_often(m_strategy),
          m_reference(m_often),
          m_metric(m_often.metric),
          m_changes(m_often, std::move(types), seed)
    {
        for (const auto& parameter : m_often.getParameters()) {
            m_asked.emplace(parameter->getName(), Asked());
        }
        const Operation start{Operation::SET_TEXT, L"tool_type", {}, ToolSpecification::getToolTypeAsWideString(type)};
        record(start);
        start.applyTo(m_often);
        m_seldom = m_often;
        m_reference = rebuilt(m_asked);
    }

    /// Applies the next change, and describes the first wrong answer that it leaves.
    std::string step(bool readSeldomToo)
    {
        const Operation operation = m_changes.next(m_often);
        record(operation);
        operation.applyTo(m_often);
        operation.applyTo(m_seldom);
        m_done = operation.description();

        m_reference = rebuilt(m_asked);
        std::string difference = firstDifference(m_often, m_reference);
        if (difference.empty() && readSeldomToo) {
            difference = firstDifference(m_seldom, m_reference);
            if (!difference.empty()) {
                difference = "the seldom read table: " + difference;
            }
        }
        return difference;
    }

    const std::string& done() const { return m_done; }

private:
    using Record = std::map<std::wstring, Asked>;

    void record(const Operation& operation)
    {
        if (operation.kind == Operation::SWITCH_SYSTEM) {
            m_metric = !m_metric;
            return;
        }
        if (operation.kind == Operation::COPY) {
            return;
        }
        Asked& asked = m_asked.at(operation.name);
        if (operation.kind == Operation::RESET) {
            asked = Asked();
            return;
        }
        std::optional<ParameterTable> reset;
        if (operation.kind == Operation::RESET_TO) {
            // A value that the parameter does not take as it is keeps the default's value.
            asked = Asked();
            reset = rebuilt(m_asked);
        }
        const ParameterTable& before = reset ? *reset : m_reference;
        asked = {false, inOwnUnit(operation, before), before.getParameter(operation.name)->getValue(operation.unit)};
    }

    /// The change with the unit that stands for the table's own at the time it was made, which a later change of the
    /// measuring system does not move, and each setter as the plain value that it sets.
    Operation inOwnUnit(Operation operation, const ParameterTable& table) const
    {
        const auto parameter = table.getParameter(operation.name);
        const Units::Unit own = Parameter::getDefaultKindUnit(parameter->getKind(), m_metric);
        operation.unit = operation.unit == Units::NONE || own == Units::NONE ? own : operation.unit;
        switch (operation.kind) {
        case Operation::SET_BOOLEAN:
        case Operation::SET_NUMBER:
        case Operation::RESET_TO: // Its default's value is the one before.
            operation.kind = Operation::SET_VALUE;
            break;
        case Operation::SET_INTEGER:
            operation = {Operation::SET_VALUE,
                         operation.name,
                         double(int(std::get<double>(operation.value))),
                         {},
                         operation.unit};
            break;
        case Operation::SET_TEXT: {
            // An enumeration takes its entries quoted too.
            const std::wstring& text = operation.text;
            const bool isEntry = parameter->getType() == ParameterTable::TYPE_ENUM && text.size() >= 2 &&
                                 text.starts_with(L'\'') && text.ends_with(L'\'');
            operation = {Operation::SET_VALUE,
                         operation.name,
                         isEntry ? text.substr(1, text.size() - 2) : text,
                         {},
                         operation.unit};
            break;
        }
        default:
            break;
        }
        return operation;
    }

    /// A table made afresh in which each parameter that was changed has the value it had before its last change,
    /// and then that change.
    ParameterTable rebuilt(const Record& asked) const
    {
        ParameterTable fresh(m_strategy, m_metric);
        for (const auto& [name, last] : asked) {
            if (!last.isDefault) {
                fresh.getParameter(name)->setValue(last.before, last.change.unit);
                last.change.applyTo(fresh);
            }
        }
        return fresh;
    }

    Strategy::Type m_strategy;
    ParameterTable m_often;
    ParameterTable m_seldom;
    /// The fresh table of the last step.
    ParameterTable m_reference;
    bool m_metric;
    Record m_asked;
    RandomChanges m_changes;
    std::string m_done;
};

/// A starting type, and the types of its strategy that the sequence changes it to.
struct Start {
    ToolGeometry::Type type;
    std::vector<ToolGeometry::Type> types;
};

const std::vector<ToolGeometry::Type> MILLING = {FLAT_END_MILL, BALL_END_MILL,  CORNER_CHAMFER_END_MILL,
                                                 DRILL,         TAP_RIGHT_HAND, TAP_LEFT_HAND,
                                                 THREAD_MILL,   TAPERED_MILL};
const std::vector<ToolGeometry::Type> TURNING = {TURNING_GENERAL, TURNING_THREADING, TURNING_GROOVING, TURNING_BORING};

void PrintTo(const Start& start, std::ostream* stream)
{
    *stream << ToolGeometry::getToolTypeAsString(start.type);
}

class ParameterTableCache : public testing::TestWithParam<Start> {};

INSTANTIATE_TEST_SUITE_P(, ParameterTableCache,
                         testing::Values(Start{FLAT_END_MILL, MILLING}, Start{DRILL, MILLING},
                                         Start{TURNING_THREADING, TURNING}, Start{TAP_RIGHT_HAND, MILLING}),
                         [](const auto& info) {
                             QString name = QString::fromStdString(ToolGeometry::getToolTypeAsString(info.param.type));
                             return name.replace(u' ', u'_').toStdString();
                         });

/// A table remembers what it evaluated, and must answer as if it did not: after every change, whatever reads the
/// changed parameter through a default, a formula or a condition gives what a table given only the last change asked
/// of each parameter gives. Another run is had with --gtest_random_seed.
TEST_P(ParameterTableCache, AnswersAsATableMadeAfreshAfterEveryChange)
{
    constexpr int STEPS = 600;
    const auto seed = static_cast<std::uint32_t>(GTEST_FLAG_GET(random_seed));
    Sequence sequence(GetParam().type, GetParam().types, seed + GetParam().type);
    for (int step = 1; step <= STEPS; ++step) {
        const std::string difference = sequence.step(step % 25 == 0 || step == STEPS);
        if (!difference.empty()) {
            FAIL() << "With --gtest_random_seed=" << seed << ", step " << step << ", " << sequence.done() << ": "
                   << difference;
        }
    }
}

} // namespace
} // namespace Vorn::Testing
