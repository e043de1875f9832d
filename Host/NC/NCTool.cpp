#include "Host/NC/NCTool.h"

#include "Host/NC/EnumTexts.h"

namespace Vorn {

std::string NCTool::getMaterialAsString(Material material)
{
    return enumToText(material);
}

std::string NCTool::getCoolantAsString(Coolant coolant)
{
    return enumToText(coolant);
}

NCTool::Coolant NCTool::getAsCoolant(std::wstring_view text, Coolant fallback)
{
    return enumFromText<Coolant>(text).value_or(fallback);
}

} // namespace Vorn
