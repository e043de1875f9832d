#pragma once

#include <optional>
#include <string>

namespace Vorn::Tools {

/// Where a file or folder lies for the cloud. A link can lead a path into the cloud folder or out of it, so only the
/// real folders tell; the cloud knows its files by their paths under its own folder. A write goes through a file's own
/// link to the file that it leads to, while a delete or rename takes the link itself, so the two ask different paths.
class CloudFolder {
public:
    /// The path under the cloud folder of a file or folder as an entry of its folder: the links of the folders above it
    /// are followed, its own is not. None for one elsewhere, and none without cloud libraries.
    static std::optional<std::wstring> pathOf(const std::wstring& path);

    /// The path under the cloud folder of what a write to the path changes, its own link followed too.
    static std::optional<std::wstring> writtenPathOf(const std::wstring& path);

    /// Tells the cloud of a file or folder that was written, when it lies in the cloud folder.
    static void announceUpload(const std::wstring& path);

    /// Tells the cloud of a file or folder that was removed from its folder, when that lies in the cloud folder.
    static void announceDeletion(const std::wstring& path);

    /// Tells the cloud of a file or folder that was renamed within its folder, when that lies in the cloud folder.
    static void announceRename(const std::wstring& from, const std::wstring& to);
};

} // namespace Vorn::Tools
