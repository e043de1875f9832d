#pragma once

#include "Host/Hub/HubLibraryRefreshResult.h"
#include "Host/Interface/LibraryMetadataTree.h"
#include "Host/Utils/Abortable.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/DiskLibrary.h"

#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Vorn::Tools {
class CamDocuments;
}

namespace Vorn::ToolLibraries {

/// Holds the library tree and the loaded libraries, and keeps them in step with the disk and the hub.
///
/// The const operations may overlap each other; any other must not overlap any call. A `node` is a tree node in the
/// JSON form of LibraryMetadata, which an edit completes. Edits throw an Exception, or the hub platform's own.
class TOOLLIBRARY_EXPORT ToolLibraryCache {
public:
    using ToolLibraryUrl = Tools::ToolLibraryUrl;

    // The phases of a hub refresh
    static constexpr char HUB_LIBRARY_NODE_PHASE[] = "HUB_WZNLIBRARYNODE";
    static constexpr char HUB_ITEMS_PHASE[] = "HUB_ITEMS";

    /// Stops the loads that began when the cache was made.
    virtual std::shared_ptr<Abortable> initialLoadTask() const = 0;
    virtual LibraryMetadataTree libraryIndex() const = 0;

    /// True also of a library that is still loading or that failed to load, but never of a document's.
    virtual bool hasLibrary(const ToolLibraryUrl& url) const = 0;

    /// Waits for the library's load. The error of a load that failed is thrown to every reader.
    virtual std::shared_ptr<DiskLibrary> getLoadedLibrary(const ToolLibraryUrl& url) const = 0;

    /// `data` is a JSON library object of the current format version. The new library may keep fewer of its tools.
    virtual std::shared_ptr<DiskLibrary> createLibrary(const ToolLibraryUrl& url, const QVariantMap& data,
                                                       QVariantMap& node) = 0;
    virtual void createHubLibraryAndAddNodes() = 0;
    virtual void deleteLibrary(const ToolLibraryUrl& url) = 0;

    /// The source may be a document's library. When the hub refuses some tools, the copy stays and IOError is thrown.
    virtual std::shared_ptr<DiskLibrary> duplicateLibrary(const ToolLibraryUrl& source, const ToolLibraryUrl& target,
                                                          QVariantMap& node) = 0;

    /// Another "url" in the node renames the library.
    virtual std::shared_ptr<DiskLibrary> editLibrary(const ToolLibraryUrl& url, QVariantMap& node) = 0;

    virtual void createFolder(const ToolLibraryUrl& url, QVariantMap& node) = 0;
    virtual void deleteFolder(const ToolLibraryUrl& url) = 0;

    /// Returns the folder's node and, after a rename, every node below it; a node that moved has its "oldUrl".
    virtual QList<QVariant> editFolder(const ToolLibraryUrl& url, QVariantMap& node) = 0;

    /// A free address beside the given one. In a hub folder a library gets the hub's extension.
    virtual ToolLibraryUrl makeUniqueUrl(const ToolLibraryUrl& url) const = 0;

    virtual void setDocumentIndex(std::shared_ptr<Tools::CamDocuments> documents) = 0;
    virtual void refreshDocumentLibraries() = 0;

    virtual LibrariesPlatform::HubLibraryRefreshResult refreshCache(const std::string& phase) = 0;
    virtual std::optional<std::chrono::system_clock::time_point> getHubLastSyncTime() const = 0;

    /// Throws InvalidInput unless the user may write into that library or folder. Hub addresses pass, because the hub
    /// judges each change itself.
    virtual void checkWritable(const ToolLibraryUrl& url) const = 0;

    /// Writes the file of a library whose tools were changed. A legacy library is then replaced by what its file holds,
    /// which is what the tool model keeps of its tools. Before a failure is thrown, the changed library is replaced by
    /// what the file still holds.
    virtual void saveLibrary(const ToolLibraryUrl& url) = 0;

    virtual ~ToolLibraryCache() = default;
};

} // namespace Vorn::ToolLibraries
