/*
 * Moves values between a JSON section and a ParameterTable as directed by a list of fields, each
 * with a JSON key, a parameter name and a kind of transfer. sectionToTable and tableToSection walk
 * the list and choose a helper by kind; the unit flag matters only to the two real kinds. The
 * helpers are paired, so that what one direction leaves out or rewrites, the other understands. A
 * new kind needs a case in both switches.
 */
#include "ToolLibrary/Conversion/SectionFields.h"

#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Util/ParameterTableQVariantMapTransferUtil.h"

#include <cmath>
#include <limits>

namespace Vorn::Tools {
namespace {

using TransferUtil = ParameterTableQVariantMapTransferUtil;

void transferInteger(const QVariantMap& map, const QString& key, ParameterTable& table, const std::wstring& name)
{
    // The parameter is looked up before the key is tested, so the name is resolved even for a
    // section without the key.
    const auto parameter = table.getParameter(name);
    if (map.contains(key)) {
        parameter->set(map[key].toInt());
    }
}

void transferInteger(const ParameterTable& table, const std::wstring& name, QVariantMap& map, const QString& key)
{
    // A parameter that the table lacks leaves no key behind, rather than a 0.
    if (table.hasParameter(name)) {
        map[key] = table.getInt(name);
    }
}

// Keeps an offset tied to the number it equals. With "number" 7, a "length-offset" of 7 resets the
// parameter to its default, while 12 is set as a value of its own. If either key is missing there
// is nothing to compare, and the plain transfer decides.
void transferIntegerResetIfEqualToDependent(const QVariantMap& map, const QString& key, const QString& dependentKey,
                                            ParameterTable& table, const std::wstring& name)
{
    if (map.contains(key) && map.contains(dependentKey) && map[key].toInt() == map[dependentKey].toInt()) {
        table.getParameter(name)->reset();
    } else {
        transferInteger(map, key, table, name);
    }
}

void transferDoubleUnlessZero(const QVariantMap& map, const QString& key, ParameterTable& table,
                              const std::wstring& name, bool metric)
{
    // About 1.5e-8. It is held against the number as it stands in the JSON, before any unit
    // conversion.
    static const double s_zero = std::sqrt(std::numeric_limits<double>::epsilon());

    const auto parameter = table.getParameter(name);
    // Leaving a zero out makes a difference only where the default is something else, and this
    // check demands that of the field.
    VORN_CHECK(parameter->getDefinition().defaultExpression != L"0");
    // A missing key reads as 0 and is skipped like a written zero, so the parameter keeps what it
    // has.
    if (std::abs(map[key].toDouble()) >= s_zero) {
        TransferUtil::transferDouble(map, key, table, name, metric, 1.0, TransferUtil::DECIMALS);
    }
}

// Counterpart of transferDoubleUnlessZero: a disabled or unknown parameter writes no key, which on
// the way back reads as 0 and is skipped.
void transferDoubleIfEnabled(const ParameterTable& table, const std::wstring& name, QVariantMap& map,
                             const QString& key, bool metric)
{
    if (const auto parameter = table.getParameterNoThrow(name); parameter && parameter->isEnabled()) {
        TransferUtil::transferDouble(table, name, map, key, metric, 1.0);
    }
}

void transferBooleanAsEnumeration(const QVariantMap& map, const QString& key, ParameterTable& table,
                                  const std::wstring& name)
{
    const auto parameter = table.getParameter(name);
    if (map.contains(key)) {
        // The order of the entries carries the meaning: the first stands for false, the second for
        // true. They are looked up under TOOL_MILLING whatever the tool is.
        const auto entries = VornParameters::getParameterEnum(Strategy::TOOL_MILLING, name);
        parameter->set(entries.at(map[key].toBool() ? 1 : 0).value);
    }
}

void transferEnumerationAsBoolean(const ParameterTable& table, const std::wstring& name, QVariantMap& map,
                                  const QString& key)
{
    if (table.hasParameter(name)) {
        const auto entries = VornParameters::getParameterEnum(Strategy::TOOL_MILLING, name);
        // The current value is brought into the form of an expression, the form in which
        // transferBooleanAsEnumeration sets the entry values.
        const std::wstring current = ParameterTable::getStringAsExpression(table.getWideMessage(name));
        // Anything but the first entry counts as true, so a third entry would come back as the
        // second after a round trip. Without entries the result is false.
        map[key] = !entries.empty() && entries.front().value != current;
    }
}

} // namespace

void sectionToTable(const QVariantMap& section, std::span<const SectionField> fields, ParameterTable& table,
                    bool metric)
{
    for (const auto& [key, name, transfer] : fields) {
        switch (transfer) {
        case SectionField::TEXT:
            TransferUtil::transferString(section, key, table, name);
            break;
        case SectionField::BOOLEAN:
            TransferUtil::transferBoolean(section, key, table, name);
            break;
        case SectionField::ENUMERATED_BOOLEAN:
            transferBooleanAsEnumeration(section, key, table, name);
            break;
        case SectionField::INTEGER:
            transferInteger(section, key, table, name);
            break;
        case SectionField::OFFSET:
            // The number is taken from the section and not from the table, so the place of
            // "number" in the list does not matter.
            transferIntegerResetIfEqualToDependent(section, key, "number", table, name);
            break;
        case SectionField::REAL:
            TransferUtil::transferDouble(section, key, table, name, metric, 1.0, TransferUtil::DECIMALS);
            break;
        case SectionField::OPTIONAL_REAL:
            transferDoubleUnlessZero(section, key, table, name, metric);
            break;
        }
    }
}

void tableToSection(const ParameterTable& table, std::span<const SectionField> fields, QVariantMap& section,
                    bool metric)
{
    for (const auto& [key, name, transfer] : fields) {
        switch (transfer) {
        case SectionField::TEXT:
            TransferUtil::transferString(table, name, section, key);
            break;
        case SectionField::BOOLEAN:
            TransferUtil::transferBoolean(table, name, section, key);
            break;
        case SectionField::ENUMERATED_BOOLEAN:
            transferEnumerationAsBoolean(table, name, section, key);
            break;
        case SectionField::INTEGER:
        // An offset needs no special form here: if it equals the number in the same section,
        // sectionToTable resets it again.
        case SectionField::OFFSET:
            transferInteger(table, name, section, key);
            break;
        case SectionField::REAL:
            TransferUtil::transferDouble(table, name, section, key, metric, 1.0);
            break;
        case SectionField::OPTIONAL_REAL:
            transferDoubleIfEnabled(table, name, section, key, metric);
            break;
        }
    }
}

// Starts from an empty map, whereas tableToSection adds to the one it is given and keeps its other
// keys.
QVariantMap sectionFromTable(const ParameterTable& table, std::span<const SectionField> fields, bool metric)
{
    QVariantMap section;
    tableToSection(table, fields, section, metric);
    return section;
}

} // namespace Vorn::Tools
