#include "Host/Utils/FileSystem.h"

#include "Host/Utils/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace Vorn::FileSystem {

namespace fs = std::filesystem;

namespace {

QString toQString(const std::wstring& path)
{
    return QString::fromStdWString(path);
}

Jb::Status statusOf(std::error_code error)
{
    Jb::Status status;
    if (error) {
        status.add(
            {Jb::StatusCode::Severity::FAILURE, "FILE_SYSTEM_ERROR", Messages::fromUTF8ToWideUnicode(error.message())});
    }
    return status;
}

Jb::Status failure(std::errc error)
{
    return statusOf(std::make_error_code(error));
}

/// QSaveFile::commit flushes and syncs too, but overlooks a failure of either and renames the damaged file.
bool flushToDisk(QSaveFile& file)
{
    if (!file.flush()) {
        return false;
    }
#ifdef Q_OS_UNIX
    const bool isSynced = ::fsync(file.handle()) == 0;
    return isSynced || errno == EINVAL || errno == ENOTSUP; // Some network file systems cannot sync.
#else
    return true;
#endif
}

bool isRefused(const fs::path& path)
{
    const RemovalCheck refuses = refusesRemoval().get();
    return refuses && refuses(fromPath(path));
}

std::error_code removeEntry(const fs::path& path)
{
    if (isRefused(path)) {
        return std::make_error_code(std::errc::operation_not_permitted);
    }
    std::error_code error;
    fs::remove(path, error);
    return error;
}

/// Whether the system lets an entry go, whatever its mode and whoever asks, root too: an immutable entry cannot change
/// at all and an append-only one can only grow, so neither can go, and neither kind of folder lets an entry go either.
/// A link's own flags count, not those of what it leads to.
std::error_code checkMayGo(const fs::path& entry)
{
#ifdef Q_OS_LINUX
    struct statx attributes {};
    if (::statx(AT_FDCWD, entry.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &attributes) != 0) {
        return {errno, std::generic_category()};
    }
    if ((attributes.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0) {
        return std::make_error_code(std::errc::operation_not_permitted);
    }
#endif
    return {};
}

/// Whether a folder lets its entries go: its mode must let the user change it, which access() tells, and the system
/// must not keep it from change.
std::error_code checkMayChange(const fs::path& folder)
{
#ifdef Q_OS_UNIX
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return {errno, std::generic_category()};
    }
#endif
    return checkMayGo(folder);
}

std::vector<fs::path> listingOf(const fs::path& folder, std::error_code& error)
{
    std::vector<fs::path> entries;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        entries.push_back(entry->path());
    }
    return entries;
}

/// Whether all that a folder holds can go, and the folder's entries with it. What is removed cannot come back, so a
/// removal that an entry would stop must stop before the first one goes. A read-only file can go; one that the system
/// keeps from change cannot. Links are not followed.
std::error_code checkContentsRemovable(const fs::path& folder)
{
    std::error_code error = checkMayChange(folder);
    const std::vector<fs::path> entries = error ? std::vector<fs::path>() : listingOf(folder, error);
    for (auto entry = entries.begin(); !error && entry != entries.end(); ++entry) {
        const fs::file_type type = fs::symlink_status(*entry, error).type();
        if (!error) {
            error = type == fs::file_type::directory ? checkContentsRemovable(*entry) : checkMayGo(*entry);
        }
    }
    return error;
}

/// Whether an entry and all that it holds can go from its folder.
std::error_code checkEntryRemovable(const fs::path& entry)
{
    std::error_code error;
    const fs::file_type type = fs::symlink_status(entry, error).type();
    if (!error) {
        error = type == fs::file_type::directory ? checkContentsRemovable(entry) : checkMayGo(entry);
    }
    return error ? error : checkMayChange(entry.parent_path());
}

std::error_code removeTree(const fs::path& path, const std::wstring& lastExtension);

std::error_code removeContents(const fs::path& folder, const std::wstring& lastExtension)
{
    // The folder's listing is read before anything goes, as removals while it is read may hide entries from it.
    std::error_code error;
    std::vector<fs::path> entries = listingOf(folder, error);
    std::ranges::stable_partition(entries, [&](const fs::path& entry) {
        return lastExtension.empty() || !hasExtension(fromPath(entry.filename()), lastExtension);
    });
    for (auto entry = entries.begin(); !error && entry != entries.end(); ++entry) {
        error = removeTree(*entry, lastExtension);
    }
    return error;
}

/// What is already gone counts as removed.
std::error_code removeTree(const fs::path& path, const std::wstring& lastExtension)
{
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type == fs::file_type::not_found) {
        return {};
    }
    if (!error && type == fs::file_type::directory) {
        error = removeContents(path, lastExtension);
    }
    return error ? error : removeEntry(path);
}

} // namespace

