#pragma once

#include "Host/Export.h"
#include "Host/NC/Units.h"
#include "Host/Parameters/ParameterValue.h"
#include "Host/Parameters/Strategy.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

class Expression;

/// The values of one tool as named parameters (see ParameterDefinitions.cpp). Each holds a value, an expression over
/// other parameters, or its default. Reading evaluates and remembers, so even a constant table belongs to one thread
/// at a time. A copy is independent and cheap: the definitions are shared.
class HOST_EXPORT ParameterTable {
    struct State;

public:
    enum ValueType {
        TYPE_BOOLEAN = 1,
        TYPE_INTEGER = 4,
        TYPE_FLOAT = 5,
        TYPE_STRING = 6,
        TYPE_ENUM = 8
    };

    enum Kind {
        KIND_NONE = 0,
        KIND_LENGTH = 1,
        KIND_ANGLE = 2,
        KIND_FEED_RATE = 6,
        KIND_SPINDLE_SPEED = 7,
        KIND_SURFACE_SPEED = 8,
        /// A feed per revolution or per tooth.
        KIND_FEED_LENGTH = 9
    };

    enum ParameterFlag {
        /// Serves other expressions and is not shown.
        FLAG_HIDDEN = 1,
        /// Set by the program, never by the user.
        FLAG_INTERNAL = 2,
        /// Restates another parameter for the form.
        FLAG_FORM_ONLY = 12,
        /// Belongs to a feed and speed preset.
        FLAG_FEED_SPEED = 20,
        /// Follows from other parameters; a tool does not store it.
        FLAG_DERIVED = 21,
        FLAG_TOOL_FORM = 38
    };

    /// How much of an operation's results a change has made stale.
    enum InvalidationLevel {
        INVALIDATE_NONE = 0,
        INVALIDATE_TOOLPATH = 12
    };

    /// A rule whose expression is true while the value is acceptable.
    struct HOST_EXPORT Constraint {
        std::wstring expression;
        const char* englishMessage;
        std::shared_ptr<const Expression> parsed;

        std::wstring message() const;
    };

    /// A parameter in one strategy and one measuring system. Definitions live as long as the process.
    struct HOST_EXPORT ParameterDef {
        int number;
        std::wstring identifier;
        ValueType type;
        Kind kind;
        bool metric;
        const char* englishTitle;
        const char* englishDescription;
        std::vector<ParameterFlag> flags;
        std::wstring defaultExpression;
        /// True for the tools that have the parameter.
        std::wstring enableExpression;
        /// True while the form shows the parameter but lets nobody edit it.
        std::wstring disabledExpression;
        std::vector<Constraint> errorConstraints;
        std::vector<Constraint> warningConstraints;
        std::shared_ptr<const Expression> parsedDefault;
        std::shared_ptr<const Expression> parsedEnable;

        bool hasFlag(ParameterFlag flag) const;
        std::wstring title() const;
        /// The title with the display unit: "Diameter (mm)".
        std::wstring fullTitle() const;
        std::wstring inlineTitle() const { return title(); }
        std::wstring description() const;
    };

    /// Wherever a unit is passed, `Units::NONE` stands for the table's own unit of the parameter's kind.
    class HOST_EXPORT Parameter {
    public:
        /// The unit of the tool model: mm or in, mm/min or in/min (the surface speed too), else `Units::NONE`.
        static Units::Unit getDefaultKindUnit(Kind kind, bool metric);

        const ParameterDef& getDefinition() const { return *m_definition; }
        const std::wstring& getName() const { return m_definition->identifier; }
        ValueType getType() const { return m_definition->type; }
        Kind getKind() const { return m_definition->kind; }
        bool hasFlag(ParameterFlag flag) const { return m_definition->hasFlag(flag); }
        /// The table's unit of the kind, but m/min or ft/min for the surface speed.
        Units::Unit getDisplayUnit() const;

        /// An expression that cannot be evaluated is kept: the parameter has an error and the value it had before.
        /// The empty expression leaves it without a value.
        void setExpression(const std::wstring& expression, Units::Unit unit = Units::NONE);
        std::wstring getExpression() const;
        /// Whether it was given an expression that is more than a plain value.
        bool hasFormula() const { return m_formula != nullptr; }
        /// Back to the definition's default expression.
        void reset();
        /// Back to the default, then the value: what a value that the parameter takes replaces is never evaluated.
        void resetTo(ParameterValue value, Units::Unit unit = Units::NONE);
        bool isDefault() const { return m_isDefault; }

        void setValue(ParameterValue value, Units::Unit unit = Units::NONE);
        void set(bool value) { setValue(value); }
        void set(int value) { setValue(static_cast<double>(value)); }
        void set(double value, Units::Unit unit) { setValue(value, unit); }
        /// The text itself, never evaluated. An enumeration also takes it quoted, as its entries hold it.
        void set(const std::wstring& text);
        void set(const wchar_t* text) { set(std::wstring(text)); }

