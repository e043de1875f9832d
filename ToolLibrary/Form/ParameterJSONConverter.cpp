/*
 * Builds the form description for one strategy. It collects the numbers of the flagged parameters,
 * turns each definition into a map, lets the fix-ups change that map, and files it under the
 * parameter's name.
 */
#include "ToolLibrary/Form/ParameterJSONConverter.h"

#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Form/FormObjects.h"
#include "ToolLibrary/Form/WebFormFixUps.h"

#include <QString>
#include <QVariantMap>

#include <set>

namespace Vorn::Tools {

QJsonDocument ParameterJSONConverter::convert(Strategy::Type strategy, NCUnit::Unit unit) const
{
    VORN_CHECK(strategy != Strategy::INVALID);
    std::set<int> numbers = VornParameters::getParametersWithFlag(ParameterTable::FLAG_TOOL_FORM, strategy);
    // The set keeps a number once, even if it is flagged for the strategy and for the common
    // parameters.
    numbers.merge(VornParameters::getParametersWithFlag(ParameterTable::FLAG_TOOL_FORM, Strategy::TOOL_COMMON));

    QVariantMap description;
    for (const int number : numbers) {
        // Numbers without a definition for this strategy and unit are left out.
        if (const auto* definition = VornParameters::getDefinition(number, strategy, unit == NCUnit::MILLIMETERS)) {
            QVariantMap parameter = Form::toParameterObject(*definition, strategy);
            Form::applyWebToolLibraryHacks(strategy, parameter);
            // Has to come after the fix-ups, which find their parameter by "id". Taking the entry
            // also removes it, so the name remains as key only.
            const QString name = parameter.take("id").toString();
            description.insert(name, parameter);
        }
    }
    return QJsonDocument::fromVariant(description);
}

} // namespace Vorn::Tools
