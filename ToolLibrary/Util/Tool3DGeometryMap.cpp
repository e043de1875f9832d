/*
 * Keeps one registry for the process, from geometry id to geometry and the libraries that hold it,
 * and deletes geometry files that libraries no longer use. Ids found by listing a folder enter as
 * placeholders; the first request for such a geometry reads its file and swaps the placeholder for
 * the result. One mutex guards the registry, and as it is not recursive, code that holds it must
 * not call a method that locks it again. Geometry files are read outside the lock, but
 * syncLibraries deletes them inside it.
 */
#include "ToolLibrary/Util/Tool3DGeometryMap.h"

#include "Host/Interface/Exception.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/Util/Tool3DGeometryUtil.h"

#include <QDir>

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace Vorn::ToolLibraries {

namespace fs = std::filesystem;
using Tools::Tool3DGeometryUtil;
using Tools::ToolLibraryUrl;

std::mutex Tool3DGeometryMap::s_mutex;
std::map<std::wstring, Tool3DGeometryMapEntry> Tool3DGeometryMap::s_persistentTool3DGeometryMap;

namespace {

using Registry = std::map<std::wstring, Tool3DGeometryMapEntry>;
using UsedIds = Tool3DGeometryMap::UsedIds;

std::optional<std::wstring> getGeometryId(const fs::directory_entry& entry)
{
    // The comparison is case-sensitive: "a7.3DTool" gives the id "a7", while "a7.3dtool" is
    // ignored, both when listing and when deleting.
    if (!entry.is_regular_file() || entry.path().extension() != Tool3DGeometryUtil::extension) {
        return std::nullopt;
    }
    return FileSystem::fromPath(entry.path().stem());
}

std::vector<std::wstring> geometryIdsIn(const fs::path& folder)
{
    std::vector<std::wstring> ids;
    // A folder that does not exist yet simply has no geometries; without this check the iterator
    // would throw.
    if (fs::exists(folder)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (std::optional<std::wstring> id = getGeometryId(entry)) {
                ids.push_back(std::move(*id));
            }
        }
    }
    return ids;
}

// Tries the locations in the order of the set and returns the first geometry that loads. Libraries
// that keep no files are skipped, because load needs a folder.
std::shared_ptr<const ToolQELGeometry> loadFromAny(const std::wstring& id, const std::set<ToolLibraryUrl>& locations)
{
    for (const ToolLibraryUrl& location : locations) {
        try {
            if (Tool3DGeometryUtil::requiresLocal3DGeometry(location)) {
                return Tool3DGeometryUtil::load(id, location);
            }
        } catch (const IOError&) {
            // One missing or unreadable file must not hide a good copy beside another library.
            // Only IOError moves on to the next location.
            continue;
        }
    }
    return nullptr;
}

/// With links resolved, so that libraries which share their geometry files have the same one.
fs::path realFolderOf(const ToolLibraryUrl& url)
{
    const fs::path folder = FileSystem::toPath(Tool3DGeometryUtil::getLocal3DGeometryFolder(url));
    std::error_code error;
    // This fails for a folder that does not exist. The unresolved path then serves as the key.
    const fs::path real = fs::canonical(folder, error);
    return error ? folder : real;
}

/// Whether the tree has the library when its file exists. Packages and libraries elsewhere lie in the user's own
/// folders, whose files are not ours to delete.
bool liesInTree(const ToolLibraryUrl& url)
{
    if (!url.isLibraryFile() || !(url.isLocalLibrary() || url.isCloudLibrary())) {
        return false;
    }
    const ToolLibraryUrl root(url.isLocalLibrary() ? "Local" : "", url.protocol());
    // The added slash keeps siblings out: with the root /data/Local, /data/Local/a.lib matches but
    // /data/Local2/a.lib does not.
    return QDir::cleanPath(url.fullFilePath()).startsWith(QDir::cleanPath(root.fullFilePath()) + '/');
}

/// The folders to clean, each with the ids that are still used in it.
std::map<fs::path, std::set<std::wstring>> foldersToClean(const Registry& registry, const UsedIds& usedIds)
{
    // The candidates come from the registry and not from usedIds, so that a folder is still found
    // when its last library is gone.
    std::set<ToolLibraryUrl> locations;
    for (const auto& [id, entry] : registry) {
        locations.insert(entry.locations.begin(), entry.locations.end());
    }
    std::map<fs::path, std::set<std::wstring>> folders;
    for (const ToolLibraryUrl& url : locations) {
        if (Tool3DGeometryUtil::requiresLocal3DGeometry(url) && (usedIds.contains(url) || liesInTree(url))) {
            // The set starts empty. If no library adds ids below, every geometry file in the
            // folder counts as unused.
            folders.try_emplace(realFolderOf(url));
        }
    }
    // Ids are merged by real folder. If library A uses {1, 2} and library B in the same folder
    // uses {3}, the folder keeps {1, 2, 3}; judged by A alone, file 3 would be lost.
    for (const auto& [url, ids] : usedIds) {
        if (!Tool3DGeometryUtil::requiresLocal3DGeometry(url)) {
            continue;
        }
        if (const auto folder = folders.find(realFolderOf(url)); folder != folders.end()) {
            folder->second.insert(ids.begin(), ids.end());
        }
    }
    return folders;
}

// Starts from an empty registry, so ids that no library uses drop out, and each entry gets its
// locations from usedIds alone.
Registry rebuilt(const Registry& former, const UsedIds& usedIds)
{
    Registry registry;
    for (const auto& [url, ids] : usedIds) {
        for (const std::wstring& id : ids) {
            Tool3DGeometryMapEntry& entry = registry[id];
            entry.locations.insert(url);
            // A geometry that was loaded before stays loaded. A new id gets a single placeholder,
            // even when several libraries use it.
            if (const auto known = former.find(id); known != former.end()) {
                entry.geometry = known->second.geometry;
            } else if (!entry.geometry) {
                entry.geometry = std::make_shared<ToolPlaceholder3DGeometry>(id);
            }
        }
    }
    return registry;
}

// The first file system error ends the work on this folder only; the caller goes on with the next
// one.
void deleteUnusedFiles(const fs::path& folder, const std::set<std::wstring>& usedIds)
{
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (const std::optional<std::wstring> id = getGeometryId(entry); id && !usedIds.contains(*id)) {
                fs::remove(entry.path());
            }
        }
    } catch (const fs::filesystem_error&) {
        // The folder may be gone or locked. An unused file that stays does no harm.
    }
}

} // namespace

