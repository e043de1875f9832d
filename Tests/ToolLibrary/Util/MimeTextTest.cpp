/*
 * Checks the text made for a list of tools: empty for no tools, otherwise a heading and one line
 * per tool in list order.
 */
#include "ToolLibrary/Util/MimeText.h"

#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include <gtest/gtest.h>

namespace Vorn::Testing {

TEST(MimeText, HasAHeadingAndALineForEachTool)
{
    std::vector<ToolSpecification> tools;
    // Built while the list is empty, yet it shows the tools assigned below: it refers to this
    // vector, which must outlive it.
    const Tools::MimeText mime(tools);
    EXPECT_TRUE(mime.text().isEmpty());

    tools = Tools::ToolFormatConverter::convert(QVariantList{sampleTool("drill"), sampleTool("reamer")}, std::nullopt);
    const QStringList lines = mime.text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(!lines[0].contains("drill") && lines[1].contains("drill") && lines[2].contains("reamer"));
}

} // namespace Vorn::Testing
