#pragma once

#include "Host/Export.h"

#include <string>
#include <string_view>

namespace Vorn {

/// What a tool is made of and how it is cooled. The texts are listed in EnumTexts.cpp.
class HOST_EXPORT NCTool {
public:
    enum Material {
        MATERIAL_UNSPECIFIED,
        MATERIAL_HSS,
        MATERIAL_TI_COATED,
        MATERIAL_CARBIDE,
        MATERIAL_CERAMICS,
        MATERIAL_CERMET,
        MATERIAL_CBN,
        MATERIAL_DIAMOND
    };

    enum Coolant {
        COOLANT_DISABLED = 0,
        COOLANT_FLOOD,
        COOLANT_MIST,
        COOLANT_AIR,
        COOLANT_THROUGH_TOOL,
        COOLANT_AIR_THROUGH_TOOL,
        COOLANT_SUCTION,
        COOLANT_FLOOD_MIST,
        COOLANT_FLOOD_THROUGH_TOOL,
        COOLANT_NOT_SET = 9
    };

    static std::string getMaterialAsString(Material material);
    /// The empty text for a coolant that has none, such as `COOLANT_NOT_SET`.
    static std::string getCoolantAsString(Coolant coolant);
    static Coolant getAsCoolant(std::wstring_view text, Coolant fallback);
};

} // namespace Vorn
