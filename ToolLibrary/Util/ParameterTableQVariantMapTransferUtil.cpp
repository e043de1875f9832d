#include "ToolLibrary/Util/ParameterTableQVariantMapTransferUtil.h"

#include "Host/Utils/Contract.h"

#include <algorithm>
#include <memory>

namespace Vorn::Tools {
namespace {

using Parameter = ParameterTable::Parameter;

/// The parameter that is to take the key's value; null when either is missing.
std::shared_ptr<Parameter> findTarget(const QVariantMap& map, const QString& key, ParameterTable& table,
                                      const std::wstring& name)
{
    const std::shared_ptr<Parameter> parameter = table.getParameterNoThrow(name);
    VORN_CHECK(parameter);
    return map.contains(key) ? parameter : nullptr;
}

Units::Unit unitOf(const Parameter& parameter, bool metric)
{
    return Parameter::getDefaultKindUnit(parameter.getKind(), metric);
}

/// A minus sign counts as a digit; a value that is not finite has none.
int digitsBeforePoint(double value)
{
    return static_cast<int>(std::max<qsizetype>(QString::number(value, 'f').indexOf(u'.'), 0));
}

void setNumber(Parameter& parameter, double value, int significantDigits, bool metric)
{
    parameter.setExpression(QString::number(value, 'g', significantDigits).toStdWString(), unitOf(parameter, metric));
}

} // namespace

void ParameterTableQVariantMapTransferUtil::transferBoolean(const QVariantMap& map, const QString& key,
                                                            ParameterTable& table, const std::wstring& name)
{
    if (const auto parameter = findTarget(map, key, table, name)) {
        parameter->setExpression(map[key].toBool() ? ParameterTable::TrueExpression : ParameterTable::FalseExpression);
    }
}

void ParameterTableQVariantMapTransferUtil::transferBoolean(const ParameterTable& table, const std::wstring& name,
                                                            QVariantMap& map, const QString& key)
{
    if (const auto parameter = table.getParameterNoThrow(name)) {
        map[key] = parameter->getAsBoolean();
    }
}

void ParameterTableQVariantMapTransferUtil::transferDouble(const QVariantMap& map, const QString& key,
                                                           ParameterTable& table, const std::wstring& name, bool metric,
                                                           double factor, int extraDigits)
{
    if (const auto parameter = findTarget(map, key, table, name)) {
        const double value = map[key].toDouble() * factor;
        setNumber(*parameter, value, digitsBeforePoint(value) + extraDigits, metric);
    }
}

void ParameterTableQVariantMapTransferUtil::transferDouble(const ParameterTable& table, const std::wstring& name,
                                                           QVariantMap& map, const QString& key, bool metric,
                                                           double factor)
{
    if (const auto parameter = table.getParameterNoThrow(name)) {
        map[key] = parameter->getAsDouble(unitOf(*parameter, metric)) * factor;
    }
}

void ParameterTableQVariantMapTransferUtil::transferDoubleResetIfEqualToDependent(
    const QVariantMap& map, const QString& key, const QString& dependentKey, ParameterTable& table,
    const std::wstring& name, bool metric, double factor)
{
    constexpr int SIGNIFICANT_DIGITS = 6;

    const auto parameter = findTarget(map, key, table, name);
    if (!parameter) {
        return;
    }
    const double value = map[key].toDouble();
    if (map.contains(dependentKey) && value == map[dependentKey].toDouble()) {
        parameter->reset();
    } else {
        setNumber(*parameter, value * factor, SIGNIFICANT_DIGITS, metric);
    }
}

void ParameterTableQVariantMapTransferUtil::transferString(const QVariantMap& map, const QString& key,
                                                           ParameterTable& table, const std::wstring& name)
{
    if (const auto parameter = findTarget(map, key, table, name)) {
        parameter->setExpression(ParameterTable::getStringAsExpression(map[key].toString().toStdWString()));
    }
}

void ParameterTableQVariantMapTransferUtil::transferString(const ParameterTable& table, const std::wstring& name,
                                                           QVariantMap& map, const QString& key)
{
    if (const auto parameter = table.getParameterNoThrow(name)) {
        map[key] = QString::fromStdWString(parameter->getAsWideMessage());
    }
}

} // namespace Vorn::Tools
