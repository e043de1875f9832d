#pragma once

#include "Host/Interface/ToolLibraryLocator.h"
#include "Host/Utils/Abortable.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/DiskLibrary.h"

#include <memory>

namespace Vorn::ToolLibraries {

class ToolLibraryCache;

/// Reads the tools behind a locator, on the calling thread, and brings them to the current format version. The tool
/// table of a document is read on the main thread while the caller waits.
///
/// Throws `InvalidInput` for a locator that it cannot serve, `LibraryMissing` for a document or setup that is not
/// there, `LibraryLoadError` when the reader of a format fails, and `LibraryFormatError` for what is no library.
class ToolSourceLoader {
public:
    /// A library file of any format, the tool table of an open CAM document, or the tools used in one of its setups.
    static std::shared_ptr<ToolSource> load(const ToolLibraryLocator& locator, const Abortable& abortable);

    /// A library file of any format.
    static std::shared_ptr<DiskLibrary> loadFromNonDocument(const ToolLibraryLocator& locator,
                                                            const Abortable& abortable);
};

std::shared_ptr<ToolSource> loadToolSource(const ToolLibraryLocator& locator, const Abortable& abortable);

/// Waits for the cache's library where it has one, and loads any other.
std::shared_ptr<ToolSource> loadWithCache(const ToolLibraryLocator& locator, const Abortable& abortable,
                                          const std::shared_ptr<ToolLibraryCache>& cache);

} // namespace Vorn::ToolLibraries
