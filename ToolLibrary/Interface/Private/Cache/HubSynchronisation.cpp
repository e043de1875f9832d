/*
 * Keeps the cache in step with the hub: the tree in m_index, the libraries in m_libraries and the
 * ids in m_hubFolderIds, which translate an address into what the platform calls need. Edits call
 * the platform first and change the ids after it has succeeded, so an error that it reports leaves
 * them as they were. A refresh has two phases, the library node below the hub root and then the
 * items under it. The second rebuilds the ids from the platform's answer and uses the difference
 * from the old ones to correct the tree.
 */
#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCacheInMemory.h"

#include "Host/Hub/ToolLibraryWrappers.h"
#include "Host/Interface/Exception.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Interface/Private/Hub/HubToolLibrary.h"

#include <unordered_set>

namespace Vorn::ToolLibraries {

using Jb::HubLibrariesCache::valueOrThrow;
using LibrariesPlatform::HubLibraryRefreshResult;
using Tools::ToolLibraryUrl;

namespace {

constexpr char NO_SUCH_NODE[] = "Folder does not exist";
constexpr char NO_SUCH_PARENT[] = "Parent folder does not exist";

SafePointer<IPlatformLibrariesInterface> hubPlatform()
{
    return valueOrThrow(ToolLibraryWrappers::getPlatformLibrariesInterface());
}

} // namespace

// The reference points into m_hubFolderIds and dies with its entry, so a caller that erases the
// entry and still needs the id must copy it first.
const std::string& ToolLibraryCacheInMemory::hubIdOf(const ToolLibraryUrl& url, const char* textWhenMissing) const
{
    const auto id = m_hubFolderIds.find(url);
    if (id == m_hubFolderIds.end()) {
        throw FolderMissing(textWhenMissing);
    }
    return id->second;
}

ToolLibraryUrl ToolLibraryCacheInMemory::makeUniqueHubUrl(const ToolLibraryUrl& url) const
{
    // A node directly below the hub root keeps its address, with no look at the names beside it.
    if (url.parentUrl().isHubRootFolder()) {
        return url;
    }
    // Converted before the search, so that the parent looked up and the names tried belong to the
    // address that is returned.
    const ToolLibraryUrl candidate(url.convertTo(ToolLibraryUrl::libraryHubExtension));
    const std::string& parentId = hubIdOf(candidate.parentUrl(), "Parent folder does not exist in map");
    const QStringList takenNames = valueOrThrow(hubPlatform()->getChildNames(parentId));
    return ToolLibraryUrl::makeUniqueUrl(candidate, [&](const QString& name) { return !takenNames.contains(name); });
}

// The parent must have an id already, so nested folders are made from the top down. The new id is
// stored at once, which lets a child be created without a refresh in between.
std::string ToolLibraryCacheInMemory::createHubNode(const ToolLibraryUrl& url, const std::string& type)
{
    const std::string& parentId = hubIdOf(url.parentUrl(), NO_SUCH_PARENT);
    std::string id = valueOrThrow(hubPlatform()->createNode(type, url.libraryBaseName().toStdString(), parentId));
    m_hubFolderIds[url] = id;
    return id;
}

// Forgets the id of this one node; deleteFolder clears those of the nodes below it.
void ToolLibraryCacheInMemory::deleteHubNode(const ToolLibraryUrl& url)
{
    const std::string& id = hubIdOf(url, NO_SUCH_NODE);
    valueOrThrow(hubPlatform()->deleteNode(id));
    m_hubFolderIds.erase(url);
}

// Renames and moves in one call, as both the name and the parent come from the new address. The
// nodes below keep their ids under the old addresses until renameFolder moves them.
void ToolLibraryCacheInMemory::updateHubNode(const ToolLibraryUrl& from, const ToolLibraryUrl& to)
{
    // A copy, because the erase below destroys the string in the map before it is stored again.
    const std::string id = hubIdOf(from, NO_SUCH_NODE);
    const std::string& parentId = hubIdOf(to.parentUrl(), NO_SUCH_PARENT);
    valueOrThrow(hubPlatform()->updateNode(id, to.libraryBaseName().toStdString(), parentId));
    // Erasing before storing keeps the id even if both addresses are equal.
    m_hubFolderIds.erase(from);
    m_hubFolderIds[to] = id;
}

void ToolLibraryCacheInMemory::checkHubNodeEditable(const ToolLibraryUrl& url) const
{
    const auto platform = hubPlatform();
    // A node that is still to be created has no id, so its parent is judged instead: for a new
    // library "B" in folder "A", the question goes to "A".
    const ToolLibraryUrl judged = m_hubFolderIds.contains(url) ? url : url.parentUrl();
    valueOrThrow(platform->checkNodeEditable(hubIdOf(judged, "Neither the folder or its parent folder exists")));
}

void ToolLibraryCacheInMemory::createHubLibraryAndAddNodes()
{
    HubToolLibrariesLoader::createHubLibraryAndAddNodes(m_index);
    findAndProcessWZNLibraryNode();
}

std::shared_ptr<LibraryMetadata> ToolLibraryCacheInMemory::createWZNLibraryNode()
{
    hubPlatform(); // Throws what the loader would only log.
    createHubLibraryAndAddNodes();
    auto node = findAndProcessWZNLibraryNode();
    if (!node) {
        throw FolderMissing("WZN Library node not found");
    }
    return node;
}

// Takes the first child of the hub root as the library node and records its id, which creating
// anything below it requires. Returns null while the root is absent or empty.
std::shared_ptr<LibraryMetadata> ToolLibraryCacheInMemory::findAndProcessWZNLibraryNode()
{
    const LibraryMetadataTree::Node* root = m_index.find(ToolLibraryLocator::HubsFolder);
    if (!root || root->children.empty()) {
        return nullptr;
    }
    // A node that has been in the tree since the start has handed its id over already.
    const std::shared_ptr<LibraryMetadata>& node = root->children.front().metadata;
    if (node->folderId()) {
        m_hubFolderIds[ToolLibraryUrl(node->url())] = *node->folderId();
    }
    return node;
}

// An unavailable platform gives no time here, rather than the exception that hubPlatform would
// throw.
std::optional<std::chrono::system_clock::time_point> ToolLibraryCacheInMemory::getHubLastSyncTime() const
{
    const auto platform = ToolLibraryWrappers::getPlatformLibrariesInterface();
    return platform ? (*platform)->getLastSyncTime() : std::nullopt;
}

// An unavailable platform is reported in the result, not thrown. Any phase but
// HUB_LIBRARY_NODE_PHASE refreshes the items, which relies on the tree holding the library node
// under its present name.
HubLibraryRefreshResult ToolLibraryCacheInMemory::refreshCache(const std::string& phase)
{
    const auto platform = ToolLibraryWrappers::getPlatformLibrariesInterface();
    if (!platform) {
        return HubLibraryRefreshResult(*platform.error());
    }
    return phase == HUB_LIBRARY_NODE_PHASE ? refreshWZNLibraryNode(**platform) : refreshHubItems(**platform);
}

HubLibraryRefreshResult ToolLibraryCacheInMemory::refreshWZNLibraryNode(IPlatformLibrariesInterface& platform)
{
    HubLibraryRefreshResult result = platform.refreshLibraryNode();
    if (result.hasError()) {
        return result;
    }
    std::unordered_set<ToolLibraryLocator> refreshed;
    for (const auto& node : result.libraryNodes()) {
        refreshed.insert(node->url());
        if (LibraryMetadataTree::Node* known = m_index.find(node->url())) {
            // Replacing only the metadata leaves the children of the node in place.
            known->metadata = node;
        } else {
            m_index.insert(node);
        }
    }
    if (LibraryMetadataTree::Node* root = m_index.find(ToolLibraryLocator::HubsFolder)) {
        // After a rename from "A" to "B", "B" has just been inserted and "A" goes here. The id of
        // "A" stays until updateHubFolderCache finds that the tree no longer has it.
        root->children.remove_if([&](const auto& child) { return !refreshed.contains(child.metadata->url()); });
    }
    findAndProcessWZNLibraryNode();
    return result;
}

HubLibraryRefreshResult ToolLibraryCacheInMemory::refreshHubItems(IPlatformLibrariesInterface& platform)
{
    HubLibraryRefreshResult result = platform.refreshItems();
    if (result.hasValue()) {
        // Must be copied before updateHubFolderCache drops the old ids, or nothing would tell
        // which nodes have vanished.
        const HubNodeIds previousIds = m_hubFolderIds;
        updateHubLibraryCache(result.libraryTools(), updateHubFolderCache(result.libraryNodes()));
        syncLibraryIndexWithHubChanges(previousIds, result.libraryNodes());
    }
    return result;
}

// Returns the addresses of the libraries alone by id, since the tool lists name their library by
// id and not by address.
std::map<QString, ToolLibraryUrl> ToolLibraryCacheInMemory::updateHubFolderCache(const RefreshResult::Nodes& nodes)
{
    // Only the library node keeps its id, and only under the name that it has now.
    std::erase_if(m_hubFolderIds, [this](const auto& entry) {
        return !entry.first.parentUrl().isHubRootFolder() || !m_index.contains(entry.first);
    });

    std::map<QString, ToolLibraryUrl> idToUrl;
    for (const auto& node : nodes) {
        const std::optional<std::string>& folderId = node->folderId();
        VORN_CHECK(folderId);
        if (folderId) {
            const ToolLibraryUrl url(node->url());
            m_hubFolderIds[url] = *folderId;
            if (url.isHubLibrary()) {
                idToUrl[QString::fromStdString(*folderId)] = url;
            }
        }
    }
    return idToUrl;
}

void ToolLibraryCacheInMemory::updateHubLibraryCache(const QList<QVariant>& tools,
                                                     const std::map<QString, ToolLibraryUrl>& idToUrl)
{
    // All hub libraries go, so one for which the answer brings no tool list has no entry
    // afterwards.
    std::erase_if(m_libraries, [](const auto& entry) { return entry.first.isHubLibrary(); });
    for (const QVariant& element : tools) {
        const QVariantMap toolList = element.toMap();
        if (const auto library = idToUrl.find(toolList.value("folderId").toString()); library != idToUrl.end()) {
            const auto& [id, url] = *library;
            addToLibraryCache(url,
                              std::make_shared<HubToolLibrary>(id.toStdString(), toolList.value("tools").toList()));
        }
    }
}

void ToolLibraryCacheInMemory::syncLibraryIndexWithHubChanges(const HubNodeIds& previousIds,
                                                              const RefreshResult::Nodes& nodes)
{
    // With "A" and "B" known before and "B" and "C" in the answer, "A" is erased here and "C"
    // inserted below. "B" is left alone unless the tree lacks it.
    for (const auto& [url, id] : previousIds) {
        if (!url.isHubRootFolder() && !m_hubFolderIds.contains(url)) {
            m_index.erase(url);
        }
    }
    for (const auto& node : nodes) {
        if (!previousIds.contains(ToolLibraryUrl(node->url())) || !m_index.contains(node->url())) {
            // Erased first, so that the new node replaces whatever the tree holds under this
            // address.
            m_index.erase(node->url());
            m_index.insert(node);
        }
    }
}

} // namespace Vorn::ToolLibraries
