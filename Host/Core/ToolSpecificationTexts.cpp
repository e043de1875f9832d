/*
 * Translates the enumerations of a tool to and from text, and writes lengths in inches as
 * fractions. The enum functions are thin fronts for the shared text tables of EnumTexts, so a
 * value added to such a table also shows up in the lists of supported values. The fraction
 * function stands apart and uses no table.
 */
#include "Host/Core/ToolSpecification.h"

#include "Host/NC/EnumTexts.h"

#include <cmath>
#include <numeric>

namespace Vorn {

namespace {

template <class Enum>
std::vector<Enum> allValues()
{
    std::vector<Enum> values;
    // The argument is a dummy value whose type selects the table; the list keeps the table's
    // order.
    for (const EnumText<Enum>& entry : enumTexts(Enum{})) {
        values.push_back(entry.value);
    }
    return values;
}

} // namespace

std::vector<ToolGeometry::Type> ToolSpecification::getSupportedTypes()
{
    std::vector<Type> types = allValues<Type>();
    // The placeholder for no type is in the text table but is no choice to offer. The insert and
    // holder lists below are passed on unfiltered.
    std::erase(types, UNSPECIFIED);
    return types;
}

std::vector<ToolGeometry::InsertType> ToolSpecification::getSupportedInsertTypes()
{
    return allValues<InsertType>();
}

std::vector<ToolGeometry::HolderType> ToolSpecification::getSupportedHolderTypes()
{
    return allValues<HolderType>();
}

std::wstring ToolSpecification::getToolTypeAsWideString(Type type)
{
    return enumToWideText(type);
}

LocalizedMessage ToolSpecification::getToolTypeAsLocalizedString(Type type)
{
    return localizable(enumEntry(type).title);
}

Validified<ToolGeometry::Type> ToolSpecification::getToolTypeByString(std::wstring_view text)
{
    return validifiedEnum<Type>(text);
}

std::wstring ToolSpecification::getInsertTypeAsWideString(InsertType type)
{
    return enumToWideText(type);
}

LocalizedMessage ToolSpecification::getInsertTypeTitle(InsertType type)
{
    return localizable(enumEntry(type).title);
}

Validified<ToolGeometry::InsertType> ToolSpecification::getInsertTypeByString(std::wstring_view text)
{
    return validifiedEnum<InsertType>(text);
}

std::wstring ToolSpecification::getHolderTypeAsWideString(HolderType type)
{
    return enumToWideText(type);
}

LocalizedMessage ToolSpecification::getHolderTypeTitle(HolderType type)
{
    return localizable(enumEntry(type).title);
}

Validified<ToolGeometry::HolderType> ToolSpecification::getHolderTypeByString(std::wstring_view text)
{
    return validifiedEnum<HolderType>(text);
}

std::string ToolSpecification::getTaperedTypeAsString(TaperedType type)
{
    return enumToText(type);
}

std::string ToolSpecification::getCompensationModeAsString(CompensationMode mode)
{
    return enumToText(mode);
}

std::wstring ToolSpecification::getCompensationModeAsWideString(CompensationMode mode)
{
    return enumToWideText(mode);
}

Validified<ToolGeometry::CompensationMode> ToolSpecification::getCompensationModeByString(std::wstring_view text)
{
    return validifiedEnum<CompensationMode>(text);
}

std::wstring ToolSpecification::getPresetMaterialCategoryAsString(PresetMaterialCategory category)
{
    return enumToWideText(category);
}

CuttingData::PresetMaterialCategory ToolSpecification::getAsPresetMaterialCategory(std::wstring_view text,
                                                                                   PresetMaterialCategory fallback)
{
    // Unknown text gives the caller's fallback, where the validified lookups above have no such
    // argument.
    return enumFromText<PresetMaterialCategory>(text).value_or(fallback);
}

std::optional<std::wstring> ToolSpecification::getFractionalString(double inches)
{
    constexpr double LARGEST = 1000;
    constexpr double TOLERANCE = 1e-6;
    // Written as a negated range so that NaN, which fails both comparisons, is turned away too.
    // The upper bound keeps the count of eighths at 8000 or less, well within int.
    if (!(inches > 0 && inches < LARGEST)) {
        return std::nullopt;
    }
    const int eighths = static_cast<int>(std::lround(inches * 8));
    // Whole numbers get no fraction, nor do lengths off the grid: 0.3 rounds to 2 eighths, but
    // 0.25 is 0.05 away.
    if (eighths % 8 == 0 || std::abs(inches - eighths / 8.0) > TOLERANCE) {
        return std::nullopt;
    }
    // For 1.25 there are 10 eighths: the divisor is 2, the remaining 2 eighths become 1/4, and the
    // result is "1 1/4". For 0.375 it is "3/8".
    const int divisor = std::gcd(eighths, 8);
    const std::wstring fraction = std::to_wstring(eighths % 8 / divisor) + L"/" + std::to_wstring(8 / divisor);
    return eighths > 8 ? std::to_wstring(eighths / 8) + L" " + fraction : fraction;
}

} // namespace Vorn
