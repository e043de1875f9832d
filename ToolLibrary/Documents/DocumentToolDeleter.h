#pragma once

#include "Host/Documents/VornDocument.h"
#include "ToolLibrary/Export.h"

#include <set>

namespace Vorn::Tools {

class TOOLLIBRARY_EXPORT DocumentToolDeleter {
public:
    /// Removes tools from the document's table and from the operations that cut with them. Main thread only.
    void deleteTools(SafePointer<VornDocument> document, const std::set<unsigned>& toolIDs) const;
};

} // namespace Vorn::Tools
