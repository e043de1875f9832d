#include "Host/Csv/CsvWriter.h"

#include "Host/Utils/NumberText.h"

#include <QByteArray>

#include <csv.h>

#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

namespace Vorn {
namespace {

constexpr int SIGNIFICANT_DIGITS = 6;

std::string quote(const std::string& text)
{
    std::string cell(csv_write(nullptr, 0, text.data(), text.size()), '\0');
    csv_write(cell.data(), cell.size(), text.data(), text.size());
    return cell;
}

} // namespace

CsvWriter::CsvWriter(std::shared_ptr<std::ostream> stream, std::string delimiter)
    : m_stream(std::move(stream)), m_delimiter(std::move(delimiter))
{
}

CsvWriter& CsvWriter::operator<<(const std::string& text)
{
    return writeCell(text.empty() ? text : quote(text));
}

CsvWriter& CsvWriter::operator<<(const char* text)
{
    return *this << std::string(text);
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

CsvWriter& CsvWriter::writeCell(std::string_view cell)
{
    // A table has many small cells, so each goes to the stream in one piece with its delimiter.
    m_cell.clear();
    if (std::exchange(m_rowHasCell, true)) {
        m_cell += m_delimiter;
    }
    m_cell += cell;
    m_stream->write(m_cell.data(), static_cast<std::streamsize>(m_cell.size()));
    return *this;
}

} // namespace Vorn
