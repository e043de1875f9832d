#pragma once

#include "Host/Export.h"
#include "Host/NC/Tool3DGeometry.h"
#include "Host/Platform/Setting.h"

#include <memory>
#include <string>

namespace Vorn {

/// Where tools get the 3D geometries that they only know by id.
class HOST_EXPORT ITool3DGeometryMapAccessor {
public:
    /// The application installs the implementation at start. Without one, placeholders stay.
    static Setting<std::shared_ptr<const ITool3DGeometryMapAccessor>>& installed();

    virtual ~ITool3DGeometryMapAccessor() = default;
    virtual bool mapHas(const std::wstring& id) const = 0;
    /// Null when the geometry cannot be loaded.
    virtual std::shared_ptr<const ToolQELGeometry> getLoaded3DGeometry(const std::wstring& id) const = 0;
};

} // namespace Vorn
