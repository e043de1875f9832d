#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"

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

} // namespace

std::string JsonConvert::fromQJsonDocument(const QJsonDocument& json)
{
    return json.toJson(QJsonDocument::Compact).toStdString();
}

std::string JsonConvert::fromQVariant(const QVariant& value)
{
    return fromQJsonDocument(QJsonDocument::fromVariant(value));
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
    return toQJsonDocument(json).toVariant().toMap();
}

} // namespace Vorn::ToolLibraries
