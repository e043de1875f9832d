#pragma once

#include <cmath>
#include <cstdint>
#include <random>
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

} // namespace Vorn::Testing
