/*
 * Turns the text of an ISO 10303-21 exchange file into a map of numbered instances and answers
 * look-ups on it. File::parse runs a recursive-descent Parser over the bytes, which hands the raw
 * text of strings to StringDecoder; a SyntaxError thrown at any depth ends the parse and becomes
 * the error of the result. The parser works on views of the caller's bytes, while the finished
 * File owns its texts. References stay plain numbers until they are looked up, so an instance may
 * be named before it is defined, and a dangling reference is no syntax error.
 */
#include "Host/Exchange/StepFile.h"

#include "Host/Utils/NumberText.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace Vorn::Step {

namespace {

// Bounds the recursion between parseList and parseValue, so that a long run of brackets ends in a
// SyntaxError and not in an exhausted stack. The attribute list of an entity is the first level.
constexpr int MAX_NESTING = 64;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isKeywordCharacter(char c)
{
    return isLetter(c) || isDigit(c) || c == '_' || c == '-';
}

bool isNumberCharacter(char c)
{
    return isDigit(c) || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// Reads the whole of the digits, or gives nothing.
template <typename Number, typename... Base>
std::optional<Number> toNumber(std::string_view digits, Base... base)
{
    Number number{};
    const char* const last = digits.data() + digits.size();
    const auto [end, error] = NumberText::readNumber(digits.data(), last, number, base...);
    return error == std::errc() && end == last ? std::optional(number) : std::nullopt;
}

/// Resolves the escapes of a string. A backslash that starts none stands for itself: many writers leave those of a
/// Windows path single.
class StringDecoder {
public:
    explicit StringDecoder(std::string_view raw) : m_rest(raw) {}

    QString decode()
    {
        while (!m_rest.empty()) {
            if (!takeEscape()) {
                takePlainText();
            }
        }
        return m_text;
    }

private:
    bool takeEscape()
    {
        // Each of these either consumes its whole escape or leaves m_rest untouched, so a
        // malformed escape falls through to takePlainText.
        return takeBackslash() || takeCodePage() || takeUpperHalfCharacter() || takeLatin1Character() ||
               takeCodePoints("\\X2\\", 4) || takeCodePoints("\\X4\\", 8);
    }

    bool takeBackslash() { return m_rest.starts_with("\\\\") && emitText(QStringLiteral("\\"), 2); }

    bool takeCodePage()
    {
        if (m_rest.size() < 4 || !m_rest.starts_with("\\P") || m_rest[2] < 'A' || m_rest[2] > 'I' ||
            m_rest[3] != '\\') {
            return false;
        }
        m_codePage = "ISO-8859-" + std::to_string(m_rest[2] - 'A' + 1);
        return emitText({}, 4);
    }

    bool takeUpperHalfCharacter()
    {
        if (m_rest.size() < 4 || !m_rest.starts_with("\\S\\")) {
            return false;
        }
        QStringDecoder decoder(m_codePage.c_str());
        // The escape names a character by its lower half: \S\D is 0x44 | 0x80 = 0xC4, an Ä in ISO
        // 8859-1.
        const QByteArray byte(1, static_cast<char>(m_rest[3] | 0x80));
        return emitText(decoder.isValid() ? QString(decoder(byte)) : QString(QChar::ReplacementCharacter), 4);
    }

    bool takeLatin1Character()
    {
        if (m_rest.size() < 5 || !m_rest.starts_with("\\X\\")) {
            return false;
        }
        // The first 256 code points of Unicode are those of ISO 8859-1, so the byte is the
        // character: \X\E9 gives é.
        const auto code = toNumber<std::uint8_t>(m_rest.substr(3, 2), 16);
        return code && emitText(QChar(char16_t{*code}), 5);
    }

    bool takeCodePoints(std::string_view opening, std::size_t width)
    {
        constexpr std::string_view CLOSING = "\\X0\\";
        if (!m_rest.starts_with(opening)) {
            return false;
        }
        QString text;
        std::size_t at = opening.size();
        for (; !m_rest.substr(at).starts_with(CLOSING); at += width) {
            const auto code = toNumber<std::uint32_t>(m_rest.substr(at, width), 16);
            // Near the end substr gives fewer digits than asked for, which could still read as a
            // number. The length test refuses them, and also keeps the loop's substr(at) from
            // starting past the end, where it would throw.
            if (!code || at + width > m_rest.size() || *code > QChar::LastValidCodePoint) {
                return false;
            }
            text += QStringView(QChar::fromUcs4(*code));
        }
        return emitText(text, at + CLOSING.size());
    }

    /// The standard's third edition allows UTF-8 here; older writers that break the rule mean ISO 8859-1.
    void takePlainText()
    {
        // The search starts at 1 because the first character may be a backslash that starts no
        // escape. That also takes at least one character each time, so decode comes to an end:
        // C:\temp is read as C: and then \temp.
        const std::string_view plain = m_rest.substr(0, m_rest.find('\\', 1));
        const QByteArrayView bytes(plain.data(), static_cast<qsizetype>(plain.size()));
        emitText(bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes), plain.size());
    }

    bool emitText(const QString& text, std::size_t consumed)
    {
        m_text += text;
        m_rest.remove_prefix(consumed);
        return true;
    }

    std::string_view m_rest;
    std::string m_codePage = "ISO-8859-1";
    QString m_text;
};

/// Throws SyntaxError.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // Works once, as the instances are moved out. Header entities are checked for syntax and
    // dropped, and whatever follows the last semicolon is not read.
    File::Instances parseFile()
    {
        accept(BYTE_ORDER_MARK);
        expect("ISO-10303-21");
        expect(";");
        expect("HEADER");
        expect(";");
        while (!acceptSectionEnd()) {
            parseEntity();
            expect(";");
        }
        while (!accept("END-ISO-10303-21")) {
            parseDataSection();
        }
        expect(";");
        return std::move(m_instances);
    }

private:
    void parseDataSection()
    {
        expect("DATA");
        if (peek() == '(') {
            parseList(0);
        }
        expect(";");
        while (!acceptSectionEnd()) {
            parseInstance();
        }
    }

