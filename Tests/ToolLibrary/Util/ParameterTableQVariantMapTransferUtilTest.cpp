/*
 * Checks the copying of single values between a variant map and a parameter table: how a real is
 * scaled and rounded, when a parameter goes back to its default, and what a missing key or
 * parameter does. The two rounding tests take a fresh table for each value, so that no earlier
 * result can pass for the present one.
 */
#include "ToolLibrary/Util/ParameterTableQVariantMapTransferUtil.h"

#include "Tests/Support/Environment.h"
#include "Tests/Support/Numbers.h"
#include "Tests/Support/Recorders.h"

#include <gmock/gmock.h>

#include <vector>

namespace Vorn::Testing {
namespace {

using TransferUtil = Tools::ParameterTableQVariantMapTransferUtil;

TEST(ParameterTableQVariantMapTransferUtil, ARealKeepsSixDecimalsUnderALocaleWithADecimalComma)
{
    // German writes a decimal comma, so a rounding that went through text in the current locale
    // could lose the decimals.
    const GermanLocale german;
    const struct {
        double value;
        double factor;
        double kept;
    } cases[] = {{1234.56789149, 1, 1234.567891},
                 {0.1 + 0.2, 1, 0.3},
                 {-3.25, 1, -3.25},
                 {0.25, 1000, 250},
                 {1.23456789e-5, 1, 1.234568e-5}};
    for (const auto& [value, factor, kept] : cases) {
        ParameterTable table(Strategy::TOOL_MILLING);
        // The factor applies first, so 0.25 with 1000 is kept as 250. The six digits come on top
        // of those before the point: 1.23456789e-5 has one there, the zero, and keeps seven
        // significant digits, 1.234568e-5.
        TransferUtil::transferDouble({{"OAL", value}}, "OAL", table, L"tool_overallLength", true, factor, 6);
        EXPECT_EQ(table.getDouble(L"tool_overallLength"), kept);
    }
}

/// The value is rounded as its text with so many digits is, halfway cases included: those go away from zero, as 1/128
/// of an inch does at six decimals.
TEST(ParameterTableQVariantMapTransferUtil, ARealIsRoundedAsItsTextWithThoseDigitsReads)
{
    const std::vector<double> values =
        withRoundingCases({1.0078125, 0.5078125, -0.0078125, 2.5, 0.125, 1e-7, 123456789.0625, 1e300, -2.2e-308,
                           4.9e-324, 1.5 - 1e-16, 1e22 + 2, 0.15, -0, 999999.9999995},
                          7, 3000, 90);
    for (const int extraDigits : {0, 2, 6}) {
        for (const double value : values) {
            ParameterTable table(Strategy::TOOL_MILLING);
            TransferUtil::transferDouble({{"OAL", value}}, "OAL", table, L"tool_overallLength", true, 1, extraDigits);
            // The index of the point is the number of places before it, and the maximum turns the
            // -1 of a text without a point into 0. For 1.0078125 with six extra digits that makes
            // seven significant digits, hence 1.007813.
            const int before = int(std::max<qsizetype>(QString::number(value, 'f').indexOf(u'.'), 0));
            const double expected = QString::number(value, 'g', before + extraDigits).toDouble();
            ASSERT_EQ(table.getDouble(L"tool_overallLength"), expected) << value << " with " << extraDigits;
        }
    }
}

TEST(ParameterTableQVariantMapTransferUtil, ARealEqualToItsDependentResetsTheParameter)
{
    ParameterTable table(Strategy::TOOL_MILLING);
    const auto transfer = [&table](const QVariantMap& map) {
        TransferUtil::transferDoubleResetIfEqualToDependent(map, "LB", "OAL", table, L"tool_bodyLength", true, 1000);
        return table.getParameter(L"tool_bodyLength");
    };

    // 1.2345678 times 1000 is 1234.5678, which keeps two decimals when no digit count is passed.
    EXPECT_EQ(transfer({{"LB", 1.2345678}, {"OAL", 2}})->getAsDouble(), 1234.57);
    // The table is shared by these calls, so the reset also has to clear the 1234.57 stored just
    // before.
    EXPECT_TRUE(transfer({{"LB", 2}, {"OAL", 2}})->isDefault());
    // Without "OAL" in the map there is nothing to be equal to, and a zero is stored like any
    // other value.
    EXPECT_FALSE(transfer({{"LB", 0}})->isDefault());
}

TEST(ParameterTableQVariantMapTransferUtil, AMissingKeyOrParameterCopiesNothing)
{
    const ContractReports reports;
    ParameterTable table(Strategy::TOOL_MILLING);
    QVariantMap map{{"text", "a"}};

    TransferUtil::transferString(map, "other", table, L"tool_comment");
    TransferUtil::transferString(map, "text", table, L"tool_unknown");
    TransferUtil::transferBoolean(table, L"tool_unknown", map, "flag");

    EXPECT_TRUE(table.getParameter(L"tool_comment")->isDefault());
    EXPECT_FALSE(map.contains("flag"));
    // None of the three calls copies anything, but only one contract report comes of them.
    EXPECT_THAT(reports.entries(), testing::ElementsAre("parameter"));
}

} // namespace
} // namespace Vorn::Testing
