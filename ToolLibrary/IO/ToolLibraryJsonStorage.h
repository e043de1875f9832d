#pragma once

#include "ToolLibrary/Export.h"
#include "ToolLibrary/IO/ToolLibraryUrl.h"

#include <QVariantMap>

#include <functional>

class QIODevice;

namespace Vorn::Tools {

/// Writes libraries as indented JSON: plain for a ".json" address, zipped for a ".tools" address. A save is all or
/// nothing, and false tells that it was nothing.
class TOOLLIBRARY_EXPORT ToolLibraryJsonStorage {
public:
    /// Writes the text of a library; false when that fails.
    using JsonWriter = std::function<bool(QIODevice&)>;

    /// With `fromDocument` the tools lose their document keys and are stored under their own GUIDs.
    ///
    /// The library of a legacy address moves to the ".json" file of the same name, unless that holds another library.
    static bool saveLibrary(const ToolLibraryUrl& url, const QVariantMap& library, bool fromDocument);

    /// The same for a library that writes its own text.
    static bool saveLibrary(const ToolLibraryUrl& url, const JsonWriter& writeJson);

    /// Makes the folder of the local libraries, with an empty library in it, unless the folder exists.
    static void makeDefaultLocalLibrary();
};

} // namespace Vorn::Tools
