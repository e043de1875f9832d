#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn::ToolLibraries {

/// Texts that live as long as their owner, in a few blocks rather than in an allocation each. A text never moves, so it
/// may be read while others are added. A text is found by a number of 32 bits, half the size of a pointer.
class TextArena {
public:
    using Ref = std::uint32_t;

    /// How many texts may be shared.
    static constexpr std::size_t MOST_SHARED = 63;

    /// Throws std::length_error when the arena is full, after 4 GiB.
    Ref keep(std::string_view bytes);
    std::string_view read(Ref ref) const;

    /// The index of the text that `make` gives for a key, kept once for all that ask with the key, such as the vendor
    /// that thousands of tools name; none once MOST_SHARED keys are known. `make` runs under the arena's lock.
    template <class Make>
    std::optional<std::size_t> share(std::string_view key, Make make)
    {
        const std::lock_guard lock(m_mutex);
        if (const auto known = m_sharedIndices.find(key); known != m_sharedIndices.end()) {
            return known->second;
        }
        if (m_sharedIndices.size() == MOST_SHARED) {
            return std::nullopt;
        }
        const std::size_t index = m_sharedIndices.size();
        m_shared[index] = keepLocked(make());
        m_sharedIndices.emplace(key, index);
        return index;
    }

    /// A text that `share` gave the index of.
    std::string_view shared(std::size_t index) const { return read(m_shared[index]); }

private:
    /// Each block is twice the size of the one before, and the refs of one follow those of the other, so that the
    /// block of a ref is the number of its bits.
    static constexpr unsigned FIRST_BLOCK_BITS = 8;
    static constexpr std::size_t MOST_BLOCKS = 32 - FIRST_BLOCK_BITS;

    static std::size_t blockOf(std::uint64_t ref);
    static std::uint64_t startOf(std::size_t block) { return ((std::uint64_t(1) << block) - 1) << FIRST_BLOCK_BITS; }

    Ref keepLocked(std::string_view bytes);

    std::mutex m_mutex;
    std::array<std::unique_ptr<char[]>, MOST_BLOCKS> m_blocks;
    std::uint64_t m_next = 0;
    std::map<std::string, std::size_t, std::less<>> m_sharedIndices;
    // Each is written once, before its index is handed out.
    std::array<Ref, MOST_SHARED> m_shared{};
};

} // namespace Vorn::ToolLibraries
