/*
 * Evaluates a tool's parameters on demand and remembers the results. Every setter ends in `store`,
 * which raises the state's revision on a change; a read goes through `evaluated`, which compares
 * that revision with the one of its last result and runs the expression again only if something it
 * reads may have changed. Expressions read other parameters by the same path, so evaluation
 * recurses, and an exception cuts a loop. Each parameter points back to its state, so copying a
 * state must repoint them. The table hands out pointers that share ownership of the state, and
 * assignment respects those still held.
 */
#include "Host/Parameters/ParameterTable.h"

#include "Host/Parameters/Expression.h"
#include "Host/Parameters/ParameterDefinitions.h"
#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/LocaleRegistry.h"
#include "Host/Utils/Messages.h"

#include <QString>

#include <gsl/util>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Vorn {

using Parameter = ParameterTable::Parameter;

namespace {

/// Unwinds the evaluations that lie on a cycle, up to the parameter where it closed.
struct Cycle {
    const Parameter* start;
};

/// Signed and unsigned 32-bit values alike.
bool isWholeNumber(double number)
{
    // The lower bound is that of int and the upper that of unsigned: -1 and 4294967295 both pass,
    // 2.5 and 4294967296 do not.
    return number == std::trunc(number) && number >= std::numeric_limits<int>::min() &&
           number <= std::numeric_limits<unsigned>::max();
}

/// Makes the value one of the type, where it can be.
bool coerce(ParameterValue& value, ParameterTable::ValueType type)
{
    // Text fits only the text and enumeration types, and those take nothing but text, so a number
    // is never turned into text or back.
    const bool isText = std::holds_alternative<std::wstring>(value);
    if (isText || type == ParameterTable::TYPE_STRING || type == ParameterTable::TYPE_ENUM) {
        return isText && (type == ParameterTable::TYPE_STRING || type == ParameterTable::TYPE_ENUM);
    }
    const double number = toNumber(value);
    // On failure the value stays as it was, which `setValue` needs in order to write the same
    // value out as an expression.
    if (!std::isfinite(number) || (type == ParameterTable::TYPE_INTEGER && !isWholeNumber(number))) {
        return false;
    }
    // For a boolean, any number but zero becomes true, so 3 is stored as true. The numeric types
    // always end up holding a double.
    value = type == ParameterTable::TYPE_BOOLEAN ? ParameterValue(number != 0) : number;
    return true;
}

bool isMetric(Units::Unit unit)
{
    // `Units::NONE` counts as not metric here, so `evaluate` tests for it before asking.
    return unit == Units::MILLIMETERS || unit == Units::MILLIMETERS_PER_MINUTE || unit == Units::METERS_PER_MINUTE;
}

/// Equal, and a zero of the same sign.
bool isSame(const ParameterValue& left, const ParameterValue& right)
{
    const auto* leftNumber = std::get_if<double>(&left);
    const auto* rightNumber = std::get_if<double>(&right);
    if (leftNumber && rightNumber) {
        // Comparing the bits tells -0.0 from 0.0, which `==` calls equal; `store` would otherwise
        // drop the one set over the other as no change.
        return std::bit_cast<std::uint64_t>(*leftNumber) == std::bit_cast<std::uint64_t>(*rightNumber);
    }
    return left == right;
}

// Departs from the table's unit for the surface speed only: a metric table keeps it in mm/min but
// shows m/min, so 120000 is shown as 120.
Units::Unit displayUnit(const ParameterTable::ParameterDef& definition)
{
    if (definition.kind == ParameterTable::KIND_SURFACE_SPEED) {
        return definition.metric ? Units::METERS_PER_MINUTE : Units::FEET_PER_MINUTE;
    }
    return Parameter::getDefaultKindUnit(definition.kind, definition.metric);
}

} // namespace

