#pragma once

#include "Host/Core/ITool3DGeometryMapAccessor.h"
#include "Host/NC/Tool3DGeometry.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Vorn::ToolLibraries {

struct Tool3DGeometryMapEntry {
    std::shared_ptr<const Tool3DGeometryBase> geometry; ///< A placeholder until it is loaded.
    std::set<Tools::ToolLibraryUrl> locations;          ///< The libraries that hold it; never empty.
};

/// The 3D geometries that the process knows, by id. Any thread may call.
class TOOLLIBRARY_EXPORT Tool3DGeometryMap {
public:
    using UsedIds = std::map<Tools::ToolLibraryUrl, std::set<std::wstring>>;

    /// By folder, the ids of its geometry files.
    using FolderListings = std::map<std::wstring, std::vector<std::wstring>>;

    /// Adds a location. An id that is known keeps its geometry.
    static void emplace(const std::wstring& id, std::shared_ptr<const Tool3DGeometryBase> geometry,
                        const Tools::ToolLibraryUrl& url);
    static bool has(const std::wstring& id);
    static bool isEmpty();

    /// Throws `std::out_of_range` for an unknown id.
    static std::set<Tools::ToolLibraryUrl> getLocations(const std::wstring& id);

    /// Loads the geometry when it is first asked for; null when none of its locations has a file that can be read.
    /// Throws `std::out_of_range` for an unknown id.
    static std::shared_ptr<const ToolQELGeometry> getLoaded3DGeometry(const std::wstring& id);

    /// Registers the geometry files beside a library, without reading them.
    static void populateFromLibraryUrl(const Tools::ToolLibraryUrl& url);

    /// The same for one of many libraries: a folder is listed only for the first that lies in it.
    static void populateFromLibraryUrl(const Tools::ToolLibraryUrl& url, FolderListings& listings);

    /// Rebuilds the registry from the ids that every library of the tree uses, and deletes the geometry files that are
    /// no longer used. It cleans only folders that were registered, and hold or held a library of the tree.
    static void syncLibraries(const UsedIds& usedIds);

private:
    static Tool3DGeometryMapEntry entryOf(const std::wstring& id);

    static std::mutex s_mutex;
    static std::map<std::wstring, Tool3DGeometryMapEntry> s_persistentTool3DGeometryMap;
};

} // namespace Vorn::ToolLibraries

namespace Vorn::Tools {

/// The host's way into the registry.
class TOOLLIBRARY_EXPORT Tool3DGeometryMapAccessor : public ITool3DGeometryMapAccessor {
public:
    bool mapHas(const std::wstring& id) const override;
    std::shared_ptr<const ToolQELGeometry> getLoaded3DGeometry(const std::wstring& id) const override;
};

} // namespace Vorn::Tools