    bool acceptSectionEnd()
    {
        if (!accept("ENDSEC")) {
            return false;
        }
        expect(";");
        return true;
    }

    void parseInstance()
    {
        const InstanceId id = parseInstanceId();
        // One map serves all data sections, so a number has to be unique across the file, not just
        // within its section.
        const auto [instance, isNew] = m_instances.try_emplace(id);
        if (!isNew) {
            fail("Instance #" + std::to_string(id) + " is defined twice");
        }
        expect("=");
        // A complex instance, as in #5=(A(1)B(2));, lists its entities without commas up to the
        // closing bracket. For a simple one the loop runs once, since isComplex is tested before a
        // bracket is looked for.
        const bool isComplex = accept("(");
        do {
            instance->second.push_back(parseEntity());
        } while (isComplex && !accept(")"));
        expect(";");
    }

    InstanceId parseInstanceId()
    {
        expect("#");
        // takeWhile skips no layout, so the digits have to follow the # directly.
        const auto id = toNumber<InstanceId>(takeWhile(isDigit));
        if (!id) {
            fail("Expected an instance number");
        }
        return *id;
    }

    // The braces matter: they guarantee that the keyword is read before the list, which the
    // arguments of a function call would not.
    Entity parseEntity() { return {parseKeyword(), parseList(0)}; }

    std::string parseKeyword()
    {
        accept("!"); // Marks a keyword that is the writer's own.
        if (!isLetter(peek()) && peek() != '_') {
            fail("Expected a name");
        }
        // QByteArray changes the case of ASCII letters only, whatever the locale. Look-ups compare
        // types exactly and rely on these capitals.
        return QByteArray::fromStdString(std::string(takeWhile(isKeywordCharacter))).toUpper().toStdString();
    }

    Value::List parseList(int depth)
    {
        if (depth >= MAX_NESTING) {
            fail("Lists are nested too deeply");
        }
        expect("(");
        Value::List values;
        if (!accept(")")) {
            do {
                values.push_back(parseValue(depth + 1));
            } while (accept(","));
            expect(")");
        }
        return values;
    }

    Value parseValue(int depth)
    {
        const char first = peek();
        switch (first) {
        case '$':
        case '*':
            ++m_position;
            return {};
        case '#':
            return {parseInstanceId()};
        case '(':
            return {parseList(depth)};
        case '\'':
            return {parseString()};
        case '"':
            return {parseBinary()};
        case '.':
            return {parseEnumeration()};
        default:
            // Integers become doubles too, so those beyond 2^53 may lose their last digits.
            return isLetter(first) || first == '!' ? parseTypedValue(depth) : Value{parseNumber()};
        }
    }

    Value parseTypedValue(int depth)
    {
        // Read only to step over it: the name of the type is not kept.
        parseKeyword();
        Value::List values = parseList(depth);
        if (values.size() != 1) {
            fail("Expected one value after the name of a type");
        }
        return std::move(values.front());
    }

    double parseNumber()
    {
        accept("+");
        const auto number = toNumber<double>(takeWhile(isNumberCharacter));
        if (!number) {
            fail("Expected a value");
        }
        return *number;
    }

    Enumeration parseEnumeration()
    {
        expect(".");
        Enumeration enumeration{parseKeyword()};
        expect(".");
        return enumeration;
    }

    // The result is a QString like that of parseString, so a Value does not tell a binary from a
    // string.
    QString parseBinary()
    {
        expect("\"");
        const std::string digits(takeWhile(isHexDigit));
        expect("\"");
        return QString::fromStdString(digits);
    }

