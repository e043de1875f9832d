#pragma once

#include "Host/Hub/IPlatformLibrariesInterface.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace Vorn {

/// One user's connection to a hub that lives in this process, for as long as anyone is connected.
///
/// A user works on the revisions of the tools that they last received. What a colleague changes reaches them with a
/// refresh or a sync, or as a conflict when they change the same tool.
class HOST_EXPORT InProcessHub : public IPlatformLibrariesInterface {
public:
    /// What this user may do with a node and all below it.
    enum class Rights {
        NONE,
        READ,
        WRITE
    };

    /// Starts an empty hub.
    InProcessHub();

    /// Connects another user to the same hub.
    std::shared_ptr<InProcessHub> connectColleague() const;

    void setRights(const std::string& nodeId, Rights rights);
    void setOnline(bool isOnline);

    /// The most tools that a library of the hub takes.
    void setLibraryCapacity(std::size_t tools);

    ToolLibraries::LibraryMetadataTree getIndex() override;
    void addHubLibraryNodes(ToolLibraries::LibraryMetadataTree& tree) override;
    Result<QStringList> getChildNames(const std::string& folderId) override;
    Result<void> checkNodeEditable(const std::string& nodeId) override;
    Result<std::string> createNode(const std::string& type, const std::string& name,
                                   const std::string& parentId) override;
    Result<void> deleteNode(const std::string& nodeId) override;
    Result<void> updateNode(const std::string& nodeId, const std::string& name, const std::string& parentId) override;
    Result<void> loadLibrary(const std::string& libraryId, QList<QVariant>& tools, const Abortable& abortable) override;
    Result<std::shared_ptr<const Jb::JSONNode>> getTool(const std::string& toolId) override;
    Result<std::string> createTool(const std::string& libraryId, const std::string& json) override;
    Result<void> updateTool(const std::string& toolId, const std::string& libraryId, const std::string& json) override;
    Result<void> removeTool(const std::string& toolId) override;
    Result<void> syncTool(const std::string& toolId) override;
    LibrariesPlatform::HubLibraryRefreshResult refreshLibraryNode() override;
    LibrariesPlatform::HubLibraryRefreshResult refreshItems() override;
    std::optional<std::chrono::system_clock::time_point> getLastSyncTime() override;
    QString getLibraryNodeName() override;

private:
    struct Store;
    struct Node;

    /// Every change makes a new node, so the node itself tells the revision.
    using Revision = std::shared_ptr<const Jb::JSONNode>;
    using Nodes = LibrariesPlatform::HubLibraryRefreshResult::Nodes;

    /// Runs a request under the hub's lock, and turns the hub error that it throws into its result.
    template <class Request>
    Result<std::invoke_result_t<Request>> serve(Request request);

    // These are called under the lock.
    Rights rightsOn(const std::string& nodeId) const;
    Node& access(const std::string& nodeId, Rights needed) const;
    void checkUpToDate(const std::string& toolId);
    QList<QVariant> receiveTools(const Node& library);
    void describe(const std::string& nodeId, const ToolLibraries::ToolLibraryLocator& parent, Nodes& nodes) const;
    Nodes describeAll() const;
    void addMissingNodes(ToolLibraries::LibraryMetadataTree& tree) const;

    std::shared_ptr<Store> m_store;
    std::unordered_map<std::string, Revision> m_received;
    std::unordered_map<std::string, Rights> m_rights;
    std::optional<std::chrono::system_clock::time_point> m_lastSyncTime;
    bool m_isOnline = true;
};

} // namespace Vorn
