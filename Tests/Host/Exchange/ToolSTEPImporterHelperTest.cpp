/*
 * Turns the bytes of STEP files into tool geometries, once from disk through `load` and once from
 * memory through `read`. Bytes without a complete solid give no geometry, only a line in the log
 * that says why.
 */
#include "Host/Exchange/ToolSTEPImporterHelper.h"

#include "Tests/Support/Environment.h"
#include "Tests/Support/P21Builder.h"
#include "Tests/Support/Recorders.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>

namespace Vorn::Testing {
namespace {

TEST(ToolSTEPImporterHelper, EachImportOfAShapeIsAGeometryOfItsOwn)
{
    const TemporaryFolder folder;
    // The name has a space and an umlaut, so the path and the stored file name must both survive
    // as wide text.
    const std::wstring path = folder.write("Stahlhalter ä.stp", QByteArray::fromStdString(stepModel()));

    const auto first = ToolSTEPImporterHelper::load(path).value();
    const auto second = ToolSTEPImporterHelper::load(path).value();

    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->bytes(), stepModel());
    EXPECT_EQ(first->geometryFileName(), L"Stahlhalter ä.stp");
    EXPECT_NE(first->id(), second->id());
    EXPECT_FALSE(ToolSTEPImporterHelper::load(folder.widePath("missing.stp")).has_value());
}

TEST(ToolSTEPImporterHelper, RefusesWhatHoldsNoWholeShapeAndLogsWhy)
{
    // A search for the bare keyword would accept the third case, where it stands only inside a
    // string and a comment. In the fourth the solid is real, but its shell names #3, which no line
    // defines.
    const std::pair<std::string, std::string> cases[] = {
        {"solid ascii\nendsolid", "Expected 'ISO-10303-21' in line 1"},
        {P21Builder::endMill().bytes(), "no solid"},
        {stepFile("#1=PRODUCT('MANIFOLD_SOLID_BREP(');/* #2=MANIFOLD_SOLID_BREP('',#1); */"), "no solid"},
        {stepFile("#1=MANIFOLD_SOLID_BREP('',#2);#2=CLOSED_SHELL('',(#3));"), "does not hold"},
    };
    for (const auto& [bytes, reason] : cases) {
        // A new recorder for each case, since `ElementsAre` with one matcher demands exactly one
        // entry.
        const LogLines log;
        EXPECT_EQ(ToolSTEPImporterHelper::read(bytes, L"a.stp"), nullptr) << reason;
        EXPECT_THAT(log.entries(), testing::ElementsAre(testing::HasSubstr(reason)));
    }
}

} // namespace
} // namespace Vorn::Testing
