#pragma once

#include <string>
#include <string_view>

namespace Vorn {

/// Collects bytes in memory.
class MemoryOutputStream {
public:
    void write(std::string_view bytes) { m_bytes += bytes; }
    std::string_view bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace Vorn
