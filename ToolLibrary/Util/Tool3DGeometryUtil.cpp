/*
 * Turns geometry ids into paths beside a library, and loads, saves, copies and imports the files
 * there. An id that is not a plain file name is refused before a path is built from it. The
 * registry in Tool3DGeometryMap is the other half: persistToolGeometry takes the content from it
 * by id, and saveToolGeometry and import3DGeometry record the library in it only after the file
 * work has succeeded. The registry in turn calls load when a placeholder has to be replaced.
 */
#include "ToolLibrary/Util/Tool3DGeometryUtil.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/Interface/Exception.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <fstream>

namespace Vorn::Tools {

namespace fs = std::filesystem;
using ToolLibraries::Exception;
using ToolLibraries::IOError;
using ToolLibraries::Tool3DGeometryMap;

// Includes the dot, as path::extension() does, so it can be both compared with that and appended
// to an id: "a7" becomes "a7.3DTool".
const fs::path Tool3DGeometryUtil::extension = ".3DTool";

namespace {

bool isPlainId(const std::wstring& id)
{
    return FileSystem::isValidFileName(id);
}

// The one place where an id is joined to a folder. It throws for a bad id, so callers that need
// another outcome test isPlainId first, as local3DGeometryExists and save do.
std::wstring geometryPath(const std::wstring& folder, const std::wstring& id)
{
    if (!isPlainId(id)) {
        throw IOError("Invalid 3D geometry id: " + Messages::fromWideUnicodeToUTF8(id));
    }
    return FileSystem::getCombinedPath(folder, id + FileSystem::fromPath(Tool3DGeometryUtil::extension));
}

/// Null for a file that is missing, empty or unreadable.
std::unique_ptr<ToolQELGeometry> readGeometry(const std::wstring& id, const std::wstring& path)
{
    std::ifstream file(FileSystem::toPath(path), std::ios::binary);
    // Null leaves the decision to the caller: load turns it into an IOError, importIntoMemory
    // passes it on.
    return file ? ToolQELGeometry::load(id, file) : nullptr;
}

Exception saveFailure()
{
    return Exception("Unable to save 3D geometry");
}

void writeGeometry(const std::shared_ptr<const ToolQELGeometry>& geometry, const std::wstring& path)
{
    // A null geometry counts as a failed save, so saveTemporary needs no check of its own.
    if (!geometry || FileSystem::saveAtomically(path, geometry->bytes()) != FileSystem::SaveResult::SAVED) {
        throw saveFailure();
    }
}

/// Unlike std::filesystem's own, this copy is all or nothing.
void copyFile(const std::wstring& from, const std::wstring& to)
{
    if (!FileSystem::copy(from, to, true).isOk()) {
        // The standard type lets export3DGeometryFromId handle copy and timestamp errors in one
        // place.
        throw fs::filesystem_error("copy_file", FileSystem::toPath(from), FileSystem::toPath(to),
                                   std::make_error_code(std::errc::io_error));
    }
}

// The id is looked up first because getLoaded3DGeometry does not accept an unknown one. Null means
// either that the id is unknown or that no file of it could be read.
std::shared_ptr<const ToolQELGeometry> registeredGeometry(const std::wstring& id)
{
    return Tool3DGeometryMap::has(id) ? Tool3DGeometryMap::getLoaded3DGeometry(id) : nullptr;
}

/// False when the registry gave a geometry that could not be written.
bool persistLoadedGeometry(const ToolLibraryUrl& url, const std::shared_ptr<const Tool3DGeometryBase>& geometry)
{
    if (geometry && !geometry->id().empty()) {
        // Only the id of the given geometry matters, since its base type need not hold any
        // content. If the registry has nothing to give, saveToolGeometry receives null and reports
        // success.
        return Tool3DGeometryUtil::saveToolGeometry(registeredGeometry(geometry->id()), url);
    }
    return true;
}

/// For a library that keeps geometry files. `source` is the file to take, if there is one; else the registry is asked.
std::shared_ptr<const Tool3DGeometryBase> importAsFile(const std::wstring& id, const ToolLibraryUrl& url,
                                                       const std::optional<std::wstring>& source)
{
    const std::wstring target = Tool3DGeometryUtil::getLocal3DGeometryPath(id, url);
    const bool isMissing = !fs::exists(FileSystem::toPath(target));
    if (source) {
        if (isMissing) {
            copyFile(*source, target);
        }
        // Nothing is read here. A placeholder is enough, because the file in the library's folder
        // can be loaded on demand.
        return std::make_shared<ToolPlaceholder3DGeometry>(id);
    }
    std::shared_ptr<const ToolQELGeometry> geometry = registeredGeometry(id);
    // A null geometry is passed on, and import3DGeometry turns it into an exception.
    if (geometry && isMissing) {
        writeGeometry(geometry, target);
    }
    return geometry;
}

/// For a library without a folder, whose geometries live in the registry alone.
std::shared_ptr<const Tool3DGeometryBase> importIntoMemory(const std::wstring& id, const std::wstring& source)
{
    // The content is kept in full, because the registry skips libraries without files when it
    // resolves a placeholder. Asking the registry first avoids a second read.
    const std::shared_ptr<const ToolQELGeometry> geometry = registeredGeometry(id);
    return geometry ? geometry : readGeometry(id, source);
}

} // namespace

bool Tool3DGeometryUtil::requiresLocal3DGeometry(const ToolLibraryUrl& libraryUrl)
{
    return libraryUrl.isLocalLibrary() || libraryUrl.isCustomFolder() || libraryUrl.isCloudLibrary();
}

std::wstring Tool3DGeometryUtil::getLocal3DGeometryFolder(const ToolLibraryUrl& libraryUrl)
{
    VORN_EXPECTS(requiresLocal3DGeometry(libraryUrl));
    // Libraries in one directory share a folder: /tools/a.lib and /tools/b.lib both give /tools.
    // Links are not resolved here.
    return QFileInfo(libraryUrl.fullFilePath()).dir().absolutePath().toStdWString();
}

std::wstring Tool3DGeometryUtil::getLocal3DGeometryPath(const std::wstring& id, const ToolLibraryUrl& libraryUrl)
{
    VORN_EXPECTS(!id.empty());
    return geometryPath(getLocal3DGeometryFolder(libraryUrl), id);
}

bool Tool3DGeometryUtil::local3DGeometryExists(const std::wstring& geometryId, const ToolLibraryUrl& libraryUrl)
{
    // The order matters: for a bad id getLocal3DGeometryPath would throw, whereas the answer here
    // is false.
    return isPlainId(geometryId) && fs::exists(FileSystem::toPath(getLocal3DGeometryPath(geometryId, libraryUrl)));
}

bool Tool3DGeometryUtil::is3DGeometryCopyRequired(const ToolLibraryUrl& originLibrary,
                                                  const ToolLibraryUrl& targetLibrary)
{
    // Document libraries have no folder, so this case must be settled before the folders are
    // compared. Their geometries are found by id in the registry.
    if (originLibrary.isDocumentLibrary() && targetLibrary.isDocumentLibrary()) {
        return false;
    }
    if (originLibrary.protocol() != targetLibrary.protocol()) {
        return true;
    }
    // The folder lookup below needs two libraries that keep files. For any other pair the answer
    // falls back to copying.
    if (!requiresLocal3DGeometry(originLibrary) || !requiresLocal3DGeometry(targetLibrary)) {
        VORN_UNEXPECTED("Should have different library types at this point");
        return true;
    }
    // From /tools/a.lib to /tools/b.lib no copy is needed, to /other/c.lib one is. The paths are
    // compared as text, so a link to the same directory counts as another folder.
    return getLocal3DGeometryFolder(originLibrary) != getLocal3DGeometryFolder(targetLibrary);
}

bool Tool3DGeometryUtil::is3DGeometryCopyRequired(const std::set<ToolLibraryUrl>& originLibraries,
                                                  const ToolLibraryUrl& targetLibrary)
{
    VORN_EXPECTS(!originLibraries.empty());
    // For an empty set all_of would be true and ask for a copy without an origin, hence the
    // precondition. With origins in /a and /b and a target in /b, the second origin makes the
    // result false.
    return std::ranges::all_of(
        originLibraries, [&](const ToolLibraryUrl& origin) { return is3DGeometryCopyRequired(origin, targetLibrary); });
}

std::unique_ptr<ToolQELGeometry> Tool3DGeometryUtil::load(const std::wstring& geometryId,
                                                          const ToolLibraryUrl& libraryUrl)
{
    // A bad id, a missing file and unreadable content all end in the same IOError, which the
    // registry catches to try the next location.
    std::unique_ptr<ToolQELGeometry> geometry =
        isPlainId(geometryId) ? readGeometry(geometryId, getLocal3DGeometryPath(geometryId, libraryUrl)) : nullptr;
    if (!geometry) {
        throw IOError("Unable to load local 3D geometry");
    }
    return geometry;
}

void Tool3DGeometryUtil::save(const std::wstring& geometryId, const std::shared_ptr<const ToolQELGeometry>& geometry,
                              const ToolLibraryUrl& libraryUrl)
{
    VORN_EXPECTS(!geometryId.empty());
    VORN_EXPECTS(geometry);
    // Tested here so that a bad id gives the same exception as a failed write, not the IOError of
    // getLocal3DGeometryPath.
    if (!isPlainId(geometryId)) {
        throw saveFailure();
    }
    writeGeometry(geometry, getLocal3DGeometryPath(geometryId, libraryUrl));
}

std::unique_ptr<Jb::TemporaryFile>
Tool3DGeometryUtil::saveTemporary(const std::shared_ptr<const ToolQELGeometry>& geometry)
{
    auto file = std::make_unique<Jb::TemporaryFile>(FileSystem::fromPath(extension));
    writeGeometry(geometry, file->filePath());
    return file;
}

// The path is used as given, and the registry is not touched. An empty id passes; any other must
// be a plain file name.
void Tool3DGeometryUtil::exportToolQELGeometry(const std::shared_ptr<const ToolQELGeometry>& geometry,
                                               const std::wstring& filePath)
{
    VORN_EXPECTS(geometry);
    VORN_EXPECTS(!filePath.empty());
    // Callers make the path from the id.
    if (geometry && !geometry->id().empty() && !isPlainId(geometry->id())) {
        throw saveFailure();
    }
    writeGeometry(geometry, filePath);
}

void Tool3DGeometryUtil::export3DGeometryFromId(const std::wstring& geometryId, const ToolLibraryUrl& libraryUrl,
                                                const std::wstring& outputPath)
{
    VORN_EXPECTS(!geometryId.empty());
    VORN_EXPECTS(!outputPath.empty());
    try {
        if (!local3DGeometryExists(geometryId, libraryUrl)) {
            throw Exception("Cannot find 3D geometry");
        }
        // When the output is the library's own file there is nothing to copy, and only its
        // timestamp is renewed below.
        if (const std::wstring source = getLocal3DGeometryPath(geometryId, libraryUrl); source != outputPath) {
            copyFile(source, outputPath);
        }
        fs::last_write_time(FileSystem::toPath(outputPath), fs::file_time_type::clock::now());
    } catch (const fs::filesystem_error& error) {
        // Covers the file check, the copy and the timestamp, so that callers need not handle file
        // system exceptions.
        throw Exception(error.what());
    }
}

bool Tool3DGeometryUtil::saveToolGeometry(const std::shared_ptr<const ToolQELGeometry>& geometry,
                                          const ToolLibraryUrl& libraryUrl)
{
    if (!geometry || geometry->id().empty()) {
        return true;
    }
    try {
        save(geometry->id(), geometry, libraryUrl);
        // In the reverse order a failed save would leave a location without a file. If the id is
        // known, the registry keeps its geometry and only gains the location.
        Tool3DGeometryMap::emplace(geometry->id(), geometry, libraryUrl);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Tool3DGeometryUtil::persistToolGeometry(const ToolSpecification& tool, const ToolLibraryUrl& libraryUrl)
{
    bool isWritten = persistLoadedGeometry(libraryUrl, tool.getRaw3DGeometry());
    if (tool.hasAttachedToolBlock()) {
        // The block's geometry is written even when the tool's own could not be.
        isWritten = persistLoadedGeometry(libraryUrl, tool.getRawNested3DGeometry()) && isWritten;
    }
    return isWritten;
}

void Tool3DGeometryUtil::import3DGeometry(const std::wstring& geometryId, const ToolLibraryUrl& libraryUrl,
                                          const fs::path& importPath)
{
    VORN_EXPECTS(!geometryId.empty());
    VORN_EXPECTS(!importPath.empty());
    // For the import path /in/lib.x and the id "a7" this is /in/a7.3DTool. A bad id throws here,
    // before anything is written or registered.
    const std::wstring source = geometryPath(FileSystem::fromPath(importPath.parent_path()), geometryId);

    std::shared_ptr<const Tool3DGeometryBase> geometry;
    if (requiresLocal3DGeometry(libraryUrl)) {
        // The reader of a package has put its geometries into the registry.
        const bool isPackage = FileSystem::hasExtension(FileSystem::fromPath(importPath),
                                                        ToolLibraryUrl::libraryGTCExtension.toStdWString());
        // Files beside a package are not considered. Without a file, importAsFile turns to the
        // registry, so a missing one is not yet an error.
        const bool hasFile = !isPackage && fs::exists(FileSystem::toPath(source));
        geometry = importAsFile(geometryId, libraryUrl, hasFile ? std::optional(source) : std::nullopt);
    } else {
        geometry = importIntoMemory(geometryId, source);
    }
    if (!geometry) {
        throw std::exception();
    }
    // Comes last, so that a failed import leaves no entry behind. A placeholder from importAsFile
    // does not displace a geometry that is already loaded.
    Tool3DGeometryMap::emplace(geometryId, geometry, libraryUrl);
}

} // namespace Vorn::Tools
