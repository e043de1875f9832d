#include "Host/Parameters/ParameterTable.h"

#include "Host/Parameters/Expression.h"
#include "Host/Parameters/VornParameters.h"
#include "Tests/Support/ModelTools.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstdint>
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

/// The same changes to a table that is read in full after each of them, and to one that is read seldom, so that it
/// has answers from many changes back to keep.
class Sequence {
public:
    Sequence(ToolGeometry::Type type, std::vector<ToolGeometry::Type> types, std::uint32_t seed)
        : m_strategy(ToolSpecification::getStrategyType(type)),
          m_often(tableOf(type)),
          m_seldom(m_often),
          m_units(m_often.getParameters().size(), Units::NONE),
          m_changes(m_often, std::move(types), seed)
    {
    }

    /// Applies the next change, and describes the first wrong answer that it leaves.
    std::string step(bool readSeldomToo)
    {
        const Operation operation = m_changes.next(m_often);
        if (operation.setsInUnit()) {
            const auto parameter = m_often.getParameter(operation.name);
            const Units::Unit own = Parameter::getDefaultKindUnit(parameter->getKind(), m_often.metric);
            m_units[position(*parameter)] = operation.unit == Units::NONE ? own : operation.unit;
        }
        operation.applyTo(m_often);
        operation.applyTo(m_seldom);
        m_done = operation.description();

        const ParameterTable reference = rebuilt();
        std::string difference = firstDifference(m_often, reference);
        if (difference.empty() && readSeldomToo) {
            difference = firstDifference(m_seldom, reference);
            if (!difference.empty()) {
                difference = "the seldom read table: " + difference;
            }
        }
        return difference;
    }

    const std::string& done() const { return m_done; }

private:
    std::size_t position(const Parameter& parameter) const
    {
        const auto parameters = m_often.getParameters();
        return std::ranges::find(parameters, &parameter, [](const auto& each) { return each.get(); }) -
               parameters.begin();
    }

    /// A table made afresh with each parameter's state alone: its default, its plain value, or its formula and for
    /// one that fails the value that it keeps from before, each in the unit that it was given in.
    ParameterTable rebuilt() const
    {
        ParameterTable fresh(m_strategy, m_often.metric);
        const auto parameters = m_often.getParameters();
        for (std::size_t index = 0; index < parameters.size(); ++index) {
            const Parameter& parameter = *parameters[index];
            if (parameter.isDefault()) {
                continue;
            }
            const auto same = fresh.getParameter(parameter.getName());
            if (parameter.hasFormula()) {
                same->setValue(parameter.getValue(m_units[index]), m_units[index]);
            }
            same->setExpression(parameter.getExpression(), m_units[index]);
        }
        return fresh;
    }

    Strategy::Type m_strategy;
    ParameterTable m_often;
    ParameterTable m_seldom;
    std::vector<Units::Unit> m_units;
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
/// changed parameter through a default, a formula or a condition gives what a table given only the final states
/// gives. Another run is had with --gtest_random_seed.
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
