#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"

#include "Host/Utils/Messages.h"
#include "Host/Utils/NumberText.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/QtJsonText.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"

#include <QJsonArray>
#include <QJsonValue>

#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace Vorn::ToolLibraries {

namespace {

/// Qt reads a U+FEFF at the start of a string that holds no escape for a byte-order mark, and drops it; written as an
/// escape it stays. Outside strings the character can only stand first, where it is the mark of the whole text.
QByteArray withEscapedMarks(QByteArray json)
{
    constexpr QByteArrayView MARK("\xEF\xBB\xBF");
    const qsizetype start = json.startsWith(MARK) ? MARK.size() : 0;
    if (json.indexOf(MARK, start) < 0) [[likely]] {
        return json;
    }
    return json.first(start) + json.sliced(start).replace(MARK, QByteArrayView("\\ufeff"));
}

/// How Qt writes a value, for the kinds that the writer below leaves to it.
void appendAsQt(const QVariant& value, std::string& json)
{
    const QByteArray element = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    json.append(element.constData() + 1, element.size() - 2);
}

void appendString(const QString& text, std::string& json)
{
    if (text.isValidUtf16()) {
        const QByteArray utf8 = text.toUtf8();
        QtJsonText::appendString(std::string_view(utf8.constData(), utf8.size()), json);
    } else {
        appendAsQt(text, json);
    }
}

void appendValue(const QVariant& value, std::string& json);

void appendMap(const QVariantMap& map, std::string& json)
{
    json += '{';
    for (auto member = map.cbegin(); member != map.cend(); ++member) {
        if (member != map.cbegin()) {
            json += ',';
        }
        appendString(member.key(), json);
        json += ':';
        appendValue(member.value(), json);
    }
    json += '}';
}

void appendList(const QVariantList& list, std::string& json)
{
    json += '[';
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (index > 0) {
            json += ',';
        }
        appendValue(list[index], json);
    }
    json += ']';
}

/// Writes what QJsonDocument::toJson writes for the value, without building Qt's JSON form first: for a tool, that
/// costs several times the writing.
void appendValue(const QVariant& value, std::string& json)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        json += "null";
        break;
    case QMetaType::Bool:
        json += value.toBool() ? "true" : "false";
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        json += std::to_string(value.toLongLong());
        break;
    case QMetaType::Double:
        QtJsonText::appendReal(value.toDouble(), json);
        break;
    case QMetaType::QString:
        appendString(value.toString(), json);
        break;
    case QMetaType::QVariantMap:
        appendMap(value.toMap(), json);
        break;
    case QMetaType::QVariantList:
        appendList(value.toList(), json);
        break;
    default:
        appendAsQt(value, json);
    }
}

/// Qt's reader has a limit of its own.
constexpr std::size_t MOST_NESTING = 64;

/// Whether Qt reads the text as `QString::fromUtf8` does. It keeps a leading U+FEFF that was escaped, which RapidJSON
/// no longer tells apart, and reads otherwise an escaped low surrogate that RapidJSON lets stand alone.
bool isPlain(const char* text, rapidjson::SizeType length)
{
    const std::string_view utf8(text, length);
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        return false;
    }
    for (std::size_t lead = utf8.find('\xED'); lead != std::string_view::npos; lead = utf8.find('\xED', lead + 1)) {
        if (lead + 1 < utf8.size() && static_cast<unsigned char>(utf8[lead + 1]) >= 0xA0) {
            return false;
        }
    }
    return true;
}

using QtNumber = std::variant<qlonglong, double>;

/// Qt reads a whole number in the range of an integer as that integer, even when it is written with a fraction. None
/// for an overflow, which is left to Qt. A number too small for a subnormal is the zero that is its nearest double,
/// where Qt would refuse the whole text.
std::optional<QtNumber> qtNumber(const char* text, rapidjson::SizeType length)
{
    const char* const end = text + length;
    if (std::string_view(text, length).find_first_of(".eE") == std::string_view::npos) {
        qlonglong integer = 0;
        if (std::from_chars(text, end, integer).ec == std::errc()) {
            return integer;
        }
    }
    double real = 0;
    if (NumberText::readReal(text, end, real).ec != std::errc()) {
        return std::nullopt;
    }
    if (std::trunc(real) == real && real >= -0x1p63 && real < 0x1p63) {
        return qlonglong(real);
    }
    return real;
}

