#include "Host/NC/NCTool.h"

#include "Host/NC/EnumTexts.h"

#include <algorithm>

namespace Vorn {

std::string NCTool::getMaterialAsString(Material material)
{
    return enumToText(material);
}

std::string NCTool::getCoolantAsString(Coolant coolant)
{
    // An unset coolant has no text: what it is stored as is for the caller to decide.
    const auto entries = enumTexts(coolant);
    const auto found = std::ranges::find(entries, coolant, &EnumText<Coolant>::value);
    return found != entries.end() ? std::string(found->text) : std::string();
}

NCTool::Coolant NCTool::getAsCoolant(std::wstring_view text, Coolant fallback)
{
    return enumFromText<Coolant>(text).value_or(fallback);
}

} // namespace Vorn
