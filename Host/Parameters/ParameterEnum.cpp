/*
 * Builds the entries of enumeration lists, keeping each value as a quoted literal so that it can
 * be compared with a parameter's written-out value, and tells which strategies offer an entry.
 * Static entries look up their translated title on each call.
 */
#include "Host/Parameters/ParameterEnum.h"

#include "Host/Parameters/Expression.h"
#include "Host/Utils/LocaleRegistry.h"

#include <utility>

namespace Vorn {

ParameterEnum::ParameterEnum(const std::wstring& text, const Strategy::Type* strategies, std::wstring enableExpression)
    : value(Expression::toLiteral(text)), strategies(strategies), enableExpression(std::move(enableExpression))
{
}

// Walks the list to the strategy or to the end mark. In a list of two strategies, the second stops
// the walk at its own element and is offered; a third runs on to `INVALID` and is not.
bool ParameterEnum::isOfferedFor(Strategy::Type strategy) const
{
    const Strategy::Type* offered = strategies;
    while (offered && *offered != strategy && *offered != Strategy::INVALID) {
        ++offered;
    }
    return !offered || *offered != Strategy::INVALID;
}

ParameterEnumStaticDescription::ParameterEnumStaticDescription(const std::wstring& text, const char* title,
                                                               const Strategy::Type* strategies,
                                                               std::wstring enableExpression)
    : ParameterEnum(text, strategies, std::move(enableExpression)), m_title(title)
{
}

std::wstring ParameterEnumStaticDescription::getDescription() const
{
    return localized(m_title);
}

ParameterEnumDynamicDescription::ParameterEnumDynamicDescription(const std::wstring& text, std::wstring title,
                                                                 std::wstring enableExpression)
    : ParameterEnum(text, nullptr, std::move(enableExpression)), m_title(std::move(title))
{
}

} // namespace Vorn
