#pragma once

#include "Host/Interface/ToolLibraryInterface.h"
#include "Host/Interface/UserInteraction.h"
#include "ToolLibrary/Documents/CamDocuments.h"
#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCache.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/DiskLibrary.h"

#include <QFileInfo>
#include <QVariantMap>

#include <rapidjson/document.h>

namespace Vorn {
class IEditableOperation;
} // namespace Vorn

namespace Vorn::ToolLibraries {

class ModeConfiguration;

enum class UpdateToolsOperationType {
    CREATE = 0,
    REMOVE = 1,
    EDIT = 2
};

/// The tool-library service. Each group of its operations has a source file of its own, named in the comments below.
class TOOLLIBRARY_EXPORT ToolLibraryInterfaceImpl : public ToolLibraryInterface {
public:
    /// Main thread only. No collaborator may be null.
    ToolLibraryInterfaceImpl(std::shared_ptr<ModeConfiguration> modeConfiguration,
                             std::shared_ptr<ToolLibraryCache> cache, std::shared_ptr<UserInteraction> userInteraction);
    ToolLibraryInterfaceImpl(SafePointer<VornDocument> activeDocument,
                             std::shared_ptr<ModeConfiguration> modeConfiguration,
                             std::shared_ptr<ToolLibraryCache> cache, std::shared_ptr<UserInteraction> userInteraction);

    void setModeConfiguration(std::shared_ptr<ModeConfiguration> modeConfiguration);
    std::shared_ptr<Abortable> initialLoadTask() const override;
    LibraryMetadataTree toolLibrariesIndex() const override;
    void setActiveDocument(SafePointer<VornDocument> document) override;
    void refreshDocumentLibraries() override;
    bool reportError(const ReportErrorPayload& payload) override;
    bool openExternalLink(const std::string& url) const override;

    // Queries.cpp
    std::unique_ptr<ToolLibrary> library(const ToolLibraryLocator& locator) override;
    std::unique_ptr<ToolPage> fetchTools(const ToolPageRequest& request) override;
    std::vector<LibraryTool> fetchUnusedTools(const ToolLibraryLocator& locator) override;
    gsl::not_null<std::unique_ptr<const ToolRender>> renderTool(ToolSpecification tool,
                                                                Tools::ToolRenderer& renderer) override;
    std::optional<ToolLibraryLocator> getActiveDocumentUrl() const override;
    ToolLibraryLocator getDocumentUrl(const VornDocument& document) const override;
    std::optional<const LibraryTool> findToolById(ToolId id) override;
    std::optional<const LibraryTool> findToolById(ToolLibraryLocator locator, ToolId id) override;
    std::vector<ToolLibraryLocator> getAllLibraryUrls() const override;
    std::vector<LibraryTool> getToolsFromLibrary(ToolLibraryLocator locator) const override;
    int getNextAvailableToolNumber(const ToolLibraryLocator& locator) const override;
    void getToolSpecificationFromJson(const std::string& json, ToolSpecification& tool) const override;

    /// A core tool table as {"data": [tool objects]}.
    QVariantMap convertLibrary(const Vorn::ToolLibrary& table) const;

    // ToolSelection.cpp
    SelectToolResult selectToolForOperation(const ToolLibraryLocator& library, const ToolId& tool,
                                            std::optional<const PresetId> preset, std::optional<const int> operationId,
                                            ToolSelectType type, std::optional<Tool> toolObject) override;
    EditToolPageOnlyModeSettings editToolPageOnlyModeSettings() const override;
    ToolSelectType getToolSelectionType() const override;

    // TreeOperations.cpp
    UpdateNodesResult createLibraries(const Nodes& nodes) override;
    UpdateNodeResult createHubLibrary() override;
    UpdateNodesResult deleteLibraries(const Nodes& nodes) override;
    UpdateNodesResult duplicateLibraries(const Nodes& nodes) override;
    UpdateNodesResult pasteNodes(const Nodes& nodes, std::wstring targetFolder) override;
    UpdateNodesResult editLibraries(const Nodes& nodes) override;
    UpdateNodesResult createFolders(const Nodes& nodes) override;
    UpdateNodesResult deleteFolders(const Nodes& nodes) override;
    UpdateNodesResult editFolders(const Nodes& nodes) override;
    RefreshHubLibrariesResult refreshHubLibraries() override;
    std::optional<std::chrono::system_clock::time_point> getHubLastSyncTime() override;

    // ToolEditing.cpp
    UpdateToolsResult createTools(const std::vector<LibraryTool>& tools) override;
    UpdateToolsResult deleteTools(const std::vector<LibraryTool>& tools) override;
    UpdateToolsResult editTools(const std::vector<LibraryTool>& tools) override;
    UpdateToolsResult mergeTools(const ToolLibraryLocator& library, const std::vector<LibraryTool>& tools) override;
    UpdateToolsResult getLatestTools(const std::vector<LibraryTool>& tools) override;