fs::path toPath(const std::wstring& path)
{
    return toQString(path).toStdU16String();
}

std::wstring fromPath(const fs::path& path)
{
    const std::u8string text = path.generic_u8string();
    return Messages::fromUTF8ToWideUnicode(std::string(text.begin(), text.end()));
}

std::wstring getCombinedPath(const std::wstring& folder, const std::wstring& name)
{
    return folder.empty() || folder.ends_with(L'/') ? folder + name : folder + L'/' + name;
}

std::wstring getFileNameFromPath(const std::wstring& path)
{
    return QFileInfo(toQString(path)).fileName().toStdWString();
}

std::wstring getExtension(const std::wstring& path)
{
    const std::wstring name = getFileNameFromPath(path);
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot);
}

bool hasExtension(const std::wstring& path, const std::wstring& extension)
{
    return Messages::iequals(getExtension(path), extension);
}

bool isValidFileName(const std::wstring& name)
{
    const auto isForbidden = [](wchar_t character) {
        return character < L' ' || std::wstring_view(L"<>:\"/\\|?*").find(character) != std::wstring_view::npos;
    };
    return !name.empty() && name != L"." && name != L".." && std::ranges::none_of(name, isForbidden);
}

bool exists(const std::wstring& path)
{
    return QFileInfo::exists(toQString(path));
}

bool isFolder(const std::wstring& path)
{
    return QFileInfo(toQString(path)).isDir();
}

std::optional<QByteArray> readFile(const std::wstring& path)
{
    QFile file(toQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? std::optional(std::move(bytes)) : std::nullopt;
}

SaveResult saveAtomically(const std::wstring& path, QByteArrayView bytes)
{
    return saveAtomically(path,
                          [&](QIODevice& file) { return file.write(bytes.data(), bytes.size()) == bytes.size(); });
}

SaveResult saveAtomically(const std::wstring& path, const std::function<bool(QIODevice&)>& write)
{
    // The new file takes the place of the old one, which must go for that. A folder that lets nothing go would keep
    // the sibling file too, so a save that the system would refuse there is refused before it writes. The save goes
    // through a link to the file that it leads to.
    std::error_code missing;
    if (const fs::path old = fs::canonical(toPath(path), missing); !missing && checkEntryRemovable(old)) {
        return SaveResult::CANNOT_OPEN;
    }
    QSaveFile file(toQString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveResult::CANNOT_OPEN;
    }
    return write(file) && flushToDisk(file) && file.commit() ? SaveResult::SAVED : SaveResult::CANNOT_WRITE;
}

Jb::Status copy(const std::wstring& from, const std::wstring& to, bool overwrite)
{
    if (!overwrite && exists(to)) {
        return failure(std::errc::file_exists);
    }
    const std::optional<QByteArray> bytes = readFile(from);
    return bytes && saveAtomically(to, *bytes) == SaveResult::SAVED ? Jb::Status() : failure(std::errc::io_error);
}

Jb::Status remove(const std::wstring& path)
{
    return statusOf(removeEntry(toPath(path)));
}

Jb::Status setFileReadOnlyFlag(const std::wstring& path, bool readOnly)
{
    std::error_code error;
    fs::permissions(toPath(path), fs::perms::owner_write, readOnly ? fs::perm_options::remove : fs::perm_options::add,
                    error);
    return statusOf(error);
}

Jb::Status makeFolder(const std::wstring& path)
{
    std::error_code error;
    fs::create_directory(toPath(path), error);
    return statusOf(error);
}

Jb::Status renameFolder(const std::wstring& from, const std::wstring& to)
{
    std::error_code error;
    fs::rename(toPath(from), toPath(to), error);
    return statusOf(error);
}

Jb::Status removeFolderRecursive(const std::wstring& path, const std::wstring& lastExtension)
{
    const fs::path folder = toPath(path);
    std::error_code error;
    if (fs::symlink_status(folder, error).type() == fs::file_type::not_found) {
        return {};
    }
    if (!error) {
        error = checkEntryRemovable(folder);
    }
    return statusOf(error ? error : removeTree(folder, lastExtension));
}

Jb::Status emptyFolder(const std::wstring& path, const std::wstring& lastExtension)
{
    const fs::path folder = toPath(path);
    std::error_code error = checkContentsRemovable(folder);
    return statusOf(error ? error : removeContents(folder, lastExtension));
}

Jb::Status checkRemovable(const std::wstring& path)
{
    return statusOf(checkEntryRemovable(toPath(path)));
}

Setting<RemovalCheck>& refusesRemoval()
{
    static Setting<RemovalCheck> s_check;
    return s_check;
}

} // namespace Vorn::FileSystem