// What the parameters of one table share. Pointers handed out lead into `parameters`, so its
// storage may be replaced only while none of them is held.
struct ParameterTable::State {
    State(Strategy::Type strategy, bool metric) : strategy(strategy), set(&parameterSet(strategy, metric))
    {
        parameters.reserve(set->definitions.size());
        for (const ParameterDef* definition : set->definitions) {
            parameters.push_back(Parameter(*this, *definition));
        }
    }

    State(const State& other)
        : strategy(other.strategy),
          set(other.set),
          parameters(other.parameters),
          revision(other.revision),
          systemChangedAt(other.systemChangedAt)
    {
        // The copied parameters still point to the other state; left so, they would read its
        // values and raise its revision.
        for (Parameter& parameter : parameters) {
            parameter.m_state = this;
        }
    }

    /// Takes the other's parameters into the storage that this one has, which spares allocating it anew.
    void assign(const State& other)
    {
        strategy = other.strategy;
        set = other.set;
        parameters = other.parameters;
        // The revisions must come along with the values, since the stamps inside the parameters
        // mean something only against them.
        revision = other.revision;
        systemChangedAt = other.systemChangedAt;
        for (Parameter& parameter : parameters) {
            parameter.m_state = this;
        }
    }

    State& operator=(const State&) = delete;

    void useMeasuringSystem(bool metric)
    {
        set = &parameterSet(strategy, metric);
        for (std::size_t position = 0; position < parameters.size(); ++position) {
            // Relies on both systems listing their definitions in the same order: the parameter
            // keeps its value and its unit and exchanges only the definition.
            parameters[position].m_definition = set->definitions[position];
        }
        // Defaults and units may differ now although no parameter was stored, so this stamp makes
        // all earlier evaluations stale.
        systemChangedAt = ++revision;
    }

    /// Whether the expression gives what it gave at that revision: no parameter that it reads has changed since, nor
    /// any that those read in turn, in the same measuring system. Most expressions read little more than the tool's
    /// type, so that a change elsewhere in the table leaves them be. A chain too long to follow counts as changed.
    bool readsOnlyUnchanged(const Expression& expression, std::uint64_t since)
    {
        int budget = MOST_PARAMETERS_FOLLOWED;
        // A `since` of 0 marks an expression not evaluated yet, with nothing to reuse. The
        // revision starts at 1, so the two cannot match by chance.
        return since != 0 && systemChangedAt <= since && readsOnlyUnchanged(expression, since, budget);
    }

    bool readsOnlyUnchanged(const Expression& expression, std::uint64_t since, int& budget)
    {
        return std::ranges::all_of(expression.references(), [&](const Expression::Reference& reference) {
            const Parameter* read = find(reference.name, reference.number);
            // The budget is shared by all branches rather than counted by depth, so the 17th
            // parameter read gives up. This also ends the walk when expressions form a loop.
            if (!read || read->m_changedAt > since || --budget < 0) {
                return false;
            }
            // A parameter with a plain value reads nothing further, so its own stamp has already
            // settled it.
            const Expression* readExpression = read->expression();
            return !readExpression || readsOnlyUnchanged(*readExpression, since, budget);
        });
    }

    Parameter* find(std::wstring_view name)
    {
        const auto found = set->positions.find(name);
        return found != set->positions.end() ? &parameters[found->second] : nullptr;
    }

    Parameter* find(int number)
    {
        const std::size_t position = set->positionOf(number);
        return position != ParameterSet::NO_POSITION ? &parameters[position] : nullptr;
    }

    Parameter* find(const std::wstring& name, int number)
    {
        return number != Expression::NO_NUMBER ? find(number) : find(std::wstring_view(name));
    }

    Parameter& at(std::wstring_view name)
    {
        Parameter* parameter = find(name);
        if (!parameter) {
            throw std::out_of_range("No such parameter: " + QString::fromStdWString(std::wstring(name)).toStdString());
        }
        return *parameter;
    }

    Strategy::Type strategy;
    const ParameterSet* set;
    std::vector<Parameter> parameters;
    /// Counts the changes, so that each parameter is evaluated at most once between two of them.
    std::uint64_t revision = 1;
    /// The revision at which the measuring system last changed.
    std::uint64_t systemChangedAt = 0;

