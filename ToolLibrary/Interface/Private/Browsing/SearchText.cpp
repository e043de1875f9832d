/*
 * Packs the searchable texts of a tool into one block of bytes and later looks for a query in it.
 * Both sides go through the same normalisation, so a plain byte search is enough to match them.
 * Four packed sizes come first and the texts follow in field order, except for a vendor that the
 * arena holds, for which the block stores just an index. A block must therefore be read with the
 * arena that it was composed with.
 */
#include "ToolLibrary/Interface/Private/Browsing/SearchText.h"

#include "Host/Utils/Messages.h"
#include "ToolLibrary/Interface/Private/Browsing/PackedSize.h"

#include <QChar>

#include <algorithm>

namespace Vorn::ToolLibraries {

std::wstring normaliseForSearch(std::wstring text)
{
    std::size_t size = 0;
    // The text is rewritten in place: `size` never passes the character being read, so nothing is
    // overwritten before its turn.
    for (const wchar_t character : text) {
        const auto code = static_cast<char32_t>(character);
        if (QChar::isSpace(code)) {
            continue;
        }
        // Most text is ASCII, whose lower case needs no look-up in Unicode's tables.
        const char32_t lower =
            code < 0x80 ? (code >= U'A' && code <= U'Z' ? code + (U'a' - U'A') : code) : QChar::toLower(code);
        text[size++] = static_cast<wchar_t>(lower);
        // Spaces are already gone here, so "10 In" has become "10in" and ends as 10 with the inch
        // mark. Without the digit test, a word such as "pin" would change too.
        if (size > 2 && text[size - 1] == L'n' && text[size - 2] == L'i' && text[size - 3] >= L'0' &&
            text[size - 3] <= L'9') {
            text[--size - 1] = L'"';
        }
    }
    text.resize(size);
    return text;
}

namespace {

/// Every character, where QString would take a detour through UTF-16.
void appendUtf8(std::string& text, std::wstring_view wide)
{
    for (const wchar_t character : wide) {
        auto code = static_cast<char32_t>(character);
        // Surrogates and values past the end of Unicode have no UTF-8 form, so the replacement
        // character takes their place.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
}

// Has to agree with QChar::isSpace for ASCII, or the narrow and the wide path would normalise
// differently.
bool isAsciiSpace(char character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

/// The same as normaliseForSearch for a text of ASCII alone, without making it wide.
void appendNormalisedAscii(std::string& text, std::string_view ascii)
{
    // Earlier fields may already be in `text`. Counting from here keeps the inch rule inside one
    // field, so that "5" at the end of one and "in" at the start of the next stay apart.
    const std::size_t begin = text.size();
    for (const char character : ascii) {
        if (isAsciiSpace(character)) {
            continue;
        }
        text += character >= 'A' && character <= 'Z' ? static_cast<char>(character + ('a' - 'A')) : character;
        const std::size_t size = text.size() - begin;
        if (size > 2 && text.back() == 'n' && text[text.size() - 2] == 'i' && text[text.size() - 3] >= '0' &&
            text[text.size() - 3] <= '9') {
            text.pop_back();
            text.back() = '"';
        }
    }
}

void appendNormalised(std::string& text, std::string_view utf8)
{
    if (Messages::isAscii(utf8)) {
        appendNormalisedAscii(text, utf8);
    } else {
        appendUtf8(text, normaliseForSearch(Messages::fromUTF8ToWideUnicode(utf8)));
    }
}

} // namespace

namespace {

/// A block begins with a size for each field: none for one that was empty before it was normalised, else either the
/// size of its text in the block after the sizes, or the index of a text that the arena shares.
constexpr std::size_t ABSENT = 0;

// Even and at least 2, so that a field of spaces, which normalises to nothing, still differs from
// ABSENT. Five bytes give 12, and 12 / 2 - 1 is 5 again.
std::size_t inBlock(std::size_t size)
{
    return 2 * (size + 1);
}

// Odd, to tell it from a size. The highest index, 62, gives 125, which still packs into one byte.
std::size_t sharedAs(std::size_t index)
{
    return 2 * index + 1;
}

} // namespace

std::string SearchText::compose(const std::array<std::string_view, FIELDS - 1>& texts, std::wstring_view name,
                                TextArena& arena)
{
    std::string text;
    // Normalising never lengthens an ASCII text, and a wide character takes at most four bytes.
    text.reserve(texts[0].size() + texts[1].size() + texts[2].size() + 4 * name.size());
    std::array<std::size_t, FIELDS> sizes{};
    for (std::size_t field = 0; field < FIELDS; ++field) {
        const std::size_t begin = text.size();
        if (field == NAME) {
            if (!name.empty()) {
                appendUtf8(text, normaliseForSearch(std::wstring(name)));
                sizes[field] = inBlock(text.size() - begin);
            }
        } else if (!texts[field].empty()) {
            // The key is the vendor as written, so two spellings take two shared places. Once
            // those run out, the vendor goes into the block like the other fields. `query` runs
            // under the arena's lock and must not use the arena.
            const auto shared =
                field == VENDOR ? arena.share(texts[field], [&] { return query(texts[field]); }) : std::nullopt;
            if (shared) {
                sizes[field] = sharedAs(*shared);
            } else {
                appendNormalised(text, texts[field]);
                sizes[field] = inBlock(text.size() - begin);
            }
        }
    }
    std::string block;
    block.reserve(FIELDS * PackedSize::MOST_BYTES + text.size());
    for (const std::size_t size : sizes) {
        PackedSize::append(block, size);
    }
    block += text;
    return block;
}

std::string SearchText::query(std::string_view search)
{
    std::string query;
    appendNormalised(query, search);
    return query;
}

// A comment "A b", no product id, a vendor at shared index 0 and the name "10 In" are stored as
// the sizes 6, 0, 1 and 8 before their texts. Fields are searched one by one, so no match spans
// two of them. An empty query matches as soon as one field is not ABSENT.
bool SearchText::contains(std::string_view query) const
{
    const char* header = m_block.data();
    std::array<std::size_t, FIELDS> sizes{};
    for (std::size_t& size : sizes) {
        size = PackedSize::take(header);
    }
    std::string_view text = m_block.substr(static_cast<std::size_t>(header - m_block.data()));
    for (const std::size_t size : sizes) {
        if (size == ABSENT) {
            continue;
        }
        std::string_view field;
        if (size % 2 != 0) {
            field = m_arena->shared(size / 2);
        } else {
            field = text.substr(0, size / 2 - 1);
            // Only fields in the block move the view on; a shared vendor has no bytes there.
            text.remove_prefix(field.size());
        }
        if (field.find(query) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Vorn::ToolLibraries
