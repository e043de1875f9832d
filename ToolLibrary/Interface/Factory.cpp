/*
 * Hands out one shared tool-library service and brings it up to date at each call. A weak pointer
 * finds the service while a caller still owns it; otherwise a new one is built from the arguments
 * and defaults. Either way the document is then set and its libraries are refreshed.
 */
#include "ToolLibrary/Interface/Factory.h"

#include "ToolLibrary/Interface/Private/Cache/StandardLibraryIndexProvider.h"
#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCacheInMemory.h"
#include "ToolLibrary/Interface/Private/Interaction/StandardUserInteraction.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"
#include "ToolLibrary/Interface/mode/ModeConfigurations.h"

namespace Vorn::ToolLibraries {

namespace {

// Weak, so that the service ends with its last owner and the next call builds a new one.
std::weak_ptr<ToolLibraryInterfaceImpl> s_toolLibraryInterface;

std::shared_ptr<ToolLibraryInterfaceImpl> makeService(Factory::Args args)
{
    // Only an empty optional gets a default; a null pointer inside a filled one is passed on.
    if (!args.modeConfiguration) {
        args.modeConfiguration = std::make_shared<ManageModeConfiguration>();
    }
    if (!args.cache) {
        args.cache = std::make_shared<ToolLibraryCacheInMemory>(std::make_shared<StandardLibraryIndexProvider>());
    }
    if (!args.userInteraction) {
        args.userInteraction = std::make_shared<StandardUserInteraction>(args.parent);
    }
    return std::make_shared<ToolLibraryInterfaceImpl>(*args.modeConfiguration, *args.cache, *args.userInteraction);
}

} // namespace

std::shared_ptr<ToolLibraryInterface> Factory::make(Args args)
{
    std::shared_ptr<ToolLibraryInterfaceImpl> service = s_toolLibraryInterface.lock();
    if (!service) {
        // Copied, not moved, since the document is still read below.
        service = makeService(args);
        s_toolLibraryInterface = service;
    } else if (args.modeConfiguration) {
        service->setModeConfiguration(*args.modeConfiguration);
    }
    service->setActiveDocument(args.document);
    service->refreshDocumentLibraries();
    return service;
}

std::shared_ptr<ToolLibraryInterface> Factory::make(SafePointer<VornDocument> document, QWidget* parent,
                                                    std::optional<std::shared_ptr<ModeConfiguration>> modeConfiguration,
                                                    std::optional<std::shared_ptr<ToolLibraryCache>> cache,
                                                    std::optional<std::shared_ptr<UserInteraction>> userInteraction)
{
    // The braces fill Args by position, so their order must follow that of its members.
    return make(
        {std::move(document), parent, std::move(modeConfiguration), std::move(cache), std::move(userInteraction)});
}

} // namespace Vorn::ToolLibraries
