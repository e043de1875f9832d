/*
 * Checks the GUID text made from a document index and the one made by a generator that a test
 * installs.
 */
#include "ToolLibrary/Util/GuidUtil.h"

#include "Host/Platform/TestMgr.h"
#include "Tests/Support/Json.h"

namespace Vorn::Testing {

TEST(GuidUtil, ADocumentIndexBecomesAGuidWithBraces)
{
    // 255 is ff in hexadecimal, padded with zeros to the full width.
    EXPECT_EQ(GuidUtil::fakeGuid(255), "{00000000-0000-0000-0000-0000000000ff}");
    EXPECT_EQ(GuidUtil::trimGuid(GuidUtil::toQUuid(GuidUtil::fakeGuid(~0U))), "00000000-0000-0000-0000-0000ffffffff");
}

TEST(GuidUtil, AGeneratorCountsOnlyInATestRun)
{
    struct Constant : GuidUtil::GuidGenerator {
        QString generate() override { return "constant"; }
    };
    GuidUtil::setTestGuidGenerator(std::make_unique<Constant>());
    EXPECT_EQ(GuidUtil::createGuid(), "constant");

    Jb::Test::TestMgr::setTesting(false);
    // 36 characters are 32 hexadecimal digits and four hyphens, so there are no braces.
    EXPECT_EQ(GuidUtil::createGuid().size(), 36);
    Jb::Test::TestMgr::setTesting(true);
    EXPECT_NE(GuidUtil::setTestGuidGenerator(nullptr), nullptr);
}

} // namespace Vorn::Testing
