/*
 * Holds the one process-wide migrator setting, created on the first call.
 */
#include "Host/Core/IToolLibraryMigrator.h"

namespace Vorn {

Setting<std::shared_ptr<const IToolLibraryMigrator>>& IToolLibraryMigrator::installed()
{
    static Setting<std::shared_ptr<const IToolLibraryMigrator>> setting;
    return setting;
}

} // namespace Vorn
