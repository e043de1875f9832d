/*
 * Adjusts single parameters of the form description where the host's definition does not suit the
 * form. applyWebToolLibraryHacks looks up strategy and parameter name in one table and runs the
 * matching functions, each of which changes the map in place. Most of them build a list of choices
 * from the host's tables and attach it as a closed selection or as suggestions beside a custom
 * value. Enable expressions on the choices narrow the list by unit, tool type or insert type while
 * the form is in use.
 */
#include "ToolLibrary/Form/WebFormFixUps.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/NC/ToolInsert.h"
#include "Host/NC/Units.h"
#include "Host/Parameters/ParameterEnum.h"
#include "Host/Parameters/ToolBlock.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Form/FormObjects.h"

#include <QString>
#include <QVariantList>

#include <algorithm>
#include <string>
#include <vector>

namespace Vorn::Tools::Form {
namespace {

QString translated(const char* text)
{
    return QString::fromStdWString(localized(text));
}

// Goes through a temporary enum entry, so these choices have the same shape as those from the
// host. Without an enable expression, a choice carries no condition.
QVariantMap choice(const std::wstring& key, const std::wstring& title, const std::wstring& enableExpression = {})
{
    return toValueObject(ParameterEnumDynamicDescription(key, title, enableExpression));
}

// The code doubles as the title, and the dimension it stands for is added as a number under
// "value".
QVariantMap standardValue(const std::wstring& key, const std::wstring& code, double value,
                          const std::wstring& enableExpression = {})
{
    QVariantMap entry = choice(key, code, enableExpression);
    entry.insert("value", value);
    return entry;
}

/// The parameter becomes a plain selection.
void offerOnly(QVariantMap& parameter, const QVariantList& values)
{
    // Inserting replaces what the map holds under a key, so any values from the host's own enum
    // are gone afterwards.
    parameter.insert("kind", "EnumParameter");
    parameter.insert("values", values);
}

/// The parameter stays a value of its own kind, for which the form suggests these.
void offerWithCustom(QVariantMap& parameter, const QVariantList& values)
{
    // Builds on the kind that it replaces: Length would become EnumLengthWithCustom. It must
    // therefore run only once for a parameter, as a second run would wrap the name again.
    parameter.insert("kind", QStringLiteral("Enum%1WithCustom").arg(parameter.value("kind").toString()));
    parameter.insert("values", values);
}

/// A record that stands for a dimension without a standard value offers nothing.
bool isUnknown(const std::wstring& code)
{
    return code == ToolInsert::UNKNOWN_CODE;
}

bool startsUnknown(const std::wstring& code)
{
    // Also true for codes that merely begin with the unknown code, where isUnknown wants an exact
    // match.
    return code.starts_with(ToolInsert::UNKNOWN_CODE);
}

std::wstring unitCondition(bool metric)
{
    // Written as "not inches" for metric, so exactly one of the two conditions holds, whatever
    // text the unit has.
    return metric ? L"tool_unit != 'inches'" : L"tool_unit == 'inches'";
}

void applyWebToolLibraryBodyLengthHacks(QVariantMap& parameter)
{
    const QString title = translated("Length below holder");
    // Replaces the host's titles, the same text for both forms.
    parameter.insert("inlineTitle", title);
    parameter.insert("title", title);
}

void applyWebToolLibraryGaugeLengthHacks(QVariantMap& parameter)
{
    // One function serves two parameters and tells them apart by "id", which must still be in the
    // map.
    const bool isAssembly = parameter.value("id") == "tool_assemblyGaugeLength";
    parameter.insert("inlineTitle", translated(isAssembly ? "Assembly gauge length" : "Holder gauge length"));
    parameter.insert("title", translated(isAssembly ? "Assembly Gauge Length" : "Holder Gauge Length"));
}

void applyWebToolLibraryAdaptiveItemSizeHacks(QVariantMap& parameter)
{
    QVariantList values;
    for (const ToolBlock::Size& size : ToolBlock::s_sizes) {
        // The custom size is left out, because offerWithCustom already gives the form a way to
        // enter one.
        if (size.name != L"Custom") {
            QVariantMap entry = toValueObject(ToolBlock::getAsEnumValue(size));
            // The value is a text here, unlike the numbers that standardValue adds.
            entry.insert("value", QString::fromStdWString(ToolBlock::getAsString(size)));
            entry.insert("showValue", false);
            values.append(entry);
        }
    }
    offerWithCustom(parameter, values);
}

void applyWebToolLibraryMachineSideConnectionHacks(QVariantMap& parameter)
{
    QVariantList values;
    for (const ToolBlock::TurretConnectionType type : ToolBlock::s_turretConnectionTypes) {
        // Left out for the same reason as the custom size above.
        if (type != ToolBlock::CONNECTION_CUSTOM) {
            values.append(toValueObject(ToolBlock::getAsEnumValue(type)));
        }
    }
    offerWithCustom(parameter, values);
}

std::wstring getEnableExpForInsert(ToolGeometry::InsertType insert)
{
    // The order of the tests decides: an insert that is valid for grooving is offered there only,
    // even if it would also pass the threading test. Whatever fails both is offered for general
    // turning and boring.
    if (ToolGeometry::isInsertValidForType(insert, ToolGeometry::TURNING_GROOVING)) {
        return L"tool_type == 'turning grooving'";
    }
    if (ToolGeometry::isInsertValidForType(insert, ToolGeometry::TURNING_THREADING)) {
        return L"tool_type == 'turning threading'";
    }
    return L"tool_type == 'turning general' || tool_type == 'turning boring'";
}

void applyWebToolLibraryInsertTypeHacks(QVariantMap& parameter)
{
    std::vector<ToolGeometry::InsertType> types = ToolSpecification::getSupportedInsertTypes();
    // Sorting by enumerator makes the list independent of the order in which the host reports the
    // types.
    std::ranges::sort(types);
    // The rotation moves whatever stands first, so another enumerator in front of the custom one
    // has to be caught here.
    VORN_CHECK(types[0] == ToolGeometry::InsertType::INSERT_CUSTOM);
    // The custom insert sorts first, but belongs at the end of the list.
    std::ranges::rotate(types, types.begin() + 1);

    QVariantList values;
    for (const ToolGeometry::InsertType type : types) {
        values.append(choice(ToolSpecification::getInsertTypeAsWideString(type),
                             ToolSpecification::getInsertTypeTitle(type).getMessage(), getEnableExpForInsert(type)));
    }
    offerOnly(parameter, values);
    // Each branch should name a choice that is enabled for its tool type, so it has to be kept in
    // step with getEnableExpForInsert. Tool types other than grooving and threading start with
    // 'C'.
    parameter.insert("defaultExp", "tool_type == 'turning grooving' ? 'groove square' : "
                                   "tool_type == 'turning threading' ? 'thread iso double' : 'C'");
}

void applyWebToolLibraryCrossSectionHacks(QVariantMap& parameter)
{
    QVariantList values;
    for (const ToolInsert::CrossSection& section : ToolInsert::crossSections()) {
        values.append(choice(section.code, section.title.getMessage()));
    }
    // A closed selection, so only the listed sections can be chosen.
    offerOnly(parameter, values);
}

void applyWebToolLibraryReliefAngleHacks(QVariantMap& parameter)
{
    QVariantList values;
    for (const ToolInsert::ReliefAngle& relief : ToolInsert::reliefAngles()) {
        // A record without a known angle has nothing to suggest. The form can still take such an
        // angle as a custom value.
        if (startsUnknown(relief.code)) {
            continue;
        }
        values.append(standardValue(relief.code, relief.code, relief.angle));
    }
    offerWithCustom(parameter, values);
}

void applyWebToolLibraryToleranceHacks(QVariantMap& parameter)
{
    QVariantList values;
    for (const char tolerance : ToolInsert::tolerances()) {
        // Parentheses matter: they ask for one copy of the character, while braces would make a
        // string of two characters.
        const std::wstring letter(1, static_cast<wchar_t>(tolerance));
        values.append(choice(letter, letter));
    }
    offerOnly(parameter, values);
}

void applyWebToolLibraryCornerRadiusHacks(QVariantMap& parameter)
{
    // Joins the unit with the insert shape, so that round inserts see only the codes meant for
    // them and other inserts see all but those.
    const auto condition = [](bool metric, bool isRound) {
        return unitCondition(metric) + (isRound ? L" && tool_insertType == 'R'" : L" && tool_insertType != 'R'");
    };
    QVariantList values;
    // The names bind by position, and this record starts with the metric code, while the thickness
    // record below starts with the inch code.
    for (const auto& [metricCode, inchCode, millimeters, inches] : ToolInsert::cornerRadiuses()) {
        if (isUnknown(metricCode)) {
            continue;
        }
        // Each radius is offered twice, and the unit condition shows one of the two. The suffix
        // keeps the keys apart should both systems use the same code. Inch code 00 gives the key
        // 00_in, enabled for tool_unit == 'inches' && tool_insertType == 'R'.
        values.append(standardValue(inchCode + L"_in", inchCode, inches, condition(false, inchCode == L"00")));
        values.append(
            standardValue(metricCode + L"_mm", metricCode, millimeters, condition(true, metricCode == L"M0")));
    }
    offerWithCustom(parameter, values);
}

void applyWebToolLibraryThicknessHacks(QVariantMap& parameter)
{
    // The table holds inches only, so the metric values are derived: 0.1875 inches become 0.1875 *
    // 25.4 = 4.7625 millimeters.
    const double millimetersPerInch = Units::getUnitConversionFactorNoThrow(Units::INCHES, Units::MILLIMETERS);
    QVariantList values;
    for (const auto& [inchCode, metricCode, inches] : ToolInsert::thicknesses()) {
        if (isUnknown(metricCode)) {
            continue;
        }
        // A thickness may have a code in only one of the two systems. An empty code adds no choice
        // for that system.
        if (!inchCode.empty()) {
            values.append(standardValue(inchCode + L"_in", inchCode, inches, unitCondition(false)));
        }
        if (!metricCode.empty()) {
            values.append(
                standardValue(metricCode + L"_mm", metricCode, inches * millimetersPerInch, unitCondition(true)));
        }
    }
    offerWithCustom(parameter, values);
}

// Makes one choice, limited to the unit and, if the record names any, to certain insert types. A
// metric size with code 09 and types CD gets the key 09_CD and the condition tool_unit != 'inches'
// && (tool_insertType == 'C'||tool_insertType == 'D'||false).
QVariantMap insertSizeValue(const ToolInsert::Size& size)
{
    std::wstring key = size.code;
    std::wstring condition = unitCondition(size.metric);
    // Without types, the size is offered for every insert and its key is the bare code. With them,
    // the types become part of the key, so equal codes for different inserts stay distinct.
    if (!size.insertTypes.empty()) {
        key += L"_" + size.insertTypes;
        condition += L" && (";
        for (const wchar_t letter : size.insertTypes) {
            condition += L"tool_insertType == '" + std::wstring(1, letter) + L"'||";
        }
        // Closes the chain after the last "||", so the loop needs no special case for its final
        // letter.
        condition += L"false)";
    }
    return standardValue(key, size.code, size.size, condition);
}

QVariantMap customSizeTitle(const QString& mode, const char* title)
{
    // The title applies to custom inserts only, and the placeholder takes the mode in which their
    // size is given.
    const QString condition = "tool_insertType == 'custom' && tool_insertSizeSpecificationMode == '%1'";
    return {{"enableExp", condition.arg(mode)}, {"title", translated(title)}};
}

void applyWebToolLibraryInsertSizeHacks(QVariantMap& parameter)
{
    QVariantList values;
    for (const ToolInsert::Size& size : ToolInsert::insertSizes()) {
        // Compares the beginning only, so variants of the unknown code are skipped too.
        if (!startsUnknown(size.code)) {
            values.append(insertSizeValue(size));
        }
    }
    offerWithCustom(parameter, values);
    // Added beside the ordinary title. The two modes exclude each other, so at most one of these
    // conditions holds.
    parameter.insert("dependentTitles", QVariantList{customSizeTitle("CE", "Size (Leading edge length)"),
                                                     customSizeTitle("IC", "Size (Inscribed circle diameter)")});
}

/// Empty for a holder that no turning tool takes.
std::wstring getEnableExpForTurningHolder(ToolGeometry::HolderType holder)
{
    // Fetched once, as the inner loop walks it again for each insert type.
    const std::vector<ToolGeometry::Type> types = ToolSpecification::getSupportedTypes();
    std::wstring expression;
    for (const ToolGeometry::InsertType insert : ToolSpecification::getSupportedInsertTypes()) {
        for (const ToolGeometry::Type type : types) {
            // Tries every pair of insert and tool type, and each pair that takes the holder adds
            // one alternative, such as (tool_type == 'turning general' && tool_insertType == 'C').
            if (ToolGeometry::isTurning(type) && ToolGeometry::doesSupportHolder(type, insert, holder)) {
                // The separator is added only from the second alternative on, so the expression
                // neither starts nor ends with it.
                expression += expression.empty() ? L"" : L" || ";
                expression += L"(tool_type == '" + ToolSpecification::getToolTypeAsWideString(type) +
                              L"' && tool_insertType == '" + ToolSpecification::getInsertTypeAsWideString(insert) +
                              L"')";
            }
        }
    }
    return expression;
}

// A chain of conditionals in which the first match wins. A general turning tool with insert 'S'
// fails the first test and gets 'B' from the second, while 'turning boring' matches no test and
// ends at 'boring bar f'. The results are holder keys and must agree with the choices that the
// function below offers.
constexpr const char* DEFAULT_HOLDER_TYPE =
    "tool_type == 'turning general' && (tool_insertType == 'A' || tool_insertType == 'B' || tool_insertType == 'C' || "
    "tool_insertType == 'D' || tool_insertType == 'K' || tool_insertType == 'W' || tool_insertType == 'custom') "
    "? 'L' : "
    "tool_type == 'turning general' && (tool_insertType == 'E' || tool_insertType == 'S' || tool_insertType == 'T') "
    "? 'B' : "
    "tool_type == 'turning general' && (tool_insertType == 'M') ? 'F' : "
    "tool_type == 'turning general' && tool_insertType == 'V' ? 'A' : "
    "tool_type == 'turning general' && (tool_insertType == 'R' || tool_insertType == 'H' || tool_insertType == 'L' || "
    "tool_insertType == 'O' || tool_insertType == 'P') ? 'offset profile' : "
    "tool_type == 'turning grooving' ? 'groove external' : "
    "tool_type == 'turning threading' ? 'thread straight' : 'boring bar f'";

void applyWebToolLibraryHolderTypeHacks(QVariantMap& parameter)
{
    std::vector<ToolGeometry::HolderType> holderTypes = ToolSpecification::getSupportedHolderTypes();
    std::ranges::sort(holderTypes);
    // The custom holder sorts last, where it belongs, so no rotation is needed as for the inserts.
    // The test for an empty list comes first because back() requires an element.
    VORN_CHECK(!holderTypes.empty() && holderTypes.back() == ToolGeometry::HolderType::HOLDER_CUSTOM);

    QVariantList values;
    for (const ToolGeometry::HolderType type : holderTypes) {
        // A holder without any fitting turning tool is dropped. Adding it with the empty condition
        // would offer it without restriction.
        if (const std::wstring condition = getEnableExpForTurningHolder(type); !condition.empty()) {
            values.append(choice(ToolSpecification::getHolderTypeAsWideString(type),
                                 ToolSpecification::getHolderTypeTitle(type).getMessage(), condition));
        }
    }
    offerOnly(parameter, values);
    parameter.insert("defaultExp", DEFAULT_HOLDER_TYPE);
}

void applyWebToolLibrarySpindleSpeedHacks(QVariantMap& parameter)
{
    // A constant takes the place of the host's expression, so the host's rule for disabling the
    // speed does not reach the form. The surface speed uses this function as well.
    parameter.insert("disabledExp", "0");
}

void applyWebToolLibraryShaftAxisAngleHack(QVariantMap& parameter)
{
    // Only adds a mark for the form. The expressions themselves stay in the map as they are.
    parameter.insert("discardExpression", true);
}

// Pairs a parameter of one strategy with the function that changes it. A plain function pointer
// allows the table to be a compile-time constant.
struct FixUp {
    Strategy::Type strategy;
    const char* id;
    void (*apply)(QVariantMap& parameter);
};

// A new fix-up needs its function and a row here. The strategy is part of the match, so
// tool_spindleSpeed, for example, is changed for turning but left alone for milling.
constexpr FixUp FIX_UPS[] = {
    {Strategy::TOOL_MILLING, "tool_bodyLength", applyWebToolLibraryBodyLengthHacks},
    {Strategy::TOOL_MILLING, "tool_holderGaugeLength", applyWebToolLibraryGaugeLengthHacks},
    {Strategy::TOOL_MILLING, "tool_assemblyGaugeLength", applyWebToolLibraryGaugeLengthHacks},
    {Strategy::TOOL_MILLING, "tool_adaptiveItemSize", applyWebToolLibraryAdaptiveItemSizeHacks},
    {Strategy::TOOL_MILLING, "tool_machineSideConnectionType", applyWebToolLibraryMachineSideConnectionHacks},
    {Strategy::TOOL_TURNING, "tool_insertType", applyWebToolLibraryInsertTypeHacks},
    {Strategy::TOOL_TURNING, "tool_crossSection", applyWebToolLibraryCrossSectionHacks},
    {Strategy::TOOL_TURNING, "tool_reliefAngle", applyWebToolLibraryReliefAngleHacks},
    {Strategy::TOOL_TURNING, "tool_tolerance", applyWebToolLibraryToleranceHacks},
    {Strategy::TOOL_TURNING, "tool_cornerRadius", applyWebToolLibraryCornerRadiusHacks},
    {Strategy::TOOL_TURNING, "tool_thickness", applyWebToolLibraryThicknessHacks},
    {Strategy::TOOL_TURNING, "tool_insertSize", applyWebToolLibraryInsertSizeHacks},
    {Strategy::TOOL_TURNING, "tool_holderType", applyWebToolLibraryHolderTypeHacks},
    {Strategy::TOOL_TURNING, "tool_spindleSpeed", applyWebToolLibrarySpindleSpeedHacks},
    {Strategy::TOOL_TURNING, "tool_surfaceSpeed", applyWebToolLibrarySpindleSpeedHacks},
    {Strategy::TOOL_TURNING, "tool_shaftAxisAngle", applyWebToolLibraryShaftAxisAngleHack},
};

} // namespace

void applyWebToolLibraryHacks(Strategy::Type strategy, QVariantMap& parameter)
{
    // Copied before any fix-up runs, so the comparison does not depend on what they do to the map.
    const QString id = parameter.value("id").toString();
    for (const FixUp& fixUp : FIX_UPS) {
        // The search goes on after a match, so several rows for one parameter would all apply, in
        // table order. Without a match the parameter stays as the host defines it.
        if (fixUp.strategy == strategy && id == fixUp.id) {
            fixUp.apply(parameter);
        }
    }
}

} // namespace Vorn::Tools::Form
