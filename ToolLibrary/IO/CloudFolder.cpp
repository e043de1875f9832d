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
    fs::path real = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? std::nullopt : std::optional(std::move(real));
}

} // namespace

std::optional<std::wstring> CloudFolder::pathOf(const std::wstring& path)
{
    // Without cloud libraries there is no cloud folder to ask for.
    if (!CloudLibraries::EnableCloudLibraries()) {
        return std::nullopt;
    }
    const std::wstring cloud = FilePaths::get().cloudLibrariesFolder();
    const fs::path file = FileSystem::toPath(path);
    const std::optional<fs::path> folder = realPathOf(file.parent_path());
    const std::optional<fs::path> cloudFolder = realPathOf(FileSystem::toPath(cloud));
    if (!folder || !cloudFolder || !file.has_filename()) {
        return std::nullopt;
    }
    const fs::path inside = folder->lexically_relative(*cloudFolder);
    if (inside.empty() || *inside.begin() == "..") {
        return std::nullopt;
    }
    const QString name = QString::fromStdWString(FileSystem::fromPath((inside / file.filename()).lexically_normal()));
    return QDir(QString::fromStdWString(cloud)).filePath(name).toStdWString();
}

void CloudFolder::announceUpload(const std::wstring& path)
{
    if (const std::optional<std::wstring> inCloud = pathOf(path)) {
        CloudLibraries::fireCloudUploadEvent(*inCloud);
    }
}

} // namespace Vorn::Tools