/// Builds what Qt's reader gives for a document from RapidJSON's events, several times as fast. It gives up on what
/// the two might read otherwise, which Qt's reader must then take.
class QtFormBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, QtFormBuilder> {
public:
    bool Null() { return add(QVariant::fromValue(nullptr)); }
    bool Bool(bool value) { return add(value); }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return isPlain(text, length) && add(QString::fromUtf8(text, length));
    }

    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        m_open.back().key = QString::fromUtf8(text, length);
        return isPlain(text, length);
    }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const std::optional<QtNumber> number = qtNumber(text, length);
        return number && std::visit([this](auto value) { return add(value); }, *number);
    }

    bool StartObject() { return open(true); }
    bool StartArray() { return open(false); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

    const QVariant& result() const { return m_result; }

private:
    struct Container {
        bool isObject;
        QVariantMap map;
        QVariantList list;
        QString key;
    };

    bool open(bool isObject)
    {
        m_open.push_back({isObject, {}, {}, {}});
        return m_open.size() <= MOST_NESTING;
    }

    bool close()
    {
        Container closed = std::move(m_open.back());
        m_open.pop_back();
        // Qt's containers share their data, so handing them on copies nothing.
        return closed.isObject ? add(closed.map) : add(closed.list);
    }

    bool add(QVariant value)
    {
        if (m_open.empty()) {
            m_result = std::move(value);
        } else if (Container& container = m_open.back(); container.isObject) {
            // Members nearly always come sorted, so the end is the right place. Of several with one name, the last
            // counts.
            container.map.insert(container.map.cend(), container.key, value);
        } else {
            container.list.append(std::move(value));
        }
        return true;
    }

    std::vector<Container> m_open;
    QVariant m_result;
};

constexpr unsigned QT_FORM_FLAGS = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

std::optional<QVariantMap> readObject(const std::string& json)
{
    rapidjson::Reader reader;
    rapidjson::StringStream text(json.c_str());
    QtFormBuilder builder;
    if (reader.Parse<QT_FORM_FLAGS>(text, builder).IsError() || builder.result().typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    return builder.result().toMap();
}

/// Hands a document what QtFormBuilder would build, or gives up where that would.
class QtFormDocumentBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, QtFormDocumentBuilder> {
public:
    explicit QtFormDocumentBuilder(rapidjson::Document& document) : m_document(document) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool value) { return m_document.Bool(value); }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return isPlain(text, length) && m_document.String(text, length, true);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        return isPlain(text, length) && m_document.Key(text, length, true);
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const std::optional<QtNumber> number = qtNumber(text, length);
        if (!number) {
            return false;
        }
        const qlonglong* integer = std::get_if<qlonglong>(&*number);
        return integer ? m_document.Int64(*integer) : m_document.Double(std::get<double>(*number));
    }
    bool StartObject() { return ++m_depth <= MOST_NESTING && m_document.StartObject(); }
    bool StartArray() { return ++m_depth <= MOST_NESTING && m_document.StartArray(); }
    bool EndObject(rapidjson::SizeType members) { return --m_depth, m_document.EndObject(members); }
    bool EndArray(rapidjson::SizeType elements) { return --m_depth, m_document.EndArray(elements); }

private:
    rapidjson::Document& m_document;
    std::size_t m_depth = 0;
};

/// The bytes of one string for UTF8::Validate, which may read past the end. There it finds what the text of the string
/// has, a closing quote, which continues no character.
class StringBytes {
public:
    using Ch = char;

    explicit StringBytes(std::string_view text) : m_next(text.data()), m_end(text.data() + text.size()) {}

