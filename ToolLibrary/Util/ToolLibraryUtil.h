#pragma once

#include "Host/Documents/EditableOperation.h"
#include "Host/Documents/VornDocument.h"
#include "Host/Interface/ToolLibraryInterface.h"
#include "ToolLibrary/Export.h"

namespace Vorn::Tools {

/// Puts library tools into the operations of a CAM document. Main thread only.
class TOOLLIBRARY_EXPORT ToolLibraryUtil {
public:
    struct AddToolToOperationParameters {
        ToolLibraries::ToolLibraryInterface* provider;
        SafePointer<VornDocument>* vornDocument;

        /// Receives the tool's index in the document's tool table.
        unsigned* toolId;

        /// None for the tool's default preset.
        std::optional<ToolFeedsAndSpeedsPresetId> presetId;
    };

    /// Adds the tool to the document unless it is there, and sets it on the operation. False, with a log line, when the
    /// tool lacks the preset; it then stays in the document.
    static bool addToolToOperation(AddToolToOperationParameters& params, const ToolLibraries::LibraryTool& tool,
                                   const std::shared_ptr<IEditableOperation>& operation, bool isReferenceTool);

    /// False also when the library has no such tool.
    static bool addToolToOperationFromGuid(AddToolToOperationParameters& params,
                                           const ToolLibraries::ToolLibraryLocator& library, const std::wstring& guid,
                                           const std::shared_ptr<IEditableOperation>& operation, bool isReferenceTool);

    /// The index and the document's copy of a tool that is the same, added if there was none.
    static std::pair<unsigned, ToolSpecification*> findOrCreateDocumentTool(SafePointer<VornDocument>& document,
                                                                            const ToolSpecification& tool);

    /// One identity for every operation that has a tool, so a tool may come several times.
    static std::vector<ToolLibraries::ToolId> getToolIdsUsedInSetup(SafePointer<VornDocument> document,
                                                                    Reference<VornObject> setup);

    /// Logs why a tool could not be selected.
    static void logSelectionFailure(const std::wstring& reason);

private:
    static std::pair<unsigned, ToolSpecification*>
    findOrCreateDocumentTool(SafePointer<VornDocument>& document,
                             const ToolLibraries::ToolLibraryLocator& documentLibrary,
                             const ToolLibraries::LibraryTool& tool);
    static bool setOperationTool(const std::shared_ptr<IEditableOperation>& operation, unsigned toolId,
                                 SafePointer<ToolSpecification> selectedTool,
                                 std::optional<ToolFeedsAndSpeedsPresetId> presetId, bool isReferenceTool);
    static void logTool(const ToolSpecification& tool);
};

} // namespace Vorn::Tools
