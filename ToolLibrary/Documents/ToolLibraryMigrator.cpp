/*
 * Upgrades the tools of a document in place by converting each to a map, running the format steps
 * on it and writing it back into the same tool. Libraries already at the latest version or beyond
 * are left alone.
 */
#include "ToolLibrary/Documents/ToolLibraryMigrator.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Migrators/ToolFormatMigrator.h"

namespace Vorn::Tools {

void ToolLibraryMigrator::fixDocumentLibrary(SafePointer<ToolLibrary> documentLibrary) const
{
    VORN_EXPECTS(documentLibrary);
    if (!documentLibrary || documentLibrary->version >= ToolLibraryVersion::latestVersion()) {
        return;
    }
    for (const unsigned index : documentLibrary->getToolIds()) {
        fixDocumentTool(documentLibrary->getTool(index), documentLibrary->version);
    }
    // Raised only after the loop, because fixDocumentTool takes it as the starting version and
    // would skip the tools if it were already the latest.
    documentLibrary->version = ToolLibraryVersion::latestVersion();
}

void ToolLibraryMigrator::fixDocumentTool(ToolSpecification& tool, int version) const
{
    const bool isKnownType = tool.getType() >= ToolGeometry::FIRST_TYPE && tool.getType() <= ToolGeometry::LAST_TYPE;
    if (isKnownType && version < ToolLibraryVersion::latestVersion()) {
        QVariantMap map = ToolFormatConverter::convert(tool);
        ToolFormatMigrator::fixDocumentMap(map, version);
        ToolFormatConverter::convert(map, tool, std::nullopt);
    }
}

} // namespace Vorn::Tools
