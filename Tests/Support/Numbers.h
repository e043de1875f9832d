#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Vorn::Testing {

/// The values with more drawn ones that a text of theirs rounds in every way: millions over powers of two up to 2^11,
/// which lie halfway at some number of digits, and mantissas of 53 bits over powers of two up to 2^-(mostExponent - 1).
inline std::vector<double> withRoundingCases(std::vector<double> values, unsigned seed, int draws, int mostExponent)
{
    constexpr int MOST_WHOLE = 1000000;
    constexpr int POWERS_OF_TWO = 12;
    std::mt19937_64 random(seed);
    for (int draw = 0; draw < draws; ++draw) {
        values.push_back(double(std::int64_t(random() % (2 * MOST_WHOLE + 1)) - MOST_WHOLE) /
                         double(1 << (draw % POWERS_OF_TWO)));
        values.push_back(std::ldexp(double(random() >> 11), -int(random() % unsigned(mostExponent))));
    }
    return values;
}

/// A number as a text states it, with the double that each format gives it.
struct StatedNumber {
    std::string text;
    double nearest; ///< What a reader that keeps every digit takes it as.
    double csv;     ///< The nearest double of what a CSV file holds of it: six significant digits.
    double legacy;  ///< Of what the tool model keeps: six decimals from 1 up, seven significant digits below.
};

/// Finite numbers around the ends of the doubles: subnormals, the largest subnormal and the smallest normal double,
/// and numbers below half the smallest subnormal, whose nearest double is a zero of their sign. With them, numbers far
/// from those ends, which must read as before.
inline const std::vector<StatedNumber>& statedNumbers()
{
    static const std::vector<StatedNumber> numbers{
        {"5e-324", 0x1p-1074, 0x1p-1074, 0x1p-1074},
        {"4.9406564584124654e-324", 0x1p-1074, 0x1p-1074, 0x1p-1074},
        {"3e-324", 0x1p-1074, 0x1p-1074, 0x1p-1074},
        {"1.5e-323", 0x3p-1074, 0x3p-1074, 0x3p-1074},
        {"2e-324", 0.0, 0.0, 0.0},
        {"1e-400", 0.0, 0.0, 0.0},
        {"1e-99999", 0.0, 0.0, 0.0},
        {"1e-99999999999999999999", 0.0, 0.0, 0.0},
        {"0."
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         0.0, 0.0, 0.0},
        {"-1e-400", -0.0, -0.0, -0.0},
        {"1e-310", 0x0.012688b70e62bp-1022, 0x0.012688b70e62bp-1022, 0x0.012688b70e62bp-1022},
        {"-2.5e-315", -0x0.000001e290881p-1022, -0x0.000001e290881p-1022, -0x0.000001e290881p-1022},
        {"2.2250738585072009e-308", 0x0.fffffffffffffp-1022, 0x0.ffffe2e8159d0p-1022, 0x1.000001111e1e5p-1022},
        {"2.225073858507201e-308", 0x0.fffffffffffffp-1022, 0x0.ffffe2e8159d0p-1022, 0x1.000001111e1e5p-1022},
        {"2.2250738585072014e-308", 0x1p-1022, 0x0.ffffe2e8159d0p-1022, 0x1.000001111e1e5p-1022},
        {"2.22507e-308", 0x0.ffffe2e8159d0p-1022, 0x0.ffffe2e8159d0p-1022, 0x0.ffffe2e8159d0p-1022},
        {"0.1", 0.1, 0.1, 0.1},
        {"72.125", 72.125, 72.125, 72.125},
        {"0.000123456789012345678", 0x1.02e85be180b74p-13, 0x1.02e878e0f88f0p-13, 0x1.02e85d6418b53p-13},
        {"1e300", 1e300, 1e300, 1e300},
    };
    return numbers;
}

} // namespace Vorn::Testing
