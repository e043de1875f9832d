/*
 * Builds preset identities by parsing text as a GUID; wide text is first turned into UTF-8, and
 * only tryMake checks that the result is valid.
 */
#include "Host/Core/ToolFeedsAndSpeedsPresetId.h"

#include "Host/Utils/Messages.h"

namespace Vorn {

ToolFeedsAndSpeedsPresetId::ToolFeedsAndSpeedsPresetId(std::wstring_view text)
    : m_guid(Guid::fromString(Messages::fromWideUnicodeToUTF8(text)))
{
}

std::optional<ToolFeedsAndSpeedsPresetId> ToolFeedsAndSpeedsPresetId::tryMake(std::string_view text)
{
    const Guid guid = Guid::fromString(text);
    return guid.isValid() ? std::optional(ToolFeedsAndSpeedsPresetId(guid)) : std::nullopt;
}

} // namespace Vorn
