/*
 * Keeps the name of an opener and logs usage events under it; neither the name nor the description
 * of an event may be empty.
 */
#include "ToolLibrary/Interface/IToolLibraryOpener.h"

#include "Host/Application/Analytics.h"
#include "Host/Utils/Contract.h"

namespace Vorn::Tools {

IToolLibraryOpener::IToolLibraryOpener(const std::wstring& name) : m_name(name)
{
    VORN_CHECK(!m_name.empty());
}

void IToolLibraryOpener::logAnalyticsEvent(const std::wstring& description) const
{
    VORN_CHECK(!description.empty());
    Analytics::QVR::LIBRARY_DIALOG(m_name, description);
}

} // namespace Vorn::Tools
