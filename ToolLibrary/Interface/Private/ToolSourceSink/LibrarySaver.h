#pragma once

#include "ToolLibrary/IO/ToolLibraryUrl.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ExportableLibrary.h"

#include <QString>

namespace Vorn::ToolLibraries {

class LibrarySaver {
public:
    /// Writes a library, all or nothing, in the format that the end of `fileName` names: ".json", ".tools", ".qvrlib"
    /// or ".csv". `url` is the library's own address. Throws `UnknownError` for another name, and `IOError` when the
    /// file is not written. Returns how many tools the file does not hold as they are, because its format cannot:
    /// the legacy format has no place for a tool without a type that the host knows.
    static qsizetype saveLibrary(const Tools::ToolLibraryUrl& url, const QString& fileName,
                                 const ExportableLibrary& library);
};

} // namespace Vorn::ToolLibraries
