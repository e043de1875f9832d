#pragma once

#include "Host/Utils/Guid.h"

#include <string_view>

namespace Vorn::ToolLibraries {

/// The identity of a tool within its library.
class ToolId {
public:
    explicit ToolId(const Guid& guid) : m_guid(guid) {}
    explicit ToolId(std::string_view guid) : m_guid(Guid::fromString(guid)) {}

    const Guid& guid() const { return m_guid; }
    bool operator==(const ToolId&) const = default;

private:
    Guid m_guid;
};

} // namespace Vorn::ToolLibraries
