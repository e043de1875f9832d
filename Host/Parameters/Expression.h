#pragma once

#include "Host/Parameters/ParameterValue.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vorn {

/// Why an expression has no value, in words for the user.
struct ExpressionError {
    std::wstring message;
};

/// A parsed parameter expression: numbers, quoted texts, `true`, `false`, parameter names, `+ - * /`, comparisons,
/// `&& || !`, `?:` and brackets, with the precedence of C. Expressions come from files, so nesting is bounded, and
/// they are compiled to a flat program that runs without recursion or loops. Constant, and so shared freely.
class Expression {
public:
    /// A text refers to the expression or to the parameter that it came from.
    using Operand = std::variant<bool, double, std::wstring_view>;
    /// Stands for a name whose number is not known.
    static constexpr int NO_NUMBER = -1;
    /// Gives the value of a parameter, or throws. A table finds a numbered parameter without hashing its name.
    using Lookup = std::function<Operand(const std::wstring& name, int number)>;
    /// The number of a parameter name, if it has one.
    using Numbering = std::function<std::optional<int>(std::wstring_view name)>;

    enum class Operation {
        PUSH,
        LOAD,
        NEGATE,
        NOT,
        TO_BOOLEAN,
        ADD,
        SUBTRACT,
        MULTIPLY,
        DIVIDE,
        LESS,
        LESS_EQUAL,
        GREATER,
        GREATER_EQUAL,
        EQUAL,
        NOT_EQUAL,
        JUMP,
        JUMP_UNLESS,
        AND,
        OR
    };

    struct Instruction {
        Operation operation;
        /// The constant of PUSH, the name of LOAD.
        ParameterValue argument;
        /// Of the jumps, AND and OR; always further on.
        std::size_t target;
        /// The parameter number of LOAD's name, or NO_NUMBER.
        int number = NO_NUMBER;
    };

    /// Takes any text. A syntax error shows when the expression is evaluated. With a numbering, the names that it
    /// knows are looked up by their numbers.
    explicit Expression(std::wstring text, const Numbering& numbering = nullptr);

    /// The value of a text that is nothing but one number, quoted text or boolean.
    static std::optional<ParameterValue> parseLiteral(std::wstring_view text);
    /// The text that `parseLiteral` reads back exactly; empty for no value.
    static std::wstring toLiteral(const ParameterValue& value);
    /// Throws `ExpressionError` for no value.
    static Operand toOperand(const ParameterValue& value);

    /// A parameter that the expression reads.
    struct Reference {
        std::wstring name;
        int number;
    };

    const std::wstring& text() const { return m_text; }
    /// Each parameter that the expression reads, once; none for one that cannot be parsed.
    const std::vector<Reference>& references() const { return m_references; }
    /// Throws `ExpressionError`.
    ParameterValue evaluate(const Lookup& lookup) const;

private:
    std::wstring m_text;
    std::vector<Instruction> m_program;
    std::vector<Reference> m_references;
    std::optional<ExpressionError> m_syntaxError;
};

} // namespace Vorn
