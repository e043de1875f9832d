/*
 * Passes broken contracts to whichever observer is set, and drops them when none is.
 */
#include "Host/Utils/Contract.h"

#include "util/utility/NullPointerException.h"

namespace Vorn {

Setting<Contract::Observer>& Contract::observer()
{
    static Setting<Observer> s_observer;
    return s_observer;
}

void Contract::report(const std::string& text, const char* file, int line)
{
    if (const Observer notify = observer().get()) {
        notify(text, file, line);
    }
}

void NullPointerException::raise()
{
    // Reports only under the test harness; the throw follows either way.
    VORN_UNEXPECTED("object");
    throw NullPointerException();
}

} // namespace Vorn
