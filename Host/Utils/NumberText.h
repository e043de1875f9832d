#pragma once

#include "Host/Export.h"

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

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

} // namespace Vorn::NumberText
