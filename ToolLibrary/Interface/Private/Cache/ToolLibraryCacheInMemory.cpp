/*
 * Makes the tree, starts background loads for the library files in it and hands out the results.
 * The constructor asks the provider for the tree first, because the loads are chosen from its
 * nodes, and then lets the hub loader work on the same tree and map. Failures of a load surface in
 * getLoadedLibrary(), since the future keeps the error until somebody reads it. Document libraries
 * live in the tree alone, so refreshing them leaves the map untouched.
 */
#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCacheInMemory.h"

#include "Host/Interface/Exception.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"

#include <QCoreApplication>

namespace Vorn::ToolLibraries {

ToolLibraryCacheInMemory::ToolLibraryCacheInMemory(std::shared_ptr<LibraryIndexProvider> provider)
    : m_indexProvider(std::move(provider))
{
    VORN_CHECK(m_indexProvider != nullptr);
    m_index = m_indexProvider->libraryIndex();
    m_libraries = startLoadingLibraries(m_index, m_initialLoad);
    HubToolLibrariesLoader::startLoadingAndAppendLibraries(m_index, m_libraries, m_hubFolderIds, m_initialLoad,
                                                           *m_loaders);

    // A host that keeps the service until its process exits would have the loads read what the exit has destroyed
    // already: they finish with the application instead.
    if (const QCoreApplication* application = QCoreApplication::instance()) {
        // Only a weak pointer is held, so the connection does not keep the pool alive. Once the
        // last cache has gone, there is nothing left to wait for.
        QObject::connect(application, &QObject::destroyed, [loaders = std::weak_ptr(m_loaders)] {
            if (const std::shared_ptr<WorkerPool> pool = loaders.lock()) {
                pool->waitUntilIdle();
            }
        });
    }
}

LibraryFutures ToolLibraryCacheInMemory::startLoadingLibraries(const LibraryMetadataTree& tree,
                                                               const std::shared_ptr<Abortable>& abortable) const
{
    LibraryFutures libraries;
    for (const auto& node : tree.traverse()) {
        const ToolLibraryUrl url(node->url());
        // An address already in the map is skipped, or a second load would run only for emplace()
        // to drop its result.
        if (node->type() == LibraryMetadata::Type::LIBRARY && url.isLibraryFile() && !libraries.contains(url)) {
            libraries.emplace(url, loadLibraryAsync(url, abortable));
        }
    }
    return libraries;
}

LibraryFuture ToolLibraryCacheInMemory::loadLibraryAsync(const ToolLibraryLocator& locator,
                                                         std::shared_ptr<Abortable> abortable) const
{
    // The locator and the abort handle are captured by value, because the task may run after this
    // call has returned.
    return m_loaders->run([locator, abortable = std::move(abortable)] {
        return ToolSourceLoader::loadFromNonDocument(locator, *abortable);
    });
}

std::shared_ptr<DiskLibrary> ToolLibraryCacheInMemory::getLoadedLibrary(const ToolLibraryUrl& url) const
{
    checkLibrary(url);
    if (!hasLibrary(url)) {
        throw LibraryMissing("Unable to find tool library " + url.url().toStdString());
    }
    // A copy, because threads may wait on one result only through futures of their own.
    const LibraryFuture load = m_libraries.at(url);
    // get() rethrows what the load threw. A load that ended with a null pointer becomes an IOError
    // here.
    if (!load.get()) {
        throw IOError("Failed to load tool library " + url.url().toStdString());
    }
    return load.get();
}

void ToolLibraryCacheInMemory::addToLibraryCache(const ToolLibraryUrl& url, std::shared_ptr<DiskLibrary> library)
{
    checkLibrary(url);
    std::promise<std::shared_ptr<DiskLibrary>> loaded;
    loaded.set_value(std::move(library));
    // The promise is fulfilled before its future is stored, so readers of this entry do not wait
    // and see it like any finished load.
    m_libraries.emplace(url, loaded.get_future());
}

LibraryMetadataTree::Node& ToolLibraryCacheInMemory::getNode(const ToolLibraryLocator& locator)
{
    LibraryMetadataTree::Node* node = m_index.find(locator);
    if (!node) {
        throw InvalidInput("Library doesn't exist : " + locator.toUtf8());
    }
    return *node;
}

Tools::ToolLibraryUrl ToolLibraryCacheInMemory::makeUniqueUrl(const ToolLibraryUrl& url) const
{
    return url.protocol() == Tools::ProtocolType::Hub ? makeUniqueHubUrl(url)
                                                      : ToolLibraryUrl::makeUniqueUrlOnDisk(url);
}

void ToolLibraryCacheInMemory::setDocumentIndex(std::shared_ptr<Tools::CamDocuments> documents)
{
    // The tree itself changes only with the next refreshDocumentLibraries().
    m_indexProvider->setDocumentIndex(std::move(documents));
}

void ToolLibraryCacheInMemory::refreshDocumentLibraries()
{
    m_index.erase(ToolLibraryLocator::DocumentsFolder);
    LibraryIndexProvider::addToUserLibraries(m_index, m_indexProvider->getDocumentLibraries(),
                                             LibraryMetadataTree::InsertionPosition::FRONT);
}

} // namespace Vorn::ToolLibraries
