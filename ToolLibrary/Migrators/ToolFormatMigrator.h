#pragma once

#include "ToolLibrary/Export.h"

#include <QVariantMap>

namespace Vorn::Tools {

/// Brings a stored JSON tool object to the current format version, in place, by running every step from the stored
/// version on. An object whose version is current, newer or negative is left alone. The caller stamps the new version.
/// Any thread may migrate a map that it owns.
class TOOLLIBRARY_EXPORT ToolFormatMigrator {
public:
    /// For a tool of a library or a file.
    static void fixMap(QVariantMap& toolMap, int version);

    /// For a tool of a CAM document's tool table, whose dovetail mills keep their stored diameter.
    static void fixDocumentMap(QVariantMap& toolMap, int version);

private:
    static void fixMap(QVariantMap& toolMap, int version, bool isDocument);
};

} // namespace Vorn::Tools
