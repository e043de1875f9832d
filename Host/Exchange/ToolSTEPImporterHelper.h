#pragma once

#include "Host/Export.h"
#include "Host/NC/Tool3DGeometry.h"

#include <memory>
#include <optional>
#include <string>

namespace Vorn {

/// Makes a 3D geometry, under a new id, of a STEP file that holds a shape.
class HOST_EXPORT ToolSTEPImporterHelper {
public:
    /// Nothing when the file cannot be read; null when `read` refuses its content.
    static std::optional<std::unique_ptr<ToolQELGeometry>> load(const std::wstring& path);

    /// Null, with the reason in the log, for anything but a whole STEP file with a shape.
    static std::unique_ptr<ToolQELGeometry> read(std::string bytes, const std::wstring& fileName);
};

} // namespace Vorn