void Tool3DGeometryMap::emplace(const std::wstring& id, std::shared_ptr<const Tool3DGeometryBase> geometry,
                                const ToolLibraryUrl& url)
{
    VORN_EXPECTS(!id.empty());
    VORN_EXPECTS(geometry);
    const std::lock_guard lock(s_mutex);
    // For a known id try_emplace leaves the entry as it is, so a placeholder cannot displace a
    // loaded geometry.
    const auto entry = s_persistentTool3DGeometryMap.try_emplace(id, Tool3DGeometryMapEntry{std::move(geometry)}).first;
    entry->second.locations.insert(url);
}

bool Tool3DGeometryMap::has(const std::wstring& id)
{
    const std::lock_guard lock(s_mutex);
    return s_persistentTool3DGeometryMap.contains(id);
}

bool Tool3DGeometryMap::isEmpty()
{
    const std::lock_guard lock(s_mutex);
    return s_persistentTool3DGeometryMap.empty();
}

// Returns a copy, so that callers can use it without the lock while other threads change the
// registry.
Tool3DGeometryMapEntry Tool3DGeometryMap::entryOf(const std::wstring& id)
{
    VORN_EXPECTS(!id.empty());
    // has() locks the mutex itself, so this check must stay above the lock below.
    VORN_EXPECTS(has(id));
    const std::lock_guard lock(s_mutex);
    const auto entry = s_persistentTool3DGeometryMap.find(id);
    // Another thread may have dropped the id between the check and the lock.
    if (entry == s_persistentTool3DGeometryMap.end()) {
        throw std::out_of_range("invalid map<K, T> key");
    }
    return entry->second;
}

std::set<ToolLibraryUrl> Tool3DGeometryMap::getLocations(const std::wstring& id)
{
    return entryOf(id).locations;
}

std::shared_ptr<const ToolQELGeometry> Tool3DGeometryMap::getLoaded3DGeometry(const std::wstring& id)
{
    const Tool3DGeometryMapEntry entry = entryOf(id);
    if (!std::dynamic_pointer_cast<const ToolPlaceholder3DGeometry>(entry.geometry)) {
        return std::dynamic_pointer_cast<const ToolQELGeometry>(entry.geometry);
    }

    // The file is read outside the lock. Two threads may both read it, and either result will do.
    std::shared_ptr<const ToolQELGeometry> loaded = loadFromAny(entry.geometry->id(), entry.locations);
    const std::lock_guard lock(s_mutex);
    // The id may have been dropped while the file was read. It is then not added again, but the
    // caller still gets the geometry. A failed load leaves the placeholder, so the next call tries
    // again.
    if (const auto current = s_persistentTool3DGeometryMap.find(id);
        loaded && current != s_persistentTool3DGeometryMap.end()) {
        current->second.geometry = loaded;
    }
    return loaded;
}

void Tool3DGeometryMap::populateFromLibraryUrl(const ToolLibraryUrl& url)
{
    FolderListings listings;
    populateFromLibraryUrl(url, listings);
}

void Tool3DGeometryMap::populateFromLibraryUrl(const ToolLibraryUrl& url, FolderListings& listings)
{
    const std::wstring folder = Tool3DGeometryUtil::getLocal3DGeometryFolder(url);
    // A listing is not refreshed, so files added after the first look are missed for as long as
    // the caller reuses the same listings.
    if (!listings.contains(folder)) {
        listings.emplace(folder, geometryIdsIn(FileSystem::toPath(folder)));
    }
    // The library becomes a location of every id in its folder, used or not, until syncLibraries
    // rebuilds the registry from actual use.
    for (const std::wstring& id : listings.at(folder)) {
        emplace(id, std::make_shared<ToolPlaceholder3DGeometry>(id), url);
    }
}

// A library of the tree that is left out of usedIds counts as using nothing, and its files are
// deleted unless another library in the folder uses them.
void Tool3DGeometryMap::syncLibraries(const UsedIds& usedIds)
{
    const std::lock_guard lock(s_mutex);
    // Must come before the rebuild, which forgets the locations that are missing from usedIds.
    const auto folders = foldersToClean(s_persistentTool3DGeometryMap, usedIds);
    s_persistentTool3DGeometryMap = rebuilt(s_persistentTool3DGeometryMap, usedIds);
    for (const auto& [folder, ids] : folders) {
        deleteUnusedFiles(folder, ids);
    }
}

} // namespace Vorn::ToolLibraries

namespace Vorn::Tools {

bool Tool3DGeometryMapAccessor::mapHas(const std::wstring& id) const
{
    return ToolLibraries::Tool3DGeometryMap::has(id);
}

std::shared_ptr<const ToolQELGeometry> Tool3DGeometryMapAccessor::getLoaded3DGeometry(const std::wstring& id) const
{
    VORN_EXPECTS(mapHas(id));
    return ToolLibraries::Tool3DGeometryMap::getLoaded3DGeometry(id);
}

} // namespace Vorn::Tools
