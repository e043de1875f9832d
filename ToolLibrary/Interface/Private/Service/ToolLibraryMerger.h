#pragma once

#include "Host/Interface/Tool.h"
#include "ToolLibrary/Export.h"

#include <vector>

namespace Vorn::ToolLibraries {

struct ToolMergeResult {
    std::vector<LibraryTool> toDelete;
    std::vector<LibraryTool> toCreate;
    std::vector<LibraryTool> toEdit;
};

class TOOLLIBRARY_EXPORT ToolLibraryMerger {
public:
    /// Decides, matching tools by GUID, which changes make a library of the existing tools hold the incoming ones.
    static ToolMergeResult mergeTools(const std::vector<LibraryTool>& existing,
                                      const std::vector<LibraryTool>& incoming);
};

} // namespace Vorn::ToolLibraries
