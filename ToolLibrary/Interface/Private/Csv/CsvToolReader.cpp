/*
 * Reads the format version out of the header and hands the rows to the reader for that version.
 * The version is a column name of its own, the prefix followed by digits, so it is known before
 * any row is read.
 */
#include "ToolLibrary/Interface/Private/Csv/CsvToolReader.h"

#include "ToolLibrary/Interface/Private/Csv/CsvToolHelper.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolReaderV1.h"

#include <string>

namespace Vorn::ToolLibraries {

csv::CSVFormat CsvToolReader::options(char delimiter)
{
    return {.delimiter = delimiter, .quote = '"'};
}

int CsvToolReader::getCsvVersion(const csv::CSVReader& reader)
{
    const std::string prefix = CsvToolHelper::csvVersionPrefix();
    for (const std::string& name : reader.columnNames()) {
        // The bare prefix, or one followed by anything but digits, is passed over, so stoi() gets
        // at least one digit: "CSV_TOOLS_VERSION_1" gives 1.
        if (name.starts_with(prefix) && name.size() > prefix.size() &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
            return std::stoi(name.substr(prefix.size()));
        }
    }
    CsvToolHelper::fatal("Tool CSV version not found");
}

CsvToolReaderResult CsvToolReader::readTools(csv::CSVReader& reader, const Abortable& abortable)
{
    if (getCsvVersion(reader) != CsvToolHelper::CSV_VERSION) {
        CsvToolHelper::fatal("Unknown tool CSV version");
    }
    return CsvToolReaderV1::readTools(reader, abortable);
}

} // namespace Vorn::ToolLibraries
