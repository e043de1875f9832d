#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"

namespace Vorn::ToolLibraries {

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
    return QJsonDocument::fromJson(QByteArray(json.c_str()));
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
