#pragma once

#include "Host/Core/ToolLibrary.h"
#include "Host/Export.h"
#include "Host/Platform/Setting.h"
#include "util/utility/SafePointer.h"

#include <memory>

namespace Vorn {

/// Brings the tools of a document that was stored in an older format up to date.
class HOST_EXPORT IToolLibraryMigrator {
public:
    /// The application installs the implementation at start.
    static Setting<std::shared_ptr<const IToolLibraryMigrator>>& installed();

    virtual ~IToolLibraryMigrator() = default;
    virtual void fixDocumentLibrary(SafePointer<ToolLibrary> documentLibrary) const = 0;
    virtual void fixDocumentTool(ToolSpecification& tool, int version) const = 0;
};

} // namespace Vorn