    /// Only a second apostrophe escapes an apostrophe, and line breaks are layout, not text.
    QString parseString()
    {
        std::string raw;
        // parseValue has left m_position on the opening apostrophe. It stays there until the
        // closing one is found, so an unclosed string is reported in the line where it starts.
        for (std::size_t at = m_position + 1; at < m_text.size(); ++at) {
            // Has to be tested before the single apostrophe, or 'it''s' would end after it.
            if (m_text.substr(at).starts_with("''")) {
                raw += m_text[++at];
            } else if (m_text[at] == '\'') {
                m_position = at + 1;
                // Decoding waits until the line breaks are gone, so an escape that is split over
                // two lines is whole again.
                return StringDecoder(raw).decode();
            } else if (m_text[at] != '\r' && m_text[at] != '\n') {
                raw += m_text[at];
            }
        }
        fail("The string is not closed");
    }

    void expect(std::string_view token)
    {
        if (!accept(token)) {
            fail("Expected '" + std::string(token) + "'");
        }
    }

    // Layout is skipped even when the token is not found, but nothing else is consumed, so callers
    // can try one token after another.
    bool accept(std::string_view token)
    {
        skipLayout();
        const bool found = rest().starts_with(token);
        m_position += found ? token.size() : 0;
        return found;
    }

    char peek()
    {
        skipLayout();
        // The end of the text reads as a null character, which begins no value or name, so callers
        // run into their own errors there.
        return rest().empty() ? '\0' : rest().front();
    }

    void skipLayout()
    {
        for (takeWhile(isBlank); rest().starts_with("/*"); takeWhile(isBlank)) {
            const std::size_t end = m_text.find("*/", m_position + 2);
            if (end == std::string_view::npos) {
                fail("The comment is not closed");
            }
            m_position = end + 2;
        }
    }

    std::string_view takeWhile(bool (*belongs)(char))
    {
        const std::string_view text = rest();
        const std::string_view taken(text.begin(), std::ranges::find_if_not(text, belongs));
        m_position += taken.size();
        return taken;
    }

    std::string_view rest() const { return m_text.substr(m_position); }

    [[noreturn]] void fail(std::string message) const
    {
        // expect skips layout before it fails, so the line is that of the unexpected token, not
        // that of the last good one.
        const auto lineBreaks = std::ranges::count(m_text.substr(0, m_position), '\n');
        throw SyntaxError{static_cast<std::size_t>(lineBreaks) + 1, std::move(message)};
    }

    std::string_view m_text;
    // Never passes the end of m_text, as substr in rest would throw there.
    std::size_t m_position = 0;
    File::Instances m_instances;
};

const Entity* entityOfType(const std::vector<Entity>& instance, std::string_view type)
{
    // A complex instance gives the first entity whose name is exactly this one; supertypes are not
    // considered.
    const auto found = std::ranges::find(instance, type, &Entity::type);
    return found == instance.end() ? nullptr : &*found;
}

} // namespace

std::span<const Value> Value::elements() const
{
    const List* list = std::get_if<List>(&content);
    // The span points into this value and must not outlive it. An empty list gives no elements,
    // whereas "$" gives one that holds nothing.
    return list ? std::span(*list) : std::span(this, 1);
}

const Value& Entity::attribute(std::size_t position) const
{
    // Static, because a reference to it is returned.
    static const Value nothing;
    return position >= 1 && position <= attributes.size() ? attributes[position - 1] : nothing;
}

File::File(Instances instances) : m_instances(std::move(instances)) {}

Jb::expected<File, SyntaxError> File::parse(std::string_view bytes)
{
    try {
        return File(Parser(bytes).parseFile());
    } catch (const SyntaxError& error) {
        return Jb::make_unexpected(error);
    }
}

// The pointers lead into this File's map and hold only as long as it does.
std::vector<const Entity*> File::all(std::string_view type) const
{
    std::vector<const Entity*> entities;
    for (const auto& [id, instance] : m_instances) {
        if (const Entity* entity = entityOfType(instance, type)) {
            entities.push_back(entity);
        }
    }
    return entities;
}

const Entity* File::follow(const Value& reference, std::string_view type) const
{
    // Null has three causes: the value is no reference, its number is not in the file, or the
    // instance has no entity of this type.
    const InstanceId* id = std::get_if<InstanceId>(&reference.content);
    const auto instance = id ? m_instances.find(*id) : m_instances.end();
    return instance == m_instances.end() ? nullptr : entityOfType(instance->second, type);
}

bool File::isSelfContained() const
{
    return std::ranges::all_of(m_instances, [this](const auto& instance) {
        return std::ranges::all_of(instance.second,
                                   [this](const Entity& entity) { return resolves(entity.attributes); });
    });
}

// Descends into nested lists, whose depth the parser has bounded. Values other than lists and
// references pass.
bool File::resolves(const Value::List& values) const
{
    return std::ranges::all_of(values, [this](const Value& value) {
        if (const auto* list = std::get_if<Value::List>(&value.content)) {
            return resolves(*list);
        }
        const InstanceId* id = std::get_if<InstanceId>(&value.content);
        return !id || m_instances.contains(*id);
    });
}

} // namespace Vorn::Step
