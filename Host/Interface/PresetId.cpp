/*
 * Makes an identity only from text that parses as a valid GUID; other text gives an empty
 * optional.
 */
#include "Host/Interface/PresetId.h"

#include "Host/Utils/Guid.h"
#include "Host/Utils/Messages.h"

namespace Vorn::ToolLibraries {

std::optional<PresetId> PresetId::tryMake(const std::wstring& text)
{
    const Guid guid = Guid::fromString(Messages::fromWideUnicodeToUTF8(text));
    return guid.isValid() ? std::optional(PresetId(L'{' + guid.asWString() + L'}')) : std::nullopt;
}

} // namespace Vorn::ToolLibraries
