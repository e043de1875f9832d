/*
 * Translates local paths into the paths by which the cloud knows them, and fires cloud events for
 * files that lie in its folder. Both lookups resolve links first and then measure the result
 * against the resolved cloud folder. A path that lies outside, or that cannot be resolved, comes
 * back as nullopt, and its announcement is dropped without an error.
 */
#include "ToolLibrary/IO/CloudFolder.h"

#include "Host/Application/CloudLibraries.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/IO/FilePaths.h"

#include <QDir>

#include <filesystem>

namespace Vorn::Tools {

namespace fs = std::filesystem;

namespace {

/// The real path of what exists of a path, with the rest of it as written.
std::optional<fs::path> realPathOf(const fs::path& path)
{
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist, so a file that is not there yet
    // or is already gone still resolves.
    fs::path real = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? std::nullopt : std::optional(std::move(real));
}

/// The path under the cloud folder of a real path, when it lies inside the cloud folder.
std::optional<std::wstring> underCloudFolder(const fs::path& real)
{
    // Without cloud libraries there is no cloud folder to ask for.
    if (!CloudLibraries::EnableCloudLibraries()) {
        return std::nullopt;
    }
    const std::wstring cloud = FilePaths::get().cloudLibrariesFolder();
    const std::optional<fs::path> cloudFolder = realPathOf(FileSystem::toPath(cloud));
    if (!cloudFolder) {
        return std::nullopt;
    }
    // Both sides are real paths here. Against "/c/cloud", "/c/cloud/Sub/a.json" gives
    // "Sub/a.json", while "/c/other/a.json" gives "../other/a.json" and is refused for its first
    // part. Paths without a common root give an empty result.
    const fs::path inside = real.lexically_relative(*cloudFolder).lexically_normal();
    if (inside.empty() || *inside.begin() == "..") {
        return std::nullopt;
    }
    // The rest is joined to the folder as the host spells it, not to its resolved form, so a cloud
    // folder that is itself reached through a link keeps its known name.
    return QDir(QString::fromStdWString(cloud))
        .filePath(QString::fromStdWString(FileSystem::fromPath(inside)))
        .toStdWString();
}

} // namespace

std::optional<std::wstring> CloudFolder::pathOf(const std::wstring& path)
{
    const fs::path entry = FileSystem::toPath(path);
    const std::optional<fs::path> folder = realPathOf(entry.parent_path());
    // A path that ends in a separator has no file name and so names no entry.
    if (!folder || !entry.has_filename()) {
        return std::nullopt;
    }
    return underCloudFolder(*folder / entry.filename());
}

std::optional<std::wstring> CloudFolder::writtenPathOf(const std::wstring& path)
{
    const std::optional<fs::path> real = realPathOf(FileSystem::toPath(path));
    return real ? underCloudFolder(*real) : std::nullopt;
}

void CloudFolder::announceUpload(const std::wstring& path)
{
    if (const std::optional<std::wstring> inCloud = writtenPathOf(path)) {
        CloudLibraries::fireCloudUploadEvent(*inCloud);
    }
}

void CloudFolder::announceDeletion(const std::wstring& path)
{
    // Works after the entry is gone, since only its parent folder has to be resolved.
    if (const std::optional<std::wstring> inCloud = pathOf(path)) {
        CloudLibraries::fireCloudDeleteEvent(*inCloud);
    }
}

void CloudFolder::announceRename(const std::wstring& from, const std::wstring& to)
{
    const std::optional<std::wstring> fromInCloud = pathOf(from);
    const std::optional<std::wstring> toInCloud = pathOf(to);
    // Both ends must lie in the cloud folder; otherwise no event is fired.
    if (fromInCloud && toInCloud) {
        CloudLibraries::fireCloudRenameEvent(*fromInCloud, *toInCloud);
    }
}

} // namespace Vorn::Tools
