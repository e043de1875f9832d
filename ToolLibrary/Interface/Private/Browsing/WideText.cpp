/*
 * Encodes wide text as UTF-8 extended to seven bytes, and decodes it one code unit at a time.
 * append writes the form, and toWide and compare read it through take. The readers expect whole
 * sequences, as append writes them.
 */
#include "ToolLibrary/Interface/Private/Browsing/WideText.h"

#include <bit>
#include <compare>
#include <cstdint>

namespace Vorn::ToolLibraries::WideText {

namespace {

constexpr unsigned CONTINUATION_BITS = 6;
constexpr std::uint32_t CONTINUATION = 0x80;
constexpr std::uint32_t CONTINUATION_MASK = 0x3F;
/// Beyond UTF-8's own four bytes, a lead byte of five, six or seven bytes carries up to the 32 bits of a code unit.
constexpr std::size_t MOST_BYTES = 7;

// A lead byte of n bytes, from two to seven, leaves 7 - n bits for the code, and each further byte
// adds six: two bytes hold 5 + 6 = 11 bits, hence the limit 0x800.
std::size_t sizeOf(std::uint32_t code)
{
    if (code < 0x80) {
        return 1;
    }
    if (code < 0x800) {
        return 2;
    }
    if (code < 0x10000) {
        return 3;
    }
    if (code < 0x200000) {
        return 4;
    }
    if (code < 0x4000000) {
        return 5;
    }
    return code < 0x80000000 ? 6 : MOST_BYTES;
}

} // namespace

void append(std::string& bytes, std::wstring_view text)
{
    std::size_t size = 0;
    for (const wchar_t character : text) {
        size += sizeOf(static_cast<std::uint32_t>(character));
    }
    const std::size_t begin = bytes.size();
    bytes.resize(begin + size);
    char* next = bytes.data() + begin;
    for (const wchar_t character : text) {
        const auto code = static_cast<std::uint32_t>(character);
        if (code < 0x80) {
            *next++ = static_cast<char>(code);
            continue;
        }
        const std::size_t length = sizeOf(code);
        // Sets as many leading ones as there are bytes. For 0xE9 the length is 2, the lead 0xC0
        // and the shift 6, which gives the bytes 0xC3 0xA9.
        const auto lead = static_cast<std::uint32_t>(0xFF00 >> length) & 0xFF;
        // Seven bytes make this 36, more than a 32-bit value may be shifted by, so the code is
        // widened first.
        const unsigned shift = CONTINUATION_BITS * static_cast<unsigned>(length - 1);
        *next++ = static_cast<char>(lead | static_cast<std::uint32_t>(static_cast<std::uint64_t>(code) >> shift));
        for (unsigned bits = shift; bits > 0;) {
            bits -= CONTINUATION_BITS;
            *next++ = static_cast<char>(CONTINUATION | ((code >> bits) & CONTINUATION_MASK));
        }
    }
}

// The bytes must not be empty.
wchar_t take(std::string_view& bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    // The leading ones of a longer sequence count its bytes.
    const auto size = static_cast<std::size_t>(std::countl_one(lead));
    if (size == 0) {
        bytes.remove_prefix(1);
        return static_cast<wchar_t>(lead);
    }
    // Drops the length marks: 0xC3 & 0x1F leaves 3, and 0xA9 then makes it 0xE9.
    std::uint64_t code = lead & (0x7FU >> size);
    for (std::size_t index = 1; index < size; ++index) {
        code = (code << CONTINUATION_BITS) | (static_cast<unsigned char>(bytes[index]) & CONTINUATION_MASK);
    }
    bytes.remove_prefix(size);
    return static_cast<wchar_t>(static_cast<std::uint32_t>(code));
}

std::wstring toWide(std::string_view bytes)
{
    std::wstring text;
    // Enough for any text, as each code unit takes at least one byte.
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        text += take(bytes);
    }
    return text;
}

std::strong_ordering compare(std::string_view a, std::string_view b)
{
    while (!a.empty() && !b.empty()) {
        // Equal bytes settle a code unit only in ASCII; equal lead bytes may still begin different
        // ones.
        if (a.front() == b.front() && static_cast<unsigned char>(a.front()) < 0x80) {
            a.remove_prefix(1);
            b.remove_prefix(1);
        } else if (const auto order = take(a) <=> take(b); order != 0) {
            return order;
        }
    }
    // The text that has ended comes first, and two that end together are equal.
    return !a.empty() <=> !b.empty();
}

} // namespace Vorn::ToolLibraries::WideText
