#pragma once

#include "Host/Utils/Guid.h"

#include <string>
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

/// The identity of a feed and speed preset within its tool, as the dialog sent it.
class PresetId {
public:
    explicit PresetId(std::string text) : m_text(std::move(text)) {}

    const std::string& rawString() const { return m_text; }
    std::string toString() const { return Guid::fromString(m_text).asString(); }

private:
    std::string m_text;
};

} // namespace Vorn::ToolLibraries
