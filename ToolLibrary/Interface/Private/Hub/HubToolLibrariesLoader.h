#pragma once

#include "Host/Interface/LibraryMetadataTree.h"
#include "Host/Utils/Abortable.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/DiskLibrary.h"
#include "ToolLibrary/Util/WorkerPool.h"

#include <future>
#include <map>
#include <memory>
#include <string>

namespace Vorn::ToolLibraries {

/// A load that is running, a library in memory, or the error of a load that failed.
using LibraryFuture = std::shared_future<std::shared_ptr<DiskLibrary>>;
using LibraryFutures = std::map<Tools::ToolLibraryUrl, LibraryFuture>;

/// The platform's ids of hub folders and hub libraries.
using HubNodeIds = std::map<Tools::ToolLibraryUrl, std::string>;

/// Brings the hub's nodes into the library tree, and starts the loads of its libraries.
class HubToolLibrariesLoader {
public:
    // Without a platform these two log the reason and yield no nodes.
    static LibraryMetadataTree getIndex();
    static void createHubLibraryAndAddNodes(LibraryMetadataTree& tree);

    /// Also moves the platform's ids from the nodes of the tree into `hubIds`.
    static void startLoadingAndAppendLibraries(LibraryMetadataTree& tree, LibraryFutures& libraries, HubNodeIds& hubIds,
                                               const std::shared_ptr<Abortable>& abortable, WorkerPool& pool);
};

} // namespace Vorn::ToolLibraries
