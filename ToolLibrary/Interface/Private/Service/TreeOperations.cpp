/*
 * Creates, deletes, duplicates, edits and pastes the libraries and folders of the library tree,
 * with m_cachedLibraries doing the actual work. The batch operations turn the metadata they
 * receive into QVariantMap nodes, work on these and turn the outcome back into metadata. Most go
 * through updateNodes, while pasteNodes uses Paste, which has to remember where earlier folders
 * went. Both rest on tryOnNode, which records a failure as the result of one node so that the rest
 * of the batch still runs. createHubLibrary handles no batch and reports its own failures by
 * throwing.
 */
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"

#include "Host/Core/ToolLibraryV4.h"
#include "Host/Core/ToolLibraryVersion.h"
#include "Host/Hub/HubException.h"
#include "ToolLibrary/Interface/Private/Cache/NodeMap.h"
#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCache.h"
#include "ToolLibrary/Interface/Private/Hub/HubRefreshManager.h"

#include <algorithm>
#include <map>
#include <set>

namespace Vorn::ToolLibraries {

using Tools::ProtocolType;
using Tools::ToolLibraryUrl;

namespace {

using NodeMaps = QList<QVariant>;

QString textOf(const QVariantMap& node, const char* key)
{
    // A missing key gives an empty string, because QVariantMap then yields an invalid QVariant.
    // Callers can therefore test for emptiness without calling contains first.
    return node.value(key).toString();
}

bool isFolderNode(const QVariantMap& node)
{
    return textOf(node, "type") == u"folder";
}

bool isLibraryNode(const QVariantMap& node)
{
    // A document counts as a library here, so operations on libraries accept its node too. Code
    // that must tell them apart looks at the protocol of the address.
    return textOf(node, "type") == u"library" || textOf(node, "type") == u"document";
}

// Pairs the test for a kind of node with the message for a node that fails it, so that updateNodes
// can serve both folders and libraries.
struct NodeKind {
    bool (*test)(const QVariantMap& node);
    const char* textOfMismatch;
};

constexpr NodeKind FOLDERS{isFolderNode, "Not a folder"};
constexpr NodeKind LIBRARIES{isLibraryNode, "Not a library"};

/// Adds the nodes that the work yields to the results or, when it fails, the node as it was sent. True on success.
template <class Work>
bool tryOnNode(const QVariantMap& sent, UpdateNodesResult& results, Work work)
{
    // Two exception types are caught because the hub cache has one of its own. Other exceptions
    // pass through and end the whole batch, so work passed in here should fail with one of these
    // two.
    try {
        for (const QVariant& node : NodeMaps(work())) {
            results.append(UpdateNodeResult(NodeMap::toMetadata(node.toMap())));
        }
        return true;
    } catch (const Exception& error) {
        results.append({NodeMap::toMetadata(sent), error.what(), error.translatedWhat()});
    } catch (const Jb::HubLibrariesCache::Exception& error) {
        results.append({NodeMap::toMetadata(sent), error.what(), error.translatedWhat()});
    }
    return false;
}

/// `update` takes the address and the map of one node, and returns the nodes that it made, changed or removed.
template <class Update>
UpdateNodesResult updateNodes(const ToolLibraryInterface::Nodes& nodes, const NodeKind& kind, Update update)
{
    UpdateNodesResult results;
    for (const auto& metadata : nodes) {
        const QVariantMap sent = NodeMap::fromMetadata(*metadata);
        tryOnNode(sent, results, [&] {
            // Thrown inside the work so that tryOnNode turns it into this node's result. The
            // address is tested before the kind, so a node that lacks both is reported as having
            // no URL.
            if (!sent.contains("url")) {
                throw InvalidInput("No library URL");
            }
            if (!kind.test(sent)) {
                throw InvalidInput(kind.textOfMismatch);
            }
            // The update gets a copy that it may change freely. `sent` has to stay as it came,
            // since a failure is reported with it.
            return update(ToolLibraryUrl(textOf(sent, "url")), QVariantMap(sent));
        });
    }
    return results;
}

/// The names of documents, and of the hub's library node, are not the user's to choose here.
bool hasFixedName(const ToolLibraryUrl& url)
{
    return url.protocol() == ProtocolType::Document || url.parentUrl().isHubRootFolder();
}

/// A free address beside `url` for the name that the user gave the node.
ToolLibraryUrl makeUniqueUrl(const ToolLibraryCache& cache, const ToolLibraryUrl& url, const QVariantMap& node)
{
    // These addresses come back unchanged, so the caller then works with the very address it
    // passed in, whatever name the node carries.
    if (hasFixedName(url) || url.parentUrl().isUnknown()) {
        return url;
    }
    // A node without a name keeps the base name of its address. For a base name of "Mills" and a
    // node named "Drills", a free address is sought for "Drills" plus the old extension, in the
    // same parent folder.
    const QString name = textOf(node, "name").isEmpty() ? url.libraryBaseName() : textOf(node, "name");
    return cache.makeUniqueUrl(url.parentUrl().makeChildUrl(name + url.extension()));
}

/// The cache goes by a node's "url", so a new "name" is turned into a new address.
void applyNewName(const ToolLibraryCache& cache, const ToolLibraryUrl& url, QVariantMap& node)
{
    const QString name = textOf(node, "name");
    // An unchanged name must not get this far, as a free address would then be sought for a name
    // that the node itself occupies. `url` keeps the old address and only the node's entry
    // changes, so callers can hand the cache both.
    if (!name.isEmpty() && !hasFixedName(url) && name != url.libraryBaseName()) {
        node["url"] = makeUniqueUrl(cache, url, node).url();
    }
}

/// Copies nodes under a folder. A node whose parent was pasted before it goes into the parent's copy.
class Paste {
public:
    Paste(ToolLibraryCache& cache, ToolLibraryUrl target) : m_cache(cache), m_target(std::move(target)) {}

