/*
 * Checks that tool libraries survive export to CSV and import again, and how the reader treats
 * text that departs from what the writer produces. Most tests work in memory: exported() turns
 * tools into text, imported() parses text, and round trips chain the two. carriedByCsv() strips
 * both sides of a comparison down to what the format can hold. The fixture near the end goes
 * through a real file instead, to cover saving, loading and the translation of errors on that
 * path.
 */
#include "Host/Interface/Exception.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Errors.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Interface/Private/Csv/CsvSegmentText.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolReader.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolWriter.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/LibrarySaver.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using Tools::ToolFormatConverter;

// The writer puts this number into each row, and the reader accepts no other: a row with 35 is
// refused below. The expected texts and the input rows spell out 36 as well, so a new version has
// to be changed there too.
constexpr unsigned VERSION = 36;

// A template because callers pass either a QVariantList or the converter's result. A failed write
// marks the test as failed but still returns the text written so far, so the caller's own checks
// run as well.
template <typename List>
std::string exported(const List& tools)
{
    const auto stream = std::make_shared<std::ostringstream>();
    EXPECT_TRUE(CsvToolWriter(stream, ',').writeTools(tools, VERSION));
    return stream->str();
}

// The default abortable is a temporary that lives until the full expression with the call ends,
// which is long enough for the read. The delimiter must match the one in exported().
CsvToolReaderResult imported(const std::string& text, const Abortable& abortable = AbortableImpl())
{
    std::istringstream stream(text);
    csv::CSVReader reader(stream, CsvToolReader::options(','));
    return CsvToolReader::readTools(reader, abortable);
}

/// The tool object without what the format has no column for.
QVariantMap carriedByCsv(QVariantMap tool)
{
    // Whatever is blanked here is left out of the round trip comparison on both sides. If the
    // format gains a column for one of these values, its entry must go, or a loss of that value
    // stays unnoticed.
    const QVariantMap identity = jsonMap(R"({"guid": null, "expressions": null})");
    tool = patched(tool, identity);
    tool = patched(
        tool, jsonMap(R"({"holder": {"guid": null}, "geometry": {"profile": null, "3DGeometry": {"fileName": null}},
                                     "tool-block": {"guid": null, "geometry": {"3DGeometry": null}}})"));
    // Taking start-values out and putting back just its presets means that anything else stored
    // beside the presets is not compared.
    QVariantList presets = tool.take("start-values").toMap().value("presets").toList();
    for (QVariant& preset : presets) {
        preset = patched(patched(preset.toMap(), identity), jsonMap(R"({"description": null})"));
    }
    tool["presets"] = presets;
    return tool;
}

TEST(CsvToolFormat, EveryToolTypeComesBackUnderALocaleWithADecimalComma)
{
    // Must outlive both the export and the import. A number formatted by this locale would hold a
    // comma, which is also the delimiter.
    const GermanLocale german;
    // Covers outlines that are empty or absent: a holder with no segments, a drill whose holder
    // has other values but no segments, and tools with no holder, shaft or tool block at all.
    const QVariantList withoutOutlines{
        patched(sampleTool("holder"), jsonMap(R"({"segments": []})")),
        patched(sampleTool("drill"), jsonMap(R"({"holder": {"segments": [], "gaugeLength": 70, "vendor": "Shop"}})")),
        patched(sampleTool("drill"), jsonMap(R"({"holder": null, "shaft": null})")),
        patched(sampleTool("turning general"), jsonMap(R"({"holder": null, "tool-block": null})")),
    };
    const auto tools =
        ToolFormatConverter::convert(sampleTools(true) + sampleTools(false) + withoutOutlines, std::nullopt);

    const CsvToolReaderResult result = imported(exported(tools));

    EXPECT_THAT(result.warnings(), IsEmpty());
    const std::vector<ToolSpecification> read = result.tools();
    // Fatal on a mismatch, because the loop below uses the index of one list to reach into the
    // other.
    ASSERT_EQ(read.size(), tools.size());
    for (std::size_t index = 0; index < tools.size(); ++index) {
        const QVariantMap original = ToolFormatConverter::convert(tools[index]);
        // Segment texts carry six decimals, so a third comes back as 0.333333 and exact equality
        // would fail. The type is printed to tell which tool differs.
        EXPECT_TRUE(sameJson(carriedByCsv(ToolFormatConverter::convert(read[index])), carriedByCsv(original), 5e-6))
            << original["type"].toString().toStdString();
    }
}

