#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"

#include "ToolLibrary/Interface/Private/JsonManipulation/QtJsonText.h"

#include <QJsonArray>
#include <QJsonValue>

#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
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

    /// Qt reads a whole number in the range of an integer as that integer, even when it is written with a fraction.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const char* const end = text + length;
        if (std::string_view(text, length).find_first_of(".eE") == std::string_view::npos) {
            qlonglong integer = 0;
            if (std::from_chars(text, end, integer).ec == std::errc()) {
                return add(integer);
            }
        }
        double real = 0;
        if (std::from_chars(text, end, real).ec != std::errc()) {
            return false; // An overflow is left to Qt.
        }
        if (std::trunc(real) == real && real >= -0x1p63 && real < 0x1p63) {
            return add(qlonglong(real));
        }
        return add(real);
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

    /// Whether Qt reads the text as `QString::fromUtf8` does. It keeps a leading U+FEFF that was escaped, which
    /// RapidJSON no longer tells apart, and reads otherwise an escaped low surrogate that RapidJSON lets stand alone.
    static bool isPlain(const char* text, rapidjson::SizeType length)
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

    /// Qt's reader has a limit of its own.
    static constexpr std::size_t MOST_NESTING = 64;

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

std::optional<QVariantMap> readObject(const std::string& json)
{
    rapidjson::Reader reader;
    rapidjson::StringStream text(json.c_str());
    QtFormBuilder builder;
    constexpr unsigned FLAGS = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (reader.Parse<FLAGS>(text, builder).IsError() || builder.result().typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    return builder.result().toMap();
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

} // namespace Vorn::ToolLibraries
