#include "Host/Hub/InProcessHub.h"

#include "Host/Utils/LocaleRegistry.h"
#include "Host/Utils/Messages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace Vorn {

namespace Hub = Jb::HubLibrariesCache;
using LibrariesPlatform::HubLibraryRefreshResult;
using ToolLibraries::LibraryMetadata;
using ToolLibraries::LibraryMetadataTree;
using ToolLibraries::ToolLibraryLocator;

namespace {

constexpr char LIBRARY_NODE_ID[] = "library-node";
constexpr char LIBRARY_NODE_NAME[] = "Tool Library";

template <class Kind = Hub::Exception>
[[noreturn]] void refuse(const std::string& reason)
{
    throw Hub::Error(std::make_shared<Kind>(reason, localized(reason)));
}

std::shared_ptr<const Jb::JSONNode> checked(std::shared_ptr<const Jb::JSONNode> tool)
{
    if (!tool) {
        refuse("The tool is not a JSON object");
    }
    return tool;
}

HubLibraryRefreshResult refreshResult(Hub::Result<HubLibraryRefreshResult> outcome)
{
    return outcome ? std::move(*outcome) : HubLibraryRefreshResult(*outcome.error());
}

} // namespace

struct InProcessHub::Node {
    bool isLibrary = false;
    std::string name;
    std::string parentId;
    std::set<std::string> childIds; ///< Of a folder's nodes, or of a library's tools.
};

/// What all users share. Its lock also guards the members of their connections.
struct InProcessHub::Store {
    struct Tool {
        std::string libraryId;
        Revision revision;
    };

    /// Ids sort in the order in which they were given.
    std::string nextId() { return QString::number(++lastId).rightJustified(12, '0').toStdString(); }

    Tool& tool(const std::string& id)
    {
        const auto found = tools.find(id);
        if (found == tools.end()) {
            refuse<Hub::ContentItemMissing>("The tool is no longer on the hub");
        }
        return found->second;
    }

    void checkNewChild(const Node& folder, const std::string& name) const
    {
        if (folder.isLibrary) {
            refuse("A library holds only tools");
        }
        if (name.empty() || name.find('/') != std::string::npos) {
            refuse("The name is not valid");
        }
        if (std::ranges::any_of(folder.childIds, [&](const std::string& id) { return nodes.at(id).name == name; })) {
            refuse("The name is taken");
        }
    }

    /// Whether a node is that ancestor or lies below it.
    bool isWithin(const std::string& nodeId, const std::string& ancestorId) const
    {
        const auto node = nodes.find(nodeId);
        return node != nodes.end() && (nodeId == ancestorId || isWithin(node->second.parentId, ancestorId));
    }

    void eraseWithContents(const std::string& nodeId)
    {
        const Node node = std::move(nodes.extract(nodeId).mapped());
        for (const std::string& id : node.childIds) {
            if (node.isLibrary) {
                tools.erase(id);
            } else {
                eraseWithContents(id);
            }
        }
    }

    std::mutex mutex;
    std::map<std::string, Node> nodes;
    std::unordered_map<std::string, Tool> tools;
    std::uint64_t lastId = 0;
    std::size_t libraryCapacity = std::numeric_limits<std::size_t>::max();
};

InProcessHub::InProcessHub() : m_store(std::make_shared<Store>()) {}

std::shared_ptr<InProcessHub> InProcessHub::connectColleague() const
{
    auto colleague = std::make_shared<InProcessHub>();
    colleague->m_store = m_store;
    return colleague;
}

void InProcessHub::setRights(const std::string& nodeId, Rights rights)
{
    const std::lock_guard lock(m_store->mutex);
    m_rights[nodeId] = rights;
}

void InProcessHub::setOnline(bool isOnline)
{
    const std::lock_guard lock(m_store->mutex);
    m_isOnline = isOnline;
}

void InProcessHub::setLibraryCapacity(std::size_t tools)
{
    const std::lock_guard lock(m_store->mutex);
    m_store->libraryCapacity = tools;
}

template <class Request>
Hub::Result<std::invoke_result_t<Request>> InProcessHub::serve(Request request)
{
    const std::lock_guard lock(m_store->mutex);
    try {
        if (!m_isOnline) {
            refuse("The hub cannot be reached");
        }
        return Result<void>().map(request);
    } catch (const Hub::Error& error) {
        return Jb::make_unexpected(error);
    }
}

InProcessHub::Rights InProcessHub::rightsOn(const std::string& nodeId) const
{
    Rights rights = Rights::WRITE;
    for (const auto& [id, granted] : m_rights) {
        if (m_store->isWithin(nodeId, id)) {
            rights = std::min(rights, granted);
        }
    }
    return rights;
}

