/*
 * Holds the single set of start options, created on first use.
 */
#include "Host/Platform/BootstrapOptionGroup.h"

namespace Jb {

BootstrapOptionGroup* BootstrapOptionGroup::get()
{
    static BootstrapOptionGroup options;
    return &options;
}

} // namespace Jb
