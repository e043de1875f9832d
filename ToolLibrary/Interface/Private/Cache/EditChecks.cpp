#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCacheInMemory.h"

#include "Host/Interface/Exception.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/Interface/Private/Cache/StandardLibraryIndexProvider.h"

#include <QDir>

#include <algorithm>

namespace Vorn::ToolLibraries {

using Tools::ProtocolType;

namespace {

/// Whether the libraries of the address lie under a root folder, which is scanned at each start.
bool isUnderScannedRoot(const Tools::ToolLibraryUrl& url)
{
    return url.isLocalLibrary() || url.protocol() == ProtocolType::Cloud;
}

bool leavesRootFolder(const Tools::ToolLibraryUrl& url)
{
    // Libraries travel between machines, so a backslash counts as a separator on every platform.
    const QString path = url.libraryPath().replace('\\', '/');
    const QStringList names = path.split('/');
    return QDir::isAbsolutePath(path) || names.contains(u"..") || (url.isLocalLibrary() && names.front() != u"Local");
}

/// Whether the next scan would find a file or folder under just this address.
bool isFoundByScan(const Tools::ToolLibraryUrl& url)
{
    QStringList folders = url.libraryPath().split('/');
    const auto isListed = [](const QString& name, bool isFolder) {
        return !name.isEmpty() && !StandardLibraryIndexProvider::isHiddenName(name, isFolder);
    };
    return isListed(folders.takeLast(), url.isFolder()) &&
           std::ranges::all_of(folders, [&](const QString& name) { return isListed(name, true); });
}

void checkSameParent(const Tools::ToolLibraryUrl& a, const Tools::ToolLibraryUrl& b)
{
    if (a.parentUrl() != b.parentUrl()) {
        throw InvalidInput("URLs must have the same parent: " + a.url().toStdString() + " & " + b.url().toStdString());
    }
}

} // namespace

void ToolLibraryCacheInMemory::checkLibrary(const ToolLibraryUrl& url)
{
    if (!url.isLibrary()) {
        throw InvalidInput("Not a library URL");
    }
}

void ToolLibraryCacheInMemory::checkFolder(const ToolLibraryUrl& url)
{
    if (!url.isFolder()) {
        throw InvalidInput("Not a folder URL");
    }
}

void ToolLibraryCacheInMemory::checkWritable(const ToolLibraryUrl& url) const
{
    if (url.protocol() == ProtocolType::Hub) {
        return;
    }
    if (isUnderScannedRoot(url) && leavesRootFolder(url)) {
        throw InvalidInput("The address leaves its root folder : " + url.url().toStdString());
    }

    // What is yet to be made is judged by the folder that will hold it.
    const LibraryMetadataTree::Node* node = m_index.find(url);
    if (!node) {
        node = m_index.find(url.parentUrl());
    }
    if (!(isUnderScannedRoot(url) || url.isCustomFolder()) || (node && node->metadata->isReadOnly())) {
        throw InvalidInput("Can't edit this type of library : " + url.url().toStdString());
    }
}

void ToolLibraryCacheInMemory::checkEditable(const ToolLibraryUrl& url) const
{
    if (url.protocol() == ProtocolType::Hub) {
        checkHubNodeEditable(url);
    } else {
        checkWritable(url);
    }
}

void ToolLibraryCacheInMemory::checkNotInUse(const ToolLibraryUrl& url) const
{
    if (url.isLibrary() && hasLibrary(url)) {
        throw InvalidInput("Library already exists : " + url.url().toStdString());
    }
    if (url.protocol() == ProtocolType::Hub) {
        return;
    }
    if (isUnderScannedRoot(url) && !url.isCloudRootFolder() && !isFoundByScan(url)) {
        throw InvalidInput("The name would be hidden from the library tree : " + url.url().toStdString());
    }
    const QString path = url.fullFilePath();
    if (url.isFolder() && FileSystem::isFolder(path.toStdWString())) {
        throw IOError("Folder already exists : " + path.toStdString());
    }
    if (url.isLibrary() && FileSystem::exists(path.toStdWString())) {
        throw IOError("File already exists : " + path.toStdString());
    }
}

/// A node is renamed, never moved, except for a hub library, which the hub moves into another of its folders. A
/// library keeps its format: the file is copied as it is, and a name that the scan reads otherwise, or not at all,
/// would lose it at the next start.
void ToolLibraryCacheInMemory::checkNewName(const ToolLibraryUrl& from, const ToolLibraryUrl& to) const
{
    if (!(from.isHubLibrary() && to.isHubLibrary())) {
        checkSameParent(from, to);
    }
    if (from.version() != to.version()) {
        throw InvalidInput("URLs must name the same kind of library: " + from.url().toStdString() + " & " +
                           to.url().toStdString());
    }
    checkWritable(to);
    checkNotInUse(to);
}

} // namespace Vorn::ToolLibraries
