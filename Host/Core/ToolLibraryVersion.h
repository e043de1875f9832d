#pragma once

namespace Vorn {

struct ToolLibraryVersion {
    /// The format version of the tool objects that this application writes.
    static constexpr int latestVersion() { return 36; }
};

} // namespace Vorn
