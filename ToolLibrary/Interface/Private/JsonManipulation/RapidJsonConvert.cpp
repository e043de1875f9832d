#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"

#include <QStringDecoder>

#include <rapidjson/writer.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Vorn::ToolLibraries {

namespace {

using Allocator = rapidjson::MemoryPoolAllocator<>;

/// Hands `use` the UTF-8 of the text. That of an ASCII text, as most are, is its units, and a short one is copied so
/// without a buffer on the heap.
template <class Use>
bool withUtf8(const QString& text, const Use& use)
{
    constexpr qsizetype SHORT_TEXT = 256;
    if (const qsizetype size = text.size(); size <= SHORT_TEXT) {
        std::array<char, SHORT_TEXT> bytes;
        const QChar* units = text.constData();
        qsizetype index = 0;
        while (index < size && units[index].unicode() < 0x80) {
            bytes[static_cast<std::size_t>(index)] = static_cast<char>(units[index].unicode());
            ++index;
        }
        if (index == size) {
            return use(bytes.data(), static_cast<rapidjson::SizeType>(size));
        }
    }
    const QByteArray bytes = text.toUtf8();
    return use(bytes.constData(), static_cast<rapidjson::SizeType>(bytes.size()));
}

/// Gives a document the events of the value. The document then takes room for each object once, at its size: one
/// that grew member by member would leave each smaller copy behind in the pool.
bool generate(const QVariant& value, rapidjson::Document& document)
{
    const auto string = [&document](const char* bytes, rapidjson::SizeType size) {
        return document.String(bytes, size, true);
    };
    if (value.isNull()) {
        return document.Null();
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return document.Bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return document.Int64(std::int64_t(value.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return document.Uint64(std::uint64_t(value.toULongLong()));
    case QMetaType::Double: {
        const double number = value.toDouble();
        return std::isfinite(number) ? document.Double(number) : document.Null();
    }
    case QMetaType::QVariantMap:
        break;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: { // Qt would also convert it to a text, which is empty for several elements.
        const QVariantList list = value.toList();
        document.StartArray();
        for (const QVariant& element : list) {
            generate(element, document);
        }
        return document.EndArray(static_cast<rapidjson::SizeType>(list.size()));
    }
    default:
        if (value.canConvert<QString>()) {
            return withUtf8(value.toString(), string);
        }
        if (value.canConvert<QVariantList>()) {
            return generate(value.toList(), document);
        }
        if (!value.canConvert<QVariantMap>()) {
            return document.Null();
        }
    }
    const QVariantMap map = value.toMap();
    document.StartObject();
    for (const auto& [name, member] : map.asKeyValueRange()) {
        withUtf8(name, string);
        generate(member, document);
    }
    return document.EndObject(static_cast<rapidjson::SizeType>(map.size()));
}

QString toQString(const rapidjson::Value& string)
{
    const QByteArrayView bytes(string.GetString(), string.GetStringLength());
    // QString::fromUtf8 would take a leading U+FEFF for a byte-order mark, and drop it.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decode(QStringDecoder::Utf8,
                              QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

/// The names of members, which repeat from tool to tool: each is decoded once for the thread, and the maps share it.
/// Only so many names are kept, so that a file with ever new names costs no more than the decoding.
QString toQStringName(const rapidjson::Value& name)
{
    constexpr std::size_t MOST_NAMES = 1024;
    constexpr std::size_t LONGEST_NAME = 64;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    thread_local std::unordered_map<std::string, QString, Hash, std::equal_to<>> t_names;
    const std::string_view bytes = textOf(name);
    if (bytes.size() > LONGEST_NAME) {
        return toQString(name);
    }
    if (const auto known = t_names.find(bytes); known != t_names.end()) {
        return known->second;
    }
    QString decoded = toQString(name);
    if (t_names.size() < MOST_NAMES) {
        t_names.emplace(bytes, decoded);
    }
    return decoded;
}

QVariantList toQVariantList(const rapidjson::Value& array)
{
    QVariantList list;
    list.reserve(array.Size());
    for (const rapidjson::Value& element : array.GetArray()) {
        list.append(RapidJsonConvert::toQVariant(element));
    }
    return list;
}

QVariantMap toQVariantMap(const rapidjson::Value& object)
{
    QVariantMap map;
    for (const auto& member : object.GetObject()) {
        // Stored members are nearly always sorted, so the end is the right place.
        map.insert(map.cend(), toQStringName(member.name), RapidJsonConvert::toQVariant(member.value));
    }
    return map;
}

QVariant toQVariantNumber(const rapidjson::Value& number)
{
    if (number.IsDouble() || std::abs(number.GetDouble()) < WHOLE_DOUBLES_END) {
        return number.GetDouble();
    }
    return number.IsInt64() ? QVariant(qlonglong(number.GetInt64())) : QVariant(qulonglong(number.GetUint64()));
}

} // namespace

rapidjson::Value RapidJsonConvert::fromQVariant(const QVariant& value, Allocator& allocator)
{
    rapidjson::Document document(&allocator);
    const auto events = [&value](rapidjson::Document& target) { return generate(value, target); };
    document.Populate(events);
    rapidjson::Value result;
    result.Swap(document);
    return result;
}

QVariant RapidJsonConvert::toQVariant(const rapidjson::Value& value)
{
    switch (value.GetType()) {
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return value.GetBool();
    case rapidjson::kObjectType:
        return toQVariantMap(value);
    case rapidjson::kArrayType:
        return toQVariantList(value);
    case rapidjson::kStringType:
        return toQString(value);
    case rapidjson::kNumberType:
        return toQVariantNumber(value);
    case rapidjson::kNullType:
        break;
    }
    return {};
}

std::string RapidJsonConvert::toString(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    toString(value, buffer);
    return {buffer.GetString(), buffer.GetSize()};
}

void RapidJsonConvert::toString(const rapidjson::Value& value, rapidjson::StringBuffer& buffer)
{
    rapidjson::Writer writer(buffer);
    value.Accept(writer);
}

} // namespace Vorn::ToolLibraries
