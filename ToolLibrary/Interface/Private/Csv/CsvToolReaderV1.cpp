/*
 * Turns the rows of a CSV file into tools and presets. The constructor matches the header with the
 * known parameters once; readRow() then checks the library version, finds the tool index and
 * either makes a tool or adds a preset to one. Cells go into a ParameterTable first, and the tool
 * or preset is made from that table. Problems come in three grades: fatal() ends the import, a
 * warning goes to the result, and an unreadable decimal number is noted as an error on the tool
 * itself.
 */
#include "ToolLibrary/Interface/Private/Csv/CsvToolReaderV1.h"

#include "Host/Core/ToolLibraryVersion.h"
#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/Csv/CsvSegmentText.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

namespace Vorn::ToolLibraries {
namespace {

using Metadata = ToolFeedsAndSpeedsPreset::Metadata;
using Parameter = ParameterTable::Parameter;

std::wstring wideText(const csv::CSVField& cell)
{
    return Messages::fromUTF8ToWideUnicode(cell.text());
}

ParameterTable makeTable(ToolGeometry::Type type, NCUnit::Unit unit)
{
    return ParameterTable(ToolSpecification::getStrategyType(type), unit == NCUnit::MILLIMETERS);
}

/// Messages::iequals folds the case as Qt does, which for ASCII is what this does without converting the texts.
std::optional<bool> isSameIgnoringAsciiCase(std::string_view text, std::string_view lowerCase)
{
    // Nothing means undecided, not different: the caller then falls back to the slower comparison
    // of wide texts.
    if (!Messages::isAscii(text)) {
        return std::nullopt;
    }
    // Just the text is folded, so the other side must already be lower case: "TRUE" matches
    // "true", but nothing would match "True".
    return std::ranges::equal(text, lowerCase, [](char left, char right) {
        return (left >= 'A' && left <= 'Z' ? char(left - 'A' + 'a') : left) == right;
    });
}

bool isSameIgnoringCase(const csv::CSVField& cell, std::string_view lowerCase)
{
    if (const std::optional<bool> same = isSameIgnoringAsciiCase(cell.text(), lowerCase)) {
        return *same;
    }
    return Messages::iequals(wideText(cell), Messages::fromUTF8ToWideUnicode(lowerCase));
}

void applyBooleanIfPossible(const csv::CSVField& cell, Parameter& parameter)
{
    // Integers of 1 or more mean true, 0 and below false. Text other than the two words, "yes" for
    // instance, sets nothing.
    if (cell.isInteger()) {
        parameter.set(cell.toInt() >= 1);
    } else if (isSameIgnoringCase(cell, "true")) {
        parameter.set(true);
    } else if (isSameIgnoringCase(cell, "false")) {
        parameter.set(false);
    }
}

void applyIntegerIfPossible(const csv::CSVField& cell, Parameter& parameter)
{
    if (cell.isInteger()) {
        parameter.set(cell.toInt());
    }
}

void applyFloatIfPossible(const csv::CSVField& cell, Parameter& parameter)
{
    if (cell.isNumber()) {
        // The number counts in the parameter's display unit, the same unit in which CsvToolWriter
        // writes it.
        parameter.set(cell.toDouble(), parameter.getDisplayUnit());
    }
}

void applyEnumIfPossible(const csv::CSVField& cell, Parameter& parameter)
{
    // The type has been checked already, and may be one that the form does not offer.
    const std::wstring expression = ParameterTable::getStringAsExpression(wideText(cell));
    if (parameter.getName() == L"tool_type" || parameter.isValidEnumValue(expression)) {
        parameter.set(expression);
    }
}

void applyCell(const csv::CSVField& cell, Parameter& parameter)
{
    switch (parameter.getType()) {
    case ParameterTable::TYPE_BOOLEAN:
        applyBooleanIfPossible(cell, parameter);
        break;
    case ParameterTable::TYPE_INTEGER:
        applyIntegerIfPossible(cell, parameter);
        break;
    case ParameterTable::TYPE_FLOAT:
        applyFloatIfPossible(cell, parameter);
        break;
    case ParameterTable::TYPE_STRING:
        parameter.set(wideText(cell));
        break;
    case ParameterTable::TYPE_ENUM:
        applyEnumIfPossible(cell, parameter);
        break;
    }
}

/// A default must not pass unnoticed for the diameter or feed that the user wrote, as "6,35" perhaps.
void markUnreadNumber(const csv::CSVField& cell, const Parameter& parameter, ToolSpecification& tool)
{
    if (parameter.getType() == ParameterTable::TYPE_FLOAT && cell.isText()) {
        // The list is copied, extended and set again, so errors noted for earlier cells of the
        // tool are kept.
        std::vector<ToolError> errors = tool.getErrors();
        errors.emplace_back(ErrorCode::IMPORTED_VALUE_ASSUMED, parameter.getName(), wideText(cell));
        tool.setErrors(std::move(errors));
    }
}

void addPreset(std::unique_ptr<ToolFeedsAndSpeedsPreset> preset, ToolSpecification& tool)
{
    if (preset) {
        tool.addPreset(std::move(preset));
    }
}

} // namespace

CsvToolReaderResult CsvToolReaderV1::readTools(csv::CSVReader& reader, const Abortable& abortable)
{
    CsvToolReaderV1 rowReader(reader.columnNames());
    while (const std::optional<csv::CSVRow> row = reader.readRow()) {
        rowReader.readRow(*row);
        // An abort throws, so the tools read so far are dropped and no partial result is returned.
        if (abortable.isAborted()) {
            CsvToolHelper::fatal("Interrupted");
        }
    }
    // A member is not moved implicitly on return; without the move all tools would be copied.
    return std::move(rowReader.m_result);
}

CsvToolReaderV1::CsvToolReaderV1(const std::vector<std::string>& columnNames) : m_columns(columnNames)
{
    for (const CsvToolHelper::ParameterDetails& details : CsvToolHelper::parameterColumns()) {
        if (const auto column = m_columns.columnOf(Messages::fromWideUnicodeToUTF8(details.key))) {
            // The pointer to the details stays valid because parameterColumns() returns a static
            // set that is not changed after it is built. Parameters without a column are left out
            // here, so rows need not look for them.
            m_parameterColumns.push_back({&details, *column, VornParameters::isFeedSpeedParameter(details.key)});
        }
    }
}

void CsvToolReaderV1::readRow(const csv::CSVRow& row)
{
    // This comes first so that a wrong version ends the import before the row creates or changes a
    // tool.
    checkToolLibraryVersion(row);
    const int toolIndex = getToolIndex(row);
    if (m_result.hasTool(toolIndex)) {
        addPresetFromRow(row, toolIndex);
    } else {
        addToolFromRow(row, toolIndex);
    }
}

void CsvToolReaderV1::checkToolLibraryVersion(const csv::CSVRow& row)
{
    const std::optional<csv::CSVField> version = m_columns.readValue(row, CsvToolHelper::toolLibraryVersionKey());
    // A missing or non-integer version costs a warning for each such row, and the row is still
    // read. An integer other than the latest version is fatal.
    if (!version || !version->isInteger()) {
        m_result.addWarning("No tool library version number found, assuming latest version");
    } else if (version->toInt() != ToolLibraryVersion::latestVersion()) {
        CsvToolHelper::fatal("Only the latest tool library version (" +
                             std::to_string(ToolLibraryVersion::latestVersion()) + ") is supported for CSV import");
    }
}

int CsvToolReaderV1::getToolIndex(const csv::CSVRow& row) const
{
    const csv::CSVField index = getValueOrFatal(row, CsvToolHelper::toolIndexKey(), "No tool index specified");
    if (!index.isInteger()) {
        CsvToolHelper::fatal("Invalid tool index found");
    }
    return index.toInt();
}

ToolGeometry::Type CsvToolReaderV1::getToolType(const csv::CSVRow& row) const
{
    const csv::CSVField cell = getValueOrFatal(row, "tool_type", "No tool type specified");
    const std::optional<ToolGeometry::Type> type = ToolGeometry::getToolTypeFromStringNoThrow(wideText(cell));
    if (!type) {
        CsvToolHelper::fatal("Invalid tool type found");
    }
    return *type;
}

NCUnit::Unit CsvToolReaderV1::getToolUnit(const csv::CSVRow& row)
{
    if (const std::optional<csv::CSVField> cell = m_columns.readValue(row, "tool_unit")) {
        // A unit that does not read is treated like a missing one: both end in the warning and
        // millimeters.
        if (const auto unit = NCUnit::getAsUnit(wideText(*cell)); unit.isValid()) {
            return unit.value();
        }
    }
    m_result.addWarning("Couldn't find tool units, defaulting to millimeters");
    return NCUnit::MILLIMETERS;
}

std::wstring CsvToolReaderV1::getUniquePresetName(const csv::CSVRow& row, const ToolSpecification& tool)
{
    const std::optional<csv::CSVField> name = m_columns.readValue(row, CsvToolHelper::presetNameKey());
    if (!name) {
        m_result.addWarning("Couldn't find preset name, creating one");
    }
    // The name is made unique among the presets the tool has at this moment, so each preset must
    // be added before the name of the next one is asked for. Without a name, "Default" is the
    // starting point.
    return Metadata::createUniquePresetName(tool.getPresets(), name ? wideText(*name) : L"Default");
}

csv::CSVField CsvToolReaderV1::getValueOrFatal(const csv::CSVRow& row, const std::string& key,
                                               const std::string& message) const
{
    std::optional<csv::CSVField> cell = m_columns.readValue(row, key);
    if (!cell) {
        CsvToolHelper::fatal(message);
    }
    return std::move(*cell);
}

void CsvToolReaderV1::addToolFromRow(const csv::CSVRow& row, int toolIndex)
{
    ToolSpecification& tool = m_result.createTool(toolIndex);
    const ToolGeometry::Type type = getToolType(row);
    ParameterTable table = makeTable(type, getToolUnit(row));
    // Shaft, holder and 3D geometry go straight to the tool and not through the table. The holder
    // has to be read before holder_attached is set below, which asks tool.hasHolder().
    addShaftFromRow(row, tool);
    addHolderFromRow(row, tool);
    add3DGeometryFromRow(row, tool);
    if (table.hasParameter(L"holder_attached")) {
        // A tool that is nothing but a holder can have a gauge length too, which then says nothing
        // about a holder attached to it.
        const bool sitsInHolder = !ToolGeometry::isHolderOnly(type) && hasGaugeLength(row);
        // Set before the cells are applied, so that a column for this parameter, if the file has
        // one, has the last word.
        table.setParameter(L"holder_attached", tool.hasHolder() || sitsInHolder);
    }
    for (const ParameterColumn& column : m_parameterColumns) {
        applyValueIfPossible(row, column, table, tool);
    }
    // Here the values of the table reach the tool. The first preset is read from a table that
    // toolTable() makes from the tool, so it has to come after this.
    tool.syncFromParameters(table, false);
    m_toolTable.reset();
    // An adaptive item gets no preset from its first row, and so no warning about a missing preset
    // name either. The writer likewise gives it a single row with a blank name.
    if (getToolTypeCategory(type) != ToolTypeCategory::ADAPTIVE_ITEM) {
        const Metadata metadata(getUniquePresetName(row, tool), L"");
        addPreset(ToolFeedsAndSpeedsPreset::fromParameterTable(metadata, toolTable(toolIndex), tool.getUnit()), tool);
    }
}

const ParameterTable& CsvToolReaderV1::toolTable(int toolIndex)
{
    // Presets and errors, which the rows add, are no part of it.
    if (!m_toolTable || m_tableToolIndex != toolIndex) {
        m_toolTable = m_result.getTool(toolIndex).createParameterTable(false);
        m_tableToolIndex = toolIndex;
    }
    return *m_toolTable;
}

void CsvToolReaderV1::addPresetFromRow(const csv::CSVRow& row, int toolIndex)
{
    ToolSpecification& tool = m_result.getTool(toolIndex);
    ParameterTable& table = m_presetTable;
    // Starting each time from the tool's own values matters: a cell that does not read leaves the
    // value of the tool, not that of the preset read before.
    table = toolTable(toolIndex);
    for (const ParameterColumn& column : m_parameterColumns) {
        // Other columns of a further row are ignored, so the geometry in the tool's first row
        // stands even if a later row differs.
        if (column.isFeedSpeed) {
            applyValueIfPossible(row, column, table, tool);
        }
    }
    const Metadata metadata(getUniquePresetName(row, tool), L"");
    addPreset(ToolFeedsAndSpeedsPreset::fromParameterTable(metadata, table, tool.getUnit()), tool);
}

bool CsvToolReaderV1::hasGaugeLength(const csv::CSVRow& row) const
{
    const std::optional<csv::CSVField> length = m_columns.readValue(row, "tool_holderGaugeLength");
    return length && length->isNumber();
}

void CsvToolReaderV1::addShaftFromRow(const csv::CSVRow& row, ToolSpecification& tool)
{
    // Without a result the tool keeps the shaft it was created with.
    if (auto shaft =
            getShaftOrHolder(row, CsvToolHelper::shaftKey(), tool.getShaftDiameter(), "Failed to read shaft.")) {
        tool.setShaft(std::move(*shaft));
    }
}

void CsvToolReaderV1::addHolderFromRow(const csv::CSVRow& row, ToolSpecification& tool)
{
    if (auto holder =
            getShaftOrHolder(row, CsvToolHelper::holderKey(), tool.getHolderDiameter(), "Failed to read holder.")) {
        tool.setHolder(std::move(*holder));
    }
}

void CsvToolReaderV1::add3DGeometryFromRow(const csv::CSVRow& row, ToolSpecification& tool)
{
    const std::optional<csv::CSVField> id = m_columns.readValue(row, CsvToolHelper::tool3DGeometryKey());
    // Text is kept as the ID in a placeholder, since the file carries no geometry. A number cannot
    // be such an ID and brings a warning; a cell that is neither is passed over silently.
    if (id && id->isText()) {
        tool.set3DGeometry(std::make_shared<ToolPlaceholder3DGeometry>(wideText(*id)));
    } else if (id && id->isNumber()) {
        m_result.addWarning("Failed to parse 3D geometry ID");
    }
}

std::optional<std::vector<ToolSection>> CsvToolReaderV1::getShaftOrHolder(const csv::CSVRow& row,
                                                                          const std::string& key, double startDiameter,
                                                                          const std::string& warning)
{
    const std::optional<csv::CSVField> cell = m_columns.readValue(row, key);
    // No value means no outline was given and is silent, while text that does not parse brings the
    // warning. The caller sees nothing in both cases.
    if (!cell) {
        return std::nullopt;
    }
    const std::optional<std::vector<ToolSegment>> segments = CsvSegmentText::parse(cell->text());
    if (!segments) {
        m_result.addWarning(warning);
        return std::nullopt;
    }
    return Tools::ToolFormatConverter::convertToolSegments(*segments, startDiameter);
}

void CsvToolReaderV1::applyValueIfPossible(const csv::CSVRow& row, const ParameterColumn& column, ParameterTable& table,
                                           ToolSpecification& tool) const
{
    const auto parameter = table.getParameterNoThrow(column.details->number);
    // The columns cover all kinds of tool, so many a row has columns that its own tool type has no
    // parameter for.
    if (!parameter) {
        return;
    }
    const csv::CSVField cell = row[column.column];
    applyCell(cell, *parameter);
    markUnreadNumber(cell, *parameter, tool);
}

} // namespace Vorn::ToolLibraries
