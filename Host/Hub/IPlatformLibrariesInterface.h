#pragma once

#include "Host/Hub/HubException.h"
#include "Host/Hub/HubLibraryRefreshResult.h"
#include "Host/Interface/LibraryMetadataTree.h"
#include "Host/Platform/JSONNode.h"
#include "Host/Utils/Abortable.h"
#include "util/utility/SafePointer.h"

#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Vorn {

/// The platform on which a team keeps its hub libraries. It is called from many threads at once; texts are UTF-8.
///
/// Under the hubs folder stands one node, the library node, and all folders and libraries lie below that.
class HOST_EXPORT IPlatformLibrariesInterface : public SafePointerTarget {
public:
    template <class T>
    using Result = Jb::HubLibrariesCache::Result<T>;

    virtual ToolLibraries::LibraryMetadataTree getIndex() = 0;

    /// Makes the library node unless there is one, and adds to the tree the hub's nodes that it lacks.
    virtual void addHubLibraryNodes(ToolLibraries::LibraryMetadataTree& tree) = 0;

    virtual Result<QStringList> getChildNames(const std::string& folderId) = 0;
    virtual Result<void> checkNodeEditable(const std::string& nodeId) = 0;

    /// The type is "folder" or "library". Gives the id of the new node.
    virtual Result<std::string> createNode(const std::string& type, const std::string& name,
                                           const std::string& parentId) = 0;
    virtual Result<void> deleteNode(const std::string& nodeId) = 0;
    virtual Result<void> updateNode(const std::string& nodeId, const std::string& name,
                                    const std::string& parentId) = 0;

    /// Lists the tools, each as a map of its "toolId" and its "guid".
    virtual Result<void> loadLibrary(const std::string& libraryId, QList<QVariant>& tools,
                                     const Abortable& abortable) = 0;

    /// The tool as this user last received or wrote it.
    virtual Result<std::shared_ptr<const Jb::JSONNode>> getTool(const std::string& toolId) = 0;
    virtual Result<std::string> createTool(const std::string& libraryId, const std::string& json) = 0;
    virtual Result<void> updateTool(const std::string& toolId, const std::string& libraryId,
                                    const std::string& json) = 0;
    virtual Result<void> removeTool(const std::string& toolId) = 0;
    virtual Result<void> syncTool(const std::string& toolId) = 0;

    virtual LibrariesPlatform::HubLibraryRefreshResult refreshLibraryNode() = 0;

    /// Everything below the library node.
    virtual LibrariesPlatform::HubLibraryRefreshResult refreshItems() = 0;
    virtual std::optional<std::chrono::system_clock::time_point> getLastSyncTime() = 0;
    virtual QString getLibraryNodeName() = 0;
    virtual ~IPlatformLibrariesInterface() = default;
};

} // namespace Vorn
