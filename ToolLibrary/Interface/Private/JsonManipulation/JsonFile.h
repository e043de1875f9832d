#pragma once

#include <QByteArray>
#include <QJsonDocument>

#include <string>

namespace Vorn::ToolLibraries {

class JsonFileReader {
public:
    /// Throws `LibraryMissing` or `LibraryLoadError`.
    static QByteArray readFile(const std::wstring& path);

    /// Also throws `LibraryFormatError`.
    static QJsonDocument readDocument(const std::wstring& path);
};

/// Writes all or nothing, and throws `IOError` for nothing.
class JsonFileWriter {
public:
    static void writeFile(const std::wstring& path, const QByteArray& data);
    static void writeDocument(const std::wstring& path, const QJsonDocument& json);
};

} // namespace Vorn::ToolLibraries
