#pragma once

#include "Host/Core/ToolSpecification.h"
#include "ToolLibrary/Export.h"

#include <QVariantMap>

#include <map>
#include <optional>
#include <string>

namespace Vorn::Tools {

/// Copies the "expressions" of a tool or preset object: parameter name to formula. The texts pass unread.
class TOOLLIBRARY_EXPORT ParameterExpressionConverter {
public:
    /// Without expressions the map stays as it is.
    static void addExpressionsToToolMap(const std::map<std::wstring, std::wstring>& expressions, QVariantMap& map);
    static void convertExpressions(const ToolSpecification& tool, QVariantMap& map);

    static std::optional<QVariantMap> getExpressionsMap(const QVariantMap& map);

    /// Parameters that the map does not name keep their expressions.
    static void convertExpressions(const QVariantMap& map, ToolSpecification& tool);
};

} // namespace Vorn::Tools
