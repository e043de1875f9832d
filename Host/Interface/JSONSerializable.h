#pragma once

#include "Host/Export.h"

#include <string>

namespace Vorn::ToolLibraries {

class HOST_EXPORT JSONSerializable {
public:
    /// The object as JSON text in UTF-8.
    virtual std::string toJson() const = 0;
    virtual ~JSONSerializable() = default;
};

} // namespace Vorn::ToolLibraries
