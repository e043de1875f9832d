#pragma once

#include "Host/Core/ToolError.h"
#include "Host/Exchange/VornParameterConversionResult.h"
#include "Host/Export.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

/// Reads a tool from an ISO 13399 product file (".p21"). It guesses neither the kind of a tool nor a cutting dimension.
class HOST_EXPORT ToolP21ImporterHelper {
public:
    struct Result {
        VornParameterConversionResult parameters;
        /// The files of the tool's 3D models as the maker names them, the basic model first.
        std::vector<std::wstring> modelReferences;
        /// Holds a failure when the content makes no tool; the parameters then only say which product it is.
        ToolErrors errors;
    };

    /// Nothing when the file cannot be read.
    static std::optional<Result> load(const std::wstring& path);
    static Result read(std::string_view bytes);
};

} // namespace Vorn
