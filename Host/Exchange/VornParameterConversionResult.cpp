#include "Host/Exchange/VornParameterConversionResult.h"

#include "Host/Parameters/ParameterTable.h"

namespace Vorn {

std::optional<std::wstring> VornParameterConversionResult::getParameterValue(const std::wstring& name) const
{
    const auto found = m_parameters.find(name);
    return found == m_parameters.end() ? std::nullopt : std::optional(found->second);
}

void VornParameterConversionResult::writeTo(ParameterTable& table) const
{
    for (const auto& [name, text] : m_parameters) {
        if (const auto parameter = table.getParameterNoThrow(name)) {
            const bool isText = parameter->getType() == ParameterTable::TYPE_STRING ||
                                parameter->getType() == ParameterTable::TYPE_ENUM;
            parameter->setExpression(isText ? ParameterTable::getStringAsExpression(text) : text);
        }
    }
}

void VornParameterConversionResult::setError(const ToolError& error)
{
    m_errors[error.parameter()] = std::make_shared<ToolError>(error);
}

} // namespace Vorn