    void addFolder(const QVariantMap& sent)
    {
        const QString source = textOf(sent, "url");
        const bool isPasted = paste(sent, textOf(sent, "name"), [&](const ToolLibraryUrl& url, QVariantMap node) {
            m_cache.createFolder(url, node);
            // Keyed by the address of the original, because that is what the children name as
            // their parent. emplace keeps the first entry, so if a folder is sent twice, its
            // children go into the first copy.
            m_pastedFolders.emplace(source, textOf(node, "url"));
            return node;
        });
        if (!isPasted) {
            // A folder that fails because its parent failed is entered here as well, so the
            // failure reaches all levels below it.
            m_failedFolders.insert(source);
        }
    }

    void addLibrary(const QVariantMap& sent)
    {
        const ToolLibraryUrl source(textOf(sent, "url"));
        const bool isFromDocument = source.protocol() == ProtocolType::Document;
        // A document's library takes the name shown on its node, while other libraries take the
        // base name of their address, which leaves out the old extension.
        const QString name = isFromDocument ? textOf(sent, "name") : source.libraryBaseName();
        // The target folder decides the extension, not the source. A library copied from disk to
        // the hub, or the other way round, thus gets the one that fits its new place.
        const QString& extension =
            m_target.isHubFolder() ? ToolLibraryUrl::libraryHubExtension : ToolLibraryUrl::libraryJsonExtension;
        paste(sent, name + extension, [&](const ToolLibraryUrl& url, const QVariantMap& prepared) {
            // What a document's node tells of its setups is not true of the copy.
            QVariantMap node = isFromDocument ? QVariantMap() : prepared;
            m_cache.duplicateLibrary(source, url, node);
            // What duplicateLibrary leaves in `node` is reported for a document only. For other
            // libraries the result is the node as paste prepared it.
            return isFromDocument ? node : prepared;
        });
    }

