#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QIODevice;
struct zip;

namespace Vorn::Tools {

struct ZipDiscarder {
    void operator()(zip* archive) const;
};
using ZipHandle = std::unique_ptr<zip, ZipDiscarder>;

/// Reads a zip archive that anyone may have made. One thread at a time may use a reader.
///
/// No declared size is trusted. The reader counts what it really unpacks, over all its entries, and gives up when that
/// is more than 256 MiB and also more than 500 times the size of the archive.
class ZipReader {
public:
    struct Entry {
        std::uint64_t index;
        QString name; ///< As stored: it may be absolute, or hold ".." and backslashes.
        bool isFolder;
        bool isLink;
    };

    /// None for what cannot be read or is no archive.
    static std::optional<ZipReader> openFile(const std::wstring& path);
    static std::optional<ZipReader> openBytes(const QByteArray& bytes);

    /// In the order of the archive's directory.
    const std::vector<Entry>& entries() const { return m_entries; }

    /// Null unless exactly one entry has that name.
    const Entry* find(const QString& name) const;

    /// These fail for a damaged or encrypted entry, beyond the limit, and when the target cannot be written.
    bool extract(const Entry& entry, QIODevice& target);
    bool extractToFile(const Entry& entry, const std::wstring& path); ///< All or nothing; the folder must exist.
    std::optional<QByteArray> read(const Entry& entry);

    /// Whether an extraction failed because the archive unpacks to too much. All later ones fail too.
    bool isOverLimit() const { return m_unpacked > m_limit; }

private:
    ZipReader(ZipHandle archive, QByteArray bytes, std::uint64_t archiveSize);

    QByteArray m_bytes; ///< What the archive reads from, unless that is a file.
    ZipHandle m_archive;
    std::vector<Entry> m_entries;
    std::uint64_t m_limit;
    std::uint64_t m_unpacked = 0;
};

} // namespace Vorn::Tools
