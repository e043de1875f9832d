#include "Host/Interface/ToolParameterJSONKeyPaths.h"

namespace Vorn::ToolLibraries {

const ToolParameterJSONKeyPaths::Map& ToolParameterJSONKeyPaths::get()
{
    // Each path names its type: two bare literals in braces would also pass for the two ends of a range.
    static const Map s_paths{
        // Identity
        {"tool_type", {Path{"type"}}},
        {"tool_taperedType", {Path{"tapered-type"}}},
        {"tool_unit", {Path{"unit"}}},
        {"tool_guid", {Path{"guid"}}},
        {"tool_documentId", {Path{"_document_tool_id"}}},
        {"tool_description", {Path{"description"}}},
        {"tool_vendor", {Path{"vendor"}}},
        {"tool_productId", {Path{"product-id"}}},
        {"tool_productLink", {Path{"product-link"}}},
        {"tool_material", {Path{"BMC"}}},
        {"tool_3DGeometryId", {Path{"geometry", "3DGeometry", "id"}}},

        // Cutting geometry
        {"tool_diameter", {Path{"geometry", "DC"}, Path{"geometry", "INSD"}}},
        {"tool_clockwise", {Path{"geometry", "HAND"}, Path{"setup", "HAND"}}},
        {"tool_maximumCuttingDiameter", {Path{"geometry", "DCX"}}},
        {"tool_tipDiameter", {Path{"geometry", "tip-diameter"}}},
        {"tool_tipOffset", {Path{"geometry", "tip-offset"}}},
        {"tool_tipLength", {Path{"geometry", "tip-length"}}},
        {"tool_tipAngle", {Path{"geometry", "SIG"}}},
        {"tool_pointAngle", {Path{"geometry", "SIG"}}},
        {"tool_taperAngle", {Path{"geometry", "TA"}}},
        {"tool_cornerRadius", {Path{"geometry", "RE"}}},
        {"tool_shaftDiameter", {Path{"geometry", "SFDM"}}},
        {"tool_fluteLength", {Path{"geometry", "LCF"}}},
        {"tool_shoulderLength", {Path{"geometry", "shoulder-length"}}},
        {"tool_shoulderDiameter", {Path{"geometry", "shoulder-diameter"}}},
        {"tool_bodyLength", {Path{"geometry", "LB"}}},
        {"tool_overallLength", {Path{"geometry", "OAL"}}},
        {"tool_assemblyGaugeLength", {Path{"geometry", "assemblyGaugeLength"}}},
        {"tool_upperRadius", {Path{"geometry", "upper-radius"}}},
        {"tool_lowerRadius", {Path{"geometry", "lower-radius"}}},
        {"tool_profileRadius", {Path{"geometry", "profile-radius"}}},
        {"tool_axialDistance", {Path{"geometry", "axial-distance"}}},
        {"tool_chamferWidth", {Path{"geometry", "chamfer-width"}}},
        {"tool_chamferAngle", {Path{"geometry", "chamfer-angle"}}},
        {"tool_coolantSupport", {Path{"geometry", "CSP"}}},
        {"tool_numberOfFlutes", {Path{"geometry", "NOF"}}},
        {"tool_numberOfTeeth", {Path{"geometry", "NT"}}},

        // Threads
        {"tool_threadPitch", {Path{"geometry", "TP"}}},
        {"tool_maximumThreadPitch", {Path{"geometry", "TPX"}}},
        {"tool_minimumThreadPitch", {Path{"geometry", "TPN"}}},
        {"tool_threadProfileAngle", {Path{"geometry", "thread-profile-angle"}}},
        {"tool_threadTipType", {Path{"geometry", "thread-tip-type"}}},
        {"tool_threadTipWidth", {Path{"geometry", "thread-tip-width"}}},
        {"tool_threadTipRadius", {Path{"geometry", "thread-tip-radius"}}},
        {"tool_internalThread", {Path{"geometry", "tool_internalThread"}}},

        // Jet cutters
        {"tool_kerfWidth", {Path{"geometry", "CW"}}},
        {"tool_nozzleDiameter", {Path{"geometry", "JET_NOZZLE_DIAMETER"}}},
        {"tool_headClearance", {Path{"geometry", "JET_HEAD_CLEARANCE"}}},

        // Turning inserts
        {"tool_insertType", {Path{"geometry", "SC"}}},
        {"tool_crossSection", {Path{"geometry", "SCTY"}}},
        {"tool_tolerance", {Path{"geometry", "TC"}}},
        {"tool_insertSize", {Path{"geometry", "INSD"}}},
        {"tool_insertSizeSpecificationMode", {Path{"geometry", "SIZE_SPECIFICATION_MODE"}}},
        {"tool_insertAngle", {Path{"geometry", "EPSR"}}},
        {"tool_lengthNonCuttingEdge", {Path{"geometry", "NON_CUTTING_EDGE_LENGTH"}}},
        {"tool_thickness", {Path{"geometry", "S"}}},
        {"tool_reliefAngle", {Path{"geometry", "RA"}}},
        {"tool_insertWidth", {Path{"geometry", "tool_insertWidth"}}},
        {"tool_grooveWidth", {Path{"geometry", "tool_grooveWidth"}}},
        {"tool_headLength", {Path{"geometry", "LH"}}},

        // Turning holders
        {"tool_holderType", {Path{"holder", "THSC"}}},
        {"tool_sideCutting", {Path{"holder", "tool_sideCutting"}}},
        {"tool_endCutting", {Path{"holder", "tool_endCutting"}}},
        {"tool_leadingAngle", {Path{"holder", "tool_leadingAngle"}}},
        {"tool_trailingAngle", {Path{"holder", "tool_trailingAngle"}}},
        {"tool_clamping", {Path{"holder", "MTP"}}},
        {"tool_hand", {Path{"holder", "HAND"}}},
        {"tool_holderOverallLength", {Path{"holder", "OAL"}}},
        {"tool_holderHeadLength", {Path{"holder", "LH"}}},
        {"tool_shankHeight", {Path{"holder", "H"}}},
        {"tool_shankWidth", {Path{"holder", "W"}}},
        {"tool_cuttingWidth", {Path{"holder", "CW"}}},
        {"tool_roundShank", {Path{"holder", "tool_roundShank"}}},

        // Turning setup
        {"tool_compensation", {Path{"setup", "compensation"}}},
        {"tool_angle", {Path{"setup", "angle"}}},
        {"tool_shaftAxisAngle", {Path{"setup", "tool_shaftAxisAngle"}}},
        {"tool_grooveCompOppositeEdge", {Path{"setup", "tool_grooveCompOppositeEdge"}}},

        // Post processor
        {"tool_number", {Path{"post-process", "number"}}},
        {"tool_turret", {Path{"post-process", "turret"}}},
        {"tool_diameterOffset", {Path{"post-process", "diameter-offset"}}},
        {"tool_lengthOffset", {Path{"post-process", "length-offset"}}},
        {"tool_compensationOffset", {Path{"post-process", "compensation-offset"}}},
        {"tool_comment", {Path{"post-process", "comment"}}},
        {"tool_breakControl", {Path{"post-process", "break-control"}}},
        {"tool_manualToolChange", {Path{"post-process", "manual-tool-change"}}},
        {"tool_live", {Path{"post-process", "live"}}},

        // Holders
        {"holder_description", {Path{"holder", "description"}}},
        {"holder_vendor", {Path{"holder", "vendor"}}},
        {"holder_productId", {Path{"holder", "product-id"}}},
        {"holder_productLink", {Path{"holder", "product-link"}}},
        {"tool_holderGaugeLength", {Path{"holder", "gaugeLength"}, Path{"gaugeLength"}}},

        // Tool blocks on their own
        {"tool_numberOfAttachmentPoints", {Path{"geometry", "numberOfAttachmentPoints"}}},
        {"tool_numberOfTools", {Path{"geometry", "numberOfTools"}}},
        {"tool_orientationType", {Path{"geometry", "orientationType"}}},
        {"tool_machineSideConnectionType", {Path{"geometry", "machineSideConnectionType"}}},
        {"tool_adaptiveItemSize", {Path{"geometry", "adaptiveItemSize"}}},
        {"tool_maximumRotationalSpeed", {Path{"post-process", "maximumRotationalSpeed"}}},
        {"tool_stationNumber", {Path{"post-process", "stationNumber"}}},
        {"tool_isHalfIndex", {Path{"post-process", "halfIndex"}}},

        // Tool blocks that carry a turning tool
        {"tool_block_description", {Path{"tool-block", "description"}}},
        {"tool_block_vendor", {Path{"tool-block", "vendor"}}},
        {"tool_block_productId", {Path{"tool-block", "product-id"}}},
        {"tool_block_productLink", {Path{"tool-block", "product-link"}}},
        {"tool_block_3DGeometryId", {Path{"tool-block", "geometry", "3DGeometry", "id"}}},
        {"tool_block_numberOfAttachmentPoints", {Path{"tool-block", "geometry", "numberOfAttachmentPoints"}}},
        {"tool_block_numberOfTools", {Path{"tool-block", "geometry", "numberOfTools"}}},
        {"tool_block_orientationType", {Path{"tool-block", "geometry", "orientationType"}}},
        {"tool_block_machineSideConnectionType", {Path{"tool-block", "geometry", "machineSideConnectionType"}}},
        {"tool_block_adaptiveItemSize", {Path{"tool-block", "geometry", "adaptiveItemSize"}}},
        {"tool_block_maximumRotationalSpeed", {Path{"tool-block", "post-process", "maximumRotationalSpeed"}}},
        {"tool_block_stationNumber", {Path{"tool-block", "post-process", "stationNumber"}}},
        {"tool_block_isHalfIndex", {Path{"tool-block", "post-process", "halfIndex"}}},
        {"tool_block_live", {Path{"tool-block", "post-process", "live"}}},
        {"tool_block_comment", {Path{"tool-block", "post-process", "comment"}}},
    };
    return s_paths;
}

} // namespace Vorn::ToolLibraries
