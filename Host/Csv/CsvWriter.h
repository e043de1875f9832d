#pragma once

#include "Host/Export.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace Vorn {

/// Writes a table cell by cell. Texts are quoted; numbers and booleans are not, and ignore the stream's locale.
class HOST_EXPORT CsvWriter {
public:
    CsvWriter(std::shared_ptr<std::ostream> stream, std::string delimiter);

    CsvWriter& operator<<(const std::string& text);
    CsvWriter& operator<<(const char* text);
    CsvWriter& operator<<(bool value);
    CsvWriter& operator<<(int value);
    CsvWriter& operator<<(unsigned int value);

    /// Six significant digits.
    CsvWriter& operator<<(double value);

    void newRow();

    /// Hands on what the stream still buffers. Only then does the state tell whether everything was written.
    void flush();

    explicit operator bool() const;

private:
    /// A table has many small cells, so each goes to the stream in one piece with its delimiter.
    void startCell();
    void endCell();
    CsvWriter& writeCell(std::string_view cell);
    CsvWriter& writeText(std::string_view text);

    std::shared_ptr<std::ostream> m_stream;
    std::string m_delimiter;
    bool m_rowHasCell = false;
    std::string m_cell;
};

} // namespace Vorn
