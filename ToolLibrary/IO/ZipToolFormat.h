#pragma once

#include "ToolLibrary/Export.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <filesystem>
#include <optional>

namespace Vorn::Tools {

class ZipReader;

/// The zip archive of a ".tools" file, held in memory. Only `write` changes the file.
///
/// An operation that reads or removes works on the open archive, and opens the file's when none is open.
class TOOLLIBRARY_EXPORT ZipToolFormat {
public:
    /// The entry that holds the library.
    static constexpr QStringView LIBRARY_ENTRY = u"tools.json";

    explicit ZipToolFormat(const QString& path) : m_filePath(path) {}

    /// Opens a new, empty archive.
    bool create();

    /// Adds to the open archive, or to a new one when none is open.
    bool addFile(const QString& name, const QByteArray& data);

    /// Closes the archive and replaces the file by it, all or nothing.
    bool write();

    /// Empty when the file is missing or no archive.
    QList<QString> getFileNames();

    /// A failure leaves `data` as it was.
    bool getData(const QString& name, QByteArray& data);

    /// `destination` is the file to write, or an existing folder to write into.
    bool extractFile(const QString& name, const std::filesystem::path& destination);

    /// Also true when the archive has no such entry.
    bool removeFile(const QString& name);

private:
    std::optional<ZipReader> attach();

    QString m_filePath;
    QByteArray m_archive;
    bool m_isOpen = false;
};

} // namespace Vorn::Tools
