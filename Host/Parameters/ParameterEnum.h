#pragma once

#include "Host/Export.h"
#include "Host/Parameters/Strategy.h"

#include <string>

namespace Vorn {

/// One selectable value of an enumeration parameter.
class HOST_EXPORT ParameterEnum {
public:
    virtual ~ParameterEnum() = default;
    /// The text that the user sees.
    virtual std::wstring getDescription() const = 0;
    bool isOfferedFor(Strategy::Type strategy) const;

    /// The value as an expression, that is between single quotes.
    std::wstring value;
    /// The strategies that offer the value, ended by `Strategy::INVALID`; null for all of them.
    const Strategy::Type* strategies;
    /// When the form offers the value; empty for always.
    std::wstring enableExpression;

protected:
    ParameterEnum(const std::wstring& text, const Strategy::Type* strategies, std::wstring enableExpression);
};

/// An entry of the host's own lists. Its English title is translated when it is asked for.
class HOST_EXPORT ParameterEnumStaticDescription final : public ParameterEnum {
public:
    ParameterEnumStaticDescription(const std::wstring& text, const char* title,
                                   const Strategy::Type* strategies = nullptr, std::wstring enableExpression = {});
    std::wstring getDescription() const override;

private:
    const char* m_title;
};

/// An entry built at run time, offered for every strategy. The text is given without quotes.
class HOST_EXPORT ParameterEnumDynamicDescription final : public ParameterEnum {
public:
    ParameterEnumDynamicDescription(const std::wstring& text, std::wstring title, std::wstring enableExpression = {});
    std::wstring getDescription() const override { return m_title; }

private:
    std::wstring m_title;
};

} // namespace Vorn