TEST(CsvToolFormat, ColumnsStandInTheirOrderAndRowsEndBeforeTheMarker)
{
    // The rows depend on the presets: the end mill has two and fills two rows that share index 1,
    // while the holder has none and still gets one row, with index 2 and no preset name.
    const std::string text = exported(QVariantList{sampleTool("flat end mill"), sampleTool("holder")});
    std::istringstream stream(text);
    csv::CSVReader reader(stream, {});
    const std::vector<std::string>& header = reader.columnNames();

    EXPECT_THAT(std::vector(header.begin(), header.begin() + 8),
                ElementsAre("Tool Index (tool_index)", "Preset Name (preset_name)", EndsWith(" (tool_type)"),
                            EndsWith(" (tool_description)"), EndsWith(" (tool_diameter)"), EndsWith(" (tool_number)"),
                            EndsWith(" (tool_unit)"), HasSubstr(" (holder_")));
    // The last column is the format marker. It has a heading but no cells, so each row is one cell
    // shorter than the header and its last cell is the library version.
    EXPECT_THAT(std::vector(header.end() - 4, header.end()),
                ElementsAre("Shaft Segments (shaft_segments)", "Holder Segments (holder_segments)",
                            "Tool Library Version (tool_library_version)", "CSV_TOOLS_VERSION_1"));
    // Each turn reads the next row, so the tuples must stand in the order of the rows. Cells 0, 1
    // and 4 are the index, preset name and diameter columns checked above.
    for (const auto& [index, preset, diameter] :
         {std::tuple("1", "Roughing", "10"), {"1", "Finishing", "10"}, {"2", "", ""}}) {
        const std::vector<std::string> cells = reader.readRow().value().cells();
        ASSERT_EQ(cells.size(), header.size() - 1);
        EXPECT_THAT((std::vector{cells[0], cells[1], cells[4], cells.back()}),
                    ElementsAre(index, preset, diameter, "36"));
    }
    // The row stops right after the version, with no comma for the marker column. An outline is
    // written as one quoted cell, its segments parted by a semicolon and a space.
    EXPECT_THAT(text, EndsWith(",,\"H25.000000 U34.000000 L28.000000; H40.000000 U63.000000 L63.000000\",36\n"));
}

TEST(CsvToolFormat, AToolWithoutPresetsIsNotLost)
{
    // With one row per preset, a tool without presets would get no row at all. It is written with
    // an empty preset name instead, and so comes back with one nameless preset.
    const QVariantMap bare = patched(sampleTool("drill"), jsonMap(R"({"start-values": null})"));

    const std::vector<ToolSpecification> tools = imported(exported(QVariantList{bare, sampleTool("probe")})).tools();

    ASSERT_EQ(tools.size(), 2U);
    EXPECT_EQ(tools[0].getType(), ToolGeometry::DRILL);
    EXPECT_EQ(tools[0].getPresets().at(0)->name(), L"");
}

TEST(CsvToolFormat, AFailureThatShowsOnlyOnFlushingIsReported)
{
    // The buffer takes the characters like any string buffer and fails just on sync, so a writer
    // that checked its stream before flushing would report success.
    struct FullDisk : std::stringbuf {
        int sync() override { return -1; }
    } disk;

    // The stream does not own the buffer, which is why disk is a local that outlives it. An empty
    // list keeps the tools themselves out of the result.
    EXPECT_FALSE(CsvToolWriter(std::make_shared<std::ostream>(&disk), ',').writeTools(QVariantList(), VERSION));
}

TEST(CsvToolFormat, CellsAreFoundByKeyAndLaterRowsOnlyAddPresets)
{
    // Tool 3 takes its type and diameter 6 from its first row, and from the first of the two
    // tool_diameter columns. The third row has the same index, so its diameter 9 and even its
    // unknown type are ignored and it just adds a preset. Tools come out by index, so the reamer
    // with index 1 precedes the drill. The marker may stand in any column, and 01 counts as 1.
    const CsvToolReaderResult result = imported("CSV_TOOLS_VERSION_01,Ø (mm) (tool_diameter),Other "
                                                "(tool_diameter),tool_index,Notes,tool_type,tool_spindleSpeed\n"
                                                ",6,1,3,x,drill,1000\n"
                                                ",8,1,1,x,reamer,2000\n"
                                                ",9,1,3,x,no type,3000\n");
    const std::vector<ToolSpecification> tools = result.tools();

    ASSERT_EQ(tools.size(), 2U);
    EXPECT_EQ(tools[0].getType(), ToolGeometry::REAMER);
    EXPECT_EQ(tools[1].getDiameter(), 6);
    EXPECT_NE(tools[0].getGUID(), tools[1].getGUID());
    ASSERT_EQ(tools[1].getPresets().size(), 2U);
    // Casting to a reference throws if the preset is of another kind, so the test fails rather
    // than reading through a null pointer.
    const auto& second = dynamic_cast<const GeneralHoleMakingToolFeedsAndSpeedsPreset&>(*tools[1].getPresets()[1]);
    EXPECT_EQ(second.name(), L"Default (2)");
    EXPECT_EQ(second.details().spindleSpeed, 3000);
    // The counts show the scope of each warning: version and preset name are looked up for each of
    // the three rows, the units once for each of the two tools.
    EXPECT_THAT(
        result.warnings(),
        testing::AllOf(testing::Contains("No tool library version number found, assuming latest version").Times(3),
                       testing::Contains("Couldn't find tool units, defaulting to millimeters").Times(2),
                       testing::Contains("Couldn't find preset name, creating one").Times(3)));
}

