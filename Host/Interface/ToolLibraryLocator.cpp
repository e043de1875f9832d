#include "Host/Interface/ToolLibraryLocator.h"

#include "Host/Utils/Messages.h"

namespace Vorn::ToolLibraries {

const ToolLibraryLocator ToolLibraryLocator::UserLibrariesFolder(L"all://");
const ToolLibraryLocator ToolLibraryLocator::HubsFolder(L"hub://");
const ToolLibraryLocator ToolLibraryLocator::DocumentsFolder(L"document://");

ToolLibraryLocator ToolLibraryLocator::fromFilePath(std::wstring path)
{
    ToolLibraryLocator locator(std::move(path));
    locator.m_isFilePath = true;
    return locator;
}

std::string ToolLibraryLocator::toUtf8() const
{
    return Messages::fromWideUnicodeToUTF8(m_text);
}

} // namespace Vorn::ToolLibraries
