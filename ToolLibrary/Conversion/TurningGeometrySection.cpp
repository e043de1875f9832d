#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include "Host/Utils/Contract.h"
#include "ToolLibrary/Conversion/SectionFields.h"
#include "ToolLibrary/Conversion/SectionValues.h"

#include <string>

namespace Vorn::Tools {
namespace {

using namespace SectionValues;
using enum SectionField::Transfer;

const QString SIZE_MODE_KEY = QStringLiteral("SIZE_SPECIFICATION_MODE");
const std::wstring BY_INSCRIBED_CIRCLE = L"IC";
const std::wstring BY_CUTTING_EDGE = L"CE";
const std::wstring NO_SIZE_MODE = L"err";

/// What the size rules need of the table, and so what is read before them.
const SectionField INSERT_SHAPE[] = {
    {"SC", L"tool_insertType", TEXT},
    {"SCTY", L"tool_crossSection", TEXT},
    {"TC", L"tool_tolerance", TEXT},
    {"EPSR", L"tool_insertAngle", REAL},
};

const SectionField INSERT_DIAMETER[] = {{"INSD", L"tool_diameter", REAL}};
const SectionField NON_CUTTING_EDGE[] = {{"NON_CUTTING_EDGE_LENGTH", L"tool_lengthNonCuttingEdge", REAL}};

const SectionField INSERT_DIMENSIONS[] = {
    {SIZE_MODE_KEY, L"tool_insertSizeSpecificationMode", TEXT},
    {"RE", L"tool_cornerRadius", REAL},
    {"S", L"tool_thickness", REAL},
    {"RA", L"tool_reliefAngle", REAL},
    {"tool_insertWidth", L"tool_insertWidth", OPTIONAL_REAL},
    {"tool_grooveWidth", L"tool_grooveWidth", OPTIONAL_REAL},
    {"OAL", L"tool_overallLength", REAL},
    {"LH", L"tool_headLength", OPTIONAL_REAL},
    {"tool_internalThread", L"tool_internalThread", BOOLEAN},
};

const SectionField THREAD[] = {
    {"TP", L"tool_threadPitch", REAL},
    {"thread-profile-angle", L"tool_threadProfileAngle", REAL},
};

double edgeFactorOfShapeLetter(const ParameterTable& table)
{
    const std::wstring shape = table.getWideMessage(L"tool_insertType");
    return ToolGeometry::insertTypeCuttingLengthToICFactor(ToolGeometry::insertTypeFromChar(shape[0]));
}

/// The length of the cutting edge over the diameter of the inscribed circle.
double edgeFactor(const ParameterTable& table)
{
    const auto insert = ToolSpecification::getInsertTypeByString(table.getWideMessage(L"tool_insertType"));
    VORN_CHECK(insert.isValid());
    // The model takes an unknown shape for a custom one, and so will multiply by that factor when it is written.
    return ToolGeometry::insertCuttingLengthToICFactor(insert.valueOr(ToolGeometry::INSERT_CUSTOM),
                                                       table.getDouble(L"tool_insertAngle"));
}

bool hasInsertSize(const ParameterTable& table)
{
    const auto size = table.getParameterNoThrow(L"tool_insertSize");
    return size && size->isEnabled() && table.hasParameter(L"tool_diameter");
}

/// "INSD" and the mode in whose terms it is stated.
QVariantMap insertSize(const ToolSpecification& tool)
{
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    const std::wstring& mode = turning.sizeSpecificationMode;
    const bool hasMode =
        tool.getType() == ToolGeometry::TURNING_GENERAL || tool.getType() == ToolGeometry::TURNING_BORING;
    const double factor = hasMode && mode == BY_CUTTING_EDGE
                              ? ToolGeometry::insertCuttingLengthToICFactor(turning.insertType, turning.insertAngle)
                              : 1.0;

    QVariantMap size{{"INSD", tool.getDiameter() * factor}};
    if (ToolGeometry::isCustomInsert(turning.insertType) || (hasMode && mode != NO_SIZE_MODE)) {
        size[SIZE_MODE_KEY] = text(mode);
    }
    return size;
}

} // namespace

QVariantMap ToolFormatConverter::convertTurningGeometry(const ToolSpecification& tool)
{
    const TurningToolParameterization& turning = tool.getTurningParameterization();
    QVariantMap geometry{
        {"SC", text(ToolSpecification::getInsertTypeAsWideString(turning.insertType))},
        {"SCTY", text(turning.crossSection)},
        {"TC", text(turning.tolerance)},
        {"EPSR", turning.insertAngle},
        {"RE", tool.getCornerRadius()},
        {"S", turning.thickness},
        {"RA", turning.reliefAngle},
        {"tool_insertWidth", turning.insertWidth},
        {"tool_grooveWidth", turning.grooveWidth},
        {"OAL", tool.getOverallLength()},
        {"LH", turning.headLength},
        {"tool_internalThread", turning.internalThread},
    };
    geometry.insert(insertSize(tool));
    if (ToolGeometry::isCustomInsert(turning.insertType)) {
        geometry["NON_CUTTING_EDGE_LENGTH"] = turning.nonCuttingEdgeLength;
    }
    if (tool.getType() == ToolGeometry::TURNING_THREADING) {
        geometry["TP"] = tool.getThreadPitch();
        geometry["thread-profile-angle"] = tool.getThreadProfileAngle();
        geometry.insert(threadForm(tool));
    }
    if (const auto& solid = tool.getRaw3DGeometry()) {
        geometry["3DGeometry"] = geometryReference(*solid);
    }
    return geometry;
}

QVariantMap ToolFormatConverter::turningInsertParametersToVariants(const ParameterTable& table, bool metric)
{
    QVariantMap geometry = sectionFromTable(table, INSERT_SHAPE, metric);
    tableToSection(table, INSERT_DIAMETER, geometry, metric);
    tableToSection(table, INSERT_DIMENSIONS, geometry, metric);
    // The table keeps the inscribed circle; a section that goes by the cutting edge states the edge, as its
    // reader expects.
    if (wideText(geometry, SIZE_MODE_KEY) == BY_CUTTING_EDGE && hasInsertSize(table)) {
        geometry["INSD"] = geometry["INSD"].toDouble() * edgeFactor(table);
    }
    if (table.getParameter(L"tool_lengthNonCuttingEdge")->isEnabled()) {
        tableToSection(table, NON_CUTTING_EDGE, geometry, metric);
    }
    if (typeOf(table) == ToolGeometry::TURNING_THREADING) {
        tableToSection(table, THREAD, geometry, metric);
        tableToSection(table, THREAD_FORM, geometry, metric);
    }
    return geometry;
}

void ToolFormatConverter::turningInsertVariantsToParameters(const QVariantMap& geometry, ParameterTable& table,
                                                            bool metric)
{
    sectionToTable(geometry, INSERT_SHAPE, table, metric);
    storeInsertDiameter(geometry, table, metric);
    storeInsertSize(geometry, table, metric);
    sectionToTable(geometry, INSERT_DIMENSIONS, table, metric);
    sectionToTable(geometry, NON_CUTTING_EDGE, table, metric);
    if (typeOf(table) == ToolGeometry::TURNING_THREADING) {
        sectionToTable(geometry, THREAD, table, metric);
        sectionToTable(geometry, THREAD_FORM, table, metric);
    }
}

void ToolFormatConverter::storeInsertDiameter(const QVariantMap& geometry, ParameterTable& table, bool metric)
{
    sectionToTable(geometry, INSERT_DIAMETER, table, metric);
    if (wideText(geometry, SIZE_MODE_KEY) == BY_CUTTING_EDGE && hasInsertSize(table)) {
        const auto diameter = table.getParameter(L"tool_diameter");
        diameter->set(diameter->getAsDouble(lengthUnit(metric)) / edgeFactor(table), lengthUnit(metric));
    }
}

void ToolFormatConverter::storeInsertSize(const QVariantMap& geometry, ParameterTable& table, bool metric)
{
    if (!hasInsertSize(table)) {
        return;
    }
    double size = table.getDouble(L"tool_diameter", lengthUnit(metric));
    if (!geometry.contains(SIZE_MODE_KEY)) {
        // By custom a metric insert goes by its cutting edge, an inch insert by its inscribed circle.
        size *= metric ? edgeFactorOfShapeLetter(table) : 1.0;
    } else if (wideText(geometry, SIZE_MODE_KEY) != BY_INSCRIBED_CIRCLE) {
        size *= edgeFactor(table);
    }
    table.getParameter(L"tool_insertSize")->set(size, lengthUnit(metric));
}

} // namespace Vorn::Tools
