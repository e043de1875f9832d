#pragma once

#include <compare>
#include <string>
#include <string_view>

/// Wide texts kept as bytes: in UTF-8, which takes a quarter of the memory for the Latin texts that most names are.
/// The form goes on where UTF-8 stops, so that every code unit comes back as it was, also one that is no character.
namespace Vorn::ToolLibraries::WideText {

void append(std::string& bytes, std::wstring_view text);

/// Takes the code unit that the bytes begin with. An ASCII byte is a code unit of its own, and no other byte is ASCII.
wchar_t take(std::string_view& bytes);

std::wstring toWide(std::string_view bytes);

/// The order of the wide texts.
std::strong_ordering compare(std::string_view a, std::string_view b);

} // namespace Vorn::ToolLibraries::WideText
