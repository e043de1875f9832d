#include "Host/Exchange/VornParameterConversionResult.h"

namespace Vorn {

std::optional<std::wstring> VornParameterConversionResult::getParameterValue(const std::wstring& name) const
{
    const auto found = m_parameters.find(name);
    return found == m_parameters.end() ? std::nullopt : std::optional(found->second);
}

void VornParameterConversionResult::setError(const ToolError& error)
{
    m_errors[error.parameter()] = std::make_shared<ToolError>(error);
}

} // namespace Vorn
