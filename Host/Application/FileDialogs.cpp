/*
 * Keeps the filters and chosen files of the open and save dialogs.
 */
#include "Host/Application/FileDialogs.h"

#include <algorithm>

namespace Vorn {

void FileDialogBase::addFilter(const std::wstring& label, const std::wstring& pattern)
{
    m_filters.push_back(label + L" (" + pattern + L")");
}

void FileDialogBase::setSelectedFilter(const std::wstring& fullText)
{
    // Compares with the full text that addFilter builds, such as "Tools (*.json)", so a filter
    // must be added before it is selected. Any other text clears the selection.
    const bool isOffered = std::ranges::find(m_filters, fullText) != m_filters.end();
    m_selectedFilter = isOffered ? fullText : std::wstring();
}

std::wstring OpenFileDialog::getFile() const
{
    return m_files.empty() ? std::wstring() : m_files.front();
}

std::wstring SaveFileDialog::getFile() const
{
    return m_file;
}

} // namespace Vorn
