#pragma once

#include "Host/Interface/ToolLibraryLocator.h"

#include <string>
#include <vector>

namespace Vorn::ToolLibraries {

class ErrorReport;

/// Everything the service asks of the user, always on the main thread. An empty answer means that the user cancelled.
class HOST_EXPORT UserInteraction {
public:
    enum class ToolOverwriteChoice {
        UPDATE_OPERATIONS = 0,
        KEEP_VALUES = 1,
        CANCEL = 2
    };

    virtual bool openExternalLink(const std::string& url) const = 0;
    virtual std::wstring promptWhereToExportToolLibrary(const ToolLibraryLocator& library) const = 0;
    virtual std::vector<std::wstring> promptWhichToolLibrariesToImport() const = 0;
    virtual std::vector<std::wstring> promptWhichToolsToImport() const = 0;
    virtual std::wstring promptWhich3DToolToImport() const = 0;

    /// Whether the named operations are to take the new values of the preset that they use.
    virtual ToolOverwriteChoice promptToOverwriteTool(const std::vector<std::wstring>& affectedOps) const = 0;
    virtual bool sendReport(ErrorReport& report) const = 0;
    virtual ~UserInteraction() = default;
};

} // namespace Vorn::ToolLibraries
