/*
 * Holds the one process-wide accessor setting, which starts out without an accessor.
 */
#include "Host/Core/ITool3DGeometryMapAccessor.h"

namespace Vorn {

Setting<std::shared_ptr<const ITool3DGeometryMapAccessor>>& ITool3DGeometryMapAccessor::installed()
{
    static Setting<std::shared_ptr<const ITool3DGeometryMapAccessor>> setting;
    return setting;
}

} // namespace Vorn
