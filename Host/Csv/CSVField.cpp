/*
 * Decides once, when a cell is built, whether its text is empty, a number or plain text, and keeps
 * the value for later calls. The text is first read as a floating-point number; only if that
 * succeeds does a second reading as an integer settle the kind.
 */
#include "Host/Csv/CSVField.h"

#include "Host/Utils/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace csv {
namespace {

/// The text as `std::from_chars` wants it: without blanks around it and without a plus sign.
std::string_view bareNumber(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // The sign stays on "+-5", which is therefore no number.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    return text;
}

template <typename Number>
std::errc parseWhole(std::string_view text, Number& value)
{
    const char* const end = text.data() + text.size();
    const auto [stop, error] = Vorn::NumberText::readNumber(text.data(), end, value);
    return stop == end ? error : std::errc::invalid_argument;
}

CSVField::Type numberType(std::string_view number)
{
    std::int64_t integer = 0;
    const std::errc error = parseWhole(number, integer);
    // "1.5" stops at the point and is REAL; 9223372036854775808 is read to its end but overflows,
    // so it is BIG_INTEGER.
    if (error == std::errc::invalid_argument) {
        return CSVField::Type::REAL;
    }
    return error == std::errc() ? CSVField::Type::INTEGER : CSVField::Type::BIG_INTEGER;
}

} // namespace

CSVField::CSVField(std::string text) : m_text(std::move(text))
{
    const std::string_view number = bareNumber(m_text);
    double value = 0.0;
    if (number.empty()) {
        m_type = Type::EMPTY;
    } else if (parseWhole(number, value) == std::errc() && std::isfinite(value)) {
        // Otherwise the type stays TEXT, as for "12abc" or "inf".
        m_type = numberType(number);
        m_value = value;
    }
}

int CSVField::toInt() const
{
    // Compared before the cast, which is undefined for values out of range.
    if (m_value < std::numeric_limits<int>::min() || m_value > std::numeric_limits<int>::max()) {
        throw std::runtime_error("Overflow error.");
    }
    return static_cast<int>(m_value);
}

} // namespace csv
