#pragma once

#include "Host/Core/IToolLibraryMigrator.h"
#include "ToolLibrary/Export.h"

namespace Vorn::Tools {

/// Takes the tools of an old document through the same format steps as those of library files.
/// The application installs it as IToolLibraryMigrator.
class TOOLLIBRARY_EXPORT ToolLibraryMigrator : public IToolLibraryMigrator {
public:
    void fixDocumentLibrary(SafePointer<ToolLibrary> documentLibrary) const override;
    void fixDocumentTool(ToolSpecification& tool, int version) const override;
};

} // namespace Vorn::Tools
