/*
 * Turns the host's parameter definitions, enum entries and constraints into the maps that describe
 * the tool form. toParameterObject builds one parameter and collects its validation rules and, for
 * an enum, the values that suit the strategy. Expressions go through preprocessExpression on the
 * way, which replaces the feature flag calls and checks that no other helper call is left.
 */
#include "ToolLibrary/Form/FormObjects.h"

#include "Host/Core/FeatureFlag.h"
#include "Host/Parameters/VornParameters.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/Messages.h"

#include <QString>
#include <QVariantList>

#include <boost/regex.hpp>

#include <map>

namespace Vorn::Tools::Form {
namespace {

// Lets callers list keys and wide texts in braces, and converts the texts to QString in one place.
QVariantMap toQVariantMap(const std::map<QString, std::wstring>& texts)
{
    QVariantMap map;
    for (const auto& [key, text] : texts) {
        map.insert(key, QString::fromStdWString(text));
    }
    return map;
}

std::wstring featureFlagToBooleanText(const boost::wsmatch& call)
{
    // The first group of the match is the flag name between the quotes.
    return FeatureFlag::enabled(Messages::fromWideUnicodeToUTF8(call.str(1)), true) ? L"true" : L"false";
}

QVariantMap toConstraintObject(const ParameterTable::Constraint& constraint, const std::wstring& kind)
{
    return toQVariantMap({
        {"expression", preprocessExpression(constraint.expression)},
        {"kind", kind},
        {"message", constraint.message()},
    });
}

// Errors and warnings share one list, errors first, and only "kind" tells them apart.
QVariantList constraints(const ParameterTable::ParameterDef& definition)
{
    QVariantList list;
    for (const ParameterTable::Constraint& constraint : definition.errorConstraints) {
        list.append(toConstraintObject(constraint, L"ErrorValidation"));
    }
    for (const ParameterTable::Constraint& constraint : definition.warningConstraints) {
        list.append(toConstraintObject(constraint, L"WarningValidation"));
    }
    return list;
}

QVariantList enumValues(const ParameterTable::ParameterDef& definition, Strategy::Type strategy)
{
    QVariantList list;
    for (const ParameterEnum& entry : VornParameters::getParameterEnum(definition.identifier)) {
        // Entries that are not offered for the strategy are dropped, so the list can be empty.
        if (validForStrategy(entry, strategy)) {
            list.append(toValueObject(entry));
        }
    }
    return list;
}

} // namespace

std::wstring preprocessExpression(const std::wstring& expression)
{
    // Static, so the pattern is compiled on the first call only.
    static const boost::wregex flagCall(LR"(Util.featureFlagEnabled\('([^']*)'\))");
    std::wstring out = boost::regex_replace(expression, flagCall, featureFlagToBooleanText);
    // Any other use of the helper object would reach the form unreplaced, and is stopped here. A
    // flag name in double quotes, for instance, does not match the pattern and fails this check.
    VORN_CHECK(out.find(L"Util.") == std::wstring::npos);
    return out;
}

bool validForStrategy(const ParameterEnum& entry, Strategy::Type strategy)
{
    return entry.isOfferedFor(strategy);
}

QVariantMap toValueObject(const ParameterEnum& entry)
{
    // The key is the value without its first and last character: 'C' with its quotes has three
    // characters, so substr(1, 1) leaves C. The value must not be empty, because substr throws
    // when it starts past the end.
    return toQVariantMap({
        {"description", entry.getDescription()},
        {"enableExp", preprocessExpression(entry.enableExpression)},
        {"key", entry.value.substr(1, entry.value.size() - 2)},
        {"kind", L"EnumValue"},
    });
}

QVariantMap toParameterObject(const ParameterTable::ParameterDef& definition, Strategy::Type strategy)
{
    QVariantMap parameter = toQVariantMap({
        {"defaultExp", preprocessExpression(definition.defaultExpression)},
        {"description", definition.description()},
        {"disabledExp", preprocessExpression(definition.disabledExpression)},
        {"enableExp", preprocessExpression(definition.enableExpression)},
        {"fullTitle", definition.fullTitle()},
        {"id", definition.identifier},
        {"inlineTitle", definition.inlineTitle()},
        {"kind", VornParameters::getParameterTypeName(definition.number)},
        {"title", definition.title()},
    });
    // Despite the key, this list holds the error rules as well.
    parameter.insert("warnings", constraints(definition));
    // Other types get no "values" here, though a fix-up may add them later.
    if (definition.type == ParameterTable::TYPE_ENUM) {
        parameter.insert("values", enumValues(definition, strategy));
    }
    return parameter;
}

} // namespace Vorn::Tools::Form
