/*
 * Formats cells as CSV and sends them to a shared stream. Each operator turns its value into text,
 * then startCell, the cell's content and endCell build one piece in m_cell and write it. Callers
 * end a row with newRow, which also makes the next cell go without a delimiter.
 */
#include "Host/Csv/CsvWriter.h"

#include "Host/Utils/NumberText.h"

#include <QByteArray>

#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

namespace Vorn {
namespace {

constexpr int SIGNIFICANT_DIGITS = 6;

} // namespace

CsvWriter::CsvWriter(std::shared_ptr<std::ostream> stream, std::string delimiter)
    : m_stream(std::move(stream)), m_delimiter(std::move(delimiter))
{
}

CsvWriter& CsvWriter::operator<<(const std::string& text)
{
    return writeText(text);
}

// Without this overload a string literal would convert to bool and be written as true. The pointer
// must not be null.
CsvWriter& CsvWriter::operator<<(const char* text)
{
    return writeText(text);
}

CsvWriter& CsvWriter::operator<<(bool value)
{
    return writeCell(value ? "true" : "false");
}

CsvWriter& CsvWriter::operator<<(int value)
{
    return writeCell(std::to_string(value));
}

CsvWriter& CsvWriter::operator<<(unsigned int value)
{
    return writeCell(std::to_string(value));
}

CsvWriter& CsvWriter::operator<<(double value)
{
    NumberText::Buffer buffer;
    // When this yields no text, Qt formats the number with the same digits, also independent of
    // the locale.
    if (const std::optional<std::string_view> text = NumberText::general(value, SIGNIFICANT_DIGITS, buffer)) {
        return writeCell(*text);
    }
    const QByteArray number = QByteArray::number(value, 'g', SIGNIFICANT_DIGITS);
    return writeCell({number.constData(), static_cast<std::size_t>(number.size())});
}

void CsvWriter::newRow()
{
    *m_stream << '\n';
    m_rowHasCell = false;
}

void CsvWriter::flush()
{
    m_stream->flush();
}

CsvWriter::operator bool() const
{
    return m_stream->good();
}

void CsvWriter::startCell()
{
    m_cell.clear();
    // The delimiter goes before each cell but the first of a row.
    if (std::exchange(m_rowHasCell, true)) {
        m_cell += m_delimiter;
    }
}

void CsvWriter::endCell()
{
    m_stream->write(m_cell.data(), static_cast<std::streamsize>(m_cell.size()));
}

CsvWriter& CsvWriter::writeCell(std::string_view cell)
{
    startCell();
    m_cell += cell;
    endCell();
    return *this;
}

/// In quotes, with each quote inside doubled, as libcsv writes a field.
CsvWriter& CsvWriter::writeText(std::string_view text)
{
    startCell();
    // An empty text leaves the cell bare, without quotes.
    if (!text.empty()) {
        m_cell += '"';
        // Each round copies up to and including a quote and adds a second: 12" becomes "12""".
        for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"')) {
            m_cell.append(text.substr(0, quote + 1)) += '"';
            text.remove_prefix(quote + 1);
        }
        m_cell.append(text) += '"';
    }
    endCell();
    return *this;
}

} // namespace Vorn
