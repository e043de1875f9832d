#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// A size in front of bytes that are kept, seven bits to a byte: one byte for the short texts of almost every tool.
namespace Vorn::ToolLibraries::PackedSize {

constexpr std::size_t MOST_BYTES = 10;

inline void append(std::string& bytes, std::size_t size)
{
    constexpr unsigned BITS = 7;
    constexpr std::size_t MORE = 0x80;
    for (; size >= MORE; size >>= BITS) {
        bytes += static_cast<char>((size & (MORE - 1)) | MORE);
    }
    bytes += static_cast<char>(size);
}

/// Takes the size that the bytes begin with.
inline std::size_t take(const char*& bytes)
{
    constexpr unsigned BITS = 7;
    constexpr unsigned char MORE = 0x80;
    std::size_t size = 0;
    for (unsigned shift = 0;; shift += BITS) {
        const auto byte = static_cast<unsigned char>(*bytes++);
        size |= static_cast<std::size_t>(byte & (MORE - 1)) << shift;
        if ((byte & MORE) == 0) {
            return size;
        }
    }
}

} // namespace Vorn::ToolLibraries::PackedSize
