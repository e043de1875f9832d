/*
 * Moves three jet cutter dimensions between the JSON geometry and either a ToolSpecification or a
 * ParameterTable; the table route uses one field list for both directions.
 */
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include "ToolLibrary/Conversion/SectionFields.h"

namespace Vorn::Tools {
namespace {

// convertJetGeometry spells these keys out again, so a key changed here has to change there too,
// or the two routes produce different sections.
const SectionField JET_GEOMETRY[] = {
    {"CW", L"tool_kerfWidth", SectionField::REAL},
    {"JET_NOZZLE_DIAMETER", L"tool_nozzleDiameter", SectionField::REAL},
    {"JET_HEAD_CLEARANCE", L"tool_headClearance", SectionField::REAL},
};

} // namespace

QVariantMap ToolFormatConverter::convertJetGeometry(const ToolSpecification& tool)
{
    return {
        {"CW", tool.getKerfWidth()},
        {"JET_NOZZLE_DIAMETER", tool.getNozzleDiameter()},
        {"JET_HEAD_CLEARANCE", tool.getHeadClearance()},
    };
}

QVariantMap ToolFormatConverter::jetGeometryParametersToVariants(const ParameterTable& table, bool metric)
{
    return sectionFromTable(table, JET_GEOMETRY, metric);
}

void ToolFormatConverter::jetGeometryVariantsToParameters(const QVariantMap& geometry, ParameterTable& table,
                                                          bool metric)
{
    sectionToTable(geometry, JET_GEOMETRY, table, metric);
}

} // namespace Vorn::Tools
