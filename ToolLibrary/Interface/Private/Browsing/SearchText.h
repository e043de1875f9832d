#pragma once

#include "ToolLibrary/Interface/Private/Browsing/TextArena.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn::ToolLibraries {

/// Without spaces, in lower case, and with the inch mark for an "in" after a digit, so that "10 In" finds 10".
std::wstring normaliseForSearch(std::wstring text);

/// The texts of a tool that a search looks into, each normalised, in UTF-8: finding a text of whole characters in it
/// gives the same answer as in the wide text, with a quarter of the memory for the Latin texts that most tools have.
/// It reads a block of bytes where the block lies, so that a library can keep the texts of all its tools in a few
/// allocations, and a vendor once for all its tools.
class SearchText {
public:
    static constexpr std::size_t FIELDS = 4;

    /// The block of the comment, product id and vendor in UTF-8, and the name, whose vendor the arena may share.
    static std::string compose(const std::array<std::string_view, FIELDS - 1>& texts, std::wstring_view name,
                               TextArena& arena);

    /// The texts of a block that `compose` made with the arena, for as long as both live.
    SearchText(std::string_view block, const TextArena& arena) : m_block(block), m_arena(&arena) {}

    /// A search text, normalised and in UTF-8.
    static std::string query(std::string_view search);

    /// Whether a field that was not empty holds the query.
    bool contains(std::string_view query) const;

private:
    static constexpr std::size_t VENDOR = 2;
    static constexpr std::size_t NAME = 3;

    std::string_view m_block;
    const TextArena* m_arena;
};

} // namespace Vorn::ToolLibraries
