#pragma once

#include "Host/Core/ToolSpecification.h"
#include "ToolLibrary/Export.h"

#include <map>
#include <string>
#include <vector>

namespace Vorn::ToolLibraries {

/// The tools of a CSV file by their tool index, and what the reader had to assume or skip.
class TOOLLIBRARY_EXPORT CsvToolReaderResult {
public:
    /// A default tool with a GUID of its own.
    ToolSpecification& createTool(int toolIndex);
    ToolSpecification& getTool(int toolIndex);
    bool hasTool(int toolIndex) const { return m_tools.contains(toolIndex); }

    /// In the order of their indexes.
    std::vector<ToolSpecification> tools() const&;
    std::vector<ToolSpecification> tools() &&;

    void addWarning(const std::string& warning) { m_warnings.push_back(warning); }
    const std::vector<std::string>& warnings() const { return m_warnings; }

private:
    std::map<int, ToolSpecification> m_tools;
    std::vector<std::string> m_warnings;
};

} // namespace Vorn::ToolLibraries
