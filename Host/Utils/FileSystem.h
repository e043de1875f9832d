#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"
#include "Host/Platform/Status.h"

#include <QByteArray>
#include <QByteArrayView>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QIODevice;

/// Files and folders by their full paths. Nothing here throws.
namespace Vorn::FileSystem {

/// std::filesystem's own conversions of wide texts depend on the process locale.
HOST_EXPORT std::filesystem::path toPath(const std::wstring& path);
HOST_EXPORT std::wstring fromPath(const std::filesystem::path& path);

HOST_EXPORT std::wstring getCombinedPath(const std::wstring& folder, const std::wstring& name);
HOST_EXPORT std::wstring getFileNameFromPath(const std::wstring& path);

/// The file name from its last dot on, or an empty text.
HOST_EXPORT std::wstring getExtension(const std::wstring& path);

/// Whether the path has that extension (given with its dot), in any letter case.
HOST_EXPORT bool hasExtension(const std::wstring& path, const std::wstring& extension);

/// Whether a name can stand for one file on every platform: libraries travel between machines.
HOST_EXPORT bool isValidFileName(const std::wstring& name);

HOST_EXPORT bool exists(const std::wstring& path);
HOST_EXPORT bool isFolder(const std::wstring& path);

HOST_EXPORT std::optional<QByteArray> readFile(const std::wstring& path);

enum class SaveResult {
    SAVED,
    CANNOT_OPEN,
    CANNOT_WRITE
};

/// Saves all or nothing: the bytes go into a sibling file, which is synced and then takes the place of the old one. An
/// old file that the system would not let go, as in an append-only folder, refuses the save before anything is written.
[[nodiscard]] HOST_EXPORT SaveResult saveAtomically(const std::wstring& path, QByteArrayView bytes);

/// The same for content that is written piece by piece. `write` gives up by returning false or by throwing.
[[nodiscard]] HOST_EXPORT SaveResult saveAtomically(const std::wstring& path,
                                                    const std::function<bool(QIODevice&)>& write);

/// Copies all or nothing.
[[nodiscard]] HOST_EXPORT Jb::Status copy(const std::wstring& from, const std::wstring& to, bool overwrite);
HOST_EXPORT Jb::Status remove(const std::wstring& path);
HOST_EXPORT Jb::Status setFileReadOnlyFlag(const std::wstring& path, bool readOnly);

/// Makes one folder inside a folder that exists.
[[nodiscard]] HOST_EXPORT Jb::Status makeFolder(const std::wstring& path);
[[nodiscard]] HOST_EXPORT Jb::Status renameFolder(const std::wstring& from, const std::wstring& to);

/// Removes a folder with all that it holds. A link inside goes, not what it leads to. Removes nothing when the folder,
/// a folder below it or the folder above it cannot change, or a file inside is kept from change; a removal that fails
/// all the same, as on a failing disk, stops at that entry after those before it went. Within each folder the files
/// with `lastExtension` go after all else, so that they stay with whatever still refers to them.
[[nodiscard]] HOST_EXPORT Jb::Status removeFolderRecursive(const std::wstring& path,
                                                           const std::wstring& lastExtension = {});

/// The same for what a folder holds: the folder stays, so the folder above it is not changed.
[[nodiscard]] HOST_EXPORT Jb::Status emptyFolder(const std::wstring& path, const std::wstring& lastExtension = {});

/// Whether a file, or a folder with all that it holds, can go: the folder above it lets its entries go, and nothing
/// that would go is kept from change. A removal or a move that must not stop half-way asks it first. Links are not
/// followed.
[[nodiscard]] HOST_EXPORT Jb::Status checkRemovable(const std::wstring& path);

/// Whether the removal of a file or folder fails when it is tried, as on a failing disk, where no check beforehand
/// could tell; none does by default. It lets a test see a removal stop part-way.
using RemovalCheck = std::function<bool(const std::wstring& path)>;
HOST_EXPORT Setting<RemovalCheck>& refusesRemoval();

} // namespace Vorn::FileSystem
