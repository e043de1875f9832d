#pragma once

#include "Host/Utils/Guid.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Vorn::ToolLibraries {

/// The positions of GUIDs in a list that grows at its end and shrinks anywhere.
///
/// A GUID maps to a serial number instead of its position, so that a removal need not renumber the others.
class GuidIndex {
public:
    /// False for a GUID that is there already.
    bool append(const Guid& guid)
    {
        const bool isNew = m_serialOf.emplace(guid, m_nextSerial).second;
        if (isNew) {
            m_serials.push_back(m_nextSerial++);
        }
        return isNew;
    }

    std::optional<unsigned> positionOf(const Guid& guid) const
    {
        const auto found = m_serialOf.find(guid);
        if (found == m_serialOf.end()) {
            return std::nullopt;
        }
        return static_cast<unsigned>(std::ranges::lower_bound(m_serials, found->second) - m_serials.begin());
    }

    /// Gives the position that the GUID had.
    std::optional<unsigned> remove(const Guid& guid)
    {
        const std::optional<unsigned> position = positionOf(guid);
        if (position) {
            m_serials.erase(m_serials.begin() + *position);
            m_serialOf.erase(guid);
        }
        return position;
    }

private:
    std::unordered_map<Guid, std::uint64_t> m_serialOf;
    std::vector<std::uint64_t> m_serials; ///< By position, and so ascending.
    std::uint64_t m_nextSerial = 0;
};

} // namespace Vorn::ToolLibraries
