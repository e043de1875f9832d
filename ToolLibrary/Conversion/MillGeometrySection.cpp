/*
 * Converts the geometry section of mills and drills. From a ToolSpecification it is put together
 * in layers: values common to all cutters, then some that depend on the family, then those of the
 * single type. Between JSON and a ParameterTable it runs over one field list in both directions,
 * with a second list added for thread mills. The table route finds the type in the table itself.
 */
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include "ToolLibrary/Conversion/SectionFields.h"
#include "ToolLibrary/Conversion/SectionValues.h"

namespace Vorn::Tools {
namespace {

using namespace SectionValues;
using enum SectionField::Transfer;

// One list serves every type on the table route. "CSP" is a boolean in JSON but an enumeration in
// the table, hence its own kind of transfer. A form mill's "profile" has no entry, so only the
// route from a ToolSpecification writes it.
const SectionField MILL_GEOMETRY[] = {
    {"DC", L"tool_diameter", REAL},
    {"tip-diameter", L"tool_tipDiameter", REAL},
    {"tip-offset", L"tool_tipOffset", REAL},
    {"tip-length", L"tool_tipLength", REAL},
    {"RE", L"tool_cornerRadius", REAL},
    {"SFDM", L"tool_shaftDiameter", REAL},
    {"LCF", L"tool_fluteLength", REAL},
    {"shoulder-length", L"tool_shoulderLength", REAL},
    {"LB", L"tool_bodyLength", REAL},
    {"OAL", L"tool_overallLength", REAL},
    {"SIG", L"tool_tipAngle", REAL},
    {"TP", L"tool_threadPitch", REAL},
    {"TA", L"tool_taperAngle", REAL},
    {"thread-profile-angle", L"tool_threadProfileAngle", REAL},
    {"axial-distance", L"tool_axialDistance", REAL},
    {"profile-radius", L"tool_profileRadius", REAL},
    {"upper-radius", L"tool_upperRadius", REAL},
    {"lower-radius", L"tool_lowerRadius", REAL},
    {"shoulder-diameter", L"tool_shoulderDiameter", REAL},
    {"chamfer-angle", L"tool_chamferAngle", REAL},
    {"chamfer-width", L"tool_chamferWidth", REAL},
    {"DCX", L"tool_maximumCuttingDiameter", REAL},
    {"CSP", L"tool_coolantSupport", ENUMERATED_BOOLEAN},
    {"NOF", L"tool_numberOfFlutes", INTEGER},
    {"NT", L"tool_numberOfTeeth", INTEGER},
    {"HAND", L"tool_clockwise", BOOLEAN},
    {"assemblyGaugeLength", L"tool_assemblyGaugeLength", REAL},
};

// These keys are written for each type, whether or not the dimension means anything for it; keys
// that must be absent for some types belong in convertMillGeometry or valuesOfType.
QVariantMap valuesOfEveryCutter(const ToolSpecification& tool)
{
    return {
        {"DC", tool.getDiameter()},
        {"tip-diameter", tool.getTipDiameter()},
        {"tip-offset", tool.getTipOffset()},
        {"tip-length", tool.getTipLength()},
        {"RE", tool.getCornerRadius()},
        {"SFDM", tool.getShaftDiameter()},
        {"LCF", tool.getFluteLength()},
        {"shoulder-length", tool.getShoulderLength()},
        {"thread-profile-angle", tool.getThreadProfileAngle()},
        {"LB", tool.getBodyLength()},
        {"OAL", tool.getOverallLength()},
        // A thread mill has a range of pitches, and goes by the coarsest.
        {"TP", tool.getType() == ToolGeometry::THREAD_MILL ? tool.getMaximumThreadPitch() : tool.getThreadPitch()},
        {"CSP", tool.hasCoolantSupport()},
        {"NOF", tool.getNumberOfFlutes()},
        {"NT", tool.getNumberOfTeeth()},
        {"HAND", tool.isClockwise()},
        {"assemblyGaugeLength", tool.getAssemblyGaugeLength()},
    };
}

QVariantMap valuesOfType(const ToolSpecification& tool)
{
    // Tested before the type, so a circle segment tool gets these four values and nothing from the
    // switch, whichever type it has.
    if (tool.isCircleSegment()) {
        return {{"axial-distance", tool.getAxialDistance()},
                {"profile-radius", tool.getProfileRadius()},
                {"upper-radius", tool.getUpperRadius()},
                {"lower-radius", tool.getLowerRadius()}};
    }
    switch (tool.getType()) {
    case ToolGeometry::FACE_MILL:
        return {{"DCX", tool.getMaximumCutterDiameter()}, {"upper-radius", tool.getUpperRadius()}};
    case ToolGeometry::FORM_MILL:
        return {{"profile", ToolFormatConverter::convertProfile(tool.getCustomCutter())}};
    case ToolGeometry::CORNER_CHAMFER_END_MILL:
        return {{"chamfer-width", tool.getChamferWidth()}, {"chamfer-angle", tool.chamferDegrees()}};
    case ToolGeometry::THREAD_MILL:
        return threadForm(tool);
    default:
        return {};
    }
}

} // namespace

QVariantMap ToolFormatConverter::convertMillGeometry(const ToolSpecification& tool)
{
    const ToolGeometry::Type type = tool.getType();
    QVariantMap geometry = valuesOfEveryCutter(tool);
    // A form mill gets no shoulder diameter, and neither does a tool that is not a mill.
    if (ToolGeometry::isMill(type) && !ToolGeometry::isFormMill(type)) {
        geometry["shoulder-diameter"] = tool.getShoulderDiameter();
    }
    if (ToolGeometry::isDrill(type)) {
        geometry["SIG"] = tool.getTipAngle();
    }
    // Drills have a tip angle and other cutters a taper angle. The center drill is the exception
    // that gets "TA" although it counts as a drill, so it ends up with both angles.
    if (!ToolGeometry::isDrill(type) || type == ToolGeometry::CENTER_DRILL) {
        geometry["TA"] = tool.getTaperAngle();
    }
    // Inserted last: where a key occurs twice, the value of the type replaces the general one.
    geometry.insert(valuesOfType(tool));
    return geometry;
}

QVariantMap ToolFormatConverter::millGeometryParametersToVariants(const ParameterTable& table, bool metric)
{
    QVariantMap geometry = sectionFromTable(table, MILL_GEOMETRY, metric);
    if (typeOf(table) == ToolGeometry::THREAD_MILL) {
        tableToSection(table, THREAD_FORM, geometry, metric);
    }
    return geometry;
}

void ToolFormatConverter::transferMillGeometryVariantsToParameters(const QVariantMap& geometry, ParameterTable& table,
                                                                   bool metric)
{
    sectionToTable(geometry, MILL_GEOMETRY, table, metric);
    // The type comes from the table, not from the JSON section, so it has to be in the table
    // before this call; otherwise the thread form of a thread mill is passed over.
    if (typeOf(table) == ToolGeometry::THREAD_MILL) {
        sectionToTable(geometry, THREAD_FORM, table, metric);
    }
}

// Returns the diameter of a tapered ball mill to its default instead of keeping the one from the
// JSON. It has to run after the geometry transfer, which would set tool_diameter again from "DC".
// A tool without "tapered-type" is left alone.
void ToolFormatConverter::resetTaperedBallDiameter(ToolGeometry::Type type, ParameterTable& table,
                                                   const QVariantMap& tool)
{
    if (type == ToolGeometry::TAPERED_MILL && tool.value("tapered-type").toString() == u"tapered_ball") {
        table.getParameter(L"tool_diameter")->reset();
    }
}

} // namespace Vorn::Tools
