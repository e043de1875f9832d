/*
 * Takes the hub's part of the library tree from the platform and loads its libraries in the
 * background. Once a tree has its hub nodes, startLoadingAndAppendLibraries walks the hubs folder,
 * queues a load on the worker pool for each library URL that has none yet, and moves the
 * platform's ids out of the nodes. A load ends in its shared future as a HubToolLibrary or as the
 * exception that stopped it. The loads of one call share the caller's Abortable, which is checked
 * before queueing and again on the worker.
 */
#include "ToolLibrary/Interface/Private/Hub/HubToolLibrariesLoader.h"

#include "Host/Core/ToolLibraryV4.h"
#include "Host/Hub/ToolLibraryWrappers.h"
#include "Host/Interface/Exception.h"
#include "Host/Platform/AppLog.h"
#include "ToolLibrary/Interface/Private/Hub/HubToolLibrary.h"

namespace Vorn::ToolLibraries {

namespace {

/// Null, with a line in the log, when there is no platform.
SafePointer<IPlatformLibrariesInterface> findPlatform()
{
    const auto platform = ToolLibraryWrappers::getPlatformLibrariesInterface();
    if (!platform) {
        Jb::AppLogMgr::appLog(Jb::AppLogInforTypes::FAILURE,
                              std::string("HubToolLibrariesLoader: ") + platform.error()->what());
    }
    return platform.value_or(nullptr);
}

void checkTaskAborted(const Abortable& abortable)
{
    if (abortable.isAborted()) {
        throw LibraryLoadError("Library load interrupted");
    }
}

std::shared_ptr<DiskLibrary> loadHubLibraryContents(const std::string& libraryId, const Abortable& abortable)
{
    checkTaskAborted(abortable);
    QList<QVariant> tools;
    // Without a platform the load does not fail: the list stays empty and the library has no
    // tools.
    if (const auto platform = ToolLibraryWrappers::getPlatformLibrariesInterface()) {
        Jb::HubLibrariesCache::valueOrThrow((*platform)->loadLibrary(libraryId, tools, abortable));
    }
    return std::make_shared<HubToolLibrary>(libraryId, tools);
}

LibraryFuture loadHubLibraryAsync(const std::string& libraryId, const std::shared_ptr<Abortable>& abortable,
                                  WorkerPool& pool)
{
    checkTaskAborted(*abortable);
    // The lambda copies the id and the shared pointer, because it may run after the caller's
    // variables are gone.
    return pool.run([libraryId, abortable] { return loadHubLibraryContents(libraryId, *abortable); });
}

} // namespace

LibraryMetadataTree HubToolLibrariesLoader::getIndex()
{
    const auto platform = findPlatform();
    return platform ? platform->getIndex() : LibraryMetadataTree();
}

void HubToolLibrariesLoader::createHubLibraryAndAddNodes(LibraryMetadataTree& tree)
{
    if (const auto platform = findPlatform()) {
        platform->addHubLibraryNodes(tree);
    }
}

void HubToolLibrariesLoader::startLoadingAndAppendLibraries(LibraryMetadataTree& tree, LibraryFutures& libraries,
                                                            HubNodeIds& hubIds,
                                                            const std::shared_ptr<Abortable>& abortable,
                                                            WorkerPool& pool)
{
    const LibraryMetadataTree::Node* hubsFolder = tree.find(ToolLibraryLocator::HubsFolder);
    if (!ToolLibraryV4::platformHubToolLibrariesIsEnabled() || !abortable || abortable->isAborted() || !hubsFolder) {
        return;
    }
    for (const LibraryMetadataTree::Node* node : LibraryMetadataTree::traverseNodes(*hubsFolder)) {
        if (const std::optional<std::string> id = node->metadata->folderId()) {
            const Tools::ToolLibraryUrl url(node->metadata->url());
            // A URL that already has a future keeps it, so a repeated call starts no second load.
            if (url.isHubLibrary() && !libraries.contains(url)) {
                libraries.emplace(url, loadHubLibraryAsync(*id, abortable, pool));
            }
            // Nodes that are not libraries get no load, but their ids are kept too. The local id
            // is a copy, so clearing the node is harmless, and a later walk passes over a node
            // without an id.
            hubIds[url] = *id;
            node->metadata->setFolderId(std::nullopt);
        }
    }
}

} // namespace Vorn::ToolLibraries
