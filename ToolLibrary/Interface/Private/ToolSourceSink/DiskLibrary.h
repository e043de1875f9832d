#pragma once

#include "ToolLibrary/Interface/Private/ToolSourceSink/ExportableLibrary.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSink.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSource.h"

namespace Vorn::ToolLibraries {

/// A library that is read, edited and exported: what the cache holds.
class TOOLLIBRARY_EXPORT DiskLibrary : public ToolSink, public ToolSource, public ExportableLibrary {
public:
    /// Brings one tool up to date with where the library is kept.
    virtual Outcome syncTool(const ToolId& id) = 0;

private:
    /// Repairs the library's data in place.
    virtual void sanitise() = 0;
};

} // namespace Vorn::ToolLibraries
