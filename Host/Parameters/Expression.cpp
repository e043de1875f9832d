/*
 * Compiles the text of an expression to a flat list of instructions and runs that list on a stack
 * of operands. The constructor parses once by recursive descent, and a syntax error is kept there
 * until evaluation throws it. Evaluation runs the instructions in order, asks the lookup for
 * parameters, and leaves one operand as the result. Text operands are only views, so the result is
 * copied before it is returned. The literal functions share the parser's reading of numbers, texts
 * and booleans.
 */
#include "Host/Parameters/Expression.h"

#include "Host/Utils/LocaleRegistry.h"
#include "Host/Utils/NumberText.h"

#include <QString>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace Vorn {

namespace {

using Operand = Expression::Operand;
using Operation = Expression::Operation;
using Program = std::vector<Expression::Instruction>;

// Bounds the recursion of the parser. A bracket, a prefix operator and a branch of `?:` each go
// one level deeper, while a long chain such as `1 + 1 + 1` stays on its level.
constexpr int MAX_NESTING = 64;

/// The characters that a quoted text writes as a backslash and a letter.
constexpr std::wstring_view ESCAPED = L"\\'\n\r\t";
// Pairs with ESCAPED by position, so both must keep the same order and length: index 2 is the line
// feed there and `n` here.
constexpr std::wstring_view ESCAPE_LETTERS = L"\\'nrt";

struct BinaryOperator {
    std::wstring_view symbol;
    int precedence;
    Operation operation;
};

/// A symbol stands before any that it starts with.
constexpr BinaryOperator BINARY_OPERATORS[] = {
    {L"||", 1, Operation::OR},        {L"&&", 2, Operation::AND},        {L"==", 3, Operation::EQUAL},
    {L"!=", 3, Operation::NOT_EQUAL}, {L"<=", 4, Operation::LESS_EQUAL}, {L">=", 4, Operation::GREATER_EQUAL},
    {L"<", 4, Operation::LESS},       {L">", 4, Operation::GREATER},     {L"+", 5, Operation::ADD},
    {L"-", 5, Operation::SUBTRACT},   {L"*", 6, Operation::MULTIPLY},    {L"/", 6, Operation::DIVIDE},
};

bool isDigit(wchar_t character)
{
    return character >= L'0' && character <= L'9';
}

bool isNameCharacter(wchar_t character)
{
    return (character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z') || character == L'_' ||
           isDigit(character);
}

// Each take function removes what it reads from the front of the text, and nothing when it reads nothing.

std::optional<ParameterValue> takeNumber(std::wstring_view& text)
{
    std::string digits;
    for (const wchar_t character : text) {
        // A sign belongs to the number only at its start or right after the exponent letter. `1-2`
        // therefore stops after `1` and leaves the minus to the parser, while `1e-5` is taken
        // whole.
        const bool isSign = (character == L'-' || character == L'+') && (digits.empty() || digits.back() == 'e');
        if (!isDigit(character) && !isSign && character != L'.' && character != L'e' && character != L'E') {
            break;
        }
        // Writing `E` as `e` lets the sign test above look for one letter only. Each wide
        // character gives exactly one narrow one, so offsets in both texts agree.
        digits += character == L'E' ? 'e' : static_cast<char>(character);
    }
    double number = 0;
    const auto [end, error] = NumberText::readReal(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc()) {
        return std::nullopt;
    }
    // The loop collects candidates only; what leaves the text is the part that readReal has
    // consumed.
    text.remove_prefix(static_cast<std::size_t>(end - digits.data()));
    return number;
}

std::optional<ParameterValue> takeQuotedText(std::wstring_view& text)
{
    // The quote that opens the text must also close it, so the other kind may stand inside
    // unescaped. A text that is never closed gives nothing and stays in place.
    std::wstring content;
    for (std::size_t position = 1; position < text.size(); ++position) {
        wchar_t character = text[position];
        if (character == text.front()) {
            text.remove_prefix(position + 1);
            return content;
        }
        if (character == L'\\' && ++position < text.size()) {
            const std::size_t escape = ESCAPE_LETTERS.find(text[position]);
            // An escaped character without a special meaning stands for itself, which is how `\"`
            // gives a double quote.
            character = escape != std::wstring_view::npos ? ESCAPED[escape] : text[position];
        }
        content += character;
    }
    return std::nullopt;
}

std::wstring_view leadingName(std::wstring_view text)
{
    // The name may be empty or start with a digit; parseOperand rejects both.
    return {text.begin(), std::ranges::find_if_not(text, isNameCharacter)};
}

std::optional<ParameterValue> takeLiteral(std::wstring_view& text)
{
    if (text.starts_with(L'\'') || text.starts_with(L'"')) {
        return takeQuotedText(text);
    }
    // Comparing the whole name keeps a parameter such as `trueWidth` from being read as `true`
    // with a rest.
    if (const std::wstring_view name = leadingName(text); name == L"true" || name == L"false") {
        text.remove_prefix(name.size());
        return name == L"true";
    }
    return takeNumber(text);
}

std::wstring quoted(const std::wstring& text)
{
    std::wstring literal = L"'";
    for (const wchar_t character : text) {
        if (const std::size_t escape = ESCAPED.find(character); escape != std::wstring_view::npos) {
            literal += {L'\\', ESCAPE_LETTERS[escape]};
        } else {
            literal += character;
        }
    }
    return literal + L'\'';
}

std::wstring numberText(double number)
{
    // Fixed notation would write very large or small numbers with long runs of zeros. Inside these
    // limits, and in scientific form outside them, the shortest exact digits fit the 32
    // characters.
    const bool isOrdinary = number == 0 || (std::abs(number) >= 1e-4 && std::abs(number) < 1e15);
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number,
                                      isOrdinary ? std::chars_format::fixed : std::chars_format::scientific);
    return {digits.data(), result.ptr};
}

// Emits operands before their operator, so `1 + 2 * 3` becomes PUSH 1, PUSH 2, PUSH 3, MULTIPLY,
// ADD. The parser holds a view of the text and a reference to the numbering; both must outlive it.
class Parser {
public:
    Parser(std::wstring_view text, const Expression::Numbering& numbering)
        : m_length(text.size()), m_rest(text), m_numbering(numbering)
    {
    }

