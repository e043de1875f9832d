/*
 * Writes a RapidJSON value to a device as indented text with sorted names. The writer walks the
 * value recursively, passing the depth down for the indentation, and gathers the bytes in a block
 * that goes to the device when the next piece no longer fits, and once more at the end. A failed
 * write is remembered rather than reported at once, so success is known only after the last flush.
 */
#include "ToolLibrary/Interface/Private/JsonManipulation/IndentedJson.h"

#include "ToolLibrary/Interface/Private/JsonManipulation/QtJsonText.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::ToolLibraries {

namespace {

using Member = rapidjson::Value::Member;

/// Qt sorts names by their UTF-16 units. That is the order of their UTF-8 bytes, except that the characters from U+E000
/// to U+FFFF, whose first byte is EE or EF, come after those that take two units.
bool precedes(const Member& left, const Member& right)
{
    // Lifts EE and EF to FE and FF, above F0 to F4, which start the characters of two units.
    // U+E000 (EE 80 80) thus comes after U+1F600 (F0 9F 98 80), as its unit E000 comes after D83D.
    // The unsigned parameter matters too: as signed chars, bytes from 80 on would sort before
    // ASCII.
    const auto rank = [](unsigned char byte) { return byte == 0xEE || byte == 0xEF ? byte + 0x10 : byte; };
    return std::ranges::lexicographical_compare(textOf(left.name), textOf(right.name), {}, rank, rank);
}

/// Of several members with one name, the last counts.
std::vector<const Member*> sortedMembers(const rapidjson::Value& object)
{
    std::vector<const Member*> members;
    for (const Member& member : object.GetObject()) {
        members.push_back(&member);
    }
    // Reversing puts the last of equal names first, the stable sort keeps it there, and unique
    // keeps the first of each run. From a:1, b:2, a:3 come a:3, b:2, a:1, then a:3, a:1, b:2, and
    // finally a:3, b:2.
    std::ranges::reverse(members);
    std::ranges::stable_sort(members, [](const Member* left, const Member* right) { return precedes(*left, *right); });
    const auto repeats = std::ranges::unique(members, {}, [](const Member* member) { return textOf(member->name); });
    members.erase(repeats.begin(), repeats.end());
    return members;
}

class IndentedWriter {
public:
    explicit IndentedWriter(QIODevice& device) : m_device(device) {}

    bool writeDocument(const rapidjson::Value& root)
    {
        writeValue(root, 0);
        put('\n');
        flush();
        return m_isIntact;
    }

    // Meaningful only after writeDocument, as the flag is set while numbers are written.
    bool hasWrittenWholeDoubles() const { return m_hasWrittenWholeDoubles; }

private:
    static constexpr std::size_t INDENT = 4;
    static constexpr std::size_t BLOCK_SIZE = 1 << 18;

    void writeValue(const rapidjson::Value& value, std::size_t depth)
    {
        switch (value.GetType()) {
        case rapidjson::kNullType:
            return put("null");
        case rapidjson::kFalseType:
            return put("false");
        case rapidjson::kTrueType:
            return put("true");
        case rapidjson::kObjectType:
            return writeObject(value, depth);
        case rapidjson::kArrayType:
            return writeBlock("[]", value.GetArray(), depth,
                              [&](const rapidjson::Value& element) { writeValue(element, depth + 1); });
        case rapidjson::kStringType:
            return writeString(textOf(value));
        case rapidjson::kNumberType:
            return writeNumber(value);
        }
    }

    void writeObject(const rapidjson::Value& object, std::size_t depth)
    {
        const auto writeMember = [&](const Member& member) {
            writeString(textOf(member.name));
            put(": ");
            writeValue(member.value, depth + 1);
        };
        // Looks for a neighbour pair that is not strictly ascending. Equal names do not precede
        // each other, so repeats are found as well as disorder, and only then is a sorted list
        // built.
        if (std::adjacent_find(object.MemberBegin(), object.MemberEnd(), std::not_fn(precedes)) == object.MemberEnd()) {
            writeBlock("{}", object.GetObject(), depth, writeMember);
        } else {
            writeBlock("{}", sortedMembers(object), depth, [&](const Member* member) { writeMember(*member); });
        }
    }

