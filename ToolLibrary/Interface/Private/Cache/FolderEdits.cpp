#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCacheInMemory.h"

#include "Host/Interface/Exception.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/IO/CloudFolder.h"
#include "ToolLibrary/Interface/Private/Cache/NodeMap.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/Tool3DGeometryUtil.h"

#include <QDir>

namespace Vorn::ToolLibraries {

using Tools::ToolLibraryUrl;

namespace {

void checkStatus(const Jb::Status& status, const std::string& textOfFailure)
{
    if (!status.isOk()) {
        throw IOError(textOfFailure + status.getValidDescription());
    }
}

/// The path for a folder that is to be made or renamed.
std::wstring validPathOf(const ToolLibraryUrl& url, const std::string& textOfFailure)
{
    std::wstring path = url.fullFilePath().toStdWString();
    if (!FileSystem::isValidFileName(FileSystem::getFileNameFromPath(path))) {
        throw IOError(textOfFailure + url.fullFilePath().toStdString());
    }
    return path;
}

void createDiskFolder(const ToolLibraryUrl& url)
{
    const std::wstring path = validPathOf(url, "The folder path is not valid: ");
    checkStatus(FileSystem::makeFolder(path), "Failed to create folder: ");
    Tools::CloudFolder::announceUpload(path);
}

/// Of the local root only what it holds goes: new local libraries need the folder, which the next start then shows
/// empty, and its removal would also need the right to change the folder above it. A removal can stop part-way, and
/// the solids beside a library go after it, so that no library that stays loses them.
Jb::Status removeDiskFolder(const ToolLibraryUrl& url)
{
    const std::wstring path = url.fullFilePath().toStdWString();
    if (!FileSystem::isFolder(path)) {
        throw IOError("Folder to delete not found");
    }
    const std::wstring solids = Tools::Tool3DGeometryUtil::extension.wstring();
    if (!url.isLocalRootFolder()) {
        Jb::Status status = FileSystem::removeFolderRecursive(path, solids);
        if (status.isOk()) {
            Tools::CloudFolder::announceDeletion(path);
        }
        return status;
    }
    // The root stays, so the cloud hears of each entry that went, where the root really lies in the cloud folder.
    const QDir root(url.fullFilePath());
    const QStringList held = root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    Jb::Status status = FileSystem::emptyFolder(path, solids);
    if (status.isOk()) {
        for (const QString& name : held) {
            Tools::CloudFolder::announceDeletion(root.filePath(name).toStdWString());
        }
    }
    return status;
}

void renameDiskFolder(const ToolLibraryUrl& from, const ToolLibraryUrl& to)
{
    const std::wstring fromPath = from.fullFilePath().toStdWString();
    const std::wstring toPath = validPathOf(to, "New file path is not valid: ");
    checkStatus(FileSystem::renameFolder(fromPath, toPath), "Failed to rename folder: ");
    Tools::CloudFolder::announceRename(fromPath, toPath);
}

template <class Map>
void moveEntry(Map& map, const ToolLibraryUrl& from, const ToolLibraryUrl& to)
{
    if (auto entry = map.extract(from)) {
        map.insert_or_assign(to, std::move(entry.mapped()));
    }
}

QVariantMap withOldUrl(QVariantMap node, const ToolLibraryUrl& oldUrl)
{
    node[NodeMap::OLD_URL] = oldUrl.url();
    return node;
}

/// Geometry files move with their folder, and the registry knows only where they were.
void registerMovedGeometryFiles(const QList<QVariant>& movedNodes)
{
    std::set<ToolLibraryUrl> folders;
    for (const QVariant& node : movedNodes) {
        const ToolLibraryUrl url(node.toMap().value("url").toString());
        if (url.isLibraryFile() && folders.insert(url.parentUrl()).second) {
            Tool3DGeometryMap::populateFromLibraryUrl(url);
        }
    }
}

} // namespace

void ToolLibraryCacheInMemory::createFolder(const ToolLibraryUrl& url, QVariantMap& node)
{
    checkFolder(url);
    if (url.parentUrl().isHubRootFolder()) {
        node = NodeMap::fromMetadata(*createWZNLibraryNode());
        return;
    }
    checkEditable(url);
    checkNotInUse(url);
    if (url.isHubFolder()) {
        createHubNode(url, "folder");
    } else {
        createDiskFolder(url);
    }
    NodeMap::fillInNodeDefaults(url, "folder", node);
    m_index.insert(NodeMap::toMetadata(node));
}

void ToolLibraryCacheInMemory::deleteFolder(const ToolLibraryUrl& url)
{
    checkFolderEditable(url);
    const std::set<ToolLibraryUrl> children = getAllChildren(url);
    if (url.isHubFolder()) {
        deleteHubNode(url);
    } else {
        // Cloud folders have rights of their own, and the deletion changes the folder above and all those below. Above
        // the local root lies no folder of the user's.
        if (!url.isLocalRootFolder()) {
            checkWritable(url.parentUrl());
        }
        for (const ToolLibraryUrl& child : children) {
            checkWritable(child);
        }
        waitForLibraries(children);
        const Jb::Status removal = removeDiskFolder(url);
        if (!removal.isOk()) {
            forgetRemovedNodes(children);
        }
        checkStatus(removal, "Failed to delete folder - ");
    }
    for (const ToolLibraryUrl& child : children) {
        m_libraries.erase(child);
        m_hubFolderIds.erase(child);
    }
    if (url.isLocalRootFolder()) {
        getNode(url).children.clear();
    } else {
        m_index.erase(url);
    }
}

QList<QVariant> ToolLibraryCacheInMemory::editFolder(const ToolLibraryUrl& url, QVariantMap& node)
{
    checkFolderEditable(url);
    if (url.isLocalRootFolder()) {
        // The scan looks for the local libraries under this one name, so a renamed root would vanish at the next start.
        throw NotSupportedError("Not yet supported");
    }
    LibraryMetadataTree::Node& folderNode = getNode(url);
    const ToolLibraryUrl newUrl = NodeMap::requestedUrl(node, url);
    QList<QVariant> changedNodes = newUrl == url ? QList<QVariant>() : renameFolder(url, newUrl);

    NodeMap::setTreeNodeURL(newUrl, node);
    NodeMap::mergeMaps(NodeMap::fromMetadata(*folderNode.metadata), node);
    folderNode.metadata = NodeMap::toMetadata(node);
    changedNodes.prepend(newUrl == url ? node : withOldUrl(node, url));
    registerMovedGeometryFiles(changedNodes);
    return changedNodes;
}

QList<QVariant> ToolLibraryCacheInMemory::renameFolder(const ToolLibraryUrl& from, const ToolLibraryUrl& to)
{
    // A folder that is named like a library would be taken for one at the next start, and its contents not be listed.
    checkFolder(to);
    checkNewName(from, to);
    const std::set<ToolLibraryUrl> children = getAllChildren(from);
    waitForLibraries(children);
    if (from.isHubFolder()) {
        updateHubNode(from, to);
    } else {
        renameDiskFolder(from, to);
    }

    QList<QVariant> movedNodes;
    for (const ToolLibraryUrl& child : children) {
        const ToolLibraryUrl newChild(to.url() + child.url().mid(from.url().size()));
        moveEntry(m_libraries, child, newChild);
        moveEntry(m_hubFolderIds, child, newChild);

        LibraryMetadataTree::Node& childNode = getNode(child);
        QVariantMap node = NodeMap::fromMetadata(*childNode.metadata);
        NodeMap::setTreeNodeURL(newChild, node);
        childNode.metadata = NodeMap::toMetadata(node);
        movedNodes.append(withOldUrl(node, child));
    }
    return movedNodes;
}

void ToolLibraryCacheInMemory::checkFolderEditable(const ToolLibraryUrl& url) const
{
    checkFolder(url);
    checkEditable(url);
    if (url.isCloudRootFolder()) {
        throw NotSupportedError("Not yet supported");
    }
}

std::set<ToolLibraryUrl> ToolLibraryCacheInMemory::getAllChildren(const ToolLibraryUrl& url)
{
    std::set<ToolLibraryUrl> children;
    for (const LibraryMetadataTree::Node* node : LibraryMetadataTree::traverseNodes(getNode(url))) {
        children.emplace(node->metadata->url());
    }
    children.erase(url);
    return children;
}

void ToolLibraryCacheInMemory::waitForLibraries(const std::set<ToolLibraryUrl>& urls) const
{
    for (const ToolLibraryUrl& url : urls) {
        if (url.isLibrary()) {
            getLoadedLibrary(url);
        }
    }
}

/// A library that is gone from disk must leave the tree and the cache too, or its next edit would write it back. The
/// cloud must hear of what went from its folder, whichever address led there, or it would keep it.
void ToolLibraryCacheInMemory::forgetRemovedNodes(const std::set<ToolLibraryUrl>& urls)
{
    for (const ToolLibraryUrl& url : urls) {
        const std::wstring path = url.fullFilePath().toStdWString();
        if (!FileSystem::exists(path)) {
            m_libraries.erase(url);
            m_index.erase(url);
            Tools::CloudFolder::announceDeletion(path);
        }
    }
}

} // namespace Vorn::ToolLibraries
