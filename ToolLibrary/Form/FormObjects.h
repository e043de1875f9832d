#pragma once

#include "Host/Parameters/ParameterEnum.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Parameters/Strategy.h"

#include <QVariantMap>

#include <string>

/// The objects of which the description of the tool form is made.
namespace Vorn::Tools::Form {

/// The form cannot ask for feature flags, so each `Util.featureFlagEnabled('name')` becomes "true" or "false".
std::wstring preprocessExpression(const std::wstring& expression);

bool validForStrategy(const ParameterEnum& entry, Strategy::Type strategy);

QVariantMap toValueObject(const ParameterEnum& entry);

/// The parameter as the host defines it, with its name under "id".
QVariantMap toParameterObject(const ParameterTable::ParameterDef& definition, Strategy::Type strategy);

} // namespace Vorn::Tools::Form
