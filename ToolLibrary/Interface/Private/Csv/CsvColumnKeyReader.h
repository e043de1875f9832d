#pragma once

#include "Host/Csv/CSVReader.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::ToolLibraries {

/// Finds a cell by the key of its column. Of several columns with one key, the first counts.
class CsvColumnKeyReader {
public:
    explicit CsvColumnKeyReader(const std::vector<std::string>& headerTexts);

    bool hasColumn(const std::string& key) const;
    std::optional<std::size_t> columnOf(const std::string& key) const;

    /// Nothing when there is no such column. Throws when there is one and the row ends before it.
    std::optional<csv::CSVField> readValue(const csv::CSVRow& row, const std::string& key) const;

private:
    std::map<std::string, std::size_t> m_columns;
};

} // namespace Vorn::ToolLibraries
