/*
 * Writes a header and then the rows of each tool, in the layout that the CSV reader understands.
 * The public operations all end in the overload for a vector of tools, which decides on the
 * optional 3D geometry column, numbers the tools, and flushes. For each tool a parameter table is
 * filled and, preset by preset, overwritten and written out. The header and the rows are produced
 * by separate methods that must keep to the same order of columns.
 */
#include "ToolLibrary/Interface/Private/Csv/CsvToolWriter.h"

#include "Host/Utils/Contract.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/Csv/CsvSegmentText.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ExportableLibrary.h"

#include <algorithm>
#include <utility>

namespace Vorn::ToolLibraries {
namespace {

using Messages::fromWideUnicodeToUTF8;
using Tools::ToolFormatConverter;

std::string formatHeader(const std::string& key, const std::string& title)
{
    return title + " (" + key + ")";
}

} // namespace

CsvToolWriter::CsvToolWriter(std::shared_ptr<std::ostream> stream, char delimiter)
    : m_writer(std::move(stream), std::string(1, delimiter))
{
}

bool CsvToolWriter::writeToolLibrary(const ExportableLibrary& library)
{
    const QVariantMap json = library.toQVariantMap();
    // A QVariant that does not convert gives an empty list or 0, so without these two checks a
    // library of another shape could pass for one without tools or with version 0.
    VORN_CHECK(json["data"].canConvert<QVariantList>());
    VORN_CHECK(json["version"].canConvert<int>());
    return writeTools(json["data"].toList(), json["version"].toUInt());
}

bool CsvToolWriter::writeTools(const QVariantList& tools, unsigned int version)
{
    return writeTools(ToolFormatConverter::convert(tools, std::nullopt), version);
}

bool CsvToolWriter::writeTools(const std::vector<ToolSpecification>& tools, unsigned int version)
{
    // One tool with a 3D geometry is enough to add the column for all. The flag goes to the header
    // and to every row, so that both have the cell or neither has.
    const bool with3DGeometry =
        std::ranges::any_of(tools, [](const ToolSpecification& tool) { return tool.getRaw3DGeometry() != nullptr; });
    writeColumnHeaders(with3DGeometry);
    int toolIndex = 0;
    for (const ToolSpecification& tool : tools) {
        // Tools are numbered from 1. All rows of a tool share its number, by which the reader
        // brings its presets together again.
        writeTool(tool, ++toolIndex, version, with3DGeometry);
    }
    // Flushed before the state is tested, so that a failure to write what was still buffered also
    // counts.
    m_writer.flush();
    return static_cast<bool>(m_writer);
}

void CsvToolWriter::writeColumnHeaders(bool with3DGeometry)
{
    m_writer << formatHeader(CsvToolHelper::toolIndexKey(), "Tool Index")
             << formatHeader(CsvToolHelper::presetNameKey(), "Preset Name");
    // The same set in the same order as in writeToolWithSelectedPreset(); a change to one of the
    // loops needs the same change in the other.
    for (const auto& [key, title, number] : CsvToolHelper::parameterColumns()) {
        m_writer << formatHeader(fromWideUnicodeToUTF8(key), fromWideUnicodeToUTF8(title));
    }
    m_writer << formatHeader(CsvToolHelper::shaftKey(), "Shaft Segments")
             << formatHeader(CsvToolHelper::holderKey(), "Holder Segments");
    if (with3DGeometry) {
        m_writer << formatHeader(CsvToolHelper::tool3DGeometryKey(), "3D Geometry");
    }
    // The last header cell carries the format version in its name, where getCsvVersion() looks for
    // it. Rows write no value for it.
    m_writer << formatHeader(CsvToolHelper::toolLibraryVersionKey(), "Tool Library Version")
             << CsvToolHelper::csvVersionPrefix() + std::to_string(CsvToolHelper::CSV_VERSION);
    m_writer.newRow();
}

void CsvToolWriter::writeTool(const ToolSpecification& tool, int toolIndex, unsigned int version, bool with3DGeometry)
{
    ParameterTable table = tool.createParameterTable(false);
    // An adaptive item gets one row with a blank preset name even if it has presets.
    if (!tool.hasPresets() || getToolTypeCategory(tool.getType()) == ToolTypeCategory::ADAPTIVE_ITEM) {
        writeToolWithSelectedPreset(table, tool, toolIndex, L"", version, with3DGeometry);
        return;
    }
    for (const auto& preset : tool.getPresets()) {
        // All presets of the tool write into the same table, so each row has to be written before
        // the next preset replaces the values.
        preset->writeToParameters(table);
        writeToolWithSelectedPreset(table, tool, toolIndex, preset->name(), version, with3DGeometry);
    }
}

void CsvToolWriter::writeToolWithSelectedPreset(const ParameterTable& table, const ToolSpecification& tool,
                                                int toolIndex, const std::wstring& presetName, unsigned int version,
                                                bool with3DGeometry)
{
    m_writer << toolIndex << fromWideUnicodeToUTF8(presetName);
    for (const CsvToolHelper::ParameterDetails& details : CsvToolHelper::parameterColumns()) {
        writeParameterOrBlank(table, details);
    }
    writeSegments(tool.getShaftSections(), tool.getShaftDiameter());
    writeSegments(tool.getHolderSections(), tool.getHolderDiameter());
    if (with3DGeometry) {
        write3DGeometryIdOrBlank(tool);
    }
    m_writer << version;
    m_writer.newRow();
}

void CsvToolWriter::writeParameterOrBlank(const ParameterTable& table, const CsvToolHelper::ParameterDetails& details)
{
    // A tool without this parameter still gets an empty cell; leaving the cell out would shift
    // every later value of the row under the wrong header.
    const auto parameter = table.getParameterNoThrow(details.number);
    // Whether there is a value is known once for every row of a preset; whether the parameter is enabled is asked
    // anew each time, so it is asked last.
    if (parameter && parameter->hasValue() && parameter->isEnabled()) {
        writeParameter(*parameter);
    } else {
        m_writer << "";
    }
}

void CsvToolWriter::writeParameter(const ParameterTable::Parameter& parameter)
{
    switch (parameter.getType()) {
    case ParameterTable::TYPE_BOOLEAN:
        m_writer << parameter.getAsBoolean();
        break;
    case ParameterTable::TYPE_INTEGER:
        m_writer << parameter.getAsInt();
        break;
    case ParameterTable::TYPE_FLOAT:
        m_writer << parameter.getAsDouble(parameter.getDisplayUnit());
        break;
    case ParameterTable::TYPE_STRING:
    case ParameterTable::TYPE_ENUM:
        // For an enum this text must be one that the reader's applyEnumIfPossible() can turn back
        // into an expression.
        m_writer << parameter.getAsMessage();
        break;
    }
}

void CsvToolWriter::writeSegments(const std::vector<ToolSection>& sections, double startDiameter)
{
    // The segments state their diameters in full, while the sections need the diameter at which
    // the outline starts. The reader's getShaftOrHolder() converts the other way.
    m_writer << CsvSegmentText::format(ToolFormatConverter::convertToolSegments(sections, startDiameter));
}

void CsvToolWriter::write3DGeometryIdOrBlank(const ToolSpecification& tool)
{
    const auto& geometry = tool.getRaw3DGeometry();
    // Only the ID is written, not the geometry. The blank keeps the version in its column.
    m_writer << (geometry ? fromWideUnicodeToUTF8(geometry->id()) : std::string());
}

} // namespace Vorn::ToolLibraries
