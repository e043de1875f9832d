/*
 * Turns a library that comes as a file, bytes, a string or Qt variants into one target document,
 * Qt's or RapidJSON's. The Qt writer leads every text form through acceptJsonBytes, while the
 * RapidJSON writer hands each to RapidJsonParser together with the abortable. Variants skip the
 * text and are converted directly. The methods are const and yet replace the target, because a
 * writer holds only a reference to it.
 */
#include "ToolLibrary/Interface/Private/ToolSourceSink/JsonConsumer.h"

#include "ToolLibrary/Interface/Private/JsonManipulation/JsonFile.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonParser.h"

#include <QFile>

#include <cstdint>

namespace Vorn::ToolLibraries {

// The fallback collects all tools in Qt form and goes on through acceptQVariantMap, so an override
// is what saves the memory.
void JsonConsumer::acceptQVariantTools(qsizetype count, const std::function<QVariantMap(qsizetype index)>& tool,
                                       int version) const
{
    QVariantList tools;
    tools.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        tools.append(tool(index));
    }
    acceptQVariantMap({{"data", tools}, {"version", version}});
}

bool QJsonLibraryWriter::acceptJsonFile(const std::wstring& path, const Abortable& abortable) const
{
    return acceptJsonBytes(JsonFileReader::readFile(path), abortable);
}

bool QJsonLibraryWriter::acceptJsonBytes(const QByteArray& json, const Abortable&) const
{
    m_target = QJsonDocument::fromJson(json);
    // Qt gives a null document for text that it cannot parse.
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
    // A file that does not open gives false before the parser runs, so the target stays as it was.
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
    // This is the assignment of the value base: it moves the new tree in and leaves the document
    // its allocator, which owns the memory of that tree.
    static_cast<rapidjson::Value&>(m_target) = RapidJsonConvert::fromQVariant(library, m_target.GetAllocator());
}

void RapidJsonLibraryWriter::acceptQVariantTools(qsizetype count,
                                                 const std::function<QVariantMap(qsizetype index)>& tool,
                                                 int version) const
{
    // What acceptQVariantMap makes of the whole library, one tool at a time.
    auto& allocator = m_target.GetAllocator();
    rapidjson::Value tools(rapidjson::kArrayType);
    // Reserved in one go, because a pool allocator does not reuse the blocks that a growing array
    // leaves behind.
    tools.Reserve(static_cast<rapidjson::SizeType>(count), allocator);
    for (qsizetype index = 0; index < count; ++index) {
        // The Qt map is a temporary that dies in each round, so one tool at most is held in both
        // forms.
        tools.PushBack(RapidJsonConvert::fromQVariant(tool(index), allocator), allocator);
    }
    rapidjson::Value library(rapidjson::kObjectType);
    // AddMember moves the array into the library and leaves `tools` null; no tool is copied.
    library.AddMember(rapidjson::Value("data", allocator), tools, allocator);
    library.AddMember(rapidjson::Value("version", allocator), rapidjson::Value(std::int64_t(version)), allocator);
    static_cast<rapidjson::Value&>(m_target) = library;
}

} // namespace Vorn::ToolLibraries