InProcessHub::Node& InProcessHub::access(const std::string& nodeId, Rights needed) const
{
    const auto node = m_store->nodes.find(nodeId);
    if (node == m_store->nodes.end()) {
        refuse("The folder or library is no longer on the hub");
    }
    if (rightsOn(nodeId) < needed) {
        refuse("Access to the hub is denied");
    }
    return node->second;
}

void InProcessHub::checkUpToDate(const std::string& toolId)
{
    const Revision& current = m_store->tool(toolId).revision;
    if (std::exchange(m_received[toolId], current) != current) {
        refuse<Hub::HubItemConflictError>("The tool was changed by someone else");
    }
}

QList<QVariant> InProcessHub::receiveTools(const Node& library)
{
    static constexpr std::array<std::string_view, 1> GUID_PATH{"guid"};

    QList<QVariant> tools;
    for (const std::string& id : library.childIds) {
        const Revision& tool = m_received[id] = m_store->tool(id).revision;
        tools.append(QVariantMap{{"toolId", QString::fromStdString(id)}, {"guid", tool->get(GUID_PATH).toString()}});
    }
    return tools;
}

void InProcessHub::describe(const std::string& nodeId, const ToolLibraryLocator& parent, Nodes& nodes) const
{
    const Node& node = m_store->nodes.at(nodeId);
    const std::wstring name = Messages::fromUTF8ToWideUnicode(node.name);
    const ToolLibraryLocator url(parent.url() + (node.parentId.empty() ? L"" : L"/") + name +
                                 (node.isLibrary ? L".hub" : L""));
    const auto type = node.isLibrary ? LibraryMetadata::Type::LIBRARY : LibraryMetadata::Type::FOLDER;
    nodes.push_back(std::make_shared<LibraryMetadata>(name, type, url, parent, rightsOn(nodeId) < Rights::WRITE));
    nodes.back()->setFolderId(nodeId);
    if (!node.isLibrary) {
        for (const std::string& id : node.childIds) {
            describe(id, url, nodes);
        }
    }
}

InProcessHub::Nodes InProcessHub::describeAll() const
{
    Nodes nodes;
    if (m_store->nodes.contains(LIBRARY_NODE_ID)) {
        describe(LIBRARY_NODE_ID, ToolLibraryLocator::HubsFolder, nodes);
    }
    return nodes;
}

void InProcessHub::addMissingNodes(LibraryMetadataTree& tree) const
{
    Nodes nodes = describeAll();
    nodes.insert(nodes.begin(), std::make_shared<LibraryMetadata>(
                                    localized("Hub Libraries"), LibraryMetadata::Type::FOLDER,
                                    ToolLibraryLocator::HubsFolder, ToolLibraryLocator::UserLibrariesFolder, false));
    for (const auto& node : nodes) {
        if (!tree.contains(node->url())) {
            tree.insert(node);
        }
    }
}

LibraryMetadataTree InProcessHub::getIndex()
{
    const std::lock_guard lock(m_store->mutex);
    LibraryMetadataTree tree;
    addMissingNodes(tree);
    return tree;
}

void InProcessHub::addHubLibraryNodes(LibraryMetadataTree& tree)
{
    serve([&] {
        m_store->nodes.try_emplace(LIBRARY_NODE_ID, Node{.name = LIBRARY_NODE_NAME});
        addMissingNodes(tree);
    });
}

Hub::Result<QStringList> InProcessHub::getChildNames(const std::string& folderId)
{
    return serve([&] {
        QStringList names;
        if (const Node& folder = access(folderId, Rights::READ); !folder.isLibrary) {
            for (const std::string& id : folder.childIds) {
                names.append(QString::fromStdString(m_store->nodes.at(id).name));
            }
        }
        return names;
    });
}

Hub::Result<void> InProcessHub::checkNodeEditable(const std::string& nodeId)
{
    return serve([&] { access(nodeId, Rights::WRITE); });
}

Hub::Result<std::string> InProcessHub::createNode(const std::string& type, const std::string& name,
                                                  const std::string& parentId)
{
    return serve([&] {
        Node& parent = access(parentId, Rights::WRITE);
        m_store->checkNewChild(parent, name);
        std::string id = m_store->nextId();
        m_store->nodes[id] = {.isLibrary = type == "library", .name = name, .parentId = parentId};
        parent.childIds.insert(id);
        return id;
    });
}

Hub::Result<void> InProcessHub::deleteNode(const std::string& nodeId)
{
    return serve([&] {
        if (nodeId == LIBRARY_NODE_ID) {
            refuse("The hub's own library cannot be deleted");
        }
        const Node& node = access(nodeId, Rights::WRITE);
        for (const auto& [id, rights] : m_rights) {
            if (m_store->isWithin(id, nodeId)) {
                access(id, Rights::WRITE);
            }
        }
        m_store->nodes.at(node.parentId).childIds.erase(nodeId);
        m_store->eraseWithContents(nodeId);
    });
}

