/*
 * Moves single values between the variant map of a tool and its parameter table, in both
 * directions. Towards the table, findTarget() pairs a parameter with the map's value, and numbers
 * then pass through setNumber(), which limits their digits. Towards the map, the parameter is read
 * and stored without rounding. In either direction a missing source leaves the destination as it
 * was.
 */
#include "ToolLibrary/Util/ParameterTableQVariantMapTransferUtil.h"

#include "Host/Utils/Contract.h"
#include "Host/Utils/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace Vorn::Tools {
namespace {

using Parameter = ParameterTable::Parameter;

/// The parameter that is to take the key's value, and that value; none when either is missing.
struct Target {
    // Shares ownership, so the parameter stays alive while it is being set.
    std::shared_ptr<Parameter> parameter;
    // Points into the searched map, which must outlive the target and stay unchanged meanwhile.
    const QVariant* value = nullptr;

    explicit operator bool() const { return value != nullptr; }
};

// A key missing from the map is normal and gives an empty target, whereas a parameter missing from
// the table fails the check.
Target findTarget(const QVariantMap& map, const QString& key, ParameterTable& table, const std::wstring& name)
{
    std::shared_ptr<Parameter> parameter = table.getParameterNoThrow(name);
    VORN_CHECK(parameter);
    const auto found = map.constFind(key);
    return parameter && found != map.constEnd() ? Target{std::move(parameter), &*found} : Target{};
}

// The unit depends on the kind of the parameter as well as on the system, so callers pass only
// metric or not.
Units::Unit unitOf(const Parameter& parameter, bool metric)
{
    return Parameter::getDefaultKindUnit(parameter.getKind(), metric);
}

/// A minus sign counts as a digit; a value that is not finite has none. As the value is written with six decimals,
/// which may carry into the digits before the point.
int digitsBeforePoint(double value)
{
    std::array<char, NumberText::MOST_FIXED_LENGTH> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 6);
    VORN_CHECK(written.ec == std::errc());
    // 12.5 gives 2, -12.5 gives 3 and 0.25 gives 1 for its leading zero. 9.9999999 is written as
    // 10.000000 and gives 2.
    const auto point = std::find(text.data(), written.ptr, '.');
    return point == written.ptr ? 0 : static_cast<int>(point - text.data());
}

/// The value of its text with so many significant digits, where that text is known without writing it.
std::optional<double> rounded(double value, int significantDigits)
{
    // With max_digits10 digits, 17 for the usual double, a text reads back as the same number, so
    // the conversion can be skipped.
    if (significantDigits >= std::numeric_limits<double>::max_digits10 && std::isfinite(value)) {
        return value;
    }
    NumberText::Buffer buffer;
    const std::optional<std::string_view> text = NumberText::general(value, significantDigits, buffer);
    double result = 0;
    // Without a usable text the result is empty, and setNumber() then takes the way through an
    // expression.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), result).ec != std::errc()) {
        return std::nullopt;
    }
    return result;
}

/// As the expression of the value's text with so many significant digits. The expression of a value that a real
/// parameter takes is that value, and building the text for it costs more than the rest of a tool's conversion.
void setNumber(Parameter& parameter, double value, int significantDigits, bool metric)
{
    const Units::Unit unit = unitOf(parameter, metric);
    if (const std::optional<double> number = rounded(value, significantDigits);
        number && parameter.getType() == ParameterTable::TYPE_FLOAT) {
        parameter.setValue(*number, unit);
        return;
    }
    // Reached by parameters that are not real numbers and by values that rounded() could not
    // settle. Both ways keep the same digits: 1234.5678 with six becomes 1234.57.
    parameter.setExpression(QString::number(value, 'g', significantDigits).toStdWString(), unit);
}

} // namespace

// Follows the conversion rules of QVariant, by which the texts "false" and "0" and an empty text
// are false and other texts true.
void ParameterTableQVariantMapTransferUtil::transferBoolean(const QVariantMap& map, const QString& key,
                                                            ParameterTable& table, const std::wstring& name)
{
    if (const Target target = findTarget(map, key, table, name)) {
        target.parameter->setExpression(target.value->toBool() ? ParameterTable::TrueExpression
                                                               : ParameterTable::FalseExpression);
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
    if (const Target target = findTarget(map, key, table, name)) {
        // The digits are counted after scaling, as the factor can move the decimal point. With
        // three extra digits 25.41267 has 2 + 3 = 5 significant ones and becomes 25.413.
        const double value = target.value->toDouble() * factor;
        setNumber(*target.parameter, value, digitsBeforePoint(value) + extraDigits, metric);
    }
}

void ParameterTableQVariantMapTransferUtil::transferDouble(const ParameterTable& table, const std::wstring& name,
                                                           QVariantMap& map, const QString& key, bool metric,
                                                           double factor)
{
    if (const auto parameter = table.getParameterNoThrow(name)) {
        // The parameter is read in the default unit of its kind and then scaled, so a round trip
        // needs the inverse of the factor used on the way in.
        map[key] = parameter->getAsDouble(unitOf(*parameter, metric)) * factor;
    }
}

// Resets the parameter instead of storing a number when the map holds the same value under both
// keys.
void ParameterTableQVariantMapTransferUtil::transferDoubleResetIfEqualToDependent(
    const QVariantMap& map, const QString& key, const QString& dependentKey, ParameterTable& table,
    const std::wstring& name, bool metric, double factor)
{
    constexpr int SIGNIFICANT_DIGITS = 6;

    const Target target = findTarget(map, key, table, name);
    if (!target) {
        return;
    }
    const double value = target.value->toDouble();
    // Both values are compared exactly and before scaling, since the factor applies to neither
    // yet. 10 against 10 resets the parameter; 10.0001 against 10, or a missing dependent key,
    // stores the number.
    if (const auto dependent = map.constFind(dependentKey);
        dependent != map.constEnd() && value == dependent->toDouble()) {
        target.parameter->reset();
    } else {
        setNumber(*target.parameter, value * factor, SIGNIFICANT_DIGITS, metric);
    }
}

void ParameterTableQVariantMapTransferUtil::transferString(const QVariantMap& map, const QString& key,
                                                           ParameterTable& table, const std::wstring& name)
{
    if (const Target target = findTarget(map, key, table, name)) {
        // The text has to be turned into a string expression first, because the parameter takes an
        // expression and not bare text.
        target.parameter->setExpression(ParameterTable::getStringAsExpression(target.value->toString().toStdWString()));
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
