#pragma once

#include "Host/Export.h"

#include <algorithm>
#include <string>
#include <string_view>

/// Text conversions. Narrow texts are UTF-8, and letter case follows Unicode whatever the process locale.
namespace Vorn::Messages {

/// Whether every character is ASCII. Most texts are, and such a text needs no conversion.
inline bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

inline bool isAscii(std::wstring_view text)
{
    return std::ranges::all_of(text, [](wchar_t character) { return static_cast<unsigned>(character) < 0x80; });
}

HOST_EXPORT std::string fromWideUnicodeToUTF8(std::wstring_view text);
HOST_EXPORT std::wstring fromUTF8ToWideUnicode(std::string_view text);

inline std::wstring getAsWideString(std::string_view text)
{
    return fromUTF8ToWideUnicode(text);
}

HOST_EXPORT std::wstring getUpperCase(std::wstring_view text);
HOST_EXPORT bool iequals(std::wstring_view left, std::wstring_view right);

} // namespace Vorn::Messages
