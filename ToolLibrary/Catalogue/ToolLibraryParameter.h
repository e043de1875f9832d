#pragma once

#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Catalogue/ToolLibraryParametersEnum.h"
#include "ToolLibrary/Export.h"

#include <cstdint>

namespace Vorn::Tools {

/// One row of the parameter catalogue. It owns nothing: the texts are literals, empty where the row has none.
/// The host reads rows by reference, so the order and the types of the fields are fixed.
struct ToolLibraryParameter {
    const char* key;              ///< In the JSON tool object; null only in the closing row.
    const wchar_t* parameterName; ///< In the host's parameter table.
    LocalizedMessage name;
    LocalizedMessage description;
    const wchar_t* unitKind;
    std::int32_t intFlag; ///< For the host; the component gives it no meaning.
    const char* section;  ///< The JSON section that holds the key.
    bool boolFlag;        ///< For the host; the component gives it no meaning.
};

/// A row of the catalogue, valid until the library unloads. The first lookup, from any thread, builds the catalogue
/// and registers its texts. Throws `std::out_of_range` for a number that is no row.
TOOLLIBRARY_EXPORT const ToolLibraryParameter& getToolLibraryParameter(ToolLibraryParametersEnum parameter);

} // namespace Vorn::Tools
