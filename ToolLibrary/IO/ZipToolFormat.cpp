/*
 * Edits a zip archive as bytes in memory and saves it as a whole. The reading methods and
 * removeFile() go through attach(), which loads the file when no archive is open; addFile() starts
 * an empty one instead. Each change opens the bytes, applies one operation, and replaces them only
 * if all of it worked. The edited archive reaches the disk only in write(), which also closes it,
 * so that the next read loads the file again.
 */
#include "ToolLibrary/IO/ZipToolFormat.h"

#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/IO/ZipReader.h"

#include <zip.h>

#include <functional>
#include <memory>
#include <tuple>

namespace Vorn::Tools {

namespace {

using SourceHandle = std::unique_ptr<zip_source, decltype(&zip_source_free)>;

/// Nothing but the end record. libzip does not write an archive without entries.
QByteArray emptyArchive()
{
    constexpr qsizetype END_RECORD_SIZE = 22;
    // Four signature bytes and 18 zeros, which stand for no entries and no comment.
    return QByteArray("PK\5\6").leftJustified(END_RECORD_SIZE, '\0');
}

/// A source that owns a copy of the bytes. When it changes an archive, libzip 1.7 frees even a buffer that was lent.
SourceHandle sourceWith(const QByteArray& bytes)
{
    SourceHandle source(zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
    // The written bytes become the content only with the commit. On failure the result is null,
    // which edit() checks for.
    if (!source || zip_source_begin_write(source.get()) != 0 ||
        zip_source_write(source.get(), bytes.constData(), bytes.size()) != bytes.size() ||
        zip_source_commit_write(source.get()) != 0) {
        source.reset();
    }
    return source;
}

std::optional<QByteArray> contentOf(zip_source* source)
{
    zip_stat_t status;
    if (zip_source_stat(source, &status) != 0 || zip_source_open(source) != 0) {
        return std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(status.size), Qt::Uninitialized);
    const bool isRead = zip_source_read(source, bytes.data(), status.size) == bytes.size();
    zip_source_close(source);
    return isRead ? std::optional(bytes) : std::nullopt;
}

/// Makes a change to an archive in memory. A failure leaves the bytes as they were.
bool edit(QByteArray& bytes, const std::function<bool(zip*)>& change)
{
    const SourceHandle source = sourceWith(bytes);
    ZipHandle archive(source ? zip_open_from_source(source.get(), 0, nullptr) : nullptr);
    if (!archive) {
        return false;
    }
    // This second reference keeps the source alive after zip_close(), so that the result can be
    // read from it.
    zip_source_keep(source.get()); // The archive has taken over our reference.
    // When either step fails the archive still exists, and its handle discards it.
    if (!change(archive.get()) || zip_close(archive.get()) != 0) {
        return false;
    }
    std::ignore = archive.release(); // Closing has freed it.

    // Removing the last entry makes libzip delete the source instead of writing to it.
    const std::optional<QByteArray> changed =
        zip_source_is_deleted(source.get()) ? emptyArchive() : contentOf(source.get());
    bytes = changed.value_or(bytes);
    return changed.has_value();
}

/// The data is read when the archive is closed.
bool addEntry(zip* archive, const QString& name, const QByteArray& data)
{
    constexpr qsizetype MIN_COMPRESSED_SIZE = 5;
    constexpr zip_uint32_t DEFLATE_LEVEL = 6;
    constexpr zip_uint32_t PLAIN_FILE_MODE = 0100644;

    SourceHandle source(zip_source_buffer(archive, data.constData(), data.size(), 0), &zip_source_free);
    // Without ZIP_FL_OVERWRITE this fails for a name that the archive already has, and the handle
    // then frees the source.
    const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        return false;
    }
    std::ignore = source.release(); // It is the archive's now.

    // Four bytes are stored as they are; five are deflated.
    const zip_int32_t method = data.size() < MIN_COMPRESSED_SIZE ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    return zip_set_file_compression(archive, index, method, DEFLATE_LEVEL) == 0 &&
           zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, PLAIN_FILE_MODE << 16) == 0;
}

} // namespace

bool ZipToolFormat::create()
{
    m_archive = emptyArchive();
    m_isOpen = true;
    return true;
}

bool ZipToolFormat::addFile(const QString& name, const QByteArray& data)
{
    // When no archive is open, this begins a new one and does not load the file at m_filePath. To
    // add to that file, call a reading method such as getFileNames() first. The data is only lent
    // to libzip, which is enough because edit() closes the archive before it returns.
    return (m_isOpen || create()) && edit(m_archive, [&](zip* archive) { return addEntry(archive, name, data); });
}

bool ZipToolFormat::write()
{
    // Cleared even when the save fails. The bytes stay in m_archive, so write() can be tried again
    // until a read or addFile() replaces them.
    m_isOpen = false;
    return !m_archive.isEmpty() &&
           FileSystem::saveAtomically(m_filePath.toStdWString(), m_archive) == FileSystem::SaveResult::SAVED;
}

QList<QString> ZipToolFormat::getFileNames()
{
    QList<QString> names;
    if (const std::optional<ZipReader> reader = attach()) {
        for (const ZipReader::Entry& entry : reader->entries()) {
            names.append(entry.name);
        }
    }
    return names;
}

bool ZipToolFormat::getData(const QString& name, QByteArray& data)
{
    std::optional<ZipReader> reader = attach();
    const ZipReader::Entry* entry = reader ? reader->find(name) : nullptr;
    const std::optional<QByteArray> content = entry ? reader->read(*entry) : std::nullopt;
    data = content.value_or(data);
    return content.has_value();
}

bool ZipToolFormat::extractFile(const QString& name, const std::filesystem::path& destination)
{
    std::optional<ZipReader> reader = attach();
    const ZipReader::Entry* entry = reader ? reader->find(name) : nullptr;
    if (!entry) {
        return false;
    }
    const std::wstring path = FileSystem::fromPath(destination);
    if (!std::filesystem::is_directory(destination)) {
        return reader->extractToFile(*entry, path);
    }
    // In a folder the file gets the last component of the entry's name: "a/b/c.txt" becomes
    // "c.txt".
    const std::wstring fileName = QString(name).replace('\\', '/').section('/', -1).toStdWString();
    return FileSystem::isValidFileName(fileName) &&
           reader->extractToFile(*entry, FileSystem::getCombinedPath(path, fileName));
}

bool ZipToolFormat::removeFile(const QString& name)
{
    const std::optional<ZipReader> reader = attach();
    if (!reader) {
        return false;
    }
    const ZipReader::Entry* entry = reader->find(name);
    // A name that the archive lacks counts as removed. The reader's index holds inside edit()
    // because both open the same bytes.
    return !entry || edit(m_archive, [&](zip* archive) { return zip_delete(archive, entry->index) == 0; });
}

std::optional<ZipReader> ZipToolFormat::attach()
{
    const QByteArray bytes =
        m_isOpen ? m_archive : FileSystem::readFile(m_filePath.toStdWString()).value_or(QByteArray());
    std::optional<ZipReader> reader = ZipReader::openBytes(bytes);
    // Only bytes that open as an archive are taken over, so a failed load leaves the state as it
    // was.
    if (reader) {
        m_archive = bytes;
        m_isOpen = true;
    }
    return reader;
}

} // namespace Vorn::Tools
