#pragma once

#include "Host/Export.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vorn::NumberText {

/// Room for a number in the general notation with up to 17 significant digits.
using Buffer = std::array<char, 32>;

/// Room for any finite double in fixed notation with up to 17 decimals: a sign, the digits before the point, the point.
inline constexpr std::size_t MOST_FIXED_LENGTH =
    2 + std::numeric_limits<double>::max_exponent10 + 1 + std::numeric_limits<double>::max_digits10;

/// The text that QByteArray::number(value, 'g', significantDigits) gives a finite value, for 1 to 17 digits, written
/// into the buffer at a small part of the cost. Nothing where Qt's text is not known: for a value that lies exactly
/// halfway between two texts, which Qt rounds away from zero and the standard library to even.
HOST_EXPORT std::optional<std::string_view> general(double value, int significantDigits, Buffer& text);

/// The same for QString::number(value, 'f', decimals), for up to 17 decimals, added to the text; false where Qt's text
/// is not known, and then the text is as it was.
HOST_EXPORT bool appendFixed(double value, int decimals, std::string& text);

/// Whether a number text that std::from_chars refused as out of range stands for a magnitude below 1, and so for one
/// too small for any double but zero rather than too large for every double.
HOST_EXPORT bool isBelowOne(std::string_view number);

/// std::from_chars for a double, which gives every finite number its nearest double. That of a number too small for
/// the smallest subnormal is a zero of its sign, which std::from_chars refuses as out of range. A number beyond the
/// largest double stays out of range.
inline std::from_chars_result readReal(const char* first, const char* last, double& value)
{
    std::from_chars_result result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range && isBelowOne({first, result.ptr})) [[unlikely]] {
        value = *first == '-' ? -0.0 : 0.0;
        result.ec = std::errc();
    }
    return result;
}

/// std::from_chars for any number, a double as readReal reads it.
template <class Number, class... Base>
std::from_chars_result readNumber(const char* first, const char* last, Number& value, Base... base)
{
    if constexpr (std::is_same_v<Number, double>) {
        return readReal(first, last, value);
    } else {
        return std::from_chars(first, last, value, base...);
    }
}

} // namespace Vorn::NumberText