TEST(CsvToolFormat, ACellThatDoesNotSuitIsSkipped)
{
    // The row is still imported with what can be read. "no" leaves clockwise at true, 2.5 leaves
    // the turret at 0, and the product ID stays text and keeps its zeros. One bad segment, or a
    // space at the end, costs the whole outline. Only the outlines and the geometry ID add a
    // warning to the result.
    const CsvToolReaderResult result = imported(
        "tool_index,preset_name,tool_type,tool_unit,tool_library_version,tool_breakControl,tool_live,tool_clockwise,"
        "tool_turret,tool_material,tool_productId,shaft_segments,holder_segments,tool_3d_geometry,CSV_TOOLS_VERSION_1\n"
        "1,A,drill,inches,36,TRUE,0,no,2.5,cheese,007,H1 U2 L3; H-1 U2 L3,H1 U2 L3 ,12\n");
    const ToolSpecification tool = result.tools().at(0);

    EXPECT_TRUE(tool.hasBreakControl());
    EXPECT_FALSE(tool.isLive());
    EXPECT_TRUE(tool.isClockwise());
    EXPECT_EQ(tool.getTurret(), 0U);
    EXPECT_EQ(tool.getProductId(), L"007");
    EXPECT_FALSE(tool.hasShaft() || tool.hasHolder() || tool.getRaw3DGeometry());
    EXPECT_THAT(result.warnings(),
                ElementsAre("Failed to read shaft.", "Failed to read holder.", "Failed to parse 3D geometry ID"));
}

/// A yes or no is read in any case, as Qt folds it.
/// A segment is "H<height> U<upper> L<lower>" in plain digits with at most one point, one space before it allowed.
TEST(CsvToolFormat, SegmentTextsReadOnlyInTheirExactForm)
{
    using Segments = std::vector<std::tuple<double, double, double>>;
    // Keeps refusal apart from an empty outline: nullopt means the text was rejected, while an
    // empty text gives an empty list. The tuples hold height, upper and lower diameter in that
    // order and are compared exactly.
    const auto read = [](const std::string& text) -> std::optional<Segments> {
        const std::optional<std::vector<ToolSegment>> segments = CsvSegmentText::parse(text);
        if (!segments) {
            return std::nullopt;
        }
        Segments values;
        for (const ToolSegment& segment : *segments) {
            values.emplace_back(segment.height, segment.upperDiameter, segment.lowerDiameter);
        }
        return values;
    };
    // A semicolon separates segments and does not end them, so one at either end is refused. The
    // text with a null character is built with its length of 9, since a plain literal would be cut
    // off at the null. The 400 nines exceed the range of a double and must be refused, not read as
    // infinity.
    for (const auto& [text, expected] : std::initializer_list<std::pair<std::string, std::optional<Segments>>>{
             {"", Segments{}},
             {"H10.000000 U6.000000 L6.500000", Segments{{10, 6, 6.5}}},
             {"H1 U2 L3; H4.25 U5 L0.1;H7 U8 L9", Segments{{1, 2, 3}, {4.25, 5, 0.1}, {7, 8, 9}}},
             {"H0.30000000000000004 U007 L1234567890123456789012",
              Segments{{0.30000000000000004, 7, 1.2345678901234568e21}}},
             {"H1 U2 L3;", std::nullopt},
             {";H1 U2 L3", std::nullopt},
             {"  H1 U2 L3", std::nullopt},
             {"H1 U2 L3 ", std::nullopt},
             {"H1 U2 L3\n", std::nullopt},
             {"H1  U2 L3", std::nullopt},
             {"H1\tU2 L3", std::nullopt},
             {"h1 u2 l3", std::nullopt},
             {"H1. U2 L3", std::nullopt},
             {"H.5 U2 L3", std::nullopt},
             {"H1.5.5 U2 L3", std::nullopt},
             {"H+1 U2 L3", std::nullopt},
             {"H-1 U2 L3", std::nullopt},
             {"H1e2 U2 L3", std::nullopt},
             {"H1,5 U2 L3", std::nullopt},
             {"H1 U2", std::nullopt},
             {"H1 L3 U2", std::nullopt},
             {"H1 U2 L3x", std::nullopt},
             {std::string("H1 U2 L3\0", 9), std::nullopt},
             {"H\xd9\xa3 U2 L3", std::nullopt},
             {"H1 U2 L3;\xff", std::nullopt},
             {"H1 U2 L" + std::string(400, '9'), std::nullopt}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read(text), expected);
    }
}