    const UpdateNodesResult& results() const { return m_results; }

private:
    template <class Copy>
    bool paste(const QVariantMap& sent, const QString& name, Copy copy)
    {
        const QString parent = textOf(sent, "parent");
        // Without this test, the children of a failed folder would not be found among the pasted
        // ones and would land directly in the target folder.
        if (m_failedFolders.contains(parent)) {
            m_results.append({NodeMap::toMetadata(sent), "Parent folder was not able to be pasted", std::nullopt});
            return false;
        }
        const auto pastedParent = m_pastedFolders.find(parent);
        // A parent that is not among the pasted folders is simply not part of this paste, so the
        // node goes to the top of the target.
        const ToolLibraryUrl& folder = pastedParent == m_pastedFolders.end() ? m_target : pastedParent->second;
        return tryOnNode(sent, m_results, [&] {
            // The free address is sought just before the copy is made, when earlier copies are
            // already in the cache. Two nodes of the same name in one folder are therefore told
            // apart.
            const ToolLibraryUrl url = m_cache.makeUniqueUrl(folder.makeChildUrl(name));
            QVariantMap node = sent;
            NodeMap::setTreeNodeURL(url, node);
            node["readonly"] = false; // The copy of a sample is the user's own.
            node.remove("folderId");
            return NodeMaps{copy(url, node)};
        });
    }