    Program parse()
    {
        parseConditional(0);
        skipSpace();
        // A complete expression may be followed by nothing but space; in `2 )` the bracket is the
        // error.
        if (!m_rest.empty()) {
            failSyntax();
        }
        return std::move(m_program);
    }

private:
    void parseConditional(int nesting)
    {
        parseBinary(1, nesting);
        if (!accept(L'?')) {
            return;
        }
        // For `a ? b : c` the program is 0 LOAD a, 1 JUMP_UNLESS to 4, 2 LOAD b, 3 JUMP to 5, 4
        // LOAD c. The first jump may only land after the second is emitted, or a false condition
        // would skip `c` too. Parsing the last branch as a conditional makes chains group to the
        // right.
        const std::size_t toOtherwise = emitInstruction(Operation::JUMP_UNLESS);
        parseConditional(nesting + 1);
        expect(L':');
        const std::size_t toEnd = emitInstruction(Operation::JUMP);
        landHere(toOtherwise);
        parseConditional(nesting + 1);
        landHere(toEnd);
    }

    // Climbs by precedence: the right operand takes only operators that bind tighter than the
    // current one. In `1 - 2 - 3` the operand after the first minus ends at `2`, SUBTRACT is
    // emitted, and the loop goes on with `- 3`, so equal operators group to the left.
    void parseBinary(int lowestPrecedence, int nesting)
    {
        parseUnary(nesting);
        while (const BinaryOperator* binary = acceptOperator(lowestPrecedence)) {
            if (binary->operation == Operation::AND || binary->operation == Operation::OR) {
                // `a && b` becomes LOAD a, AND, LOAD b, TO_BOOLEAN. When the left side decides,
                // the jump lands behind TO_BOOLEAN with a boolean already on the stack; otherwise
                // the right side is turned into one, so both ways leave the same kind of value.
                const std::size_t shortCut = emitInstruction(binary->operation);
                parseBinary(binary->precedence + 1, nesting);
                emitInstruction(Operation::TO_BOOLEAN);
                landHere(shortCut);
            } else {
                parseBinary(binary->precedence + 1, nesting);
                emitInstruction(binary->operation);
            }
        }
    }