        /// Without a value, the typed getters give false, 0 or the empty text.
        bool hasValue() const;
        ParameterValue getValue(Units::Unit unit = Units::NONE) const;
        bool getAsBoolean() const;
        int getAsInt() const;
        double getAsDouble(Units::Unit unit = Units::NONE) const;
        /// A text as it is; any other value written out, a number in its display unit.
        std::wstring getAsWideMessage() const;
        /// The same in UTF-8.
        std::string getAsMessage() const;

        bool isEnabled() const;
        /// Whether the quoted text is an entry of the parameter's enumeration in the table's strategy.
        bool isValidEnumValue(const std::wstring& expression) const;
        /// Why there is no acceptable value.
        std::optional<std::wstring> getError() const;
        std::optional<std::wstring> getWarning() const;

    private:
        friend struct State;
        Parameter(State& state, const ParameterDef& definition) : m_state(&state), m_definition(&definition) {}

        Units::Unit resolved(Units::Unit unit) const;
        const ParameterValue& evaluated() const;
        void evaluate(const Expression& expression) const;
        /// The result of an expression whose lengths and feeds are in the given measuring system.
        ParameterValue run(const Expression& expression, bool metric) const;
        bool holds(const Expression& condition) const;
        /// Every change of the state goes through here, with the unit resolved, so that it renews what reads it.
        void store(bool isDefault, ParameterValue value, Units::Unit unit, std::shared_ptr<const Expression> formula);
        std::optional<std::wstring> firstBroken(const std::vector<Constraint>& constraints) const;
        /// The default's or the formula's; null for a plain value.
        const Expression* expression() const;

        State* m_state;
        const ParameterDef* m_definition;
        bool m_isDefault = true;
        /// The plain value, or what stands in for a formula that fails. It is in `m_unit`, as is a formula's result.
        ParameterValue m_stored;
        Units::Unit m_unit = Units::NONE;
        std::shared_ptr<const Expression> m_formula;
        /// The revision of the table at its last change.
        std::uint64_t m_changedAt = 0;

        /// The outcome of the last evaluation, good until the table changes.
        mutable std::uint64_t m_evaluatedAt = 0;
        mutable bool m_evaluating = false;
        mutable ParameterValue m_result;
        mutable std::optional<std::wstring> m_failure;
        /// Whether it was enabled at that revision. A table is asked for it for every row that it writes, and most
        /// conditions read only the tool's type.
        mutable std::uint64_t m_enabledAt = 0;
        mutable bool m_enabled = false;
    };

    static const std::wstring TrueExpression;
    static const std::wstring FalseExpression;
    /// The quoted form that evaluates to exactly this text, whatever it holds.
    static std::wstring getStringAsExpression(std::wstring_view text);

    /// The parameters of the strategy at their defaults; none for `Strategy::INVALID`.
    explicit ParameterTable(Strategy::Type strategy = Strategy::INVALID, bool metric = true);
    ParameterTable(const ParameterTable& other);
    ParameterTable& operator=(const ParameterTable& other);
    ParameterTable(ParameterTable&&) noexcept = default;
    ParameterTable& operator=(ParameterTable&&) noexcept = default;
    ~ParameterTable() = default;

    /// The measuring system. A change takes effect with `initializeParser`.
    bool metric;
    /// Gives the parameters the defaults and units of the measuring system. Values already set keep their size.
    void initializeParser();

    bool hasParameter(std::wstring_view name) const;
    /// Null for a name that the table lacks.
    std::shared_ptr<Parameter> getParameterNoThrow(std::wstring_view name);
    std::shared_ptr<const Parameter> getParameterNoThrow(std::wstring_view name) const;
    /// The same by the parameter's number (see VornParameters), which spares hashing its name.
    std::shared_ptr<Parameter> getParameterNoThrow(int number);
    std::shared_ptr<const Parameter> getParameterNoThrow(int number) const;
    /// This and all that follow throw `std::out_of_range` for a name that the table lacks.
    std::shared_ptr<Parameter> getParameter(std::wstring_view name);
    std::shared_ptr<const Parameter> getParameter(std::wstring_view name) const;

    bool getBoolean(std::wstring_view name) const { return getParameter(name)->getAsBoolean(); }
    int getInt(std::wstring_view name) const { return getParameter(name)->getAsInt(); }
    double getDouble(std::wstring_view name, Units::Unit unit = Units::NONE) const;
    std::wstring getWideMessage(std::wstring_view name) const { return getParameter(name)->getAsWideMessage(); }
    void setParameter(std::wstring_view name, bool value) { getParameter(name)->set(value); }
    void setParameterExpression(std::wstring_view name, const std::wstring& expression);

    /// In the order of their definitions, the disabled ones included.
    std::vector<std::shared_ptr<const Parameter>> getParameters() const;
    std::vector<std::shared_ptr<const Parameter>> getParametersWithErrors() const;
    std::vector<std::shared_ptr<const Parameter>> getParametersWithWarnings() const;

private:
    /// Shared with the parameter pointers handed out, never with another table.
    std::shared_ptr<State> m_state;
};

} // namespace Vorn
