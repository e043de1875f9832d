#pragma once

#include "Host/Export.h"
#include "Host/Utils/Guid.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vorn {

/// The identity of a preset within its tool: a UUID, whatever the braces and letter case of its text.
class HOST_EXPORT ToolFeedsAndSpeedsPresetId {
public:
    explicit ToolFeedsAndSpeedsPresetId(const Guid& guid) : m_guid(guid) {}
    explicit ToolFeedsAndSpeedsPresetId(std::wstring_view text);

    /// Nothing for a text that is no UUID.
    static std::optional<ToolFeedsAndSpeedsPresetId> tryMake(std::string_view text);

    /// In lower case, between braces.
    std::wstring toString() const { return L"{" + m_guid.asWString() + L"}"; }

    bool operator==(const ToolFeedsAndSpeedsPresetId&) const = default;

private:
    Guid m_guid;
};

} // namespace Vorn
