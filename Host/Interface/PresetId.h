#pragma once

#include "Host/Export.h"

#include <optional>
#include <string>

namespace Vorn::ToolLibraries {

/// The identity of a feed and speed preset within its tool: a UUID, by convention in lower case and with braces.
class HOST_EXPORT PresetId {
public:
    explicit PresetId(std::wstring text) : m_text(std::move(text)) {}

    /// The identity in its conventional form; none unless the text is a UUID.
    static std::optional<PresetId> tryMake(const std::wstring& text);

    const std::wstring& rawString() const { return m_text; }
    std::wstring toString() const { return m_text; }

    bool operator==(const PresetId&) const = default;

private:
    std::wstring m_text;
};

} // namespace Vorn::ToolLibraries