    void parseUnary(int nesting)
    {
        // Every level of recursion comes through here before it goes deeper, so this one test
        // covers brackets, prefix operators and conditionals.
        if (nesting > MAX_NESTING) {
            fail(localized("The expression is nested too deeply at character %1."));
        }
        if (accept(L'-')) {
            parseUnary(nesting + 1);
            emitInstruction(Operation::NEGATE);
        } else if (accept(L'!')) {
            parseUnary(nesting + 1);
            emitInstruction(Operation::NOT);
        } else if (accept(L'(')) {
            parseConditional(nesting + 1);
            expect(L')');
        } else {
            parseOperand();
        }
    }

    void parseOperand()
    {
        // Literals go first, which is why `true` and `false` cannot name parameters. The leading
        // space is already gone, because the accept calls in parseUnary skip it.
        if (std::optional<ParameterValue> literal = takeLiteral(m_rest)) {
            emitInstruction(Operation::PUSH, std::move(*literal));
            return;
        }
        const std::wstring_view name = leadingName(m_rest);
        if (name.empty() || isDigit(name.front())) {
            failSyntax();
        }
        const std::size_t load = emitInstruction(Operation::LOAD, std::wstring(name));
        if (m_numbering) {
            m_program[load].number = m_numbering(name).value_or(Expression::NO_NUMBER);
        }
        m_rest.remove_prefix(name.size());
    }

    // At the end of the text, or when only space is left, the search gives npos, which the minimum
    // turns into the remaining length.
    void skipSpace() { m_rest.remove_prefix(std::min(m_rest.find_first_not_of(L" \t\r\n"), m_rest.size())); }

