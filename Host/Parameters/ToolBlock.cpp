/*
 * Turns tool block sizes, turret connections and orientations into texts; an enumeration value
 * pairs a fixed text with a second one, which is localized for the worded connections.
 */
#include "Host/Parameters/ToolBlock.h"

#include "Host/NC/EnumTexts.h"
#include "Host/Utils/LocaleRegistry.h"

namespace Vorn {

std::wstring ToolBlock::getAsString(ToolGeometry::OrientationType orientation)
{
    return enumToWideText(orientation);
}

std::wstring ToolBlock::getAsString(const Size& size)
{
    // The entry named Custom gives "0" here, whereas getAsEnumValue gives its name.
    return std::to_wstring(size.nominalSize);
}

ParameterEnumDynamicDescription ToolBlock::getAsEnumValue(const Size& size)
{
    const std::wstring name(size.name);
    return {name, name};
}

ParameterEnumDynamicDescription ToolBlock::getAsEnumValue(TurretConnectionType type)
{
    switch (type) {
    case CONNECTION_VDI:
        return {L"VDI", L"VDI"};
    case CONNECTION_BMT:
        return {L"BMT", L"BMT"};
    case CONNECTION_BOLT_ON:
        return {L"bolt on", localized("Bolt-on")};
    case CONNECTION_POLYGON:
        return {L"polygon", localized("Polygonal taper")};
    // CONNECTION_CUSTOM ends here, as does a number outside the enumeration.
    default:
        return {L"custom", localized("Custom")};
    }
}

} // namespace Vorn
