/*
 * Round-trips JSON text through parse and write, and checks what survives when the input is
 * malformed.
 */
#include "Host/Platform/MinifiedJsonCpp.h"

#include "Tests/Support/Environment.h"

#include <gtest/gtest.h>

namespace Vorn::Testing {

using namespace MinifiedJsonCpp;

TEST(MinifiedJsonCpp, ValuesComeBackExactlyUnderAnyLocale)
{
    const GermanLocale german;
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so integers
    // must stay integers.
    const std::string text = R"({"":[0.1,6.35,-1e-7,9007199254740993,null,true],"a\u0000b":"東和 \"\n"})";
    EXPECT_EQ(write(parse(text)), text);
    EXPECT_EQ(parse("[0.30000000000000004]")[0].asDouble(), 0.1 + 0.2);
}

TEST(MinifiedJsonCpp, ATextThatBreaksOffKeepsWhatStandsBeforeTheBreak)
{
    Json::Value value;
    EXPECT_FALSE(read(R"([{"a": 1}, /* a comment */ 2, "thr)", value));
    EXPECT_EQ(write(value), R"([{"a":1},2])");

    // Unlike read above, parse yields null rather than the part before the break.
    for (const std::string& text : {std::string("[1,"), std::string("[1e999]"), std::string(100'000, '[')}) {
        EXPECT_TRUE(parse(text).isNull());
    }
}

} // namespace Vorn::Testing