    bool atEnd() const { return m_next >= m_end; }
    char Take() { return m_next < m_end ? *m_next++ : (++m_next, '"'); }

private:
    const char* m_next;
    const char* m_end;
};

struct NoOutput {
    void Put(char) {}
};

/// Whether the reader of toQtForm takes a string as RapidJSON's writer writes it: the writer keeps the bytes as they
/// are, escaping only ASCII characters, and the reader checks the bytes that it finds unescaped.
bool readsAsWritten(const char* text, rapidjson::SizeType length)
{
    const std::string_view bytes(text, length);
    if (Messages::isAscii(bytes)) [[likely]] {
        return true;
    }
    StringBytes stream(bytes);
    NoOutput output;
    while (!stream.atEnd()) {
        if (!rapidjson::UTF8<>::Validate(stream, output)) {
            return false;
        }
    }
    return true;
}

/// Gives a document, event by event, what QtFormDocumentBuilder makes of the value's text. It gives up where a number
/// would be read as another, which the text must then show.
bool generateQtForm(const rapidjson::Value& value, rapidjson::Document& document, std::size_t depth)
{
    switch (value.GetType()) {
    case rapidjson::kNullType:
        return document.Null();
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return document.Bool(value.GetBool());
    case rapidjson::kStringType:
        return readsAsWritten(value.GetString(), value.GetStringLength()) &&
               isPlain(value.GetString(), value.GetStringLength()) &&
               document.String(value.GetString(), value.GetStringLength(), true);
    case rapidjson::kNumberType:
        if (value.IsDouble()) {
            // The writer gives every finite double in digits that read back as it, and refuses the others.
            const double real = value.GetDouble();
            if (!std::isfinite(real)) {
                return false;
            }
            if (std::trunc(real) == real && real >= -0x1p63 && real < 0x1p63) {
                return document.Int64(qlonglong(real));
            }
            return document.Double(real);
        }
        return value.IsInt64() && document.Int64(value.GetInt64());
    case rapidjson::kArrayType:
        if (depth >= MOST_NESTING || !document.StartArray()) {
            return false;
        }
        for (const rapidjson::Value& element : value.GetArray()) {
            if (!generateQtForm(element, document, depth + 1)) {
                return false;
            }
        }
        return document.EndArray(value.Size());
    case rapidjson::kObjectType:
        if (depth >= MOST_NESTING || !document.StartObject()) {
            return false;
        }
        for (const auto& member : value.GetObject()) {
            const char* name = member.name.GetString();
            const rapidjson::SizeType length = member.name.GetStringLength();
            if (!readsAsWritten(name, length) || !isPlain(name, length) || !document.Key(name, length, true) ||
                !generateQtForm(member.value, document, depth + 1)) {
                return false;
            }
        }
        return document.EndObject(value.MemberCount());
    }
    return false;
}

/// Orders names as QString does, which for ASCII is the order of the bytes.
bool isBefore(std::string_view left, std::string_view right)
{
    // The bytes before the first difference stand for the same characters in both. Where that difference is an ASCII
    // byte or the end, on both sides, it decides alone.
    const auto [leftByte, rightByte] = std::ranges::mismatch(left, right);
    const auto codeAt = [](std::string_view text, std::string_view::iterator byte) {
        return byte == text.end() ? -1 : static_cast<int>(static_cast<unsigned char>(*byte));
    };
    const int leftCode = codeAt(left, leftByte);
    const int rightCode = codeAt(right, rightByte);
    if (leftCode < 0x80 && rightCode < 0x80) [[likely]] {
        return leftCode < rightCode;
    }

    if (Messages::isAscii(left) && Messages::isAscii(right)) {
        return left < right;
    }
    return QString::fromUtf8(left.data(), qsizetype(left.size())) <
           QString::fromUtf8(right.data(), qsizetype(right.size()));
}

bool isBefore(const rapidjson::Value::Member* left, const rapidjson::Value::Member* right)
{
    return isBefore(textOf(left->name), textOf(right->name));
}

