/*
 * Appends one JSON string or number to the caller's text and keeps what is already there. A string
 * is copied in one go unless some byte needs an escape. Neither function adds separators or checks
 * that the bytes are UTF-8.
 */
#include "ToolLibrary/Interface/Private/JsonManipulation/QtJsonText.h"

#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Vorn::ToolLibraries::QtJsonText {

namespace {

// Unsigned, so that the bytes of multi-byte characters, 0x80 and up, don't count as less than a
// space.
bool needsEscape(unsigned char byte)
{
    return byte < ' ' || byte == '"' || byte == '\\';
}

void appendEscaped(char byte, std::string& json)
{
    // Both texts share their order: a newline is at index 4 of each and becomes \n.
    constexpr std::string_view SPECIAL = "\"\\\b\f\n\r\t";
    constexpr std::string_view LETTERS = "\"\\bfnrt";
    constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
    json += '\\';
    if (const std::size_t index = SPECIAL.find(byte); index != std::string_view::npos) {
        json += LETTERS[index];
    } else {
        const auto code = static_cast<unsigned char>(byte);
        json += "u00";
        json += HEX_DIGITS[code >> 4];
        json += HEX_DIGITS[code & 0xF];
    }
}

} // namespace

void appendString(std::string_view utf8, std::string& json)
{
    json += '"';
    if (std::ranges::none_of(utf8, [](char byte) { return needsEscape(byte); })) [[likely]] {
        json += utf8;
    } else {
        for (const char byte : utf8) {
            needsEscape(byte) ? appendEscaped(byte, json) : json.push_back(byte);
        }
    }
    json += '"';
}

void appendReal(double real, std::string& json)
{
    // Negated so that NaN, which fails every comparison, also comes here. What passes fits the
    // integer cast below.
    if (!(std::abs(real) <= WHOLE_DOUBLES_END)) {
        // Up here Qt pads with zeros where std::to_chars gives every digit.
        json +=
            std::isfinite(real) ? QByteArray::number(real, 'g', QLocale::FloatingPointShortest).toStdString() : "null";
        return;
    }
    std::array<char, 32> digits{};
    // The cast drops the fraction: 3.0 survives it and is written as 3, 0.5 does not and stays
    // 0.5.
    const auto whole = static_cast<std::int64_t>(real);
    const char* const end = static_cast<double>(whole) == real ? std::to_chars(digits.begin(), digits.end(), whole).ptr
                                                               : std::to_chars(digits.begin(), digits.end(), real).ptr;
    json.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

} // namespace Vorn::ToolLibraries::QtJsonText
