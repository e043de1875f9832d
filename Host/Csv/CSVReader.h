#pragma once

#include "Host/Csv/CSVField.h"
#include "Host/Export.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace csv {

struct CSVFormat {
    char delimiter = ',';
    char quote = '"';
};

/// The cells of one row, which may be more or fewer than the header has.
class HOST_EXPORT CSVRow {
public:
    explicit CSVRow(std::vector<std::string> cells) : m_cells(std::move(cells)) {}

    const std::vector<std::string>& cells() const { return m_cells; }

    /// Throws `std::runtime_error` when the row ends before the column.
    CSVField operator[](std::size_t column) const;

private:
    std::vector<std::string> m_cells;
};

/// Reads a table whose first row is its header, a block at a time. It keeps blanks in cells, takes a UTF-8 byte-order
/// mark, any kind of line end and line breaks inside quotes, and skips empty lines.
class HOST_EXPORT CSVReader {
public:
    /// The stream must outlive the reader.
    CSVReader(std::istream& input, const CSVFormat& format);
    ~CSVReader();

    /// Empty when the input holds no row at all.
    const std::vector<std::string>& columnNames() const { return m_columnNames; }

    /// The next data row, or nothing after the last. Throws `std::runtime_error` when the input breaks off, so that
    /// the beginning of a table is never taken for all of it.
    std::optional<CSVRow> readRow();

private:
    class Parser;

    std::unique_ptr<Parser> m_parser;
    std::vector<std::string> m_columnNames;
};

} // namespace csv
