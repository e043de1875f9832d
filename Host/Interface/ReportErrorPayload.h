#pragma once

#include <string>

namespace Vorn::ToolLibraries {

/// What the host's dialog knows of an error that it wants reported. The texts are UTF-8.
class ReportErrorPayload {
public:
    ReportErrorPayload(std::string details, std::string callStackInfo, std::string userDescription)
        : m_details(std::move(details)),
          m_callStackInfo(std::move(callStackInfo)),
          m_userDescription(std::move(userDescription))
    {
    }

    const std::string& details() const { return m_details; }
    const std::string& callStackInfo() const { return m_callStackInfo; }
    const std::string& userDescription() const { return m_userDescription; }

private:
    std::string m_details;
    std::string m_callStackInfo;
    std::string m_userDescription;
};

} // namespace Vorn::ToolLibraries
