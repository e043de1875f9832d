/*
 * Checks the fixed table of tool parameters, whose rows are numbered 0 to 464 and found by number
 * through an enum. Some tests pin single rows, the refusal of numbers outside the range and
 * look-ups from several threads at once. The others walk over the table and compare counts, so
 * whoever adds, removes or edits a row has to adapt the loop bounds and the expected numbers.
 */
#include "ToolLibrary/Catalogue/ToolLibraryParameter.h"

#include "Tests/Support/Errors.h"

#include <gmock/gmock.h>

#include <future>
#include <latch>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Tools {
namespace {

// Numbers without a row pass through the enum as well, so the range check is left to the look-up
// itself.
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

    // The last row has a null key and no description, which is why the loop over the keys stops at
    // 463.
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
        // A key is noted from its second occurrence on, in row order, so the expected list fixes
        // the order of the repeats too.
        if (!keys.insert(parameter.key).second) {
            repeatedKeys.emplace_back(parameter.key);
        }
        // Rows may share an empty parameter name; the 74 others must differ from one another.
        if (*parameter.parameterName != L'\0') {
            EXPECT_TRUE(parameterNames.insert(parameter.parameterName).second) << number;
        }
    }
    EXPECT_THAT(repeatedKeys, testing::ElementsAre("f_n", "TA", "RE"));
    EXPECT_EQ(parameterNames.size(), 74U);
}

TEST(ToolLibraryParameterTest, ThreadsThatLookUpFirstAllReadOneCatalogue)
{
    constexpr int THREADS = 8;
    std::latch start(THREADS);
    std::vector<std::future<const ToolLibraryParameter*>> lookups;
    for (int thread = 0; thread < THREADS; ++thread) {
        // The launch policy must be async: a deferred look-up would run inside get() on this
        // thread and wait at the latch for others that have not started.
        lookups.push_back(std::async(std::launch::async, [&start, thread] {
            // Holds the threads back until the eighth arrives, so that their look-ups can overlap.
            start.arrive_and_wait();
            return &row(thread % 2 == 0 ? 0 : 463);
        }));
    }
    for (int thread = 0; thread < THREADS; ++thread) {
        EXPECT_EQ(lookups[thread].get(), &row(thread % 2 == 0 ? 0 : 463)) << thread;
    }
    // This holds if the rows lie next to one another in one array.
    EXPECT_EQ(&row(463), &row(0) + 463);
}

// A tally over the whole table catches a row that was mistyped or moved, which a look at single rows would miss.
TEST(ToolLibraryParameterTest, EveryColumnHoldsTheValuesOfTheTable)
{
    std::map<std::wstring, int> unitKinds;
    std::map<std::string, int> sections;
    std::map<std::pair<int, bool>, int> flags;
    int emptyNames = 0;
    int namesThatDescribe = 0;
    for (int number = 0; number < 465; ++number) {
        const ToolLibraryParameter& parameter = row(number);
        ++unitKinds[parameter.unitKind];
        ++sections[parameter.section];
        ++flags[{parameter.intFlag, parameter.boolFlag}];
        emptyNames += parameter.name.getMessage().empty() ? 1 : 0;
        namesThatDescribe += parameter.name.getMessage() == parameter.description.getMessage() ? 1 : 0;
    }
    // The size comes first because reading a missing kind with [] would add it to the map.
    EXPECT_EQ(unitKinds.size(), 19U);
    EXPECT_EQ(unitKinds[L"length"], 189);
    EXPECT_EQ(unitKinds[L""], 188);
    EXPECT_EQ(unitKinds[L"angle"], 49);
    EXPECT_EQ(unitKinds[L"velocity"], 11);
    EXPECT_EQ(unitKinds[L"Method"], 1);
    // These counts, like those of the flags below, add up to the 465 rows.
    EXPECT_THAT(sections,
                testing::ElementsAre(testing::Pair("", 384), testing::Pair("geometry", 25), testing::Pair("holder", 1),
                                     testing::Pair("post-process", 8), testing::Pair("setup", 2),
                                     testing::Pair("start-values", 39), testing::Pair("start-values:1", 6)));
    EXPECT_THAT(flags,
                testing::ElementsAre(testing::Pair(std::pair(0, false), 365), testing::Pair(std::pair(0, true), 8),
                                     testing::Pair(std::pair(1, false), 51), testing::Pair(std::pair(1, true), 41)));
    EXPECT_EQ(emptyNames, 20);
    EXPECT_EQ(namesThatDescribe, 80);
}

} // namespace
} // namespace Vorn::Tools
