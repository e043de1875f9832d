#include "Host/Utils/NumberText.h"

#include "Host/Csv/CSVField.h"
#include "Host/Exchange/StepFile.h"
#include "Host/Platform/MinifiedJsonCpp.h"
#include "Tests/Support/ModelTools.h"
#include "Tests/Support/Numbers.h"
#include "Tests/Support/P21Builder.h"

#include <QByteArray>
#include <QString>

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Vorn::Testing {
namespace {

/// Halfway values, which Qt and the standard library round apart, come out as nothing; every other text is Qt's.
TEST(NumberText, GivesQtsGeneralTextOrNothing)
{
    std::vector<double> values = withRoundingCases({0.0, -0.0, 1.0078125, -0.0078125, 2.5, 0.125, 1e-7, 123456789.0625,
                                                    1e300, 4.9e-324, 1e22, 0.15, 100000, 1e6, 0.0001234565, 9.9999995},
                                                   11, 20000, 100);
    // And doubles of any bits.
    std::mt19937_64 random(11);
    for (int draw = 0; draw < 20000; ++draw) {
        double bits = 0;
        const std::uint64_t pattern = random();
        std::memcpy(&bits, &pattern, sizeof bits);
        values.push_back(bits);
    }
    for (const int digits : {1, 6, 7, 12, 17}) {
        for (const double value : values) {
            NumberText::Buffer buffer;
            const std::optional<std::string_view> text = NumberText::general(value, digits, buffer);
            if (text) {
                ASSERT_EQ(*text, QByteArray::number(value, 'g', digits).toStdString()) << digits;
            } else {
                // Only a value that Qt writes with a last digit that it rounded up from an exact half, or none at all;
                // for the smallest and largest magnitudes, that is not told apart.
                const bool isHalfway = QByteArray::number(value, 'g', digits) !=
                                       QByteArray::number(std::nextafter(value, 0.0), 'g', digits);
                const bool isExtreme = std::abs(value) < 1e-12 || std::abs(value) > 1e25;
                ASSERT_TRUE(!std::isfinite(value) || isHalfway || isExtreme) << value << " with " << digits;
            }
        }
    }
    NumberText::Buffer buffer;
    EXPECT_EQ(NumberText::general(1.0078125, 7, buffer), std::nullopt);
    EXPECT_EQ(NumberText::general(std::numeric_limits<double>::infinity(), 6, buffer), std::nullopt);
}

TEST(NumberText, AppendsQtsFixedTextOrNothing)
{
    const std::vector<double> values = withRoundingCases(
        {0.0, -0.0, -1e-7, 0.0078125, -0.0078125, 0.00390625, 1e21, 1e300, 123.4567895}, 13, 20000, 70);
    for (const int decimals : {0, 2, 6}) {
        for (const double value : values) {
            std::string text = "H";
            const std::string qt = QString::number(value, 'f', decimals).toStdString();
            if (NumberText::appendFixed(value, decimals, text)) {
                ASSERT_EQ(text, "H" + qt) << decimals;
            } else {
                ASSERT_EQ(text, "H");
                ASSERT_NE(qt, QString::number(std::nextafter(value, 0.0), 'f', decimals).toStdString()) << value;
            }
        }
    }
}

/// Every reader takes each finite number that a text states as its nearest double, a subnormal as that subnormal and
/// a number below half the smallest subnormal as a zero of its sign, which std::from_chars and Qt refuse as out of
/// range. A number beyond the largest double is still refused.
TEST(NumberText, EveryReaderTakesAStatedNumberAsItsNearestDouble)
{
    using Reader = std::function<std::optional<double>(const std::string&)>;
    const std::pair<const char*, Reader> readers[] = {
        {"readReal",
         [](const std::string& text) -> std::optional<double> {
             double value = 1;
             const auto [end, error] = NumberText::readReal(text.data(), text.data() + text.size(), value);
             return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
         }},
        {"CSV",
         [](const std::string& text) -> std::optional<double> {
             const csv::CSVField field(" " + text + " ");
             return field.type() == csv::CSVField::Type::REAL ? std::optional(field.toDouble()) : std::nullopt;
         }},
        {"jsoncpp",
         [](const std::string& text) -> std::optional<double> {
             Json::Value value;
             return MinifiedJsonCpp::read("[" + text + "]", value) && value[0].isDouble()
                        ? std::optional(value[0].asDouble())
                        : std::nullopt;
         }},
        {"P21",
         [](const std::string& text) -> std::optional<double> {
             const auto file = Step::File::parse(stepFile("#1 = POINT(" + text + ");"));
             if (!file) {
                 return std::nullopt;
             }
             const auto* value = std::get_if<double>(&file->all("POINT").at(0)->attribute(1).content);
             return value ? std::optional(*value) : std::nullopt;
         }},
        {"expression",
         [](const std::string& text) -> std::optional<double> {
             const ParameterTable table =
                 tableOf(ToolGeometry::Type::DRILL, {{L"tool_tipOffset", std::wstring(text.begin(), text.end())}});
             return table.getParameter(L"tool_tipOffset")->getError()
                        ? std::nullopt
                        : std::optional(table.getDouble(L"tool_tipOffset"));
         }},
    };
    for (const auto& [name, read] : readers) {
        for (const StatedNumber& number : statedNumbers()) {
            SCOPED_TRACE(std::string(name) + " " + number.text.substr(0, 30));
            const double value = read(number.text).value_or(std::numeric_limits<double>::quiet_NaN());
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(number.nearest)) << value;
        }
        for (const std::string beyond : {"1e309", "-1.8e308", "1e99999999999", "1e99999999999999999999"}) {
            EXPECT_EQ(read(beyond), std::nullopt) << name << " " << beyond;
        }
    }
}

} // namespace
} // namespace Vorn::Testing