/// Whether the members stand in the order that they are written, each name once, as they nearly always do.
bool isInWrittenOrder(const rapidjson::Value& object)
{
    return std::adjacent_find(object.MemberBegin(), object.MemberEnd(), [](const auto& left, const auto& right) {
               return !isBefore(textOf(left.name), textOf(right.name));
           }) == object.MemberEnd();
}

/// The members of the object in the order that they are written, several with one name side by side.
template <class Member>
std::vector<Member*> membersInWrittenOrder(std::span<Member> object)
{
    std::vector<Member*> members;
    members.reserve(object.size());
    for (Member& member : object) {
        members.push_back(&member);
    }
    std::ranges::stable_sort(members, [](const Member* left, const Member* right) { return isBefore(left, right); });
    return members;
}

/// Qt's form holds no integer beyond a qlonglong: it reads the digits as a double, which it writes in digits of its
/// own. The integer is written only where those are its own, as they are for the integers that arrangeQtForm makes of
/// such doubles.
bool appendBeyondQlonglong(std::uint64_t integer, std::string& json)
{
    std::array<char, 32> digits{};
    const std::string_view own(digits.data(), std::to_chars(digits.begin(), digits.end(), integer).ptr);
    std::string written;
    QtJsonText::appendReal(static_cast<double>(integer), written);
    if (written != own) {
        return false;
    }
    json += own;
    return true;
}

/// Gives a double the type and value that RapidJsonParser reads from the text that appendQtForm writes for it. A
/// fraction is written in digits that read back as it, so only a whole double, or one that is not finite and is written
/// as null, may change: Qt writes one from 2^53 on in all its digits while they are few enough, and the parse takes
/// them for an integer where one holds them.
void holdAsWritten(rapidjson::Value& number)
{
    const double real = number.GetDouble();
    if (std::isfinite(real) && std::trunc(real) != real) [[likely]] {
        return;
    }
    // Up to 2^53 Qt writes a whole double as the digits of its integer, the sign of a zero left out.
    if (std::abs(real) <= WHOLE_DOUBLES_END) {
        number.SetInt64(static_cast<std::int64_t>(real));
        return;
    }
    std::string written;
    QtJsonText::appendReal(real, written);
    if (!RapidJsonParser::readNumber(written, number)) {
        number.SetNull();
    }
}

bool appendQtForm(const rapidjson::Value& value, std::string& json)
{
    switch (value.GetType()) {
    case rapidjson::kNullType:
        json += "null";
        return true;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        json += value.GetBool() ? "true" : "false";
        return true;
    case rapidjson::kNumberType:
        if (value.IsDouble()) {
            QtJsonText::appendReal(value.GetDouble(), json);
        } else if (value.IsInt64()) {
            json += std::to_string(value.GetInt64());
        } else {
            return appendBeyondQlonglong(value.GetUint64(), json);
        }
        return true;
    case rapidjson::kStringType:
        QtJsonText::appendString(textOf(value), json);
        return true;
    case rapidjson::kArrayType: {
        json += '[';
        bool isFirst = true;
        for (const rapidjson::Value& element : value.GetArray()) {
            json += isFirst ? "" : ",";
            isFirst = false;
            if (!appendQtForm(element, json)) {
                return false;
            }
        }
        json += ']';
        return true;
    }
    case rapidjson::kObjectType:
        break;
    }

    if (isInWrittenOrder(value)) {
        json += '{';
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
            json += member == value.MemberBegin() ? "" : ",";
            QtJsonText::appendString(textOf(member->name), json);
            json += ':';
            if (!appendQtForm(member->value, json)) {
                return false;
            }
        }
        json += '}';
        return true;
    }
    const std::vector<const rapidjson::Value::Member*> members =
        membersInWrittenOrder(std::span(&*value.MemberBegin(), value.MemberCount()));
    json += '{';
    bool isFirst = true;
    for (auto member = members.begin(); member != members.end(); ++member) {
        const auto next = member + 1;
        if (next != members.end() && textOf((*next)->name) == textOf((*member)->name)) {
            continue; // The last of several with one name counts.
        }
        // The first member written need not be the first in order, which may be one of several with its name.
        json += std::exchange(isFirst, false) ? "" : ",";
        QtJsonText::appendString(textOf((*member)->name), json);
        json += ':';
        if (!appendQtForm((*member)->value, json)) {
            return false;
        }
    }
    json += '}';
    return true;
}

} // namespace

