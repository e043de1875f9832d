#pragma once

#include "Host/NC/NCUnit.h"
#include "Host/Parameters/Strategy.h"
#include "ToolLibrary/Export.h"

#include <QJsonDocument>

namespace Vorn::Tools {

/// Describes the host's tool parameters for its tool form.
class TOOLLIBRARY_EXPORT ParameterJSONConverter {
public:
    /// One object for each form parameter of the strategy, under the parameter's name: titles, kind, default, enable
    /// and disable expressions, validation rules and selectable values. Feature flags count as they stand now.
    QJsonDocument convert(Strategy::Type strategy, NCUnit::Unit unit) const;
};

} // namespace Vorn::Tools
