#include "ToolLibrary/Util/ParameterTableQVariantMapTransferUtil.h"

#include "Tests/Support/Environment.h"
#include "Tests/Support/Recorders.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

using TransferUtil = Tools::ParameterTableQVariantMapTransferUtil;

TEST(ParameterTableQVariantMapTransferUtil, ARealKeepsSixDecimalsUnderALocaleWithADecimalComma)
{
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
        TransferUtil::transferDouble({{"OAL", value}}, "OAL", table, L"tool_overallLength", true, factor, 6);
        EXPECT_EQ(table.getDouble(L"tool_overallLength"), kept);
    }
}

TEST(ParameterTableQVariantMapTransferUtil, ARealEqualToItsDependentResetsTheParameter)
{
    ParameterTable table(Strategy::TOOL_MILLING);
    const auto transfer = [&table](const QVariantMap& map) {
        TransferUtil::transferDoubleResetIfEqualToDependent(map, "LB", "OAL", table, L"tool_bodyLength", true, 1000);
        return table.getParameter(L"tool_bodyLength");
    };

    EXPECT_EQ(transfer({{"LB", 1.2345678}, {"OAL", 2}})->getAsDouble(), 1234.57);
    EXPECT_TRUE(transfer({{"LB", 2}, {"OAL", 2}})->isDefault());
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
    EXPECT_THAT(reports.entries(), testing::ElementsAre("parameter"));
}

} // namespace
} // namespace Vorn::Testing
