#include "Host/Utils/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace Vorn::NumberText {
namespace {

// The product of a double's mantissa and a power of five soon outgrows 64 bits.
__extension__ using Wide = unsigned __int128;

/// base × 2^twos × 5^fives, or nothing where that outgrows the type.
std::optional<Wide> scaled(std::uint64_t base, int twos, int fives)
{
    constexpr Wide MOST = ~Wide(0);
    Wide result = base;
    for (; fives > 0; --fives) {
        if (result > MOST / 5) {
            return std::nullopt;
        }
        result *= 5;
    }
    if (twos >= 128 || result > (MOST >> twos)) {
        return std::nullopt;
    }
    return result << twos;
}

/// The value as an odd mantissa times a power of two.
std::pair<std::uint64_t, int> dyadic(double value)
{
    int binaryExponent = 0;
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::abs(value), &binaryExponent), 53));
    const int zeros = std::countr_zero(mantissa);
    return {mantissa >> zeros, binaryExponent + zeros - 53};
}

/// Whether a value other than zero is exactly digits × 10^exponent: both sides come to integers that must be equal.
/// Nothing where they are too large to tell.
std::optional<bool> isExactly(double value, std::uint64_t digits, int exponent)
{
    const auto [mantissa, binaryExponent] = dyadic(value);
    // digits × 2^exponent × 5^exponent = mantissa × 2^binaryExponent, with no negative power on either side.
    const int twos = exponent - binaryExponent;
    const auto left = scaled(digits, std::max(twos, 0), std::max(exponent, 0));
    const auto right = scaled(mantissa, std::max(-twos, 0), std::max(-exponent, 0));
    if (!left || !right) {
        return std::nullopt;
    }
    return *left == *right;
}

/// A number as scientific notation writes it: its significant digits, and the power of ten of the first.
struct Scientific {
    std::array<char, std::numeric_limits<double>::max_digits10 + 1> digits;
    std::size_t count = 0;
    int exponent = 0;
};

/// With so many digits after the first, or with the fewest that read back as the value.
std::optional<Scientific> scientific(double value, std::optional<int> digitsAfterFirst)
{
    Buffer text;
    const auto written =
        digitsAfterFirst
            ? std::to_chars(text.begin(), text.end(), value, std::chars_format::scientific, *digitsAfterFirst)
            : std::to_chars(text.begin(), text.end(), value, std::chars_format::scientific);
    const char* const exponentMark = std::find(text.data(), written.ptr, 'e');
    if (written.ec != std::errc() || exponentMark == written.ptr) {
        return std::nullopt;
    }
    Scientific number;
    for (const char* digit = text.data(); digit != exponentMark; ++digit) {
        if (*digit >= '0' && *digit <= '9') {
            number.digits.at(number.count++) = *digit;
        }
    }
    std::from_chars(exponentMark + (exponentMark[1] == '+' ? 2 : 1), written.ptr, number.exponent);
    return number;
}

/// Whether the value lies halfway, or may: its text with one digit more ends in a five that is exact.
bool mayBeHalfway(double value, int significantDigits)
{
    const std::optional<Scientific> longer = scientific(value, significantDigits);
    if (!longer) {
        return true;
    }
    if (longer->digits[longer->count - 1] != '5') {
        return false;
    }
    std::uint64_t digits = 0;
    for (std::size_t index = 0; index < longer->count; ++index) {
        digits = digits * 10 + std::uint64_t(longer->digits[index] - '0');
    }
    return isExactly(value, digits, longer->exponent - significantDigits).value_or(true);
}

