#include "ToolLibrary/Catalogue/ToolLibraryParameter.h"

#include "Tests/Support/Errors.h"

#include <gmock/gmock.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vorn::Tools {
namespace {

const ToolLibraryParameter& row(int number)
{
    return getToolLibraryParameter(ToolLibraryParametersEnum{number});
}

TEST(ToolLibraryParameterTest, NumberSelectsItsRow)
{
    const ToolLibraryParameter& speed = row(18);
    EXPECT_EQ(&speed, &getToolLibraryParameter(ToolLibraryParametersEnum::SURFACE_SPEED));
    EXPECT_STREQ(speed.key, "v_c");
    EXPECT_STREQ(speed.parameterName, L"tool_surfaceSpeed");
    EXPECT_STREQ(speed.name.c_str(), L"Surface speed");
    EXPECT_STREQ(speed.description.c_str(),
                 L"Cutting speed. Surface Speed (m/min)  SFM : Surface Feet per Minute [ft/min]");
    EXPECT_STREQ(speed.unitKind, L"velocity");
    EXPECT_EQ(speed.intFlag, 1);
    EXPECT_STREQ(speed.section, "start-values:1");
    EXPECT_TRUE(speed.boolFlag);

    EXPECT_EQ(row(464).key, nullptr);
    EXPECT_STREQ(row(464).description.c_str(), L"");
}

TEST(ToolLibraryParameterTest, RefusesNumberThatIsNoRow)
{
    for (const int number : {-1, 465}) {
        EXPECT_ERROR(row(number), std::out_of_range, testing::StrEq("invalid vector subscript"));
    }
}

TEST(ToolLibraryParameterTest, EveryParameterIsDescribedAndOnlyThreeKeysRepeat)
{
    std::set<std::string> keys;
    std::vector<std::string> repeatedKeys;
    std::set<std::wstring> parameterNames;
    for (int number = 0; number < 464; ++number) {
        const ToolLibraryParameter& parameter = row(number);
        EXPECT_STRNE(parameter.description.c_str(), L"") << number;
        if (!keys.insert(parameter.key).second) {
            repeatedKeys.emplace_back(parameter.key);
        }
        if (*parameter.parameterName != L'\0') {
            EXPECT_TRUE(parameterNames.insert(parameter.parameterName).second) << number;
        }
    }
    EXPECT_THAT(repeatedKeys, testing::ElementsAre("f_n", "TA", "RE"));
    EXPECT_EQ(parameterNames.size(), 74U);
}

} // namespace
} // namespace Vorn::Tools
