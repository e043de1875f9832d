/*
 * Exercises the tool library: its ids, its search for an equal tool, and its legacy file. One test
 * saves a library and reads it back, others feed the import handwritten XML. The import has two
 * ways to fail, and the tests keep them apart: it throws for damaged content, and returns false
 * when it is aborted or the path does not suit.
 */
#include "Host/Core/ToolLibrary.h"

#include "Tests/Support/Environment.h"
#include "Tests/Support/ModelTools.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

using ::testing::ElementsAre;
using enum ToolGeometry::Type;

// The tool gets id 1, the first that an empty library allocates.
Vorn::ToolLibrary libraryOf(const ToolSpecification& tool)
{
    Vorn::ToolLibrary library;
    library.setTool(library.allocateId(), tool);
    return library;
}

TEST(CoreToolLibrary, NeverReusesAnIdAndFindsTheSameTool)
{
    Vorn::ToolLibrary library = libraryOf(toolOf(DRILL));
    // An id that the caller chooses also moves the counter, so the next allocated id is 8 even
    // after 7 is removed.
    library.setTool(7, toolOf(REAMER));
    EXPECT_EQ(library.findSame(toolOf(REAMER), {}), 7);
    EXPECT_EQ(library.getTool(7).getIndexText(), L"7");

    library.removeTool(7);
    // 0 stands for no match and is never a tool's id.
    EXPECT_EQ(library.findSame(toolOf(REAMER), {}), 0);
    EXPECT_EQ(library.allocateId(), 8);
}

TEST(CoreToolLibrary, TheLegacyFileKeepsIdsVersionAndEveryBitOfTextsAndNumbers)
{
    // The null character is appended on its own because a wide string built from a literal ends at
    // the first one. The spaces at both ends, the markup, the "%41" and the control characters
    // would each change if the file escaped or trimmed them wrongly.
    const std::wstring text = std::wstring(L" <a href=\"x\">&amp; 100%41 'ß' 東和 \U0001F600\r\n\t\x01") + L'\0' + L" ";
    ToolSpecification tool = toolOf(DRILL, {{L"tool_diameter", L"0.1 + 0.2"},
                                            {L"tool_tipLength", L"1e-300"},
                                            {L"tool_comment", ParameterTable::getStringAsExpression(text)}});
    tool.setExpression(text, text);
    tool.setErrors({ToolError(static_cast<ErrorCode>(4999), L"tool_comment", text)});
    Vorn::ToolLibrary library;
    library.version = 12;
    library.setTool(3, tool);
    library.setTool(9, ToolSpecification());

    const TemporaryFolder folder;
    // With a decimal comma in force, numbers written or read through the locale would not survive.
    // The sum 0.1 + 0.2 is 0.30000000000000004 and needs all 17 digits to come back as the same
    // double.
    const GermanLocale decimalComma;
    Vorn::ToolLibrary read;
    ASSERT_TRUE(library.saveTo(folder.widePath("tools.qvrlib")));
    ASSERT_TRUE(read.import(folder.widePath("tools.qvrlib"), AbortableImpl()));

    EXPECT_EQ(read.version, 12);
    ASSERT_THAT(read.getToolIds(), ElementsAre(3, 9));
    EXPECT_EQ(read.getTool(3).getComment(), text);
    EXPECT_EQ(read.getTool(3).getValues(), tool.getValues());
    EXPECT_TRUE(read.getTool(3).isSame(tool, {.compareGuid = true, .compareErrors = true}));
}

TEST(CoreToolLibrary, ADamagedLegacyFileIsRefusedWholeAndLeavesTheTable)
{
    const QByteArray tool = R"(<tool id="1" unit="inches"><values tool_diameter="2" tool_future="x"/></tool>)";
    const auto file = [](const QByteArray& tools) {
        return R"(<tool-library version="36">)" + tools + "</tool-library>";
    };
    const auto changed = [&](const char* from, const char* to) { return file(QByteArray(tool).replace(from, to)); };
    // Each tool entry changes one thing in a file that is otherwise accepted, so the refusal comes
    // from that change: a cut end, the id 1 twice, a comma in a number, 1e999 beyond the largest
    // double, or an unknown unit.
    const QByteArray damaged[] = {
        "",
        R"({"data": []})",
        "<html/>",
        file(tool).chopped(5),
        QByteArray("<a>").repeated(100000),
        file(tool + tool),
        changed("\"2\"", "\"2,5\""),
        changed("\"2\"", "\"1e999\""),
        changed("\"1\"", "\"0\""),
        changed("\"1\"", "\"4294967295\""),
        changed("inches", "feet"),
        changed("<values", "<other"),
        changed("</tool>", "<preset process=\"sawing\"/></tool>"),
        changed("</tool>", R"(<placement x="0" y="0" z="0"/></tool>)"),
    };
    const TemporaryFolder folder;
    Vorn::ToolLibrary library = libraryOf(toolOf(REAMER));
    for (const QByteArray& bytes : damaged) {
        EXPECT_THROW(library.import(folder.write("a.qvrlib", bytes), AbortableImpl()), DOM::SAXException)
            << bytes.left(150).toStdString();
    }

    AbortableImpl aborted;
    aborted.abort();
    // These three return false instead of throwing: an aborted import, a wrong extension and a
    // missing file. Tool 1 is still the reamer afterwards.
    EXPECT_FALSE(library.import(folder.write("a.qvrlib", file(tool)), aborted));
    EXPECT_FALSE(library.import(folder.write("a.txt", file(tool)), AbortableImpl()));
    EXPECT_FALSE(library.import(folder.widePath("missing.qvrlib"), AbortableImpl()));
    EXPECT_EQ(library.getTool(1).getType(), REAMER);

    // Reads the bytes that the aborted import above left on disk. They load now, which also shows
    // that the unknown value tool_future does no damage.
    ASSERT_TRUE(library.import(folder.widePath("a.qvrlib"), AbortableImpl()));
    EXPECT_EQ(library.getTool(1).getDiameter(), 2);
}

TEST(CoreToolLibrary, ALegacyFileWithThePresetOfAnotherKindOfToolIsDamaged)
{
    const TemporaryFolder folder;
    const auto import = [&](const QByteArray& type) {
        // Only the tool type varies; the turning preset stays the same, so the type alone decides
        // whether the file is accepted.
        const QByteArray file =
            R"(<tool-library version="36"><tool id="1" unit="inches"><values tool_type=")" + type +
            R"("/><preset process="turning" unit="inches"><values/></preset></tool></tool-library>)";
        return Vorn::ToolLibrary().import(folder.write("a.qvrlib", file), AbortableImpl());
    };
    EXPECT_TRUE(import("turning general"));
    EXPECT_THROW(import("drill"), DOM::SAXException);
    EXPECT_THROW(import("holder"), DOM::SAXException);
}

TEST(CoreToolLibrary, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    const TemporaryFolder folder;
    const std::wstring path = folder.write("tools.qvrlib", "old");
    {
        // The limit lasts only for this block, so the old content is read back after it has ended.
        const FileSizeLimit fullDisk(100);
        EXPECT_FALSE(libraryOf(toolOf(DRILL)).saveTo(path));
    }
    EXPECT_EQ(folder.read("tools.qvrlib"), "old");
}

} // namespace
} // namespace Vorn::Testing
