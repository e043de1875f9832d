#pragma once

#include "Host/Documents/VornDocument.h"
#include "ToolLibrary/Export.h"

#include <QJsonDocument>

namespace Vorn::Tools {

/// Turns the tool table of a document into a JSON library object of the current format version.
class TOOLLIBRARY_EXPORT DocumentDataStoreBuilder {
public:
    /// Each tool's "guid" is made from its index in the table. A document without a table gives the empty object.
    static QJsonDocument createToolJsonDocument(SafePointer<VornDocument> document);
};

} // namespace Vorn::Tools
