#pragma once

#include "Host/Core/ToolSinkError.h"
#include "Host/Interface/Tool.h"
#include "Host/Platform/Expected.h"
#include "ToolLibrary/Export.h"

namespace Vorn::ToolLibraries {

/// A writable set of tools. An edit that fails changes nothing.
class TOOLLIBRARY_EXPORT ToolSink {
public:
    using Outcome = Jb::expected<void, ToolSinkError>;

    virtual Outcome createTool(ToolId id, const Tool& tool) = 0;
    virtual Outcome updateTool(ToolId id, const Tool& tool) = 0;
    virtual Outcome removeTool(ToolId id) = 0;
    virtual ~ToolSink() = default;
};

} // namespace Vorn::ToolLibraries