    static constexpr int MOST_PARAMETERS_FOLLOWED = 16;
};

std::wstring ParameterTable::Constraint::message() const
{
    return localized(englishMessage);
}

bool ParameterTable::ParameterDef::hasFlag(ParameterFlag flag) const
{
    return std::ranges::find(flags, flag) != flags.end();
}

std::wstring ParameterTable::ParameterDef::title() const
{
    return localized(englishTitle);
}

std::wstring ParameterTable::ParameterDef::fullTitle() const
{
    const std::wstring symbol = Units::getSymbol(displayUnit(*this));
    return symbol.empty() ? title() : title() + L" (" + symbol + L")";
}

std::wstring ParameterTable::ParameterDef::description() const
{
    return localized(englishDescription);
}

Units::Unit Parameter::getDefaultKindUnit(Kind kind, bool metric)
{
    switch (kind) {
    case KIND_LENGTH:
    case KIND_FEED_LENGTH:
        return metric ? Units::MILLIMETERS : Units::INCHES;
    case KIND_FEED_RATE:
    case KIND_SURFACE_SPEED:
        return metric ? Units::MILLIMETERS_PER_MINUTE : Units::INCHES_PER_MINUTE;
    default:
        return Units::NONE;
    }
}

Units::Unit Parameter::getDisplayUnit() const
{
    return displayUnit(*m_definition);
}

Units::Unit Parameter::resolved(Units::Unit unit) const
{
    // A kind without a unit, such as an angle, ignores the unit passed. For a length in a metric
    // table, `Units::NONE` gives millimeters, while inches stay inches.
    const Units::Unit own = getDefaultKindUnit(getKind(), m_definition->metric);
    return unit == Units::NONE || own == Units::NONE ? own : unit;
}

void Parameter::setExpression(const std::wstring& expression, Units::Unit unit)
{
    if (expression.empty()) {
        // This is a state without a value, not a default, so `getError` reports the value as
        // missing.
        store(false, {}, resolved(unit), nullptr);
    } else if (auto literal = Expression::parseLiteral(expression); literal && coerce(*literal, getType())) {
        // A literal needs no formula: 12.5 for a length is kept as the number. One of the wrong
        // type, such as a text for a number, goes to the branch below and becomes a formula that
        // fails when evaluated.
        store(false, std::move(*literal), resolved(unit), nullptr);
    } else {
        // The value held so far is read, in the new unit, before `store` changes anything. Readers
        // get it whenever the formula fails.
        store(false, getValue(unit), resolved(unit),
              std::make_shared<Expression>(expression, VornParameters::getParamNumber));
    }
}

void Parameter::setValue(ParameterValue value, Units::Unit unit)
{
    if (!std::holds_alternative<std::monostate>(value) && coerce(value, getType())) {
        store(false, std::move(value), resolved(unit), nullptr);
    } else {
        // A value of the wrong type is kept as an expression, so that the entry is not lost and
        // shows up as an error while the previous value stays in use.
        setExpression(Expression::toLiteral(value), unit);
    }
}

void Parameter::set(const std::wstring& text)
{
    // For an enumeration, 'abc' loses its quotes, and a quoted text that does not parse is taken
    // as it is. For other types the quotes are part of the text.
    const bool isQuotedEntry = getType() == TYPE_ENUM && text.starts_with(L'\'');
    setValue(isQuotedEntry ? Expression::parseLiteral(text).value_or(text) : text);
}

void Parameter::reset()
{
    // A default holds no value of its own, and its unit follows the measuring system.
    store(true, {}, Units::NONE, nullptr);
}

void Parameter::resetTo(ParameterValue value, Units::Unit unit)
{
    if (!std::holds_alternative<std::monostate>(value) && coerce(value, getType())) {
        store(false, std::move(value), resolved(unit), nullptr);
        return;
    }
    reset();
    setValue(std::move(value), unit);
}

