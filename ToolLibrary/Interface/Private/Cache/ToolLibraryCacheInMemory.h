/*
 * Pairs a tree that says which libraries exist with a map of futures that gives their content. The
 * constructor fills both and leaves the loads running, and a reader waits only for the library it
 * asks for. No mutex guards the tree or the map, which is why an edit must be kept apart from
 * other calls. The private helpers are the steps that the public operations share, grouped by the
 * source file that holds them.
 */
#pragma once

#include "Host/Hub/IPlatformLibrariesInterface.h"
#include "ToolLibrary/Interface/Private/Cache/LibraryIndexProvider.h"
#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCache.h"
#include "ToolLibrary/Interface/Private/Hub/HubToolLibrariesLoader.h"
#include "ToolLibrary/Util/WorkerPool.h"

#include <map>
#include <set>

namespace Vorn::ToolLibraries {

/// The cache that loads every library of the tree in the background as soon as it is made.
///
/// An edit changes the disk or the hub first and the cache after, so one that fails leaves the cache as it was.
/// Copies share the loaded libraries; the last of them to end waits for the loads.
class TOOLLIBRARY_EXPORT ToolLibraryCacheInMemory : public ToolLibraryCache {
public:
    // The provider must not be null. The constructor builds the tree from it and keeps it for
    // later changes of the documents.
    explicit ToolLibraryCacheInMemory(std::shared_ptr<LibraryIndexProvider> provider);

    // ToolLibraryCacheInMemory.cpp
    std::shared_ptr<Abortable> initialLoadTask() const override { return m_initialLoad; }
    LibraryMetadataTree libraryIndex() const override { return m_index; }
    // Asks the map and not the tree, and so returns without waiting for a load.
    bool hasLibrary(const ToolLibraryUrl& url) const override { return m_libraries.contains(url); }
    std::shared_ptr<DiskLibrary> getLoadedLibrary(const ToolLibraryUrl& url) const override;
    ToolLibraryUrl makeUniqueUrl(const ToolLibraryUrl& url) const override;
    void setDocumentIndex(std::shared_ptr<Tools::CamDocuments> documents) override;
    void refreshDocumentLibraries() override;

    // EditChecks.cpp
    void checkWritable(const ToolLibraryUrl& url) const override;

    // LibraryEdits.cpp
    std::shared_ptr<DiskLibrary> createLibrary(const ToolLibraryUrl& url, const QVariantMap& data,
                                               QVariantMap& node) override;
    void deleteLibrary(const ToolLibraryUrl& url) override;
    std::shared_ptr<DiskLibrary> duplicateLibrary(const ToolLibraryUrl& source, const ToolLibraryUrl& target,
                                                  QVariantMap& node) override;
    std::shared_ptr<DiskLibrary> editLibrary(const ToolLibraryUrl& url, QVariantMap& node) override;
    void saveLibrary(const ToolLibraryUrl& url) override;

    // FolderEdits.cpp
    void createFolder(const ToolLibraryUrl& url, QVariantMap& node) override;
    void deleteFolder(const ToolLibraryUrl& url) override;
    QList<QVariant> editFolder(const ToolLibraryUrl& url, QVariantMap& node) override;

    // HubSynchronisation.cpp
    void createHubLibraryAndAddNodes() override;
    LibrariesPlatform::HubLibraryRefreshResult refreshCache(const std::string& phase) override;
    std::optional<std::chrono::system_clock::time_point> getHubLastSyncTime() const override;

private:
    using RefreshResult = LibrariesPlatform::HubLibraryRefreshResult;

