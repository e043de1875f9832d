#pragma once

#include "Host/Core/ToolSpecification.h"
#include "Host/Csv/CSVReader.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Utils/Abortable.h"
#include "ToolLibrary/Interface/Private/Csv/CsvColumnKeyReader.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolHelper.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolReaderResult.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::ToolLibraries {

/// The rows of CSV format version 1. The first row with a tool index makes the tool and its first preset; every later
/// one, adjacent or not, adds a preset. A cell that does not suit its parameter leaves the parameter as it was.
class CsvToolReaderV1 {
public:
    static CsvToolReaderResult readTools(csv::CSVReader& reader, const Abortable& abortable);

private:
    explicit CsvToolReaderV1(const std::vector<std::string>& columnNames);

    void readRow(const csv::CSVRow& row);
    void checkToolLibraryVersion(const csv::CSVRow& row);
    int getToolIndex(const csv::CSVRow& row) const;
    ToolGeometry::Type getToolType(const csv::CSVRow& row) const;
    NCUnit::Unit getToolUnit(const csv::CSVRow& row);
    std::wstring getUniquePresetName(const csv::CSVRow& row, const ToolSpecification& tool);
    csv::CSVField getValueOrFatal(const csv::CSVRow& row, const std::string& key, const std::string& message) const;

    /// A holder without segments shows only by its gauge length, which is written for every holder.
    bool hasGaugeLength(const csv::CSVRow& row) const;

    void addToolFromRow(const csv::CSVRow& row, int toolIndex);
    void addPresetFromRow(const csv::CSVRow& row, int toolIndex);
    void addShaftFromRow(const csv::CSVRow& row, ToolSpecification& tool);
    void addHolderFromRow(const csv::CSVRow& row, ToolSpecification& tool);
    void add3DGeometryFromRow(const csv::CSVRow& row, ToolSpecification& tool);
    std::optional<std::vector<ToolSection>> getShaftOrHolder(const csv::CSVRow& row, const std::string& key,
                                                             double startDiameter, const std::string& warning);
    /// A parameter that the file has a column for. Found once, since every row reads them all.
    struct ParameterColumn {
        const CsvToolHelper::ParameterDetails* details;
        std::size_t column;
        bool isFeedSpeed;
    };

    void applyValueIfPossible(const csv::CSVRow& row, const ParameterColumn& column, ParameterTable& table,
                              ToolSpecification& tool) const;

    /// The table of the tool that the last row was of, which its next rows, when adjacent, start a preset from.
    const ParameterTable& toolTable(int toolIndex);

    CsvToolReaderResult m_result;
    CsvColumnKeyReader m_columns;
    std::vector<ParameterColumn> m_parameterColumns;
    int m_tableToolIndex = 0;
    std::optional<ParameterTable> m_toolTable;
    /// Where each further preset of a tool is read, kept so that its storage is reused.
    ParameterTable m_presetTable;
};

} // namespace Vorn::ToolLibraries
