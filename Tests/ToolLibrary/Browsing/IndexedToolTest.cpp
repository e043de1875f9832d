/*
 * Checks the rounding of IndexedTool against a tool that answers every key but its type with a
 * fixed unit or number, so a case needs only those two and a key.
 */
#include "ToolLibrary/Interface/Private/Browsing/IndexedTool.h"

#include <gtest/gtest.h>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;

/// A mill whose every parameter has one value.
class UniformTool : public Tool {
public:
    UniformTool(std::string unit, double value) : Tool("{}"), m_unit(std::move(unit)), m_value(value) {}

private:
    std::optional<Property> getRawPropertyImpl(std::string_view key) const override
    {
        if (key == "tool_type") {
            return "flat end mill";
        }
        return key == "tool_unit" ? Property(m_unit) : Property(m_value);
    }

    std::string m_unit;
    double m_value;
};

TEST(IndexedTool, RoundsHalfAwayFromZeroToThePrecisionOfTheParameterKind)
{
    // 2.125, 2.0625 and 1234.5 are exact in binary and thus true ties: rounding half to even would
    // give 2.12, 2.062 and 1234. The normValue case converts first: 1.01 inches times 25.4 is
    // 25.654 mm.
    const struct {
        const char* unit;
        const char* key;
        double value;
        double rounded;
    } cases[] = {
        {"millimeters", "tool_feedCutting", 2.125, 2.13}, {"millimeters", "tool_feedCutting", -2.125, -2.13},
        {"inches", "tool_feedCutting", 2.0625, 2.063},    {"inches", "tool_feedCutting.normValue", 1.01, 25.654},
        {"inches", "tool_spindleSpeed", 1234.5, 1235},    {"millimeters", "tool_diameter", 1.234567, 1.23457},
    };
    for (const auto& [unit, key, value, rounded] : cases) {
        EXPECT_EQ(IndexedTool(std::make_unique<UniformTool>(unit, value)).getRoundedDouble(key), rounded) << key;
    }
}

} // namespace
} // namespace Vorn::Testing
