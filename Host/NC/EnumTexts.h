/*
 * Declares the text tables of the tool model's enumerations and the templates that convert between
 * values and texts through them. Each template calls enumTexts with a value of its enumeration,
 * and overload resolution picks the table, so an enumeration is supported once it has an overload
 * declared here and a table in EnumTexts.cpp. Writing never fails, because an unlisted value falls
 * back to the first row, whereas reading reports an unknown text to the caller.
 */
#pragma once

#include "Host/NC/CuttingData.h"
#include "Host/NC/NCTool.h"
#include "Host/NC/NCUnit.h"
#include "Host/NC/ToolGeometry.h"
#include "util/utility/Validified.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Vorn {

/// A value of one of the tool model's enumerations, with the ASCII text that files hold and its English title.
template <class Enum>
struct EnumText {
    Enum value;
    // Has to stay ASCII, because the wide conversions below treat each char as one whole
    // character.
    std::string_view text;
    const char* title;
};

/// All values of an enumeration; the argument only selects it.
std::span<const EnumText<NCUnit::Unit>> enumTexts(NCUnit::Unit);
std::span<const EnumText<NCTool::Material>> enumTexts(NCTool::Material);
std::span<const EnumText<NCTool::Coolant>> enumTexts(NCTool::Coolant);
std::span<const EnumText<ToolGeometry::Type>> enumTexts(ToolGeometry::Type);
std::span<const EnumText<ToolGeometry::TaperedType>> enumTexts(ToolGeometry::TaperedType);
std::span<const EnumText<ToolGeometry::ThreadTipType>> enumTexts(ToolGeometry::ThreadTipType);
std::span<const EnumText<ToolGeometry::Hand>> enumTexts(ToolGeometry::Hand);
std::span<const EnumText<ToolGeometry::OrientationType>> enumTexts(ToolGeometry::OrientationType);
std::span<const EnumText<ToolGeometry::CompensationMode>> enumTexts(ToolGeometry::CompensationMode);
std::span<const EnumText<ToolGeometry::InsertType>> enumTexts(ToolGeometry::InsertType);
std::span<const EnumText<ToolGeometry::HolderType>> enumTexts(ToolGeometry::HolderType);
std::span<const EnumText<CuttingData::PresetMaterialCategory>> enumTexts(CuttingData::PresetMaterialCategory);
std::span<const EnumText<CuttingData::MachineQualityControl>> enumTexts(CuttingData::MachineQualityControl);

/// The entry of the value, or the first entry for a value that has none.
template <class Enum>
const EnumText<Enum>& enumEntry(Enum value)
{
    // The span is a local copy, but its elements live in the static table, so the reference
    // returned below outlives this call.
    const auto entries = enumTexts(value);
    const auto found = std::ranges::find(entries, value, &EnumText<Enum>::value);
    // Calling front() requires that no table is empty.
    return found != entries.end() ? *found : entries.front();
}

template <class Enum>
std::string enumToText(Enum value)
{
    return std::string(enumEntry(value).text);
}

template <class Enum>
std::wstring enumToWideText(Enum value)
{
    const std::string_view text = enumEntry(value).text;
    // Widens char by char without any decoding, which is right for ASCII only.
    return {text.begin(), text.end()};
}

// The enumeration cannot be deduced from the text, so callers have to name it, as in
// enumFromText<Coolant>(text).
template <class Enum>
std::optional<Enum> enumFromText(std::wstring_view text)
{
    // Enum{} is merely a value of the right type for choosing the overload; it need not be listed.
    for (const EnumText<Enum>& entry : enumTexts(Enum{})) {
        // Compares length and characters exactly, without trimming or folding case: "Flood" does
        // not match "flood".
        if (std::ranges::equal(entry.text, text)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The same lookup for callers that work with Validified; an unknown text gives a
// default-constructed one.
template <class Enum>
Validified<Enum> validifiedEnum(std::wstring_view text)
{
    const std::optional<Enum> value = enumFromText<Enum>(text);
    return value ? Validified<Enum>(*value) : Validified<Enum>();
}

} // namespace Vorn