    ToolLibraryCache& m_cache;
    ToolLibraryUrl m_target;
    std::map<QString, ToolLibraryUrl> m_pastedFolders;
    std::set<QString> m_failedFolders;
    UpdateNodesResult m_results;
};

/// Puts every folder after its parent. A root such as "cloud://" has as many slashes as the folders in it.
std::pair<qsizetype, bool> depthOf(const QVariantMap& folder)
{
    const QString url = textOf(folder, "url");
    return {url.count('/'), !url.endsWith('/')};
}

} // namespace

UpdateNodesResult ToolLibraryInterfaceImpl::createLibraries(const Nodes& nodes)
{
    // The content is the same for all the new libraries, so it is built once: the latest format
    // version and an empty tool list.
    const QVariantMap emptyLibrary{{"version", ToolLibraryVersion::latestVersion()}, {"data", QVariantList()}};
    return updateNodes(nodes, LIBRARIES, [&](const ToolLibraryUrl& url, QVariantMap node) {
        m_cachedLibraries->createLibrary(makeUniqueUrl(*m_cachedLibraries, url, node), emptyLibrary, node);
        return NodeMaps{node};
    });
}

UpdateNodesResult ToolLibraryInterfaceImpl::createFolders(const Nodes& nodes)
{
    return updateNodes(nodes, FOLDERS, [this](const ToolLibraryUrl& url, QVariantMap node) {
        m_cachedLibraries->createFolder(makeUniqueUrl(*m_cachedLibraries, url, node), node);
        return NodeMaps{node};
    });
}

UpdateNodesResult ToolLibraryInterfaceImpl::deleteLibraries(const Nodes& nodes)
{
    auto results = updateNodes(nodes, LIBRARIES, [this](const ToolLibraryUrl& url, const QVariantMap& node) {
        const std::vector<LibraryTool> tools = getToolsFromLibrary(url);
        // A hub library is emptied tool by tool before it goes. If one tool cannot be deleted, the
        // exception keeps the library in place and marks its node as failed.
        if (url.isHubLibrary() && !tools.empty() &&
            std::ranges::any_of(deleteTools(tools), &UpdateToolResult::hasError)) {
            throw Exception("An error occurred deleting a tool");
        }
        m_cachedLibraries->deleteLibrary(url);
        return NodeMaps{node};
    });
    // Runs once after the whole batch, when the deleted libraries no longer refer to their
    // geometry. It also runs when some of the nodes failed.
    deleteUnused3DToolFiles();
    return results;
}

UpdateNodesResult ToolLibraryInterfaceImpl::deleteFolders(const Nodes& nodes)
{
    auto results = updateNodes(nodes, FOLDERS, [this](const ToolLibraryUrl& url, const QVariantMap& node) {
        m_cachedLibraries->deleteFolder(url);
        return NodeMaps{node};
    });
    // Deleting a folder can take libraries with it, and the geometry that their tools used may
    // then be without a user.
    deleteUnused3DToolFiles();
    return results;
}

UpdateNodesResult ToolLibraryInterfaceImpl::duplicateLibraries(const Nodes& nodes)
{
    return updateNodes(nodes, LIBRARIES, [this](const ToolLibraryUrl& url, QVariantMap node) {
        m_cachedLibraries->duplicateLibrary(url, makeUniqueUrl(*m_cachedLibraries, url, node), node);
        return NodeMaps{node};
    });
}

UpdateNodesResult ToolLibraryInterfaceImpl::editLibraries(const Nodes& nodes)
{
    return updateNodes(nodes, LIBRARIES, [this](const ToolLibraryUrl& url, QVariantMap node) {
        // Has to come before editLibrary, which is given the old address in `url` and finds the
        // new one in the node.
        applyNewName(*m_cachedLibraries, url, node);
        m_cachedLibraries->editLibrary(url, node);
        return NodeMaps{node};
    });
}

UpdateNodesResult ToolLibraryInterfaceImpl::editFolders(const Nodes& nodes)
{
    return updateNodes(nodes, FOLDERS, [this](const ToolLibraryUrl& url, QVariantMap node) {
        applyNewName(*m_cachedLibraries, url, node);
        // The list comes from the cache and not from the node that was sent, so one edited folder
        // may yield several results.
        return m_cachedLibraries->editFolder(url, node);
    });
}

UpdateNodesResult ToolLibraryInterfaceImpl::pasteNodes(const Nodes& nodes, std::wstring targetFolder)
{
    std::vector<QVariantMap> folders;
    std::vector<QVariantMap> libraries;
    for (const auto& metadata : nodes) {
        // A node that is neither a folder nor a library is passed over without a result, so
        // callers cannot pair results with the sent nodes by position.
        if (QVariantMap node = NodeMap::fromMetadata(*metadata); isFolderNode(node)) {
            folders.push_back(std::move(node));
        } else if (isLibraryNode(node)) {
            libraries.push_back(std::move(node));
        }
    }
    // Paste can put a node into its parent's copy only if the parent came first. The stable sort
    // keeps folders of equal depth in the order in which they were sent.
    std::ranges::stable_sort(folders, {}, depthOf);

    Paste paste(*m_cachedLibraries, ToolLibraryUrl(QString::fromStdWString(targetFolder)));
    for (const QVariantMap& folder : folders) {
        paste.addFolder(folder);
    }
    // Libraries wait until all the folders are done, because by then each parent is known either
    // as pasted or as failed.
    for (const QVariantMap& library : libraries) {
        paste.addLibrary(library);
    }
    return paste.results();
}

UpdateNodeResult ToolLibraryInterfaceImpl::createHubLibrary()
{
    m_cachedLibraries->createHubLibraryAndAddNodes();
    // Read after the creation so that it includes the new nodes. It must stay alive as long as
    // hubsFolder is used, which points into it.
    const LibraryMetadataTree index = m_cachedLibraries->libraryIndex();
    const LibraryMetadataTree::Node* hubsFolder = index.find(ToolLibraryLocator::HubsFolder);
    if (!hubsFolder) {
        throw IOError("Failed to find Hub library node");
    }
    // The folder can exist without a library in it, and front() on an empty list would be
    // undefined behaviour.
    if (hubsFolder->children.empty()) {
        throw IOError("Failed to find any WZN Library nodes");
    }
    return UpdateNodeResult(hubsFolder->children.front().metadata);
}

RefreshHubLibrariesResult ToolLibraryInterfaceImpl::refreshHubLibraries()
{
    return HubRefreshManager::executeRefresh(*m_cachedLibraries);
}

std::optional<std::chrono::system_clock::time_point> ToolLibraryInterfaceImpl::getHubLastSyncTime()
{
    // With hub libraries switched off, the answer is empty and the cache is not asked.
    return ToolLibraryV4::platformHubToolLibrariesIsEnabled() ? m_cachedLibraries->getHubLastSyncTime() : std::nullopt;
}

} // namespace Vorn::ToolLibraries
