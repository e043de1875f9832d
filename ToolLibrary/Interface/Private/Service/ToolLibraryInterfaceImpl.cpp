/*
 * Builds the interface object and passes its general calls on to the cache, the open documents and
 * the user interaction. The cache and this object share one CamDocuments, so a change of the
 * active document or a refresh made here concerns both. Document refreshes and user interaction go
 * through the main thread.
 */
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Interface/Private/Interaction/ErrorReport.h"
#include "ToolLibrary/Interface/Private/Interaction/ToolLibraryAnalytics.h"
#include "ToolLibrary/Util/TaskDispatcher.h"

namespace Vorn::ToolLibraries {

namespace {

void sendAnalyticsNumberLibraries(const LibraryMetadataTree& tree)
{
    int local = 0;
    int cloud = 0;
    for (const auto& node : tree.traverse()) {
        // Folders and documents are not counted. Two local libraries, one cloud library and a
        // folder give 2 and 1; a library that is neither local nor cloud adds to neither number.
        if (node->type() == LibraryMetadata::Type::LIBRARY) {
            const Tools::ToolLibraryUrl url(node->url());
            local += url.isLocalLibrary() ? 1 : 0;
            cloud += url.isCloudLibrary() ? 1 : 0;
        }
    }
    ToolLibraryAnalytics::sendReport(L"NUMBER_OF_LIBRARIES",
                                     {{"numberOfLocalLibraries", local}, {"numberOfCloudLibraries", cloud}});
}

} // namespace

ToolLibraryInterfaceImpl::ToolLibraryInterfaceImpl(std::shared_ptr<ModeConfiguration> modeConfiguration,
                                                   std::shared_ptr<ToolLibraryCache> cache,
                                                   std::shared_ptr<UserInteraction> userInteraction)
    : m_camDocuments(std::make_shared<Tools::CamDocuments>()),
      m_modeConfiguration(std::move(modeConfiguration)),
      m_cachedLibraries(std::move(cache)),
      m_userInteraction(std::move(userInteraction))
{
    // Checked after the members have taken over the arguments, and before the cache is used below.
    VORN_CHECK(!!m_modeConfiguration);
    VORN_CHECK(!!m_cachedLibraries);
    VORN_CHECK(!!m_userInteraction);
    // Hands over shared ownership, so the cache may keep the index beyond the life of this object.
    m_cachedLibraries->setDocumentIndex(m_camDocuments);
}

// Delegates first, so the checks have run and the cache knows the document index before the active
// document is set.
ToolLibraryInterfaceImpl::ToolLibraryInterfaceImpl(SafePointer<VornDocument> activeDocument,
                                                   std::shared_ptr<ModeConfiguration> modeConfiguration,
                                                   std::shared_ptr<ToolLibraryCache> cache,
                                                   std::shared_ptr<UserInteraction> userInteraction)
    : ToolLibraryInterfaceImpl(std::move(modeConfiguration), std::move(cache), std::move(userInteraction))
{
    m_camDocuments->setActive(std::move(activeDocument));
}

void ToolLibraryInterfaceImpl::setModeConfiguration(std::shared_ptr<ModeConfiguration> modeConfiguration)
{
    // The configuration can be replaced but not cleared: a null pointer breaks the precondition.
    VORN_EXPECTS(modeConfiguration);
    m_modeConfiguration = std::move(modeConfiguration);
}

std::shared_ptr<Abortable> ToolLibraryInterfaceImpl::initialLoadTask() const
{
    return m_cachedLibraries->initialLoadTask();
}

LibraryMetadataTree ToolLibraryInterfaceImpl::toolLibrariesIndex() const
{
    LibraryMetadataTree tree = m_cachedLibraries->libraryIndex();
    // Every call sends a report, so the figures count requests for the index and not sessions.
    sendAnalyticsNumberLibraries(tree);
    return tree;
}

void ToolLibraryInterfaceImpl::setActiveDocument(SafePointer<VornDocument> document)
{
    m_camDocuments->setActive(std::move(document));
}

void ToolLibraryInterfaceImpl::refreshDocumentLibraries()
{
    // The open documents are refreshed before the cache, which has them as its document index and
    // could otherwise work from the old list.
    onMainThread([this] { m_camDocuments->refresh(); });
    m_cachedLibraries->refreshDocumentLibraries();
}

bool ToolLibraryInterfaceImpl::reportError(const ReportErrorPayload& payload)
{
    // Built on the calling thread; only the sending moves to the main thread. The lambda may hold
    // it by reference because the call waits for the returned value.
    ErrorReport report(payload);
    return onMainThread([&] { return m_userInteraction->sendReport(report); });
}

bool ToolLibraryInterfaceImpl::openExternalLink(const std::string& url) const
{
    return onMainThread([&] { return m_userInteraction->openExternalLink(url); });
}

} // namespace Vorn::ToolLibraries