    // ToolLibraryCacheInMemory.cpp
    LibraryFutures startLoadingLibraries(const LibraryMetadataTree& tree,
                                         const std::shared_ptr<Abortable>& abortable) const;
    // An exception in the load does not reach the caller here; it is kept for whoever reads the
    // future.
    LibraryFuture loadLibraryAsync(const ToolLibraryLocator& locator, std::shared_ptr<Abortable> abortable) const;
    // An address already in the map keeps its old entry, so replacing a library needs an erase
    // first.
    void addToLibraryCache(const ToolLibraryUrl& url, std::shared_ptr<DiskLibrary> library);
    // Throws InvalidInput for an address that the tree lacks, so callers need no check of their
    // own before using the reference.
    LibraryMetadataTree::Node& getNode(const ToolLibraryLocator& locator);

    // EditChecks.cpp
    static void checkLibrary(const ToolLibraryUrl& url);
    static void checkFolder(const ToolLibraryUrl& url);
    void checkEditable(const ToolLibraryUrl& url) const;
    void checkNotInUse(const ToolLibraryUrl& url) const;
    void checkNewName(const ToolLibraryUrl& from, const ToolLibraryUrl& to) const;

    // LibraryEdits.cpp
    std::shared_ptr<DiskLibrary> storeNewLibrary(const ToolLibraryUrl& url, const QVariantMap& data, QVariantMap& node);

    // FolderEdits.cpp
    void checkFolderEditable(const ToolLibraryUrl& url) const;
    std::set<ToolLibraryUrl> getAllChildren(const ToolLibraryUrl& url);
    void waitForLibraries(const std::set<ToolLibraryUrl>& urls) const;
    void forgetRemovedNodes(const std::set<ToolLibraryUrl>& urls);
    QList<QVariant> renameFolder(const ToolLibraryUrl& from, const ToolLibraryUrl& to);

    // HubSynchronisation.cpp
    ToolLibraryUrl makeUniqueHubUrl(const ToolLibraryUrl& url) const;
    const std::string& hubIdOf(const ToolLibraryUrl& url, const char* textWhenMissing) const;
    std::string createHubNode(const ToolLibraryUrl& url, const std::string& type);
    void deleteHubNode(const ToolLibraryUrl& url);
    void updateHubNode(const ToolLibraryUrl& from, const ToolLibraryUrl& to);
    void checkHubNodeEditable(const ToolLibraryUrl& url) const;
    std::shared_ptr<LibraryMetadata> createWZNLibraryNode();
    std::shared_ptr<LibraryMetadata> findAndProcessWZNLibraryNode();
    RefreshResult refreshWZNLibraryNode(IPlatformLibrariesInterface& platform);
    RefreshResult refreshHubItems(IPlatformLibrariesInterface& platform);
    std::map<QString, ToolLibraryUrl> updateHubFolderCache(const RefreshResult::Nodes& nodes);
    void updateHubLibraryCache(const QList<QVariant>& tools, const std::map<QString, ToolLibraryUrl>& idToUrl);
    void syncLibraryIndexWithHubChanges(const HubNodeIds& previousIds, const RefreshResult::Nodes& nodes);

    // Copies of the cache share it, so documents set through one copy reach the provider of the
    // others too.
    std::shared_ptr<LibraryIndexProvider> m_indexProvider;
    // One handle serves the loads that the constructor starts, so a single abort is meant for all
    // of them.
    std::shared_ptr<Abortable> m_initialLoad = std::make_shared<AbortableImpl>();
    // Holds the document libraries as well, which have no entry in the map of loaded ones.
    LibraryMetadataTree m_index;
    // An entry may be loading, loaded or failed, so finding one says nothing of success; only
    // reading its future does.
    LibraryFutures m_libraries;
    // Handed to the hub loader in the constructor, together with the tree and the map.
    HubNodeIds m_hubFolderIds;
    // Declared last and so destroyed first, while the members above still exist. Copies share one
    // pool. The handler for the application's end reaches it through a weak pointer, which leaves
    // its lifetime to the caches.
    std::shared_ptr<WorkerPool> m_loaders = std::make_shared<WorkerPool>();
};

} // namespace Vorn::ToolLibraries
