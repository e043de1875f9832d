#pragma once

#include "Host/Export.h"

#include <string>
#include <string_view>

/// Text conversions. Narrow texts are UTF-8, and letter case follows Unicode whatever the process locale.
namespace Vorn::Messages {

HOST_EXPORT std::string fromWideUnicodeToUTF8(std::wstring_view text);
HOST_EXPORT std::wstring fromUTF8ToWideUnicode(std::string_view text);

inline std::wstring getAsWideString(std::string_view text)
{
    return fromUTF8ToWideUnicode(text);
}

HOST_EXPORT std::wstring getUpperCase(std::wstring_view text);
HOST_EXPORT bool iequals(std::wstring_view left, std::wstring_view right);

} // namespace Vorn::Messages
