/*
 * Turns the mode into its text, after checking for values outside the enum, which a cast from int
 * could produce.
 */
#include "ToolLibrary/Interface/errorReportingMode/ErrorReportingMode.h"

#include "Host/Utils/Contract.h"

namespace Vorn::ToolLibraries {

QString ErrorReportingMode::toString() const
{
    VORN_CHECK_THAT(m_mode == USER_CONFIRM || m_mode == AUTOSEND, "Restricted flow");
    return m_mode == AUTOSEND ? "AUTOSEND" : "USER_CONFIRM";
}

} // namespace Vorn::ToolLibraries