std::string JsonConvert::fromQJsonDocument(const QJsonDocument& json)
{
    return json.toJson(QJsonDocument::Compact).toStdString();
}

std::string JsonConvert::fromQVariant(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap && value.typeId() != QMetaType::QVariantList) {
        return fromQJsonDocument(QJsonDocument::fromVariant(value));
    }
    std::string json;
    appendValue(value, json);
    return json;
}

std::string JsonConvert::fromQVariantMap(const QVariantMap& map)
{
    return fromQVariant(map);
}

QJsonDocument JsonConvert::toQJsonDocument(const std::string& json)
{
    return QJsonDocument::fromJson(withEscapedMarks(QByteArray(json.c_str())));
}

QVariantList JsonConvert::toQVariantList(const std::string& json)
{
    return toQJsonDocument(json).toVariant().toList();
}

QVariantMap JsonConvert::toQVariantMap(const std::string& json)
{
    if (std::optional<QVariantMap> map = readObject(json)) {
        return std::move(*map);
    }
    return toQJsonDocument(json).toVariant().toMap();
}

bool JsonConvert::toQtForm(const std::string& json, rapidjson::Document& target)
{
    const auto read = [&json](rapidjson::Document& document) {
        rapidjson::Reader reader;
        rapidjson::StringStream text(json.c_str());
        QtFormDocumentBuilder builder(document);
        return !reader.Parse<QT_FORM_FLAGS>(text, builder).IsError();
    };
    target.SetNull();
    target.Populate(read);
    return target.IsObject();
}

void JsonConvert::arrangeQtForm(rapidjson::Value& value, rapidjson::MemoryPoolAllocator<>& allocator)
{
    if (value.IsDouble()) {
        holdAsWritten(value);
        return;
    }
    if (value.IsArray()) {
        for (rapidjson::Value& element : value.GetArray()) {
            arrangeQtForm(element, allocator);
        }
        return;
    }
    if (!value.IsObject()) {
        return;
    }
    for (auto& member : value.GetObject()) {
        arrangeQtForm(member.value, allocator);
    }
    if (isInWrittenOrder(value)) {
        return;
    }
    const std::vector<rapidjson::Value::Member*> members =
        membersInWrittenOrder(std::span(&*value.MemberBegin(), value.MemberCount()));
    rapidjson::Value arranged(rapidjson::kObjectType);
    for (auto member = members.begin(); member != members.end(); ++member) {
        const auto next = member + 1;
        if (next == members.end() || textOf((*next)->name) != textOf((*member)->name)) {
            arranged.AddMember((*member)->name, (*member)->value, allocator);
        }
    }
    value = arranged;
}

bool JsonConvert::toQtForm(const rapidjson::Value& value, rapidjson::Document& target)
{
    const auto generate = [&value](rapidjson::Document& document) { return generateQtForm(value, document, 0); };
    target.SetNull();
    target.Populate(generate);
    return target.IsObject();
}

std::optional<std::string> JsonConvert::fromQtForm(const rapidjson::Value& object)
{
    std::string json;
    if (!object.IsObject() || !appendQtForm(object, json)) {
        return std::nullopt;
    }
    return json;
}

void JsonConvert::holdNumbersAsWritten(rapidjson::Value& value)
{
    if (value.IsDouble()) {
        holdAsWritten(value);
    } else if (value.IsArray()) {
        for (rapidjson::Value& element : value.GetArray()) {
            holdNumbersAsWritten(element);
        }
    } else if (value.IsObject()) {
        for (auto& member : value.GetObject()) {
            holdNumbersAsWritten(member.value);
        }
    }
}

} // namespace Vorn::ToolLibraries
