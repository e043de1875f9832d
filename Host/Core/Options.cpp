/*
 * Hands out the one set of options that the process shares.
 */
#include "Host/Core/Options.h"

namespace Vorn {

Options& Options::options()
{
    static Options s_options;
    return s_options;
}

} // namespace Vorn
