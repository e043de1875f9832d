/*
 * Connects named parameters to the members of a tool that hold their values. A single table, built
 * on first use, has one row per parameter with a way to read it from a tool and a way to write it
 * back. Plain rows give a member, or a path through a nested product or turning structure, and
 * leave both directions to makeField. The other rows bring their own pair of lambdas, and the two
 * halves of such a pair have to undo each other. Code that walks the table needs no knowledge of
 * single members.
 */
#include "Host/Core/ModelField.h"
#include "Host/Core/ToolSpecification.h"

namespace Vorn {

namespace {

using Tool = ToolSpecification;
using Turning = ToolGeometry::TurningToolParameterization;

// The path is a list of member pointers, read from the outside in: the first starts at the tool,
// and each further one starts at the type that the one before it leads to. With &Tool::m_product,
// &Product::vendor the row stands for tool.m_product.vendor. Since the path is a template
// argument, renaming or removing a member stops the build here, whereas the name is ordinary text
// that the compiler cannot check against the member beside it.
template <auto... Path>
ModelField<Tool> field(std::wstring_view name)
{
    // Tool is passed explicitly because it cannot be told from the path: a pointer written as
    // &Tool::member has the type of the class that declares the member, which for an inherited
    // member is the base class.
    return makeField<Tool, Path...>(name);
}

} // namespace

// Being a member function, this may name private members; the helper above merely receives the
// finished pointers. Names do not follow the members strictly: m_maximumCutterDiameter is found
// under tool_maximumCuttingDiameter, and m_holderGaugeLength has the prefix tool_ while
// m_holderAttached has holder_. Search for both spellings before adding a row. Eight tool block
// members occur twice, once with the prefix tool_ and once with tool_block_, so both names read
// the same value, the name written last decides it, and a change to one row usually belongs in its
// twin too.
const std::vector<ModelField<ToolSpecification>>& ToolSpecification::fields()
{
    // Three rows are written by hand. Coolant support goes out as yes or no, and only the exact
    // text yes comes back as true, so Yes or true would clear the flag. The trailing angle changes
    // its sign both ways: a stored 5 goes out as -5, and an incoming -5 is stored as 5.
    // Subtracting from 0, where a plain minus would seem enough, keeps a stored 0 from going out
    // as negative zero. The chamfer angle passes through chamferDegrees and setChamferDegrees
    // instead of touching a member.
    static const std::vector<ModelField<Tool>> all = {
        field<&Tool::m_type>(L"tool_type"),
        field<&Tool::m_product, &Product::description>(L"tool_description"),
        field<&Tool::m_product, &Product::vendor>(L"tool_vendor"),
        field<&Tool::m_product, &Product::id>(L"tool_productId"),
        field<&Tool::m_product, &Product::link>(L"tool_productLink"),
        field<&Tool::m_material>(L"tool_material"),

        field<&Tool::m_number>(L"tool_number"),
        field<&Tool::m_turret>(L"tool_turret"),
        field<&Tool::m_diameterOffset>(L"tool_diameterOffset"),
        field<&Tool::m_lengthOffset>(L"tool_lengthOffset"),
        field<&Tool::m_compensationOffset>(L"tool_compensationOffset"),
        field<&Tool::m_comment>(L"tool_comment"),
        field<&Tool::m_breakControl>(L"tool_breakControl"),
        field<&Tool::m_manualToolChange>(L"tool_manualToolChange"),
        field<&Tool::m_live>(L"tool_live"),

        field<&Tool::m_diameter>(L"tool_diameter"),
        field<&Tool::m_maximumCutterDiameter>(L"tool_maximumCuttingDiameter"),
        field<&Tool::m_tipDiameter>(L"tool_tipDiameter"),
        field<&Tool::m_tipOffset>(L"tool_tipOffset"),
        field<&Tool::m_tipLength>(L"tool_tipLength"),
        field<&Tool::m_tipAngle>(L"tool_tipAngle"),
        field<&Tool::m_taperAngle>(L"tool_taperAngle"),
        field<&Tool::m_taperedType>(L"tool_taperedType"),
        field<&Tool::m_cornerRadius>(L"tool_cornerRadius"),
        field<&Tool::m_upperRadius>(L"tool_upperRadius"),
        field<&Tool::m_lowerRadius>(L"tool_lowerRadius"),
        field<&Tool::m_profileRadius>(L"tool_profileRadius"),
        field<&Tool::m_axialDistance>(L"tool_axialDistance"),
        field<&Tool::m_chamferWidth>(L"tool_chamferWidth"),
        {parameterNumber(L"tool_chamferAngle"), [](const Tool& tool) { return ParameterValue(tool.chamferDegrees()); },
         [](Tool& tool, const ParameterValue& value) { tool.setChamferDegrees(toNumber(value)); }},
        field<&Tool::m_fluteLength>(L"tool_fluteLength"),
        field<&Tool::m_shoulderLength>(L"tool_shoulderLength"),
        field<&Tool::m_shoulderDiameter>(L"tool_shoulderDiameter"),
        field<&Tool::m_shaftDiameter>(L"tool_shaftDiameter"),
        field<&Tool::m_bodyLength>(L"tool_bodyLength"),
        field<&Tool::m_overallLength>(L"tool_overallLength"),
        field<&Tool::m_assemblyGaugeLength>(L"tool_assemblyGaugeLength"),
        field<&Tool::m_numberOfFlutes>(L"tool_numberOfFlutes"),
        field<&Tool::m_numberOfTeeth>(L"tool_numberOfTeeth"),
        field<&Tool::m_clockwise>(L"tool_clockwise"),
        {parameterNumber(L"tool_coolantSupport"),
         [](const Tool& tool) { return ParameterValue(tool.m_coolantSupport ? L"yes" : L"no"); },
         [](Tool& tool, const ParameterValue& value) { tool.m_coolantSupport = textOf(value) == L"yes"; }},

        field<&Tool::m_threadPitch>(L"tool_threadPitch"),
        field<&Tool::m_minimumThreadPitch>(L"tool_minimumThreadPitch"),
        field<&Tool::m_maximumThreadPitch>(L"tool_maximumThreadPitch"),
        field<&Tool::m_threadProfileAngle>(L"tool_threadProfileAngle"),
        field<&Tool::m_threadTipType>(L"tool_threadTipType"),
        field<&Tool::m_threadTipWidth>(L"tool_threadTipWidth"),
        field<&Tool::m_threadTipRadius>(L"tool_threadTipRadius"),

        field<&Tool::m_kerfWidth>(L"tool_kerfWidth"),
        field<&Tool::m_nozzleDiameter>(L"tool_nozzleDiameter"),
        field<&Tool::m_headClearance>(L"tool_headClearance"),

        field<&Tool::m_holderAttached>(L"holder_attached"),
        field<&Tool::m_holderGaugeLength>(L"tool_holderGaugeLength"),
        field<&Tool::m_holderProduct, &Product::description>(L"holder_description"),
        field<&Tool::m_holderProduct, &Product::vendor>(L"holder_vendor"),
        field<&Tool::m_holderProduct, &Product::id>(L"holder_productId"),
        field<&Tool::m_holderProduct, &Product::link>(L"holder_productLink"),

        field<&Tool::m_turning, &Turning::insertType>(L"tool_insertType"),
        field<&Tool::m_turning, &Turning::crossSection>(L"tool_crossSection"),
        field<&Tool::m_turning, &Turning::tolerance>(L"tool_tolerance"),
        field<&Tool::m_turning, &Turning::sizeSpecificationMode>(L"tool_insertSizeSpecificationMode"),
        field<&Tool::m_turning, &Turning::insertAngle>(L"tool_insertAngle"),
        field<&Tool::m_turning, &Turning::nonCuttingEdgeLength>(L"tool_lengthNonCuttingEdge"),
        field<&Tool::m_turning, &Turning::thickness>(L"tool_thickness"),
        field<&Tool::m_turning, &Turning::reliefAngle>(L"tool_reliefAngle"),
        field<&Tool::m_turning, &Turning::insertWidth>(L"tool_insertWidth"),
        field<&Tool::m_turning, &Turning::grooveWidth>(L"tool_grooveWidth"),
        field<&Tool::m_turning, &Turning::headLength>(L"tool_headLength"),
        field<&Tool::m_turning, &Turning::internalThread>(L"tool_internalThread"),
        field<&Tool::m_turning, &Turning::holderType>(L"tool_holderType"),
        field<&Tool::m_turning, &Turning::sideCutting>(L"tool_sideCutting"),
        field<&Tool::m_turning, &Turning::endCutting>(L"tool_endCutting"),
        field<&Tool::m_turning, &Turning::leadingAngle>(L"tool_leadingAngle"),
        {parameterNumber(L"tool_trailingAngle"),
         [](const Tool& tool) { return ParameterValue(0 - tool.m_turning.trailingAngle); },
         [](Tool& tool, const ParameterValue& value) { tool.m_turning.trailingAngle = -toNumber(value); }},
        field<&Tool::m_turning, &Turning::clamping>(L"tool_clamping"),
        field<&Tool::m_turning, &Turning::hand>(L"tool_hand"),
        field<&Tool::m_turning, &Turning::holderOverallLength>(L"tool_holderOverallLength"),
        field<&Tool::m_turning, &Turning::holderHeadLength>(L"tool_holderHeadLength"),
        field<&Tool::m_turning, &Turning::shankHeight>(L"tool_shankHeight"),
        field<&Tool::m_turning, &Turning::shankWidth>(L"tool_shankWidth"),
        field<&Tool::m_turning, &Turning::cuttingWidth>(L"tool_cuttingWidth"),
        field<&Tool::m_turning, &Turning::roundShank>(L"tool_roundShank"),
        field<&Tool::m_turning, &Turning::compensationMode>(L"tool_compensation"),
        field<&Tool::m_turning, &Turning::angle>(L"tool_angle"),
        field<&Tool::m_turning, &Turning::shaftAxisAngle>(L"tool_shaftAxisAngle"),
        field<&Tool::m_turning, &Turning::grooveCompOppositeEdge>(L"tool_grooveCompOppositeEdge"),

        // A tool block by itself and the block under a turning tool share members; no strategy has both.
        field<&Tool::m_orientationType>(L"tool_orientationType"),
        field<&Tool::m_machineSideConnection>(L"tool_machineSideConnectionType"),
        field<&Tool::m_adaptiveItemSize>(L"tool_adaptiveItemSize"),
        field<&Tool::m_numberOfAttachmentPoints>(L"tool_numberOfAttachmentPoints"),
        field<&Tool::m_numberOfToolAttachmentPoints>(L"tool_numberOfTools"),
        field<&Tool::m_toolBlockStationNumber>(L"tool_stationNumber"),
        field<&Tool::m_toolBlockHalfIndex>(L"tool_isHalfIndex"),
        field<&Tool::m_toolBlockMaximumRotationalSpeed>(L"tool_maximumRotationalSpeed"),
        field<&Tool::m_orientationType>(L"tool_block_orientationType"),
        field<&Tool::m_machineSideConnection>(L"tool_block_machineSideConnectionType"),
        field<&Tool::m_adaptiveItemSize>(L"tool_block_adaptiveItemSize"),
        field<&Tool::m_numberOfAttachmentPoints>(L"tool_block_numberOfAttachmentPoints"),
        field<&Tool::m_numberOfToolAttachmentPoints>(L"tool_block_numberOfTools"),
        field<&Tool::m_toolBlockStationNumber>(L"tool_block_stationNumber"),
        field<&Tool::m_toolBlockHalfIndex>(L"tool_block_isHalfIndex"),
        field<&Tool::m_toolBlockMaximumRotationalSpeed>(L"tool_block_maximumRotationalSpeed"),
        field<&Tool::m_toolBlockAttached>(L"tool_block_attached"),
        field<&Tool::m_toolBlockProduct, &Product::description>(L"tool_block_description"),
        field<&Tool::m_toolBlockProduct, &Product::vendor>(L"tool_block_vendor"),
        field<&Tool::m_toolBlockProduct, &Product::id>(L"tool_block_productId"),
        field<&Tool::m_toolBlockProduct, &Product::link>(L"tool_block_productLink"),
        field<&Tool::m_toolBlockComment>(L"tool_block_comment"),
        field<&Tool::m_toolBlockLive>(L"tool_block_live"),
    };
    // Callers share this one table, and the reference stays valid until the statics are destroyed
    // at exit. A local static is initialized once even when several threads make the first call
    // together, and its rows look up their parameter numbers at that call, not at a point in
    // program start that depends on the order of other globals.
    return all;
}

} // namespace Vorn
