/*
 * Refreshes the hub libraries in the cache in two phases, first the library nodes and then their
 * items, and reports an outcome for each node. The second phase runs only if the first succeeded;
 * otherwise a placeholder node carries the error, so that the failure has a node to show on. The
 * time of the last synchronization is returned in either case.
 */
#include "ToolLibrary/Interface/Private/Hub/HubRefreshManager.h"

#include "Host/Core/ToolError.h"
#include "Host/Hub/ToolLibraryWrappers.h"
#include "Host/Utils/LocaleRegistry.h"

namespace Vorn::ToolLibraries {

namespace {

using PhaseResult = LibrariesPlatform::HubLibraryRefreshResult;

/// Stands for the library node when the platform could not say what it is.
std::shared_ptr<LibraryMetadata> placeholderLibraryNode()
{
    const auto platform = ToolLibraryWrappers::getPlatformLibrariesInterface();
    const std::wstring name = platform ? (*platform)->getLibraryNodeName().toStdWString() : localized("Tool Library");
    const Tools::ToolLibraryUrl url(QString::fromStdWString(name), Tools::ProtocolType::Hub);
    return std::make_shared<LibraryMetadata>(name, LibraryMetadata::Type::FOLDER, url, ToolLibraryLocator::HubsFolder,
                                             true);
}

/// Marks the library nodes with the codes of an items phase that failed, or succeeded only in part.
void updateRefreshHubErrors(const PhaseResult& items, const PhaseResult::Nodes& libraryNodes)
{
    std::vector<std::string> codes;
    bool isPartial = false;
    for (const Jb::StatusCode& status : items.status().getTopLevelStatusCodes()) {
        // A partial synchronization is reported as a warning, yet it leaves items out of date, so
        // its code is kept with the real errors. Other warnings are dropped.
        const bool tellsOfPartialSync = status.isWarning() && status.code() == PhaseResult::PARTIAL_SYNC_SUCCESS;
        if (tellsOfPartialSync || !status.isWarning()) {
            codes.push_back(status.code());
        }
        isPartial = isPartial || tellsOfPartialSync;
    }
    // After a full success the nodes are left as they are, even if there were other warnings.
    if (!items.hasError() && !isPartial) {
        return;
    }
    // A phase can fail without any code that is kept above; the general code makes sure that the
    // nodes are still marked.
    if (codes.empty()) {
        codes.emplace_back("SERVER_ERROR");
    }
    for (const auto& node : libraryNodes) {
        node->setErrors(ErrorCodeUtils::getErrorCodes(codes, true, true));
    }
}

/// Each of the nodes shares the outcome of the phase.
void addNodes(const PhaseResult::Nodes& nodes, const PhaseResult& phase, UpdateNodesResult& result)
{
    for (const auto& node : nodes) {
        result.append(phase.hasError() ? UpdateNodeResult(node, phase.error().what(), phase.error().translatedWhat())
                                       : UpdateNodeResult(node));
    }
}

} // namespace

RefreshHubLibrariesResult HubRefreshManager::executeRefresh(ToolLibraryCache& cache)
{
    UpdateNodesResult nodes;
    const PhaseResult libraryNodePhase = cache.refreshCache(ToolLibraryCache::HUB_LIBRARY_NODE_PHASE);
    if (libraryNodePhase.hasError()) {
        addNodes({placeholderLibraryNode()}, libraryNodePhase, nodes);
    } else {
        const PhaseResult items = cache.refreshCache(ToolLibraryCache::HUB_ITEMS_PHASE);
        // The nodes are marked before they are added to the result. They come from the first
        // phase, but both their marks and their outcome below come from the items phase.
        updateRefreshHubErrors(items, libraryNodePhase.libraryNodes());
        addNodes(libraryNodePhase.libraryNodes(), items, nodes);
        addNodes(items.libraryNodes(), items, nodes);
    }

    const auto lastSync = cache.getHubLastSyncTime();
    // Seconds since the epoch of the clock, with fractions: 1500 ms become 1.5. If the cache has
    // no time of a synchronization, the result is 0.
    return {std::move(nodes), lastSync ? std::chrono::duration<double>(lastSync->time_since_epoch()).count() : 0.0};
}

} // namespace Vorn::ToolLibraries
