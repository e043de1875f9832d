#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn::ToolLibraries {

/// Without spaces, in lower case, and with the inch mark for an "in" after a digit, so that "10 In" finds 10".
std::wstring normaliseForSearch(std::wstring text);

/// The texts of a tool that a search looks into, each normalised, in UTF-8: finding a text of whole characters in it
/// gives the same answer as in the wide text, with a quarter of the memory for the Latin texts that most tools have.
class SearchText {
public:
    static constexpr std::size_t FIELDS = 4;

    SearchText() = default;
    /// The comment, product id and vendor in UTF-8, and the name.
    SearchText(const std::array<std::string_view, FIELDS - 1>& texts, std::wstring_view name);

    /// A search text, normalised and in UTF-8.
    static std::string query(std::string_view search);

    /// Whether a field that was not empty holds the query.
    bool contains(std::string_view query) const;

private:
    std::string m_text;
    std::array<std::uint32_t, FIELDS> m_ends{};
    std::uint8_t m_present = 0; // A bit for each field that was not empty before it was normalised
};

} // namespace Vorn::ToolLibraries
