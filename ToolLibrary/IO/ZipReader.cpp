/*
 * Opens a zip archive through libzip, lists its entries once, and unpacks them block by block.
 * Every way of unpacking ends in extract(), which adds to one running total, so the limit holds
 * for the reader as a whole and an entry read twice counts twice. An archive opened from bytes
 * only borrows them, so the reader has to keep them as long as the archive.
 */
#include "ToolLibrary/IO/ZipReader.h"

#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Messages.h"

#include <QBuffer>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>

namespace Vorn::Tools {

namespace {

constexpr std::uint64_t ALWAYS_ALLOWED_SIZE = 256ULL << 20;
constexpr std::uint64_t MAX_EXPANSION = 500;
constexpr qsizetype BLOCK_SIZE = 65536;

bool isLink(zip* archive, std::uint64_t index)
{
    // The upper half of the attributes is a Unix file mode.
    constexpr zip_uint32_t TYPE_MASK = 0170000;
    constexpr zip_uint32_t LINK_TYPE = 0120000;

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // If the call fails, the attributes stay 0 and the entry counts as no link. Of mode 0120777
    // the mask leaves 0120000, a link; of 0100644 it leaves 0100000.
    zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
    return ((attributes >> 16) & TYPE_MASK) == LINK_TYPE;
}

} // namespace

void ZipDiscarder::operator()(zip* archive) const
{
    zip_discard(archive);
}

// The declared order of the members matters: m_archive is destroyed before the m_bytes that it may
// read from. For 100,000 bytes the factor gives only 50,000,000, so the limit is 256 MiB; an
// archive of 1 MiB may unpack to 500 MiB.
ZipReader::ZipReader(ZipHandle archive, QByteArray bytes, std::uint64_t archiveSize)
    : m_bytes(std::move(bytes)),
      m_archive(std::move(archive)),
      m_limit(std::max(ALWAYS_ALLOWED_SIZE, MAX_EXPANSION * archiveSize))
{
    const auto count = static_cast<std::uint64_t>(zip_get_num_entries(m_archive.get(), 0));
    for (std::uint64_t index = 0; index < count; ++index) {
        const QString name = QString::fromUtf8(zip_get_name(m_archive.get(), index, ZIP_FL_ENC_GUESS));
        m_entries.push_back({index, name, name.endsWith('/') || name.endsWith('\\'), isLink(m_archive.get(), index)});
    }
}

std::optional<ZipReader> ZipReader::openFile(const std::wstring& path)
{
    const qint64 size = QFileInfo(QString::fromStdWString(path)).size();
    ZipHandle archive(size > 0 ? zip_open(Messages::fromWideUnicodeToUTF8(path).c_str(), ZIP_RDONLY, nullptr)
                               : nullptr);
    if (!archive) {
        return std::nullopt;
    }
    return ZipReader(std::move(archive), {}, size);
}

std::optional<ZipReader> ZipReader::openBytes(const QByteArray& bytes)
{
    // libzip would take no bytes at all for an empty archive.
    zip_source* source =
        bytes.isEmpty() ? nullptr : zip_source_buffer_create(bytes.constData(), bytes.size(), 0, nullptr);
    ZipHandle archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr);
    if (!archive) {
        // A failed open does not take over the source, so it is freed here.
        zip_source_free(source);
        return std::nullopt;
    }
    // The copy shares its data with the caller's array, so the pointer that libzip holds stays
    // valid.
    return ZipReader(std::move(archive), bytes, bytes.size());
}

const ZipReader::Entry* ZipReader::find(const QString& name) const
{
    const bool isUnique = std::ranges::count(m_entries, name, &Entry::name) == 1;
    return isUnique ? &*std::ranges::find(m_entries, name, &Entry::name) : nullptr;
}

bool ZipReader::extract(const Entry& entry, QIODevice& target)
{
    const std::unique_ptr<zip_file, decltype(&zip_fclose)> file(zip_fopen_index(m_archive.get(), entry.index, 0),
                                                                &zip_fclose);
    if (!file) {
        return false;
    }
    QByteArray block(BLOCK_SIZE, Qt::Uninitialized);
    zip_int64_t size = 0;
    while ((size = zip_fread(file.get(), block.data(), block.size())) > 0) {
        m_unpacked += size;
        // The limit is checked before the write, so a block beyond it is not written. Earlier
        // blocks stay in the target.
        if (isOverLimit() || target.write(block.constData(), size) != size) {
            return false;
        }
    }
    // A negative size is a read error, such as a wrong checksum. The limit is asked again because
    // an empty entry never enters the loop.
    return size == 0 && !isOverLimit();
}

bool ZipReader::extractToFile(const Entry& entry, const std::wstring& path)
{
    return FileSystem::saveAtomically(path, [&](QIODevice& file) { return extract(entry, file); }) ==
           FileSystem::SaveResult::SAVED;
}

std::optional<QByteArray> ZipReader::read(const Entry& entry)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return extract(entry, buffer) ? std::optional(buffer.data()) : std::nullopt;
}

} // namespace Vorn::Tools