// Setting 5 mm over a plain 5 mm leaves the revision alone. Setting 5 mm over a default that gives
// 5 mm raises it, and so does a formula, even one with the same text.
void Parameter::store(bool isDefault, ParameterValue value, Units::Unit unit, std::shared_ptr<const Expression> formula)
{
    // The state that the parameter holds again changes nothing, so that what was derived from it stays. Any other
    // state, if only its default in place of no value, is a change for all that read it.
    if (isDefault == m_isDefault && !formula && !m_formula && isSame(m_stored, value) && m_unit == unit) {
        return;
    }
    m_isDefault = isDefault;
    m_stored = std::move(value);
    m_unit = unit;
    m_formula = std::move(formula);
    m_failure.reset();
    // The stamp equals the new revision, so whatever was evaluated before is older than this
    // change.
    m_changedAt = ++m_state->revision;
}

std::wstring Parameter::getExpression() const
{
    if (m_isDefault) {
        return m_definition->defaultExpression;
    }
    // A plain number is written in the unit it was stored with, not converted to the table's.
    return m_formula ? m_formula->text() : Expression::toLiteral(m_stored);
}

const ParameterValue& Parameter::evaluated() const
{
    const Expression* expression = this->expression();
    if (!expression) {
        return m_stored;
    }
    // Reached again while its own evaluation still runs: the expression reads itself, directly or
    // through others.
    if (m_evaluating) {
        throw Cycle{this};
    }
    if (m_evaluatedAt != m_state->revision) {
        // Say the result dates from revision 5 and unrelated changes took the table to 8: only the
        // stamp moves to 8, while result and failure both stay. The next read at revision 8 then
        // skips the walk.
        if (m_changedAt <= m_evaluatedAt && m_state->readsOnlyUnchanged(*expression, m_evaluatedAt)) {
            m_evaluatedAt = m_state->revision;
        } else {
            evaluate(*expression);
        }
    }
    return m_failure ? m_stored : m_result;
}

void Parameter::evaluate(const Expression& expression) const
{
    m_evaluating = true;
    // Clears the mark on an exception too; otherwise the next evaluation would report a cycle that
    // does not exist.
    const auto done = gsl::finally([this] { m_evaluating = false; });
    // Stamped before the run, so that a failure is remembered like a result and not tried again
    // until something changes.
    m_evaluatedAt = m_state->revision;
    m_failure.reset();
    try {
        // A formula is computed in the system of the unit it was entered with: one given in inches
        // goes on reading lengths in inches after the table turns metric. Without a unit, as for a
        // default, the table's system decides.
        m_result = run(expression, m_unit == Units::NONE ? m_definition->metric : isMetric(m_unit));
        if (!coerce(m_result, getType())) {
            m_failure = localized("The value is not of the kind that the parameter takes.");
        }
    } catch (const ExpressionError& error) {
        m_failure = error.message;
    } catch (const Cycle& cycle) {
        m_failure = localized("The expression depends on its own result.");
        // If A reads B and B reads A, the second read of A throws. B records the failure and
        // passes it on; A records it and stops the unwinding, because the loop closed there.
        if (cycle.start != this) {
            throw;
        }
    }
}

ParameterValue Parameter::run(const Expression& expression, bool metric) const
{
    return expression.evaluate([this, metric](const std::wstring& name, int number) -> Expression::Operand {
        const Parameter* other = m_state->find(name, number);
        if (!other) {
            const QString message = QString::fromStdWString(localized("There is no parameter %1."));
            throw ExpressionError{message.arg(QString::fromStdWString(name)).toStdWString()};
        }
        const ParameterValue& value = other->evaluated();
        if (std::holds_alternative<double>(value)) {
            // The number enters in the system that the expression is computed in: a length of 25.4
            // mm enters a formula in inches as 1.
            return other->getAsDouble(getDefaultKindUnit(other->getKind(), metric));
        }
        return Expression::toOperand(value);
    });
}

