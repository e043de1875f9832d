#pragma once

#include "ToolLibrary/IO/ToolLibraryUrl.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ExportableLibrary.h"

#include <QString>
#include <QVariantMap>

namespace Vorn::ToolLibraries {

class LibrarySaver {
public:
    /// Writes a library, all or nothing, in the format that the end of `fileName` names: ".json", ".tools", ".qvrlib"
    /// or ".csv". `url` is the library's own address. Throws `UnknownError` for another name, and `IOError` when the
    /// file is not written. Returns how many tools the file leaves out, because its format cannot hold them: the
    /// legacy format and CSV have no place for a tool without a type that the host knows. A file written into the cloud
    /// folder is announced to the cloud.
    static qsizetype saveLibrary(const Tools::ToolLibraryUrl& url, const QString& fileName,
                                 const ExportableLibrary& library);

    /// Whether a legacy or CSV file can hold the tool at all. It then holds what the host's tool model keeps of it,
    /// which is not all: the model rounds reals, keeps a chamfer angle within a turn and drops keys that it does not
    /// know.
    static bool canHold(const QVariantMap& tool);
};

} // namespace Vorn::ToolLibraries
