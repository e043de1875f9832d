#include "Host/Utils/NumberText.h"

#include "Tests/Support/Numbers.h"

#include <QByteArray>
#include <QString>

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

} // namespace
} // namespace Vorn::Testing
