#pragma once

#include "Host/Interface/LibraryMetadataTree.h"
#include "Host/Interface/PresetId.h"
#include "Host/Interface/ReportErrorPayload.h"
#include "Host/Interface/Results.h"
#include "Host/Interface/ToolPage.h"
#include "Host/Utils/Abortable.h"
#include "util/utility/SafePointer.h"

#include <gsl/pointers>

#include <chrono>
#include <map>

namespace Vorn {
class ToolSpecification;
class VornDocument;
} // namespace Vorn

namespace Vorn::Tools {
class ToolRenderer;
} // namespace Vorn::Tools

namespace Vorn::ToolLibraries {

enum class ToolSelectType {
    OPERATION_TOOL = 0,
    REFERENCE_TOOL = 1,
    TEMPLATE_TOOL = 2
};

/// The tool library as the host drives it.
///
/// Any thread may call it, as long as the main thread serves its event loop meanwhile. Queries may overlap each other;
/// an operation that changes something must not overlap any other. A batch operation reports each item's failure in
/// its result; what concerns the whole request is thrown as an Exception.
class HOST_EXPORT ToolLibraryInterface {
public:
    using Nodes = std::vector<std::unique_ptr<LibraryMetadata>>;

    /// By the path of each file, the library that it goes into.
    using ConfirmedFiles = std::map<std::wstring, ToolLibraryLocator>;

    /// Stops the loads that began when the service was made.
    virtual std::shared_ptr<Abortable> initialLoadTask() const = 0;
    virtual LibraryMetadataTree toolLibrariesIndex() const = 0;
    virtual std::unique_ptr<ToolLibrary> library(const ToolLibraryLocator& locator) = 0;
    virtual std::unique_ptr<ToolPage> fetchTools(const ToolPageRequest& request) = 0;

    /// The tools that no operation uses, of one document or of all documents in a folder.
    virtual std::vector<LibraryTool> fetchUnusedTools(const ToolLibraryLocator& locator) = 0;

    virtual UpdateNodesResult createLibraries(const Nodes& nodes) = 0;
    virtual UpdateNodeResult createHubLibrary() = 0;
    virtual UpdateNodesResult deleteLibraries(const Nodes& nodes) = 0;
    virtual UpdateNodesResult duplicateLibraries(const Nodes& nodes) = 0;
    virtual UpdateNodesResult pasteNodes(const Nodes& nodes, std::wstring targetFolder) = 0;
    virtual UpdateNodesResult editLibraries(const Nodes& nodes) = 0;
    virtual UpdateNodesResult createFolders(const Nodes& nodes) = 0;
    virtual UpdateNodesResult deleteFolders(const Nodes& nodes) = 0;
    virtual UpdateNodesResult editFolders(const Nodes& nodes) = 0;

    // These ask the user for files. For a GTC package an import gives a Confirmation, answered by its "confirmed" twin.
    virtual ExportLibrariesResult exportLibraries(const std::vector<ToolLibraryLocator>& libraries) = 0;
    virtual ImportLibrariesResult importLibraries(const ToolLibraryLocator& parentFolder) = 0;
    virtual ImportLibrariesResult importConfirmedLibraries(const ConfirmedFiles& files) = 0;
    virtual ImportToolsResult importTools(const ToolLibraryLocator& targetLibrary) = 0;
    virtual ImportToolsResult importConfirmedTools(const ConfirmedFiles& files) = 0;
    virtual Import3DToolResult import3DTool(const std::wstring& path) = 0;
    virtual Import3DToolResult import3DTool() = 0;

    /// Every created tool gets a new identity.
    virtual UpdateToolsResult createTools(const std::vector<LibraryTool>& tools) = 0;
    virtual UpdateToolsResult deleteTools(const std::vector<LibraryTool>& tools) = 0;
    virtual UpdateToolsResult editTools(const std::vector<LibraryTool>& tools) = 0;

    /// Deletes, creates and edits tools until the library holds the given ones.
    virtual UpdateToolsResult mergeTools(const ToolLibraryLocator& library, const std::vector<LibraryTool>& tools) = 0;

    /// Puts a tool into an operation of the active document. `toolObject` stands in for a tool of a vendor library.
    virtual SelectToolResult selectToolForOperation(const ToolLibraryLocator& library, const ToolId& tool,
                                                    std::optional<const PresetId> preset,
                                                    std::optional<const int> operationId, ToolSelectType type,
                                                    std::optional<Tool> toolObject) = 0;
    virtual EditToolPageOnlyModeSettings editToolPageOnlyModeSettings() const = 0;
    virtual gsl::not_null<std::unique_ptr<const ToolRender>> renderTool(ToolSpecification tool,
                                                                        Tools::ToolRenderer& renderer) = 0;
    virtual bool reportError(const ReportErrorPayload& payload) = 0;
    virtual bool openExternalLink(const std::string& url) const = 0;

    virtual std::optional<ToolLibraryLocator> getActiveDocumentUrl() const = 0;
    virtual ToolLibraryLocator getDocumentUrl(const VornDocument& document) const = 0;
    virtual std::optional<const LibraryTool> findToolById(ToolId id) = 0;
    virtual std::optional<const LibraryTool> findToolById(ToolLibraryLocator locator, ToolId id) = 0;
    virtual std::vector<ToolLibraryLocator> getAllLibraryUrls() const = 0;
    virtual std::vector<LibraryTool> getToolsFromLibrary(ToolLibraryLocator locator) const = 0;
    virtual int getNextAvailableToolNumber(const ToolLibraryLocator& locator) const = 0;
    virtual ToolSelectType getToolSelectionType() const = 0;
    virtual void getToolSpecificationFromJson(const std::string& json, ToolSpecification& tool) const = 0;

    /// Brings tools of hub libraries up to date; other tools get no result.
    virtual UpdateToolsResult getLatestTools(const std::vector<LibraryTool>& tools) = 0;
    virtual RefreshHubLibrariesResult refreshHubLibraries() = 0;
    virtual std::optional<std::chrono::system_clock::time_point> getHubLastSyncTime() = 0;

    virtual void setActiveDocument(SafePointer<VornDocument> document) = 0;

    /// To be called when a document was opened, closed or changed.
    virtual void refreshDocumentLibraries() = 0;
    virtual ~ToolLibraryInterface() = default;
};

} // namespace Vorn::ToolLibraries
