#pragma once

#include "Host/Export.h"

#include <functional>
#include <string>

namespace Vorn::ToolLibraries {

/// Names a library or folder by its address, or a library file by its path.
class HOST_EXPORT ToolLibraryLocator {
public:
    static const ToolLibraryLocator UserLibrariesFolder;
    static const ToolLibraryLocator HubsFolder;
    static const ToolLibraryLocator DocumentsFolder;

    ToolLibraryLocator() = default;
    explicit ToolLibraryLocator(std::wstring url) : m_text(std::move(url)) {}
    static ToolLibraryLocator fromFilePath(std::wstring path);

    bool isFilePath() const { return m_isFilePath; }

    /// The address or the path, as it was given.
    const std::wstring& url() const { return m_text; }
    std::string toUtf8() const;

    bool operator==(const ToolLibraryLocator&) const = default;

private:
    bool m_isFilePath = false;
    std::wstring m_text;
};

} // namespace Vorn::ToolLibraries

template <>
struct std::hash<Vorn::ToolLibraries::ToolLibraryLocator> {
    std::size_t operator()(const Vorn::ToolLibraries::ToolLibraryLocator& locator) const
    {
        return std::hash<std::wstring>()(locator.url());
    }
};