/// The text in general notation from the shortest digits that read back as the value, where those are no more than
/// the significant digits: then, for a normal value, they are the value rounded to those digits too, and lie far from
/// any halfway point. Written as printf writes it, which is Qt's text.
std::optional<std::string_view> fromShortestDigits(double value, int significantDigits, Buffer& text)
{
    constexpr int MOST_EXACT_DIGITS = 15;
    const std::optional<Scientific> shortest =
        significantDigits <= MOST_EXACT_DIGITS ? scientific(value, std::nullopt) : std::nullopt;
    if (!shortest || shortest->count > std::size_t(significantDigits)) {
        return std::nullopt;
    }
    const auto& [digits, count, exponent] = *shortest;
    char* out = text.data();
    if (value < 0) {
        *out++ = '-';
    }
    if (exponent < -4 || exponent >= significantDigits) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits.begin() + 1, digits.begin() + count, out);
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            *out++ = '0';
        }
        out = std::to_chars(out, text.data() + text.size(), magnitude).ptr;
    } else if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(digits.begin(), digits.begin() + count, out);
    } else {
        const auto whole = std::size_t(exponent) + 1;
        out = std::copy(digits.begin(), digits.begin() + std::min(count, whole), out);
        out = std::fill_n(out, whole - std::min(count, whole), '0');
        if (count > whole) {
            *out++ = '.';
            out = std::copy(digits.begin() + whole, digits.begin() + count, out);
        }
    }
    return std::string_view(text.data(), out);
}

} // namespace

std::optional<std::string_view> general(double value, int significantDigits, Buffer& text)
{
    if (std::isnormal(value) && significantDigits >= 1) {
        if (const auto shortest = fromShortestDigits(value, significantDigits, text)) {
            return shortest;
        }
    }
    if (!std::isfinite(value) || significantDigits < 1 ||
        significantDigits > std::numeric_limits<double>::max_digits10 ||
        (value != 0 && mayBeHalfway(value, significantDigits))) {
        return std::nullopt;
    }
    // Qt writes a negative zero without its sign.
    if (value == 0) {
        return "0";
    }
    const auto written = std::to_chars(text.begin(), text.end(), value, std::chars_format::general, significantDigits);
    if (written.ec != std::errc()) {
        return std::nullopt;
    }
    return std::string_view(text.data(), written.ptr);
}

bool isBelowOne(std::string_view number)
{
    constexpr auto isDigit = [](char character) { return character >= '0' && character <= '9'; };
    if (number.starts_with('-')) {
        number.remove_prefix(1);
    }
    // The power of ten of the first digit that is not zero, before the exponent.
    std::size_t digit = 0;
    while (digit < number.size() && number[digit] == '0') {
        ++digit;
    }
    std::size_t wholeDigits = 0;
    while (digit + wholeDigits < number.size() && isDigit(number[digit + wholeDigits])) {
        ++wholeDigits;
    }
    long long power = static_cast<long long>(wholeDigits) - 1;
    if (wholeDigits == 0 && digit < number.size() && number[digit] == '.') {
        const std::size_t zeros = number.find_first_not_of('0', digit + 1);
        power = -static_cast<long long>((zeros == std::string_view::npos ? number.size() : zeros) - digit);
    }
    const std::size_t mark = number.find_first_of("eE");
    if (mark == std::string_view::npos) {
        return power < 0;
    }
    std::string_view exponent = number.substr(mark + 1);
    const bool isNegative = exponent.starts_with('-');
    if (isNegative || exponent.starts_with('+')) {
        exponent.remove_prefix(1);
    }
    // An exponent beyond any that a text may offset by its digits decides alone.
    long long magnitude = 0;
    if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), magnitude).ec != std::errc() ||
        magnitude > (1LL << 60)) {
        return isNegative;
    }
    return power + (isNegative ? -magnitude : magnitude) < 0;
}

bool appendFixed(double value, int decimals, std::string& text)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > std::numeric_limits<double>::max_digits10) {
        return false;
    }
    // A value with one decimal more than is written, which a five ends, lies halfway.
    if (value != 0 && dyadic(value).second == -(decimals + 1)) {
        return false;
    }
    std::array<char, MOST_FIXED_LENGTH> digits;
    // Qt writes a negative zero without its sign, though not a negative value that rounds to zero.
    const auto written =
        std::to_chars(digits.begin(), digits.end(), value == 0 ? 0.0 : value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc()) {
        return false;
    }
    text.append(digits.data(), written.ptr);
    return true;
}

} // namespace Vorn::NumberText
