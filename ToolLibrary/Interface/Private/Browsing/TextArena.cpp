#include "ToolLibrary/Interface/Private/Browsing/TextArena.h"

#include "ToolLibrary/Interface/Private/Browsing/PackedSize.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace Vorn::ToolLibraries {

std::size_t TextArena::blockOf(std::uint64_t ref)
{
    return static_cast<std::size_t>(std::bit_width((ref >> FIRST_BLOCK_BITS) + 1)) - 1;
}

TextArena::Ref TextArena::keep(std::string_view bytes)
{
    const std::lock_guard lock(m_mutex);
    return keepLocked(bytes);
}

TextArena::Ref TextArena::keepLocked(std::string_view bytes)
{
    std::string size;
    PackedSize::append(size, bytes.size());
    const std::size_t needed = size.size() + bytes.size();

    std::size_t block = blockOf(m_next);
    // A text that does not fit into the rest of its block goes into the first later one that it fits into. The memory
    // that it leaves is never touched, and so costs no page.
    if (block >= MOST_BLOCKS || m_next + needed > startOf(block + 1)) {
        ++block;
        while (block < MOST_BLOCKS && needed > startOf(block + 1) - startOf(block)) {
            ++block;
        }
        if (block >= MOST_BLOCKS) {
            throw std::length_error("The texts of the tools take too much memory");
        }
        m_next = startOf(block);
    }
    if (!m_blocks[block]) {
        m_blocks[block] = std::make_unique_for_overwrite<char[]>(startOf(block + 1) - startOf(block));
    }
    char* const kept = m_blocks[block].get() + (m_next - startOf(block));
    std::memcpy(kept, size.data(), size.size());
    std::memcpy(kept + size.size(), bytes.data(), bytes.size());
    const auto ref = static_cast<Ref>(m_next);
    m_next += needed;
    return ref;
}

std::string_view TextArena::read(Ref ref) const
{
    const std::size_t block = blockOf(ref);
    const char* kept = m_blocks[block].get() + (ref - startOf(block));
    const std::size_t size = PackedSize::take(kept);
    return {kept, size};
}

} // namespace Vorn::ToolLibraries
