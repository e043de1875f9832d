#pragma once

#include "Host/Core/ToolError.h"
#include "Host/Export.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vorn {

class ParameterTable;

/// The parameters of a tool as an importer found them, with what it has to say about single ones. A value is a number
/// in the unit that "tool_unit" names, "true" or "false", or a text without quotes.
class HOST_EXPORT VornParameterConversionResult {
public:
    const std::map<std::wstring, std::wstring>& getParameters() const { return m_parameters; }
    bool hasParameter(const std::wstring& name) const { return m_parameters.contains(name); }
    std::optional<std::wstring> getParameterValue(const std::wstring& name) const;
    void setParameterValue(const std::wstring& name, const std::wstring& value) { m_parameters[name] = value; }
    /// Gives each parameter of the table that has a value here that value: a text or a choice as a text.
    void writeTo(ParameterTable& table) const;

    /// By the name of the parameter.
    const std::map<std::wstring, std::shared_ptr<ToolError>>& getErrorMap() const { return m_errors; }
    void setError(const ToolError& error);

private:
    std::map<std::wstring, std::wstring> m_parameters;
    std::map<std::wstring, std::shared_ptr<ToolError>> m_errors;
};

} // namespace Vorn
