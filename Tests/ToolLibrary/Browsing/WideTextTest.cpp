/*
 * Checks a form of wide texts as bytes that lies close to UTF-8: the bytes must give back the code
 * units, read one at a time or as a whole, and comparing two byte strings must give the order of
 * the wide texts. Both tests draw on one table, so a text added there is tested in the round trip
 * and against the others.
 */
#include "ToolLibrary/Interface/Private/Browsing/WideText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;

std::string bytesOf(std::wstring_view text)
{
    std::string bytes;
    WideText::append(bytes, text);
    return bytes;
}

/// Characters of every length of UTF-8, and code units that are no characters: surrogates, those beyond Unicode and a
/// negative one, which sorts first as a wide character.
const std::vector<std::wstring> TEXTS{
    L"",
    L"12 - ∅10mm R0.5mm (Bull nose)",
    L"12 - ∅10mm",
    L"Fräser",
    std::wstring(L"a\0b", 3),
    std::wstring{L'A', static_cast<wchar_t>(0xD800), L'z'},
    std::wstring{L'A', static_cast<wchar_t>(0x10FFFF)},
    std::wstring{L'A', static_cast<wchar_t>(0x110000)},
    std::wstring{L'A', static_cast<wchar_t>(0x3FFFFFF), static_cast<wchar_t>(0x4000000)},
    std::wstring{L'A', static_cast<wchar_t>(0x7FFFFFFF)},
    std::wstring{L'A', static_cast<wchar_t>(-1)},
    std::wstring{L'A', static_cast<wchar_t>(0x7F), static_cast<wchar_t>(0x80), static_cast<wchar_t>(0x7FF),
                 static_cast<wchar_t>(0x800), static_cast<wchar_t>(0xFFFF), static_cast<wchar_t>(0x10000)},
};

TEST(WideText, GivesBackEveryCodeUnitAndKeepsCharactersInUtf8)
{
    for (const std::wstring& text : TEXTS) {
        const std::string bytes = bytesOf(text);
        EXPECT_EQ(WideText::toWide(bytes), text) << bytes;

        std::string_view rest = bytes;
        for (const wchar_t character : text) {
            const std::size_t before = rest.size();
            EXPECT_EQ(WideText::take(rest), character);
            // take shortens rest from the front, so the bytes it used up start at the total size
            // less the size before the call. In "Fräser" 5 of the 7 bytes are left when the ä is
            // next: offset 7 - 5 = 2, length 5 - 3 = 2.
            const std::string_view taken = std::string_view(bytes).substr(bytes.size() - before, before - rest.size());
            // The lower bound keeps -1 out of ASCII where wchar_t is signed.
            const bool isAscii = character >= 0 && character < 0x80;
            EXPECT_TRUE(std::ranges::all_of(taken, [&](char byte) {
                return (static_cast<unsigned char>(byte) < 0x80) == isAscii;
            })) << bytes;
        }
    }
    EXPECT_EQ(bytesOf(L"∅10mm Fräser"), "∅10mm Fräser");
}

TEST(WideText, OrdersAsTheWideTexts)
{
    for (const std::wstring& a : TEXTS) {
        for (const std::wstring& b : TEXTS) {
            EXPECT_EQ(WideText::compare(bytesOf(a), bytesOf(b)), a <=> b) << bytesOf(a) << " against " << bytesOf(b);
        }
    }
}

} // namespace
} // namespace Vorn::Testing
