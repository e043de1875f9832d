#include "Host/Core/ToolLibrary.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

using Tools::ToolFormatConverter;

std::vector<ToolSpecification> everyKindOfTool()
{
    return ToolFormatConverter::convert(sampleTools(true) + sampleTools(false), std::nullopt);
}

TEST(ToolModel, EveryKindOfToolSurvivesTheLegacyFile)
{
    Vorn::ToolLibrary library;
    for (const ToolSpecification& tool : everyKindOfTool()) {
        library.setTool(library.allocateId(), tool);
    }
    const TemporaryFolder folder;
    Vorn::ToolLibrary read;
    ASSERT_TRUE(library.saveTo(folder.widePath("all.qvrlib")));
    ASSERT_TRUE(read.import(folder.widePath("all.qvrlib"), AbortableImpl()));

    ASSERT_EQ(read.getToolIds(), library.getToolIds());
    for (const unsigned id : library.getToolIds()) {
        EXPECT_TRUE(sameJson(ToolFormatConverter::convert(read.getTool(id)),
                             ToolFormatConverter::convert(library.getTool(id))));
        EXPECT_TRUE(read.getTool(id).isSame(library.getTool(id), {.compareGuid = true}));
    }
}

TEST(ToolModel, SoundToolsOfEveryKindHaveNoErrorsOrWarnings)
{
    for (const ToolSpecification& tool : everyKindOfTool()) {
        for (const auto& parameter : tool.createParameterTable(true).getParameters()) {
            EXPECT_FALSE(parameter->isEnabled() && (parameter->getError() || parameter->getWarning()))
                << ToolGeometry::getToolTypeAsString(tool.getType()) << ": " << parameter->getName();
        }
    }
}

} // namespace
} // namespace Vorn::Testing
