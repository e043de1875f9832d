/*
 * Checks CSV handling in both directions: readTable turns a text into a table whose first row
 * holds the column names, and the other tests compare exact writer output, cell types and
 * conversion errors. The writer shares its string stream with the test, which takes the written
 * text from there. In the round trip that text goes back through the reader, so both sides must
 * agree on quoting.
 */
#include "Host/Csv/CSVReader.h"

#include "Host/Csv/CsvWriter.h"
#include "Tests/Support/Errors.h"

#include <gmock/gmock.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vorn::Testing {
namespace {

using Table = std::vector<std::vector<std::string>>;
using namespace csv;

Table readTable(const std::string& text)
{
    std::istringstream input(text);
    CSVReader reader(input, {});
    Table table{reader.columnNames()};
    while (const auto row = reader.readRow()) {
        table.push_back(row->cells());
    }
    return table;
}

TEST(CSVReader, ReadsWhatSpreadsheetsWrite)
{
    // The byte order mark is dropped and blank lines give no row, while ",," still gives a row of
    // three cells. Spaces around the 1 stay, and a line break inside quotes belongs to its cell.
    EXPECT_EQ(readTable("\xEF\xBB\xBF\"a\",b\r\n\r\n 1 ,\"x\r\n\"\"y\"\",z\"\r\n\n,,\nlast"),
              (Table{{"a", "b"}, {" 1 ", "x\r\n\"y\",z"}, {"", "", ""}, {"last"}}));
}

TEST(CSVReader, RefusesAQuoteThatSwallowsTheRestOfTheFile)
{
    EXPECT_ERROR(readTable("a,b\n1,\"x\n2,y\n"), std::runtime_error, "A quote is not closed.");
    // A quote within a cell that did not start with one is plain text.
    EXPECT_EQ(readTable("a,b\n1/2\" drill,\"x\""), (Table{{"a", "b"}, {"1/2\" drill", "x"}}));
}

TEST(CSVReader, ReadsBackWrittenCellsThatSpanBlocks)
{
    // Quotes are doubled on writing, so this cell takes more than 200,000 characters in the file.
    std::string text(100'000, '"');
    text += ",\n 東和 ";
    const auto stream = std::make_shared<std::ostringstream>();
    CsvWriter writer(stream, ",");
    writer << text << "" << true << -3 << 0.5 << 1e-7 << 1234567.0;
    writer.newRow();
    writer << "next";

    EXPECT_EQ(readTable(stream->str()), (Table{{text, "", "true", "-3", "0.5", "1e-07", "1.23457e+06"}, {"next"}}));
}

TEST(CsvWriter, QuotesEveryTextThatIsNotEmptyAndNothingElse)
{
    const auto stream = std::make_shared<std::ostringstream>();
    CsvWriter writer(stream, ";");
    writer << "say \"hi\""
           << "" << std::string("a;b\n") << false << 12u << -0.0 << 2.5;
    writer.newRow();
    writer << "\"";
    writer.flush();
    EXPECT_EQ(stream->str(), "\"say \"\"hi\"\"\";;\"a;b\n\";false;12;0;2.5\n\"\"\"\"");
}

TEST(CSVField, TellsNumbersFromTexts)
{
    using enum CSVField::Type;
    const struct {
        const char* text;
        CSVField::Type type;
        double value;
    } cases[] = {{"", EMPTY, 0},     {" +12 ", INTEGER, 12}, {"-7", INTEGER, -7},
                 {"2.0", REAL, 2},   {"1E-07", REAL, 1e-7},  {"100000000000000000000", BIG_INTEGER, 1e20},
                 {"1,5", TEXT, 0},   {"12 mm", TEXT, 0},     {"nan", TEXT, 0},
                 {"1e999", TEXT, 0}, {"+-1", TEXT, 0}};
    for (const auto& [text, type, value] : cases) {
        EXPECT_EQ(CSVField(text).type(), type) << text;
        // A text that is no finite number, such as nan or 1e999, converts to 0.
        EXPECT_EQ(CSVField(text).toDouble(), value) << text;
    }
}

TEST(CSVRow, RefusesAMissingCellAndAnIntegerThatDoesNotFit)
{
    const CSVRow row({"2147483647", "2147483648"});

    EXPECT_EQ(row[0].toInt(), 2147483647);
    EXPECT_ERROR(row[1].toInt(), std::runtime_error, "Overflow error.");
    EXPECT_ERROR(row[2], std::runtime_error, "Index out of bounds.");
}

} // namespace
} // namespace Vorn::Testing
