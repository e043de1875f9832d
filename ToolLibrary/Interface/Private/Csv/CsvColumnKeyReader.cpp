/*
 * Works out the key of each header once and maps it to its column, so that later look-ups need
 * only a row and a key.
 */
#include "ToolLibrary/Interface/Private/Csv/CsvColumnKeyReader.h"

namespace Vorn::ToolLibraries {
namespace {

/// What the last parentheses hold, with whatever follows them. A header without parentheses is its own key.
std::string columnKey(const std::string& header)
{
    const std::size_t close = header.rfind(')');
    // In "Length (a)(b)2" the last pair holds "b", which gives the key "b2". In "a) (b" no opening
    // parenthesis stands before the last closing one, so the whole header is the key.
    const std::size_t open = close == std::string::npos ? close : header.rfind('(', close);
    if (open == std::string::npos) {
        return header;
    }
    return header.substr(open + 1, close - open - 1) + header.substr(close + 1);
}

} // namespace

CsvColumnKeyReader::CsvColumnKeyReader(const std::vector<std::string>& headerTexts)
{
    for (std::size_t column = 0; column < headerTexts.size(); ++column) {
        // emplace() ignores a key that the map already has, which is what makes the first column
        // count.
        m_columns.emplace(columnKey(headerTexts[column]), column);
    }
}

bool CsvColumnKeyReader::hasColumn(const std::string& key) const
{
    return m_columns.contains(key);
}

std::optional<std::size_t> CsvColumnKeyReader::columnOf(const std::string& key) const
{
    const auto found = m_columns.find(key);
    return found == m_columns.end() ? std::nullopt : std::optional(found->second);
}

std::optional<csv::CSVField> CsvColumnKeyReader::readValue(const csv::CSVRow& row, const std::string& key) const
{
    const std::optional<std::size_t> column = columnOf(key);
    return column ? std::optional(row[*column]) : std::nullopt;
}

} // namespace Vorn::ToolLibraries