    bool accept(wchar_t symbol)
    {
        skipSpace();
        const bool found = m_rest.starts_with(symbol);
        m_rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    void expect(wchar_t symbol)
    {
        if (!accept(symbol)) {
            failSyntax();
        }
    }

    const BinaryOperator* acceptOperator(int lowestPrecedence)
    {
        skipSpace();
        for (const BinaryOperator& binary : BINARY_OPERATORS) {
            // An operator that binds too loosely stays in the text, for a caller further out to
            // take.
            if (binary.precedence >= lowestPrecedence && m_rest.starts_with(binary.symbol)) {
                m_rest.remove_prefix(binary.symbol.size());
                return &binary;
            }
        }
        return nullptr;
    }

    // Returns an index, not a pointer, since the program may move as it grows. The target of a
    // jump stays 0 until landHere sets it.
    std::size_t emitInstruction(Operation operation, ParameterValue argument = {})
    {
        m_program.push_back({operation, std::move(argument), 0, Expression::NO_NUMBER});
        return m_program.size() - 1;
    }

    // The target may equal the size of the finished program, which ends the run.
    void landHere(std::size_t jump) { m_program[jump].target = m_program.size(); }

    [[noreturn]] void fail(const std::wstring& message) const
    {
        // Positions count from 1: with `2 )` one character of three is left at the error, so the
        // message names character 3.
        throw ExpressionError{QString::fromStdWString(message).arg(m_length - m_rest.size() + 1).toStdWString()};
    }

    [[noreturn]] void failSyntax() const { fail(localized("The expression cannot be read at character %1.")); }

    std::size_t m_length;
    std::wstring_view m_rest;
    const Expression::Numbering& m_numbering;
    Program m_program;
};

double numberOf(const Operand& operand)
{
    if (std::holds_alternative<std::wstring_view>(operand)) {
        throw ExpressionError{localized("A text stands where a number is needed.")};
    }
    // Booleans count as 1 and 0, so `true + 1` is 2.
    return std::holds_alternative<bool>(operand) ? static_cast<double>(std::get<bool>(operand))
                                                 : std::get<double>(operand);
}

bool isTrue(const Operand& operand)
{
    return numberOf(operand) != 0;
}

bool areEqual(const Operand& left, const Operand& right)
{
    // Operands of the same kind compare directly, texts included. Mixed ones compare as numbers:
    // `true == 1` holds, and a text against a number throws.
    return left.index() == right.index() ? left == right : numberOf(left) == numberOf(right);
}

double finite(double number)
{
    if (!std::isfinite(number)) {
        throw ExpressionError{localized("The result is too large.")};
    }
    return number;
}

Operand applyBinary(Operation operation, const Operand& left, const Operand& right)
{
    if (operation == Operation::EQUAL || operation == Operation::NOT_EQUAL) {
        return areEqual(left, right) == (operation == Operation::EQUAL);
    }
    // From here on both sides must be numbers or booleans, so ordering two texts with `<` throws.
    const double a = numberOf(left);
    const double b = numberOf(right);
    switch (operation) {
    case Operation::LESS:
        return a < b;
    case Operation::LESS_EQUAL:
        return a <= b;
    case Operation::GREATER:
        return a > b;
    case Operation::GREATER_EQUAL:
        return a >= b;
    case Operation::ADD:
        return finite(a + b);
    case Operation::SUBTRACT:
        return finite(a - b);
    case Operation::MULTIPLY:
        return finite(a * b);
    default:
        // DIVIDE is the only binary operation left. Testing for zero first gives it its own
        // message instead of the one for a result that is too large.
        if (b == 0) {
            throw ExpressionError{localized("The expression divides by zero.")};
        }
        return finite(a / b);
    }
}

/// The operands that a program works on. Most programs need a few, which then live on the machine's stack frame:
/// tables evaluate their expressions by the thousands.
class OperandStack {
public:
    void push(Operand operand)
    {
        if (m_size < m_inline.size()) {
            m_inline[m_size] = operand;
        } else {
            m_overflow.push_back(operand);
        }
        ++m_size;
    }

    // The stack must not be empty here or in pop. Operands 1 to 16 are in the array and later ones
    // in the vector, so the size alone tells where the top is.
    Operand& back() { return m_size <= m_inline.size() ? m_inline[m_size - 1] : m_overflow.back(); }

    Operand pop()
    {
        const Operand top = back();
        if (m_size > m_inline.size()) {
            m_overflow.pop_back();
        }
        --m_size;
        return top;
    }

private:
    std::array<Operand, 16> m_inline;
    std::vector<Operand> m_overflow;
    std::size_t m_size = 0;
};

/// Runs a program on its stack of operands.
class Machine {
public:
    explicit Machine(const Expression::Lookup& lookup) : m_lookup(lookup) {}

