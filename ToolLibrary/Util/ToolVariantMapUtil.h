#pragma once

#include "Host/NC/ToolGeometry.h"
#include "Host/NC/Units.h"
#include "ToolLibrary/Export.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace Vorn::Tools {

/// Reads and stamps single fields of a JSON tool object without converting it to the host's tool model.
class TOOLLIBRARY_EXPORT ToolVariantMapUtil {
public:
    /// Gives the tool a new GUID, keeps the previous one as "reference_guid" and stamps "last_modified".
    static void applyGUID(const QString& guid, QVariantMap& tool);

    /// Sets the id of the tool's 3D geometry and stamps "last_modified". A tool without "geometry" is left alone.
    static void apply3DGeometryGuid(const QString& guid, QVariantMap& tool);
    /// The same for the 3D geometry of the tool's block. A tool without "tool-block" is left alone.
    static void applyNested3DGeometryGuid(const QString& guid, QVariantMap& tool);

    static std::optional<QString> get3DGeometryGuid(const QVariantMap& tool);
    static std::optional<QString> getNested3DGeometryGuid(const QVariantMap& tool);

    static ToolGeometry::Type getToolGeometryType(const QVariantMap& tool);
    static ToolTypeCategory getToolTypeCategory(const QVariantMap& tool);
    static bool isAdaptiveItem(const QVariantMap& tool);
    static bool isJetTool(const QVariantMap& tool);
    static bool isTurningTool(const QVariantMap& tool);

    /// Unknown without "unit"; inches for every text but "millimeters".
    static Units::Unit getToolUnits(const QVariantMap& tool);

    static std::optional<ToolGeometry::Hand> getToolHand(const QVariantMap& holder);
    static ToolGeometry::CompensationMode getTurningToolCompensationMode(const QVariantMap& setup);
    static ToolGeometry::HolderType getTurningToolHolderType(const QVariantMap& holder);
};

/// The two keys that tie a JSON tool object to its row in a CAM document's tool table.
class TOOLLIBRARY_EXPORT DocumentToolVariantMapUtil {
public:
    static constexpr char ID_KEY[] = "_document_tool_id";
    static constexpr char REFERENCE_GUID_KEY[] = "_document_tool_reference_guid";

    static bool isDocumentTool(const QVariantMap& toolVariantMap);

    /// Expects a tool that is not a document tool yet.
    static void addDocumentToolInformation(QVariantMap& toolVariantMap, unsigned documentToolId,
                                           const QString& referenceGuid);
    static void removeDocumentToolInformation(QVariantMap& toolVariantMap);

    /// The tool's index in the document's table; 0 for a tool of no document.
    static unsigned getDocumentToolId(const QVariantMap& toolVariantMap);
    /// The GUID that the tool has in the document's table. Expects a document tool.
    static QString getDocumentToolReferenceGuid(const QVariantMap& toolVariantMap);
};

} // namespace Vorn::Tools
