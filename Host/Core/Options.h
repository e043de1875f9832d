#pragma once

#include "Host/Export.h"
#include "Host/Platform/Setting.h"

namespace Vorn {

/// The user's preferences that bear on the tool library. Both are off by default.
struct HOST_EXPORT Options {
    static Options& options();

    bool getEnableToolLibraryLogging() const { return enableToolLibraryLogging.get(); }
    bool getRevalidateTools() const { return revalidateTools.get(); }

    /// Log the whole tool when its selection fails.
    Setting<bool> enableToolLibraryLogging;

    /// Check every tool of a page against the constraints of its parameters.
    Setting<bool> revalidateTools;
};

} // namespace Vorn
