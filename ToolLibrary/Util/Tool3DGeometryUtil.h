#pragma once

#include "Host/NC/Tool3DGeometry.h"
#include "Host/Platform/TemporaryFile.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace Vorn {
class ToolSpecification;
}

namespace Vorn::Tools {

/// The files of 3D geometries: each is named by its id and lies beside the library that uses it.
///
/// Ids come from library files. One that is not a plain file name stands for a geometry that can be neither loaded nor
/// saved. Files are written all or nothing.
class TOOLLIBRARY_EXPORT Tool3DGeometryUtil {
public:
    static const std::filesystem::path extension;

    /// Whether a library keeps geometry files: local, custom and cloud libraries do.
    static bool requiresLocal3DGeometry(const ToolLibraryUrl& libraryUrl);
    static std::wstring getLocal3DGeometryFolder(const ToolLibraryUrl& libraryUrl);

    /// Throws `IOError` for an id that is not a plain file name.
    static std::wstring getLocal3DGeometryPath(const std::wstring& id, const ToolLibraryUrl& libraryUrl);
    static bool local3DGeometryExists(const std::wstring& geometryId, const ToolLibraryUrl& libraryUrl);

    /// Whether a tool that goes from one library to another needs a copy of its geometry.
    static bool is3DGeometryCopyRequired(const ToolLibraryUrl& originLibrary, const ToolLibraryUrl& targetLibrary);

    /// False as soon as one origin shares its geometries with the target.
    static bool is3DGeometryCopyRequired(const std::set<ToolLibraryUrl>& originLibraries,
                                         const ToolLibraryUrl& targetLibrary);

    /// Never null: throws `IOError`.
    static std::unique_ptr<ToolQELGeometry> load(const std::wstring& geometryId, const ToolLibraryUrl& libraryUrl);

    /// These throw `Exception` when the file is not written.
    static void save(const std::wstring& geometryId, const std::shared_ptr<const ToolQELGeometry>& geometry,
                     const ToolLibraryUrl& libraryUrl);
    static std::unique_ptr<Jb::TemporaryFile> saveTemporary(const std::shared_ptr<const ToolQELGeometry>& geometry);
    static void exportToolQELGeometry(const std::shared_ptr<const ToolQELGeometry>& geometry,
                                      const std::wstring& filePath);
    static void export3DGeometryFromId(const std::wstring& geometryId, const ToolLibraryUrl& libraryUrl,
                                       const std::wstring& outputPath);

    /// Saves and registers; false when that fails. Without a geometry or an id there is nothing to do.
    static bool saveToolGeometry(const std::shared_ptr<const ToolQELGeometry>& geometry,
                                 const ToolLibraryUrl& libraryUrl);

    /// Saves the geometries of a tool and of its tool block, as far as the registry can give them. False when one that
    /// the registry gave could not be written.
    static bool persistToolGeometry(const ToolSpecification& tool, const ToolLibraryUrl& libraryUrl);

    /// Brings a geometry, from beside an imported file or from the registry, to a library and registers it there. A
    /// file that the library has already is kept. Throws a `std::exception` when there is no such geometry, or when it
    /// cannot be written.
    static void import3DGeometry(const std::wstring& geometryId, const ToolLibraryUrl& libraryUrl,
                                 const std::filesystem::path& importPath);
};

} // namespace Vorn::Tools