    // Import.cpp
    ImportLibrariesResult importLibraries(const ToolLibraryLocator& parentFolder) override;
    ImportLibrariesResult importConfirmedLibraries(const ConfirmedFiles& files) override;
    ImportToolsResult importTools(const ToolLibraryLocator& targetLibrary) override;
    ImportToolsResult importConfirmedTools(const ConfirmedFiles& files) override;

    // Export.cpp
    ExportLibrariesResult exportLibraries(const std::vector<ToolLibraryLocator>& libraries) override;

    // Geometry.cpp
    Import3DToolResult import3DTool(const std::wstring& path) override;
    Import3DToolResult import3DTool() override;

private:
    using ToolLibraryUrl = Tools::ToolLibraryUrl;

    // Queries.cpp
    std::shared_ptr<ToolSource> getToolSource(const ToolLibraryLocator& locator) const;
    std::shared_ptr<DiskLibrary> getDocumentOrCacheLibrary(const ToolLibraryUrl& url) const;
    std::vector<LibraryTool> fetchUnusedToolsForDocument(const ToolLibraryLocator& locator) const;

    // ToolSelection.cpp
    std::shared_ptr<IEditableOperation> getEditingTemplate() const;

    // ToolEditing.cpp

    /// Changes the tools and writes the library files that changed. It leaves unused geometry files to its caller.
    UpdateToolsResult updateTools(const std::vector<LibraryTool>& tools, UpdateToolsOperationType type);
    UpdateToolsResult updateToolsAsync(const std::vector<LibraryTool>& tools, UpdateToolsOperationType type);
    /// Gives the results with each tool as its library holds it once written.
    UpdateToolsResult saveChangedLibraries(const UpdateToolsResult& results);
    UpdateToolResult updateTool(const ToolLibraryUrl& url, const LibraryTool& libraryTool,
                                UpdateToolsOperationType type);
    /// Creates the tools in one library, as updateTools does. They may be read in place: only a result that must hold
    /// one copies it.
    UpdateToolsResult createTools(const ToolLibraryLocator& library, const std::vector<const Tool*>& tools);
    UpdateToolResult updateCachedTool(const ToolLibraryUrl& url, const ToolLibraryLocator& library, const Tool& tool,
                                      UpdateToolsOperationType type) const;
    Jb::expected<Tool, ToolSinkError> updateLibraryTool(const Tool& tool, const ToolLibraryUrl& url, ToolSink& sink,
                                                        UpdateToolsOperationType type) const;

    // DocumentToolEditing.cpp

    /// The tool as it was written; nothing when the user cancelled an edit.
    std::optional<QVariantMap> updateDocumentTool(const Tool& tool, const ToolLibraryUrl& url,
                                                  UpdateToolsOperationType type) const;
    QVariantMap createDocumentTool(VornDocument& document, QVariantMap tool) const;
    std::optional<QVariantMap> editDocumentTool(VornDocument& document, const QVariantMap& tool) const;
    void fillDocumentTool(const VornDocument& document, const QVariantMap& tool,
                          ToolSpecification& specification) const;

    // Import.cpp
    ImportLibraryResult importLibraryFile(const ToolLibraryUrl& url, const QFileInfo& file);
    void importToolFile(const ToolLibraryUrl& target, const QFileInfo& file, ImportToolsResult& results);

    // Export.cpp
    void exportLibrary(const ToolLibraryLocator& locator) const;

    // Geometry.cpp
    static bool isAny3DGeometryEnabled();
    void restore3DGeometry(ToolSpecification& tool) const;
    void prepareNewTool3DGeometry(QVariantMap& tool, const ToolLibraryUrl& library) const;
    static void update3DGeometryMap(const ToolSpecification& tool, const ToolLibraryUrl& library);
    static void copyImported3DGeometry(const ToolLibraryUrl& library, const QFileInfo& importedFile, QVariantMap& tool);
    void deleteUnused3DToolFiles() const;

    std::shared_ptr<Tools::CamDocuments> m_camDocuments;
    std::shared_ptr<ModeConfiguration> m_modeConfiguration;
    std::shared_ptr<ToolLibraryCache> m_cachedLibraries;
    std::shared_ptr<UserInteraction> m_userInteraction;

    /// The geometry imported last. It gets a file and a place in the registry only when a tool that uses it is written.
    std::shared_ptr<const ToolQELGeometry> m_imported3DGeometry;
};

/// Whether the tool or its tool block names a 3D geometry, which an import or a new tool may have to copy.
bool names3DGeometry(const rapidjson::Value& tool);

} // namespace Vorn::ToolLibraries
