#include "ToolLibrary/Interface/Private/ToolSourceSink/JsonConsumer.h"

#include "ToolLibrary/Interface/Private/JsonManipulation/JsonFile.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"

#include <QFile>

namespace Vorn::ToolLibraries {

bool QJsonLibraryWriter::acceptJsonFile(const std::wstring& path, const Abortable& abortable) const
{
    return acceptJsonBytes(JsonFileReader::readFile(path), abortable);
}

bool QJsonLibraryWriter::acceptJsonBytes(const QByteArray& json, const Abortable&) const
{
    m_target = QJsonDocument::fromJson(json);
    return !m_target.isNull();
}

bool QJsonLibraryWriter::acceptJsonString(const std::string& json, const Abortable& abortable) const
{
    return acceptJsonBytes(QByteArray::fromStdString(json), abortable);
}

void QJsonLibraryWriter::acceptQVariantMap(const QVariantMap& library) const
{
    m_target = QJsonDocument::fromVariant(library);
}

bool RapidJsonLibraryWriter::acceptJsonFile(const std::wstring& path, const Abortable& abortable) const
{
    QFile file(QString::fromStdWString(path));
    return file.open(QIODevice::ReadOnly) && RapidJsonParser::parse(file, m_target, abortable);
}

bool RapidJsonLibraryWriter::acceptJsonBytes(const QByteArray& json, const Abortable& abortable) const
{
    return RapidJsonParser::parse(std::string_view(json.constData(), json.size()), m_target, abortable);
}

bool RapidJsonLibraryWriter::acceptJsonString(const std::string& json, const Abortable& abortable) const
{
    return RapidJsonParser::parse(json, m_target, abortable);
}

void RapidJsonLibraryWriter::acceptQVariantMap(const QVariantMap& library) const
{
    static_cast<rapidjson::Value&>(m_target) = RapidJsonConvert::fromQVariant(library, m_target.GetAllocator());
}

} // namespace Vorn::ToolLibraries