    template <class Items, class WriteItem>
    void writeBlock(std::string_view brackets, const Items& items, std::size_t depth, const WriteItem& writeItem)
    {
        put(brackets.front());
        bool isFirst = true;
        for (const auto& item : items) {
            if (!std::exchange(isFirst, false)) {
                put(',');
            }
            startLine(depth + 1);
            writeItem(item);
        }
        // Runs for an empty container too: an empty array at depth 1 becomes "[", a line break,
        // four spaces and "]".
        startLine(depth);
        put(brackets.back());
    }

    void writeString(std::string_view text)
    {
        m_piece.clear();
        QtJsonText::appendString(text, m_piece);
        put(m_piece);
    }

    void writeNumber(const rapidjson::Value& number)
    {
        if (!number.IsDouble()) {
            // Only integers from 2^63 on, which no signed 64-bit integer holds, take the unsigned
            // branch.
            return number.IsInt64() ? putDigits(number.GetInt64()) : putDigits(number.GetUint64());
        }
        const double real = number.GetDouble();
        // Once set, the flag stays: 3.0 sets it, and a later 2.5 leaves it so.
        m_hasWrittenWholeDoubles = m_hasWrittenWholeDoubles || std::trunc(real) == real;
        m_piece.clear();
        QtJsonText::appendReal(real, m_piece);
        put(m_piece);
    }

    template <class Number>
    void putDigits(Number number)
    {
        // Ample for 64 bits, whose longest texts have 20 characters, so to_chars cannot run out of
        // space. Only the characters really written are then added to m_used.
        constexpr std::size_t MAX_LENGTH = 32;
        char* first = room(MAX_LENGTH);
        m_used += std::to_chars(first, first + MAX_LENGTH, number).ptr - first;
    }

    void startLine(std::size_t depth)
    {
        put('\n');
        std::fill_n(room(depth * INDENT), depth * INDENT, ' ');
        m_used += depth * INDENT;
    }

    void put(char byte)
    {
        *room(1) = byte;
        ++m_used;
    }

    void put(std::string_view text)
    {
        std::ranges::copy(text, room(text.size()));
        m_used += text.size();
    }

    /// Where the next bytes go, with space for `size` of them.
    char* room(std::size_t size)
    {
        // The pointer returned holds only until the next call, which may flush and reallocate, and
        // the caller must advance m_used itself. A piece longer than the block enlarges it: 300000
        // bytes do not fit in 262144, so the block grows to 300000 and takes the piece whole.
        if (m_used + size > m_block.size()) [[unlikely]] {
            flush();
            m_block.resize(std::max(BLOCK_SIZE, size));
        }
        return m_block.data() + m_used;
    }

    void flush()
    {
        // The count is reset even when the write fails, so the walk can go on filling the block.
        // After a failure or a short write, nothing more is sent to the device.
        const auto size = static_cast<qint64>(std::exchange(m_used, 0));
        m_isIntact = m_isIntact && m_device.write(m_block.data(), size) == size;
    }

    QIODevice& m_device;
    std::vector<char> m_block = std::vector<char>(BLOCK_SIZE);
    std::size_t m_used = 0;
    bool m_isIntact = true;
    bool m_hasWrittenWholeDoubles = false;
    std::string m_piece; // The text of one string or number, kept to spare an allocation for each.
};

} // namespace

bool writeIndented(const rapidjson::Value& root, QIODevice& device, bool* hasWholeDoubles)
{
    IndentedWriter writer(device);
    const bool isWritten = writer.writeDocument(root);
    // Read after the writing, which visits the whole root even when the device has failed, so the
    // answer covers every number written either way.
    if (hasWholeDoubles) {
        *hasWholeDoubles = writer.hasWrittenWholeDoubles();
    }
    return isWritten;
}

} // namespace Vorn::ToolLibraries
