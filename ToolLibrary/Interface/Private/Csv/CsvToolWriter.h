#pragma once

#include "Host/Core/ToolSpecification.h"
#include "Host/Csv/CsvWriter.h"
#include "Host/Parameters/ParameterTable.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolHelper.h"

#include <QVariantList>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Vorn::ToolLibraries {

class ExportableLibrary;

/// Writes tools as a CSV tool library: one row for each preset of a tool, and one for a tool that has none. Each
/// operation writes a whole table and flushes it; false means that not all of it reached the stream's destination.
class TOOLLIBRARY_EXPORT CsvToolWriter {
public:
    CsvToolWriter(std::shared_ptr<std::ostream> stream, char delimiter);

    bool writeToolLibrary(const ExportableLibrary& library);

    /// `version` is the library format version, which every row states.
    bool writeTools(const QVariantList& tools, unsigned int version);
    bool writeTools(const std::vector<ToolSpecification>& tools, unsigned int version);

private:
    void writeColumnHeaders(bool with3DGeometry);
    void writeTool(const ToolSpecification& tool, int toolIndex, unsigned int version, bool with3DGeometry);
    void writeToolWithSelectedPreset(const ParameterTable& table, const ToolSpecification& tool, int toolIndex,
                                     const std::wstring& presetName, unsigned int version, bool with3DGeometry);
    void writeParameterOrBlank(const ParameterTable& table, const CsvToolHelper::ParameterDetails& details);
    void writeParameter(const ParameterTable::Parameter& parameter);
    void writeSegments(const std::vector<ToolSection>& sections, double startDiameter);
    void write3DGeometryIdOrBlank(const ToolSpecification& tool);

    CsvWriter m_writer;
};

} // namespace Vorn::ToolLibraries