    Operand run(const Program& program)
    {
        // Jumps only go forward, so each instruction runs at most once and the loop ends.
        for (std::size_t next = 0; next < program.size();) {
            next = execute(program[next]) ? program[next].target : next + 1;
        }
        return m_stack.back();
    }

private:
    /// Whether to jump.
    bool execute(const Expression::Instruction& instruction)
    {
        switch (const Operation operation = instruction.operation) {
        case Operation::PUSH:
            // A text operand is a view into the instruction's argument, so the program must
            // outlive the stack.
            m_stack.push(Expression::toOperand(instruction.argument));
            return false;
        case Operation::LOAD:
            m_stack.push(m_lookup(std::get<std::wstring>(instruction.argument), instruction.number));
            return false;
        case Operation::NEGATE:
            // Subtracting from 0 keeps the negation of 0 an ordinary 0; a negative zero would be
            // written as `-0` by numberText.
            m_stack.back() = 0 - numberOf(m_stack.back());
            return false;
        case Operation::NOT:
        case Operation::TO_BOOLEAN:
            // TO_BOOLEAN compares with true and keeps the truth value; NOT compares with false and
            // so inverts it.
            m_stack.back() = isTrue(m_stack.back()) == (operation == Operation::TO_BOOLEAN);
            return false;
        case Operation::JUMP:
            return true;
        case Operation::JUMP_UNLESS:
            // The condition leaves the stack whether or not the jump is taken, so either branch
            // adds just its own value.
            return !isTrue(m_stack.pop());
        case Operation::AND:
        case Operation::OR:
            return settles(operation == Operation::OR);
        default:
            // The right operand was pushed last and comes off first; the result then replaces the
            // left one in place.
            const Operand right = m_stack.pop();
            m_stack.back() = applyBinary(operation, m_stack.back(), right);
            return false;
        }
    }

    /// Whether the left operand of `&&` or `||` is the outcome, which then stays on the stack.
    bool settles(bool outcome)
    {
        // In `0 && x` the left side is false, the deciding outcome for AND, so false is pushed and
        // `x` is never looked up. With `1 && x` the left side is dropped and the right side alone
        // supplies the result.
        const bool settled = isTrue(m_stack.pop()) == outcome;
        if (settled) {
            m_stack.push(outcome);
        }
        return settled;
    }

    const Expression::Lookup& m_lookup;
    OperandStack m_stack;
};

} // namespace

Expression::Expression(std::wstring text, const Numbering& numbering) : m_text(std::move(text))
{
    try {
        // The program is assigned only when parsing succeeds, so after an error it is empty and
        // there are no references.
        m_program = Parser(m_text, numbering).parse();
    } catch (const ExpressionError& error) {
        m_syntaxError = error;
    }
    for (const Instruction& instruction : m_program) {
        const auto* name = std::get_if<std::wstring>(&instruction.argument);
        // The operation has to be tested as well, because PUSH of a quoted text also holds a
        // string.
        if (instruction.operation == Operation::LOAD && name &&
            std::ranges::none_of(m_references, [&](const Reference& known) { return known.name == *name; })) {
            m_references.push_back({*name, instruction.number});
        }
    }
}

std::optional<ParameterValue> Expression::parseLiteral(std::wstring_view text)
{
    std::optional<ParameterValue> literal = takeLiteral(text);
    // Anything left over, even a trailing space, means that the text is more than a literal.
    return text.empty() ? std::move(literal) : std::nullopt;
}

std::wstring Expression::toLiteral(const ParameterValue& value)
{
    if (const auto* text = std::get_if<std::wstring>(&value)) {
        return quoted(*text);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return numberText(*number);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? L"true" : L"false";
    }
    return {};
}

Expression::Operand Expression::toOperand(const ParameterValue& value)
{
    if (const auto* text = std::get_if<std::wstring>(&value)) {
        return std::wstring_view(*text);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        return *number;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    throw ExpressionError{localized("The expression uses a parameter that has no value.")};
}

ParameterValue Expression::evaluate(const Lookup& lookup) const
{
    if (m_syntaxError) {
        throw *m_syntaxError;
    }
    // Most defaults are a constant.
    if (m_program.size() == 1 && m_program.front().operation == Operation::PUSH) {
        // A lone constant is returned without building a machine or calling the lookup.
        return m_program.front().argument;
    }
    const Operand result = Machine(lookup).run(m_program);
    if (const auto* text = std::get_if<std::wstring_view>(&result)) {
        // The view may point into the program or a parameter, so the caller gets a string of its
        // own.
        return std::wstring(*text);
    }
    return std::holds_alternative<bool>(result) ? ParameterValue(std::get<bool>(result)) : std::get<double>(result);
}

} // namespace Vorn
