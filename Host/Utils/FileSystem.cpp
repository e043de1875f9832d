#include "Host/Utils/FileSystem.h"

#include "Host/Utils/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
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
    std::error_code error;
    fs::remove(toPath(path), error);
    return statusOf(error);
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

Jb::Status removeFolderRecursive(const std::wstring& path)
{
    std::error_code error;
    fs::remove_all(toPath(path), error);
    return statusOf(error);
}

} // namespace Vorn::FileSystem
