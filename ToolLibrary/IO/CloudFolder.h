#pragma once

#include <optional>
#include <string>

namespace Vorn::Tools {

/// Where a written file lies for the cloud. A link can lead a path into the cloud folder or out of it, so only the real
/// folders tell; the cloud knows its files by their paths under its own folder.
class CloudFolder {
public:
    /// The path under the cloud folder of a file or folder whose folder lies in it once every link is followed, in that
    /// folder's path and in the cloud folder's alike. None for one elsewhere, and none without cloud libraries.
    static std::optional<std::wstring> pathOf(const std::wstring& path);

    /// Tells the cloud of a file or folder that was written, when it lies in the cloud folder.
    static void announceUpload(const std::wstring& path);
};

} // namespace Vorn::Tools
