/*
 * Converts text between wide characters and UTF-8, and changes or ignores letter case, with
 * QString doing the Unicode work. Pure ASCII skips Qt in both conversions.
 */
#include "Host/Utils/Messages.h"

#include <QString>

#include <algorithm>

namespace Vorn::Messages {

namespace {

QString toQString(std::wstring_view text)
{
    // The explicit length keeps embedded null characters and spares the view a terminator.
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::string fromWideUnicodeToUTF8(std::wstring_view text)
{
    // Narrowing each character loses nothing below 0x80.
    return isAscii(text) ? std::string(text.begin(), text.end()) : toQString(text).toStdString();
}

std::wstring fromUTF8ToWideUnicode(std::string_view text)
{
    if (isAscii(text)) {
        return {text.begin(), text.end()};
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdWString();
}

std::wstring getUpperCase(std::wstring_view text)
{
    return toQString(text).toUpper().toStdWString();
}

bool iequals(std::wstring_view left, std::wstring_view right)
{
    return toQString(left).compare(toQString(right), Qt::CaseInsensitive) == 0;
}

} // namespace Vorn::Messages