bool Parameter::holds(const Expression& condition) const
{
    try {
        // Conditions go by the table's system, so the unit that the parameter was entered with
        // plays no part.
        return toNumber(run(condition, m_definition->metric)) != 0;
    } catch (const ExpressionError&) {
        // The fault lies with another parameter, which reports it.
        return true;
    }
}

bool Parameter::hasValue() const
{
    return !std::holds_alternative<std::monostate>(evaluated());
}

ParameterValue Parameter::getValue(Units::Unit unit) const
{
    const ParameterValue& value = evaluated();
    return std::holds_alternative<double>(value) ? getAsDouble(unit) : value;
}

bool Parameter::getAsBoolean() const
{
    return toNumber(evaluated()) != 0;
}

int Parameter::getAsInt() const
{
    return toInteger(evaluated());
}

double Parameter::getAsDouble(Units::Unit unit) const
{
    // An inch stored in a metric table gives 25.4 when no unit is asked for.
    return Units::convert(toNumber(evaluated()), resolved(m_unit), resolved(unit));
}

std::wstring Parameter::getAsWideMessage() const
{
    const ParameterValue value = getValue(getDisplayUnit());
    const auto* text = std::get_if<std::wstring>(&value);
    return text ? *text : Expression::toLiteral(value);
}

std::string Parameter::getAsMessage() const
{
    return Messages::fromWideUnicodeToUTF8(getAsWideMessage());
}

bool Parameter::isEnabled() const
{
    const Expression& condition = *m_definition->parsedEnable;
    const std::uint64_t revision = m_state->revision;
    // As with values, an unaffected answer is only stamped anew. A condition that cannot be
    // evaluated leaves the parameter enabled, because `holds` then gives true.
    if (m_enabledAt != revision && !m_state->readsOnlyUnchanged(condition, m_enabledAt)) {
        m_enabled = holds(condition);
    }
    m_enabledAt = revision;
    return m_enabled;
}

const Expression* Parameter::expression() const
{
    return m_isDefault ? m_definition->parsedDefault.get() : m_formula.get();
}

bool Parameter::isValidEnumValue(const std::wstring& expression) const
{
    return std::ranges::any_of(VornParameters::getParameterEnum(getName()), [&](const ParameterEnum& entry) {
        return entry.value == expression && entry.isOfferedFor(m_state->strategy);
    });
}

std::optional<std::wstring> Parameter::firstBroken(const std::vector<Constraint>& constraints) const
{
    // The order of the rules decides which message appears, as those after the first broken one
    // are not tested.
    for (const Constraint& constraint : constraints) {
        if (!holds(*constraint.parsed)) {
            return constraint.message();
        }
    }
    return std::nullopt;
}

std::optional<std::wstring> Parameter::getError() const
{
    // Has to come first, since it brings `m_failure` up to date for the test that follows.
    const ParameterValue& value = evaluated();
    if (m_failure) {
        return m_failure;
    }
    if (!hasValue()) {
        return localized("The value is missing.");
    }
    // The value is held without quotes and the entries with them, so it is written out as a
    // literal before comparing.
    if (getType() == TYPE_ENUM && !isValidEnumValue(Expression::toLiteral(value))) {
        return localized("The value is none of those to choose from.");
    }
    return firstBroken(m_definition->errorConstraints);
}

std::optional<std::wstring> Parameter::getWarning() const
{
    // Errors are not looked at here, so a parameter can have an error and a warning at once.
    return firstBroken(m_definition->warningConstraints);
}

const std::wstring ParameterTable::TrueExpression = L"true";
const std::wstring ParameterTable::FalseExpression = L"false";

std::wstring ParameterTable::getStringAsExpression(std::wstring_view text)
{
    return Expression::toLiteral(std::wstring(text));
}

ParameterTable::ParameterTable(Strategy::Type strategy, bool metric)
    : metric(metric), m_state(std::make_shared<State>(strategy, metric))
{
}

