#pragma once

#include "Host/Exchange/VornParameterConversionResult.h"
#include "Host/Interface/Tool.h"
#include "Host/NC/NCUnit.h"
#include "ToolLibrary/Export.h"

#include <memory>
#include <optional>

namespace Vorn::Tools {

/// Makes a library tool, in the current format and without a GUID, of what the host read from a STEP P21 file.
class TOOLLIBRARY_EXPORT ToolLibraryP21Converter {
public:
    /// Values that name no unit are marked as millimetres. With `unit`, the tool is converted to that unit.
    static std::unique_ptr<ToolLibraries::Tool> createToolFromParameterValues(VornParameterConversionResult& values,
                                                                              std::optional<NCUnit::Unit> unit);
};

} // namespace Vorn::Tools