Hub::Result<void> InProcessHub::updateNode(const std::string& nodeId, const std::string& name,
                                           const std::string& parentId)
{
    return serve([&] {
        Node& node = access(nodeId, Rights::WRITE);
        Node& parent = access(parentId, Rights::WRITE);
        if (m_store->isWithin(parentId, nodeId)) {
            refuse("A folder cannot be moved into itself");
        }
        m_store->checkNewChild(parent, name);
        m_store->nodes.at(node.parentId).childIds.erase(nodeId);
        parent.childIds.insert(nodeId);
        node.name = name;
        node.parentId = parentId;
    });
}

Hub::Result<void> InProcessHub::loadLibrary(const std::string& libraryId, QList<QVariant>& tools,
                                            const Abortable& abortable)
{
    return serve([&] {
        if (abortable.isAborted()) {
            refuse("Library load interrupted");
        }
        tools = receiveTools(access(libraryId, Rights::READ));
    });
}

Hub::Result<std::shared_ptr<const Jb::JSONNode>> InProcessHub::getTool(const std::string& toolId)
{
    return serve([&] {
        const Store::Tool& tool = m_store->tool(toolId);
        access(tool.libraryId, Rights::READ);
        return m_received.try_emplace(toolId, tool.revision).first->second;
    });
}

Hub::Result<std::string> InProcessHub::createTool(const std::string& libraryId, const std::string& json)
{
    const Revision revision = Jb::JSONNode::parse(json);
    return serve([&] {
        Node& library = access(libraryId, Rights::WRITE);
        if (!library.isLibrary || library.childIds.size() >= m_store->libraryCapacity) {
            refuse("There is no room for the tool");
        }
        std::string id = m_store->nextId();
        m_store->tools.emplace(id, Store::Tool{libraryId, checked(revision)});
        m_received[id] = revision;
        library.childIds.insert(id);
        return id;
    });
}

Hub::Result<void> InProcessHub::updateTool(const std::string& toolId, const std::string& libraryId,
                                           const std::string& json)
{
    const Revision revision = Jb::JSONNode::parse(json);
    return serve([&] {
        if (!access(libraryId, Rights::WRITE).childIds.contains(toolId)) {
            refuse<Hub::ContentItemMissing>("The tool is no longer on the hub");
        }
        checkUpToDate(toolId);
        m_received[toolId] = m_store->tool(toolId).revision = checked(revision);
    });
}

Hub::Result<void> InProcessHub::removeTool(const std::string& toolId)
{
    return serve([&] {
        Node& library = access(m_store->tool(toolId).libraryId, Rights::WRITE);
        checkUpToDate(toolId);
        library.childIds.erase(toolId);
        m_store->tools.erase(toolId);
        m_received.erase(toolId);
    });
}

Hub::Result<void> InProcessHub::syncTool(const std::string& toolId)
{
    return serve([&] {
        const Store::Tool& tool = m_store->tool(toolId);
        access(tool.libraryId, Rights::READ);
        m_received[toolId] = tool.revision;
    });
}

HubLibraryRefreshResult InProcessHub::refreshLibraryNode()
{
    return refreshResult(serve([&] {
        Nodes nodes = describeAll();
        nodes.resize(std::min<std::size_t>(nodes.size(), 1));
        return HubLibraryRefreshResult(std::move(nodes), {});
    }));
}

HubLibraryRefreshResult InProcessHub::refreshItems()
{
    return refreshResult(serve([&] {
        Nodes nodes = describeAll();
        if (!nodes.empty()) {
            access(LIBRARY_NODE_ID, Rights::READ);
            nodes.erase(nodes.begin());
        }

        m_received.clear();
        QList<QVariant> toolLists;
        bool isPartial = false;
        for (const auto& node : nodes) {
            const std::string& id = node->folderId().value();
            if (rightsOn(id) == Rights::NONE) {
                isPartial = true;
            } else if (node->type() == LibraryMetadata::Type::LIBRARY) {
                toolLists.append(QVariantMap{{"folderId", QString::fromStdString(id)},
                                             {"tools", receiveTools(m_store->nodes.at(id))}});
            }
        }
        m_lastSyncTime = std::chrono::system_clock::now();

        HubLibraryRefreshResult result(std::move(nodes), std::move(toolLists));
        if (isPartial) {
            result.addWarning(QString::fromStdWString(localized("Some hub libraries could not be read")),
                              HubLibraryRefreshResult::PARTIAL_SYNC_SUCCESS);
        }
        return result;
    }));
}

std::optional<std::chrono::system_clock::time_point> InProcessHub::getLastSyncTime()
{
    const std::lock_guard lock(m_store->mutex);
    return m_lastSyncTime;
}

QString InProcessHub::getLibraryNodeName()
{
    return LIBRARY_NODE_NAME;
}

} // namespace Vorn
