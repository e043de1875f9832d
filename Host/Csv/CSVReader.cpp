/*
 * Reads CSV rows on demand by feeding blocks of the stream to libcsv. Its callbacks collect cells
 * into the current row and queue finished rows, from which nextRow takes the oldest; the
 * constructor of CSVReader takes the first as the header.
 */
#include "Host/Csv/CSVReader.h"

#include <csv.h>

#include <deque>
#include <istream>
#include <stdexcept>
#include <string_view>

namespace csv {
namespace {

constexpr std::size_t BLOCK_SIZE = 64 * 1024;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

} // namespace

/// Turns the callbacks of libcsv into a queue of rows.
class CSVReader::Parser {
public:
    Parser(std::istream& input, const CSVFormat& format) : m_input(input)
    {
        csv_init(&m_state, 0);
        csv_set_delim(&m_state, static_cast<unsigned char>(format.delimiter));
        csv_set_quote(&m_state, static_cast<unsigned char>(format.quote));
        // libcsv trims from a cell whatever counts as space.
        csv_set_space_func(&m_state, [](unsigned char) { return 0; });
    }

    // The libcsv state owns a buffer that the destructor frees, so a copy would free it twice.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() { csv_free(&m_state); }

    std::optional<CSVRow> nextRow()
    {
        // A block may end inside a long row and yield none, hence the loop. Once the end is
        // reached the stream is no longer good, so finish runs just once.
        while (m_rows.empty() && m_input.good()) {
            parseBlock();
        }
        if (m_rows.empty()) {
            return std::nullopt;
        }
        CSVRow row = std::move(m_rows.front());
        m_rows.pop_front();
        return row;
    }

private:
    std::string readBlock()
    {
        std::string block(BLOCK_SIZE, '\0');
        m_input.read(block.data(), std::ssize(block));
        if (m_input.bad()) {
            throw std::runtime_error("Read error.");
        }
        // The last block is usually short; without this its padding zeros would be parsed as data.
        block.resize(static_cast<std::size_t>(m_input.gcount()));
        // The flag is cleared by the first block, so the same bytes later in the input remain
        // data.
        if (std::exchange(m_atStart, false) && block.starts_with(BYTE_ORDER_MARK)) {
            block.erase(0, BYTE_ORDER_MARK.size());
        }
        return block;
    }

    void parseBlock()
    {
        const std::string block = readBlock();
        // libcsv stops early on an error, which shows as a smaller count.
        if (csv_parse(&m_state, block.data(), block.size(), endCell, endRow, this) != block.size()) {
            throw std::runtime_error(csv_strerror(csv_error(&m_state)));
        }
        if (m_input.eof()) {
            finish();
        }
    }

    /// A quote that is never closed would make one cell of all the rows after it.
    void finish()
    {
        // Strictness is switched on just for the end, where both options are needed to report an
        // open quote. During parsing it would also reject stray quotes inside cells.
        csv_set_opts(&m_state, CSV_STRICT | CSV_STRICT_FINI);
        if (csv_fini(&m_state, endCell, endRow, this) != 0) {
            throw std::runtime_error("A quote is not closed.");
        }
    }

    static void endCell(void* text, std::size_t size, void* parser)
    {
        // Copied, because libcsv reuses its buffer for the next cell.
        static_cast<Parser*>(parser)->m_cells.emplace_back(std::string_view(static_cast<const char*>(text), size));
    }

    static void endRow(int, void* parser)
    {
        Parser& self = *static_cast<Parser*>(parser);
        // The next row is as wide, nearly always, and growing to its width would move its cells several times.
        const std::size_t width = self.m_cells.size();
        self.m_rows.emplace_back(std::exchange(self.m_cells, {}));
        self.m_cells.reserve(width);
    }

    std::istream& m_input;
    csv_parser m_state{};
    bool m_atStart = true;
    std::vector<std::string> m_cells;
    std::deque<CSVRow> m_rows;
};

CSVField CSVRow::operator[](std::size_t column) const
{
    if (column >= m_cells.size()) {
        throw std::runtime_error("Index out of bounds.");
    }
    return CSVField(m_cells[column]);
}

CSVReader::CSVReader(std::istream& input, const CSVFormat& format) : m_parser(std::make_unique<Parser>(input, format))
{
    if (const std::optional<CSVRow> header = m_parser->nextRow()) {
        m_columnNames = header->cells();
    }
}

// Defined here because unique_ptr needs the complete Parser to delete it.
CSVReader::~CSVReader() = default;

std::optional<CSVRow> CSVReader::readRow()
{
    return m_parser->nextRow();
}

} // namespace csv