TEST(CsvToolFormat, ABooleanCellIgnoresTheCaseOfItsText)
{
    for (const auto& [text, isClockwise] : {std::pair{"fAlSe", false},
                                            {"fal\u017Fe", false},
                                            {"FALSE ", true},
                                            {"\u017Fx", true},
                                            {"0", false},
                                            {"TRUE", true}}) {
        SCOPED_TRACE(text);
        const CsvToolReaderResult result = imported("tool_index,tool_type,tool_clockwise,CSV_TOOLS_VERSION_1\n"
                                                    "1,drill," +
                                                    std::string(text) + "\n");
        EXPECT_EQ(result.tools().at(0).isClockwise(), isClockwise);
    }
}

TEST(CsvToolFormat, AToolCarriesAWarningForANumberThatCannotBeRead)
{
    // The quotes keep the comma inside the cell. The unread number is recorded on the tool itself,
    // with its column key and original text, while the empty flute length adds no error.
    const CsvToolReaderResult result =
        imported("tool_index,tool_type,tool_diameter,tool_fluteLength,CSV_TOOLS_VERSION_1\n"
                 "1,drill,\"6,35\",\n");
    EXPECT_THAT(result.tools().at(0).getErrors(),
                ElementsAre(ToolError(ErrorCode::IMPORTED_VALUE_ASSUMED, L"tool_diameter", L"6,35")));
}

TEST(CsvToolFormat, UnusableInputEndsTheImport)
{
    const std::string header = "tool_index,tool_type,tool_library_version,CSV_TOOLS_VERSION_1\n";
    // A marker without a number or with a trailing letter counts as no marker, whereas a
    // well-formed 2 is an unknown version. The index 2.0 is refused although it is whole. A wrong
    // library version ends the import, while a missing version column just brings a warning.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "Tool CSV version not found"},
        {"CSV_TOOLS_VERSION_,CSV_TOOLS_VERSION_1a\n", "Tool CSV version not found"},
        {"CSV_TOOLS_VERSION_2\n", "Unknown tool CSV version"},
        {"tool_type,CSV_TOOLS_VERSION_1\ndrill\n", "No tool index specified"},
        {"tool_index,CSV_TOOLS_VERSION_1\n1\n", "No tool type specified"},
        {header + "2.0,drill,36\n", "Invalid tool index found"},
        {header + "1,spoon,36\n", "Invalid tool type found"},
        {header + "1,drill,35\n", "Only the latest tool library version (36) is supported for CSV import"},
    };
    for (const auto& unusable : cases) {
        EXPECT_ERROR(imported(unusable.text), InvalidInput, unusable.message);
    }

    // The same text without the abort would be imported, so the error can come from nothing but
    // the interruption. It has the same type as bad input and differs by its message.
    AbortableImpl aborted;
    aborted.abort();
    EXPECT_ERROR(imported(header + "1,drill,36\n", aborted), InvalidInput, "Interrupted");
}

class CsvFile : public testing::Test {
protected:
    struct SampleLibrary : ExportableLibrary {
        QVariantMap toQVariantMap() const override { return {{"data", sampleTools()}, {"version", VERSION}}; }
    };

    void save() const { LibrarySaver::saveLibrary({}, m_folder.path(NAME), SampleLibrary()); }

    std::shared_ptr<ToolSource> load() const
    {
        return loadToolSource(ToolLibraryLocator::fromFilePath(m_folder.widePath(NAME)), AbortableImpl());
    }

    // The umlaut sends a non-ASCII file name through both saving and loading.
    static constexpr const char* NAME = "Fräser.csv";
    const TemporaryFolder m_folder;
};

TEST_F(CsvFile, AnExportThatFillsTheDiskFailsAndLeavesTheFormerFile)
{
    save();
    {
        // The limit has its own block so that it is lifted before the file is loaded again. The
        // first save ran without it and left the complete file that must survive.
        const FileSizeLimit fullDisk(1000);
        EXPECT_ERROR(save(), IOError, "Failed to export library");
    }
    // A file cut short or emptied by the failed save would not yield the full number of tools.
    EXPECT_EQ(load()->numberOfTools(), sampleToolTypes().size());
}

TEST_F(CsvFile, TheReadersRefusalBecomesALoadError)
{
    // The heading has no format marker. The reader reports that as InvalidInput, and the loader
    // has to pass the message on under its own error type.
    m_folder.write(NAME, "name,diameter\n");

    EXPECT_ERROR(load(), LibraryLoadError, "Tool CSV version not found");
}

} // namespace
} // namespace Vorn::Testing