// Copies the state instead of sharing it, so that pointers handed out by one table never see a
// change to the other.
ParameterTable::ParameterTable(const ParameterTable& other)
    : metric(other.metric), m_state(std::make_shared<State>(*other.m_state))
{
}

ParameterTable& ParameterTable::operator=(const ParameterTable& other)
{
    if (this == &other) {
        return *this;
    }
    // No parameter handed out may see the change, so the state is reused only when none is held.
    if (m_state.use_count() != 1) {
        // The copy brings a state of its own, which is moved in, while the pointers still held
        // keep the old state alive. A table that was moved from has no state and also comes this
        // way.
        return *this = ParameterTable(other);
    }
    metric = other.metric;
    m_state->assign(*other.m_state);
    return *this;
}

void ParameterTable::initializeParser()
{
    // Counts as a change even if `metric` is the same as before, so expressions are evaluated
    // again on their next read.
    m_state->useMeasuringSystem(metric);
}

bool ParameterTable::hasParameter(std::wstring_view name) const
{
    return m_state->find(name) != nullptr;
}

std::shared_ptr<Parameter> ParameterTable::getParameterNoThrow(std::wstring_view name)
{
    Parameter* parameter = m_state->find(name);
    // The pointer shares ownership of the whole state, so it stays valid after the table is gone.
    return parameter ? std::shared_ptr<Parameter>(m_state, parameter) : nullptr;
}

std::shared_ptr<const Parameter> ParameterTable::getParameterNoThrow(std::wstring_view name) const
{
    const Parameter* parameter = m_state->find(name);
    return parameter ? std::shared_ptr<const Parameter>(m_state, parameter) : nullptr;
}

std::shared_ptr<Parameter> ParameterTable::getParameterNoThrow(int number)
{
    Parameter* parameter = m_state->find(number);
    return parameter ? std::shared_ptr<Parameter>(m_state, parameter) : nullptr;
}

std::shared_ptr<const Parameter> ParameterTable::getParameterNoThrow(int number) const
{
    const Parameter* parameter = m_state->find(number);
    return parameter ? std::shared_ptr<const Parameter>(m_state, parameter) : nullptr;
}

std::shared_ptr<Parameter> ParameterTable::getParameter(std::wstring_view name)
{
    return {m_state, &m_state->at(name)};
}

std::shared_ptr<const Parameter> ParameterTable::getParameter(std::wstring_view name) const
{
    return {m_state, &m_state->at(name)};
}

double ParameterTable::getDouble(std::wstring_view name, Units::Unit unit) const
{
    return m_state->at(name).getAsDouble(unit);
}

void ParameterTable::setParameterExpression(std::wstring_view name, const std::wstring& expression)
{
    m_state->at(name).setExpression(expression);
}

std::vector<std::shared_ptr<const Parameter>> ParameterTable::getParameters() const
{
    std::vector<std::shared_ptr<const Parameter>> parameters;
    parameters.reserve(m_state->parameters.size());
    for (const Parameter& parameter : m_state->parameters) {
        // Each pointer holds the state as well: while the list lives, assigning to the table gives
        // it a new state instead of reusing this one.
        parameters.emplace_back(m_state, &parameter);
    }
    return parameters;
}

std::vector<std::shared_ptr<const Parameter>> ParameterTable::getParametersWithErrors() const
{
    auto parameters = getParameters();
    // Asking for the error evaluates each parameter that is out of date. The rules themselves run
    // on every call, as only values and the enabled state are remembered, so keep the list rather
    // than ask for it repeatedly.
    std::erase_if(parameters, [](const auto& parameter) { return !parameter->getError(); });
    return parameters;
}

std::vector<std::shared_ptr<const Parameter>> ParameterTable::getParametersWithWarnings() const
{
    auto parameters = getParameters();
    std::erase_if(parameters, [](const auto& parameter) { return !parameter->getWarning(); });
    return parameters;
}

} // namespace Vorn
