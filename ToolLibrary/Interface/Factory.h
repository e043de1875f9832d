#pragma once

#include "Host/Interface/ToolLibraryInterface.h"
#include "ToolLibrary/Export.h"

#include <memory>
#include <optional>

class QWidget;

namespace Vorn::ToolLibraries {

class ModeConfiguration;
class ToolLibraryCache;
class UserInteraction;

/// Makes the tool-library service, of which a process has one at a time. Main thread only.
class TOOLLIBRARY_EXPORT Factory {
public:
    struct Args {
        /// The active document, if there is one.
        SafePointer<VornDocument> document;

        /// The parent window of the desktop dialogs.
        QWidget* parent = nullptr;

        // What is left empty gets its default: the manage mode, a cache of the library folders, the desktop dialogs.
        std::optional<std::shared_ptr<ModeConfiguration>> modeConfiguration;
        std::optional<std::shared_ptr<ToolLibraryCache>> cache;
        std::optional<std::shared_ptr<UserInteraction>> userInteraction;
    };

    /// While the host still holds the service, it gets the same one again, and only the document and the mode count.
    static std::shared_ptr<ToolLibraryInterface> make(Args args);
    static std::shared_ptr<ToolLibraryInterface>
    make(SafePointer<VornDocument> document, QWidget* parent,
         std::optional<std::shared_ptr<ModeConfiguration>> modeConfiguration,
         std::optional<std::shared_ptr<ToolLibraryCache>> cache,
         std::optional<std::shared_ptr<UserInteraction>> userInteraction);
};

} // namespace Vorn::ToolLibraries
