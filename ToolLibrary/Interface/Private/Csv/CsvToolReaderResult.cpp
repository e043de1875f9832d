/*
 * Keeps the tools in a map by index while rows arrive, so that a later row can find its tool
 * again, and finally hands them over as a vector, copied or moved. createTool() expects an index
 * that is not in use, getTool() one that is.
 */
#include "ToolLibrary/Interface/Private/Csv/CsvToolReaderResult.h"

#include "Host/Utils/Contract.h"

#include <utility>

namespace Vorn::ToolLibraries {

ToolSpecification& CsvToolReaderResult::createTool(int toolIndex)
{
    VORN_EXPECTS(!hasTool(toolIndex));
    const auto [entry, created] = m_tools.try_emplace(toolIndex);
    if (created) {
        entry->second.resetGUID();
    }
    return entry->second;
}

ToolSpecification& CsvToolReaderResult::getTool(int toolIndex)
{
    VORN_EXPECTS(hasTool(toolIndex));
    return m_tools[toolIndex];
}

std::vector<ToolSpecification> CsvToolReaderResult::tools() &&
{
    std::vector<ToolSpecification> tools;
    tools.reserve(m_tools.size());
    for (auto& [index, tool] : m_tools) {
        tools.push_back(std::move(tool));
    }
    // The moved-from tools would otherwise stay, and hasTool() would still find them.
    m_tools.clear();
    return tools;
}

std::vector<ToolSpecification> CsvToolReaderResult::tools() const&
{
    std::vector<ToolSpecification> tools;
    tools.reserve(m_tools.size());
    for (const auto& [index, tool] : m_tools) {
        tools.push_back(tool);
    }
    return tools;
}

} // namespace Vorn::ToolLibraries
