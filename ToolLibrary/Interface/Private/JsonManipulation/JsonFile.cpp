/*
 * Loads and saves JSON through FileSystem, turning failures into exceptions that end with the
 * path. The document methods build on the byte methods, so their callers meet those exceptions
 * too.
 */
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonFile.h"

#include "Host/Interface/Exception.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Messages.h"

namespace Vorn::ToolLibraries {

namespace {

std::string withPath(const std::string& text, const std::wstring& path)
{
    return text + ": " + Messages::fromWideUnicodeToUTF8(path);
}

} // namespace

QByteArray JsonFileReader::readFile(const std::wstring& path)
{
    // Asked first, to tell a missing file from one that is there but cannot be read. A file that
    // vanishes between the two calls counts as unreadable.
    if (!FileSystem::exists(path)) {
        throw LibraryMissing(withPath("JSON file doesn't exist", path));
    }
    const std::optional<QByteArray> bytes = FileSystem::readFile(path);
    if (!bytes) {
        throw LibraryLoadError(withPath("JSON file exists but is not readable", path));
    }
    return *bytes;
}

QJsonDocument JsonFileReader::readDocument(const std::wstring& path)
{
    QJsonDocument json = QJsonDocument::fromJson(readFile(path));
    // Qt gives a null document for text that does not parse, an empty file included, while `{}`
    // and `[]` are not null and pass.
    if (json.isNull()) {
        throw LibraryFormatError(withPath("File exists but cannot be parsed", path));
    }
    return json;
}

void JsonFileWriter::writeFile(const std::wstring& path, const QByteArray& data)
{
    switch (FileSystem::saveAtomically(path, data)) {
    case FileSystem::SaveResult::SAVED:
        return;
    case FileSystem::SaveResult::CANNOT_OPEN:
        throw IOError(withPath("Cannot open JSON file for writing", path));
    case FileSystem::SaveResult::CANNOT_WRITE:
        throw IOError(withPath("Could not write data to JSON file", path));
    }
}

void JsonFileWriter::writeDocument(const std::wstring& path, const QJsonDocument& json)
{
    writeFile(path, json.toJson(QJsonDocument::Indented));
}

} // namespace Vorn::ToolLibraries
