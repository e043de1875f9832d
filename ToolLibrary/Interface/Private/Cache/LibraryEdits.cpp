#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCacheInMemory.h"

#include "Host/Application/CloudLibraries.h"
#include "Host/Core/ToolError.h"
#include "Host/Core/ToolLibraryVersion.h"
#include "Host/Interface/Exception.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/IO/CloudFolder.h"
#include "ToolLibrary/Interface/Private/Cache/NodeMap.h"
#include "ToolLibrary/Interface/Private/Hub/HubToolLibrary.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/LibrarySaver.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"
#include "ToolLibrary/Util/TaskDispatcher.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/Tool3DGeometryUtil.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include <QFile>

#include <exception>
#include <future>
#include <memory>
#include <utility>

namespace Vorn::ToolLibraries {

using Tools::Tool3DGeometryUtil;
using Tools::ToolLibraryUrl;
using Tools::ToolVariantMapUtil;

namespace {

void checkLatestVersion(const QVariantMap& data)
{
    const int version = data.value("version").toInt();
    VORN_CHECK(version == ToolLibraryVersion::latestVersion());
}

void write3DGeometry(const ToolLibraryUrl& url, const std::optional<QString>& reference)
{
    const std::wstring id = reference.value_or(QString()).toStdWString();
    if (id.empty() || !Tool3DGeometryMap::has(id) || Tool3DGeometryUtil::local3DGeometryExists(id, url)) {
        return;
    }
    if (const auto geometry = Tool3DGeometryMap::getLoaded3DGeometry(id)) {
        Tool3DGeometryUtil::save(id, geometry, url);
        Tool3DGeometryMap::emplace(id, geometry, url);
    }
}

/// Returns the library as its file now holds it, so that it shows until the next start what that start will show. The
/// service refuses every tool that a library's format cannot hold, so none is left out here. JSON holds the tool
/// objects, but writes a whole double as the digits of its integer, which a parse takes for an integer: the library's
/// numbers are given what they read as. A legacy file holds a tool as the tool model does, which rounds its reals,
/// keeps a chamfer angle within a turn and drops the keys that it does not know; such a library is read again from its
/// file. Once the file is written the write has happened, so a file that cannot be read again leaves the library as it
/// was sent rather than fail.
std::shared_ptr<DiskLibrary> writeLibraryFile(const ToolLibraryUrl& url, std::shared_ptr<DiskLibrary> library)
{
    const qsizetype leftOut = LibrarySaver::saveLibrary(url, url.fullFilePath(), *library);
    VORN_CHECK(leftOut == 0);
    if (url.version() != ToolLibraryUrl::LEGACY_VERSION) {
        // Every library of a JSON file is a document, whether loaded, made from a map or changed.
        if (auto* document = dynamic_cast<RapidjsonToolLibrary*>(library.get())) {
            document->holdNumbersAsWritten();
        }
        return library;
    }
    try {
        return ToolSourceLoader::loadFromNonDocument(url, AbortableImpl());
    } catch (const std::exception&) {
        return library;
    }
}

/// The geometry files come first, so that no library file ever refers to one that is missing.
std::shared_ptr<DiskLibrary> writeLibraryData(const ToolLibraryUrl& url, const QVariantMap& data)
{
    for (const QVariant& element : data.value("data").toList()) {
        const QVariantMap tool = element.toMap();
        write3DGeometry(url, ToolVariantMapUtil::get3DGeometryGuid(tool));
        write3DGeometry(url, ToolVariantMapUtil::getNested3DGeometryGuid(tool));
    }
    return writeLibraryFile(url, RapidjsonToolLibrary::fromQVariantMap(data));
}

/// The tools of a document under their own GUIDs, as a library of its own would hold them.
QVariantMap documentLibraryData(const ToolLibraryUrl& url)
{
    const auto source = onMainThread([&] { return ToolSourceLoader::load(url, AbortableImpl()); });
    QVariantList tools;
    for (const auto& tool : *source) {
        QVariantMap map = JsonConvert::toQVariantMap(tool->toJson());
        map["guid"] = Tools::DocumentToolVariantMapUtil::getDocumentToolReferenceGuid(map);
        Tools::DocumentToolVariantMapUtil::removeDocumentToolInformation(map);
        tools.append(map);
    }
    return {{"data", tools}, {"version", source->getVersion()}};
}

/// Where a library really lies decides, not its address: a link can lead an address into the cloud folder or out of
/// it. A synchronisation that finds changes by itself must be left to delete what lies in its folder.
void deleteLibraryFile(const ToolLibraryUrl& url, bool moving)
{
    const QString path = url.fullFilePath();
    const std::optional<std::wstring> inCloud = Tools::CloudFolder::pathOf(path.toStdWString());
    const bool isLeftToSync = inCloud && !CloudLibraries::isUsingExplicitSync(*inCloud);
    if (!(isLeftToSync ? CloudLibraries::markFileAsDeleted(*inCloud) : QFile::remove(path))) {
        throw AccessError("Failed to delete library: " + path.toStdString());
    }
    if (inCloud && !isLeftToSync && !moving) {
        CloudLibraries::fireCloudDeleteEvent(*inCloud);
    }
}

void moveLibraryFile(const ToolLibraryUrl& from, const ToolLibraryUrl& to)
{
    const std::wstring fromPath = from.fullFilePath().toStdWString();
    const std::wstring toPath = to.fullFilePath().toStdWString();
    if (!FileSystem::isValidFileName(FileSystem::getFileNameFromPath(toPath))) {
        throw IOError(to.fullFilePath().toStdString() + " is not a valid file path");
    }
    // A copy whose source then stays would be a second library after the next start, and a folder that takes new
    // files, as an append-only one does, may still keep the copy from going again.
    if (!FileSystem::checkRemovable(fromPath).isOk()) {
        throw AccessError("Failed to delete library: " + from.fullFilePath().toStdString());
    }
    if (!FileSystem::copy(fromPath, toPath, false).isOk()) {
        throw IOError("Failed to copy library : " + from.fullFilePath().toStdString() + " to " +
                      to.fullFilePath().toStdString());
    }
    Tools::CloudFolder::announceRename(fromPath, toPath);
    try {
        deleteLibraryFile(from, true);
    } catch (const AccessError&) {
        // The library keeps its name, so the copy must not turn up as a second library.
        FileSystem::remove(toPath);
        Tools::CloudFolder::announceRename(toPath, fromPath);
        throw;
    }
}

} // namespace

std::shared_ptr<DiskLibrary> ToolLibraryCacheInMemory::createLibrary(const ToolLibraryUrl& url, const QVariantMap& data,
                                                                     QVariantMap& node)
{
    checkLibrary(url);
    checkEditable(url);
    checkNotInUse(url);
    checkLatestVersion(data);
    return storeNewLibrary(url, data, node);
}

std::shared_ptr<DiskLibrary> ToolLibraryCacheInMemory::storeNewLibrary(const ToolLibraryUrl& url,
                                                                       const QVariantMap& data, QVariantMap& node)
{
    const std::shared_ptr<DiskLibrary> library =
        url.isHubLibrary() ? std::make_shared<HubToolLibrary>(createHubNode(url, "library"), data)
                           : writeLibraryData(url, data);
    addToLibraryCache(url, library);
    NodeMap::fillInNodeDefaults(url, "library", node);
    m_index.insert(NodeMap::toMetadata(node));
    return library;
}

void ToolLibraryCacheInMemory::deleteLibrary(const ToolLibraryUrl& url)
{
    checkLibrary(url);
    checkEditable(url);
    getLoadedLibrary(url); // A library that failed to load is kept: the user has not seen what it holds.
    if (url.isHubLibrary()) {
        deleteHubNode(url);
    } else {
        deleteLibraryFile(url, false);
    }
    m_libraries.erase(url);
    m_index.erase(url);
}

std::shared_ptr<DiskLibrary> ToolLibraryCacheInMemory::duplicateLibrary(const ToolLibraryUrl& source,
                                                                        const ToolLibraryUrl& target, QVariantMap& node)
{
    checkLibrary(source);
    checkLibrary(target);
    checkEditable(target);
    checkNotInUse(target);

    const bool isFromDocument = source.protocol() == Tools::ProtocolType::Document;
    QVariantMap data = isFromDocument ? documentLibraryData(source) : getLoadedLibrary(source)->toQVariantMap();
    ErrorCodeUtils::removeErrorCodeFromLibrary(data, ErrorCode::NEWER_LIBRARY_VERSION);
    if (!isFromDocument) {
        NodeMap::mergeMaps(NodeMap::fromMetadata(*getNode(source).metadata), node);
        node.remove("folderId");
    }
    if (Tool3DGeometryUtil::requiresLocal3DGeometry(source)) {
        // The geometries of a library that nobody has opened yet are not registered.
        Tool3DGeometryMap::populateFromLibraryUrl(source);
    }

    auto library = storeNewLibrary(target, data, node);
    if (const qsizetype missing = data.value("data").toList().size() - library->numberOfTools(); missing > 0) {
        throw IOError("Failed to copy " + std::to_string(missing) + " tools to " + target.url().toStdString());
    }
    return library;
}

std::shared_ptr<DiskLibrary> ToolLibraryCacheInMemory::editLibrary(const ToolLibraryUrl& url, QVariantMap& node)
{
    checkLibrary(url);
    checkEditable(url);
    auto library = getLoadedLibrary(url);
    LibraryMetadataTree::Node& treeNode = getNode(url);

    const ToolLibraryUrl newUrl = NodeMap::requestedUrl(node, url);
    if (newUrl != url) {
        checkLibrary(newUrl);
        checkNewName(url, newUrl);
        if (newUrl.isHubLibrary()) {
            updateHubNode(url, newUrl);
        } else {
            moveLibraryFile(url, newUrl);
        }
        m_libraries.erase(url);
        addToLibraryCache(newUrl, library);
    }
    NodeMap::setTreeNodeURL(newUrl, node);
    NodeMap::mergeMaps(NodeMap::fromMetadata(*treeNode.metadata), node);
    if (newUrl.parentUrl() == url.parentUrl()) {
        treeNode.metadata = NodeMap::toMetadata(node);
    } else {
        // A hub library that moved goes under its new folder, as the next start would show it.
        m_index.erase(url);
        m_index.insert(NodeMap::toMetadata(node));
    }
    return library;
}

void ToolLibraryCacheInMemory::saveLibrary(const ToolLibraryUrl& url)
{
    VORN_EXPECTS(url.isLibraryFile());
    const std::shared_ptr<DiskLibrary> library = getLoadedLibrary(url);
    try {
        checkWritable(url);
        if (std::shared_ptr<DiskLibrary> written = writeLibraryFile(url, library); written != library) {
            std::promise<std::shared_ptr<DiskLibrary>> loaded;
            loaded.set_value(std::move(written));
            m_libraries.at(url) = loaded.get_future();
        }
    } catch (...) {
        // Changes that were reported as failed must not reach the file with a later save.
        m_libraries.at(url) = loadLibraryAsync(url, std::make_shared<AbortableImpl>());
        m_libraries.at(url).wait();
        throw;
    }
}

} // namespace Vorn::ToolLibraries
