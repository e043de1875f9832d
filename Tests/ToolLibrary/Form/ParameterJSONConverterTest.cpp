/*
 * Checks the JSON that describes the tool form: titles, entries, defaults and conditions of each
 * parameter, and the adjustments made for the web form. Most tests fetch a form with describe()
 * and pick pieces from it with member(), column() and entry(). The last tests also run the
 * expressions: FormTool places them in a real parameter table, so the host's own evaluator decides
 * whether an entry is offered and a default is valid. That exposes misspelt names, and defaults
 * that their own list does not offer, which comparing text would miss.
 */
#include "ToolLibrary/Form/ParameterJSONConverter.h"

#include "Host/Core/FeatureFlag.h"
#include "Host/Core/ToolSpecification.h"
#include "Host/Parameters/ParameterTable.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/Recorders.h"
#include "ToolLibrary/Form/FormObjects.h"
#include "ToolLibrary/Form/WebFormFixUps.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

#include <string>
#include <utility>

namespace Vorn::Tools {
namespace {

using namespace Testing;

QVariantMap describe(Strategy::Type strategy, NCUnit::Unit unit = NCUnit::MILLIMETERS)
{
    return ParameterJSONConverter().convert(strategy, unit).toVariant().toMap();
}

// The form is const, so a missing parameter or key gives an invalid variant and adds nothing to
// the map. A wrong name then shows up as a failed comparison.
QVariant member(const QVariantMap& form, const QString& parameter, const QString& key)
{
    return form[parameter].toMap()[key];
}

// An object without the key contributes an empty text, so positions here match those in the list.
// entry() relies on that.
QStringList column(const QVariant& objects, const QString& key)
{
    QStringList texts;
    for (const QVariant& object : objects.toList()) {
        texts.append(object.toMap()[key].toString());
    }
    return texts;
}

QVariantMap entry(const QVariantMap& form, const QString& parameter, const QString& key)
{
    const QVariant values = member(form, parameter, "values");
    // For an unknown key indexOf() gives -1, and value() answers that with an empty variant
    // instead of failing. The result is an empty map, which tests use to show that an entry is
    // absent.
    return values.toList().value(column(values, "key").indexOf(key)).toMap();
}

/// The names of the parameters that an expression reads, on every path through its conditions.
QStringList namesIn(QString expression)
{
    // Quoted text goes first, or the word in a comparison such as tool_unit == 'inches' would
    // count as a parameter name.
    expression.remove(QRegularExpression("'[^']*'"));
    QStringList names;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(R"((?<![\w.])[A-Za-z_]\w*)").globalMatch(expression)) {
        if (match.captured() != "true" && match.captured() != "false") {
            names.append(match.captured());
        }
    }
    return names;
}

/// Whether a milling or a turning tool has the parameter. A condition that a tool of one kind never reaches may name
/// a parameter of the other kind.
bool isParameter(const QString& name)
{
    // Static, so the two tables are built once and not for every name of every expression.
    static const ParameterTable milling(Strategy::TOOL_MILLING);
    static const ParameterTable turning(Strategy::TOOL_TURNING);
    return milling.hasParameter(name.toStdWString()) || turning.hasParameter(name.toStdWString());
}

/// A tool as the form sees it while it is being edited.
class FormTool {
public:
    // The strategy that follows from the type decides which parameters the table has. Type and
    // unit are also set as parameters, because the conditions of the form read tool_type and
    // tool_unit.
    FormTool(ToolGeometry::Type type, bool metric) : m_table(ToolSpecification::getStrategyType(type), metric)
    {
        set(L"tool_type", ToolSpecification::getToolTypeAsWideString(type));
        set(L"tool_unit", metric ? L"millimeters" : L"inches");
    }

    void set(const std::wstring& parameter, const std::wstring& text) { m_table.getParameter(parameter)->set(text); }

    /// An expression that the host cannot evaluate fails the test, and so does one that names no parameter, even on a
    /// path that this tool does not take.
    QString evaluate(const QString& expression)
    {
        for (const QString& name : namesIn(expression)) {
            EXPECT_TRUE(isParameter(name)) << name.toStdString() << " in " << expression.toStdString();
        }
        // The comment serves as scratch space: as text it can show a result of any kind. Each
        // evaluation overwrites it, while the parameters that conditions depend on stay as they
        // were set.
        const auto scratch = m_table.getParameter(L"tool_comment");
        scratch->setExpression(expression.toStdWString());
        EXPECT_EQ(scratch->getError(), std::nullopt) << expression.toStdString();
        return QString::fromStdWString(scratch->getAsWideMessage());
    }

    bool holds(const QString& condition)
    {
        // An empty condition means no restriction. Otherwise the conditional turns the result into
        // a known text, and the parentheses keep a condition that has its own ? and : together as
        // one operand.
        return condition.isEmpty() || evaluate("(" + condition + ") ? 'yes' : 'no'") == "yes";
    }

    QStringList offered(const QVariant& values)
    {
        QStringList keys;
        for (const QVariant& value : values.toList()) {
            // An entry without enableExp reads as an empty condition and so is always offered.
            if (holds(value.toMap()["enableExp"].toString())) {
                keys.append(value.toMap()["key"].toString());
            }
        }
        return keys;
    }

private:
    // Holds the state of the edited tool. Results of evaluate(), holds() and offered() depend on
    // what set() has stored here before.
    ParameterTable m_table;
};

TEST(ParameterJSONConverterTest, DescribesOwnAndSharedParametersInTheUnitAskedFor)
{
    const QVariantMap form = describe(Strategy::TOOL_MILLING);
    // The keys come sorted, so the order is fixed. There is no id among them, as the parameter's
    // name is already its key in the form, and no values, as a plain number has no entries.
    EXPECT_EQ(form["tool_diameter"].toMap().keys(),
              QStringList({"defaultExp", "description", "disabledExp", "enableExp", "fullTitle", "inlineTitle", "kind",
                           "title", "warnings"}));
    EXPECT_EQ(member(form, "tool_diameter", "kind"), "FloatParameter");
    EXPECT_THAT(column(member(form, "tool_coolant", "values"), "key"), testing::Contains("through tool"));
    EXPECT_TRUE(form.contains("tool_vendor"));
    // Insert types belong to turning tools and must not leak into the milling form.
    EXPECT_FALSE(form.contains("tool_insertType"));

    const QVariantMap inchForm = describe(Strategy::TOOL_MILLING, NCUnit::INCHES);
    // The default is written for the unit asked for, so the two forms cannot share it.
    EXPECT_NE(member(inchForm, "tool_diameter", "defaultExp"), member(form, "tool_diameter", "defaultExp"));
}

TEST(ParameterJSONConverterTest, ListsErrorsBeforeWarningsAndResolvesFeatureFlags)
{
    // Only old-form is switched off. The other flag is left alone and is expected to resolve to
    // true.
    const auto off = FeatureFlag::setting("old-form").scoped(false);
    ParameterTable::ParameterDef definition =
        ParameterTable(Strategy::TOOL_MILLING).getParameter(L"tool_diameter")->getDefinition();
    // Each call is replaced by its result and the rest of the text stays, so the form never sees a
    // flag: the outcome is "true || false && a".
    definition.enableExpression = L"Util.featureFlagEnabled('new-form') || Util.featureFlagEnabled('old-form') && a";
    definition.warningConstraints = {{L"a < 9", "Large", nullptr}};
    definition.errorConstraints = {{L"Util.featureFlagEnabled('old-form')", "Gone", nullptr}};

    const QVariantMap parameter = Form::toParameterObject(definition, Strategy::TOOL_MILLING);
    EXPECT_EQ(parameter["enableExp"], "true || false && a");
    // The error comes first although the warning was assigned first. Flags are resolved in
    // constraints too, which is why its expression reads false.
    EXPECT_EQ(parameter["warnings"], jsonList(R"([{"expression": "false", "kind": "ErrorValidation", "message": "Gone"},
        {"expression": "a < 9", "kind": "WarningValidation", "message": "Large"}])"));

    const ContractReports reports;
    // Only a name in single quotes is understood. With double quotes the text comes back unchanged
    // and the mistake is reported once.
    EXPECT_EQ(Form::preprocessExpression(LR"(Util.featureFlagEnabled("a"))"), LR"(Util.featureFlagEnabled("a"))");
    EXPECT_EQ(reports.entries().size(), 1U);
}

TEST(ParameterJSONConverterTest, OffersAnEntryOnlyToItsStrategies)
{
    // Milling is missing from this list, so the restricted entry refuses it, while an entry made
    // without a list accepts it.
    constexpr Strategy::Type strategies[] = {Strategy::TOOL_CHANGE, Strategy::TOOL_TURNING, Strategy::INVALID};
    const ParameterEnumStaticDescription restricted(L"a", "A", strategies);
    EXPECT_TRUE(Form::validForStrategy(restricted, Strategy::TOOL_TURNING));
    EXPECT_FALSE(Form::validForStrategy(restricted, Strategy::TOOL_MILLING));
    EXPECT_TRUE(Form::validForStrategy(ParameterEnumStaticDescription(L"a", "A"), Strategy::TOOL_MILLING));
}

TEST(ParameterJSONConverterTest, FixesUpOnlyTheParametersOfTheirOwnStrategy)
{
    // Each pair misses by one detail: the strategy does not match the parameter, or, in the last,
    // the spelling differs by a capital.
    const std::pair<Strategy::Type, const char*> untouched[] = {{Strategy::TOOL_CHANGE, "tool_insertType"},
                                                                {Strategy::TOOL_MILLING, "tool_insertType"},
                                                                {Strategy::TOOL_TURNING, "tool_bodyLength"},
                                                                {Strategy::TOOL_TURNING, "tool_InsertType"}};
    for (const auto& [strategy, id] : untouched) {
        const QVariantMap before{{"id", id}, {"kind", "StringParameter"}, {"title", "Kept"}};
        // The fix-up edits the map in place, so it works on a copy and the original remains for
        // comparison.
        QVariantMap parameter = before;
        Form::applyWebToolLibraryHacks(strategy, parameter);
        EXPECT_EQ(parameter, before) << strategy << " " << id;
    }
}

TEST(ParameterJSONConverterTest, FixesUpTheMillingForm)
{
    const QVariantMap form = describe(Strategy::TOOL_MILLING);
    EXPECT_EQ(member(form, "tool_bodyLength", "title"), "Length below holder");
    EXPECT_EQ(member(form, "tool_holderGaugeLength", "title"), "Holder Gauge Length");
    EXPECT_EQ(member(form, "tool_assemblyGaugeLength", "inlineTitle"), "Assembly gauge length");
    // The corner radius stays a free number for milling; only the turning form gives it a list of
    // entries.
    EXPECT_EQ(member(form, "tool_cornerRadius", "kind"), "FloatParameter");

    const QVariantMap size = member(form, "tool_adaptiveItemSize", "values").toList().last().toMap();
    // The type is checked apart from the value, so that the number 75 cannot pass for the text.
    EXPECT_EQ(size["value"].typeId(), QMetaType::QString);
    EXPECT_EQ(size["value"], "75");
    EXPECT_EQ(size["showValue"], false);
    EXPECT_EQ(member(form, "tool_machineSideConnectionType", "kind"), "EnumStringParameterWithCustom");
    EXPECT_EQ(member(form, "tool_machineSideConnectionType", "values").toList().size(), 4);
}

TEST(ParameterJSONConverterTest, FixesUpTheTurningForm)
{
    const QVariantMap form = describe(Strategy::TOOL_TURNING);
    // The digits of the key are tenths of a millimetre, so 08 becomes 0.8. The unit and the insert
    // type together decide whether the entry is offered; 00_in below is the opposite case, for
    // inches and type R only.
    EXPECT_TRUE(sameJson(entry(form, "tool_cornerRadius", "08_mm"), jsonMap(R"({
        "key": "08_mm", "description": "08", "kind": "EnumValue", "value": 0.8,
        "enableExp": "tool_unit != 'inches' && tool_insertType != 'R'"})")));
    EXPECT_EQ(entry(form, "tool_cornerRadius", "00_in")["enableExp"],
              "tool_unit == 'inches' && tool_insertType == 'R'");
    // In inches the key counts sixteenths: 3 / 16 = 0.1875. The metric key 04 names the same
    // thickness, 0.1875 × 25.4 = 4.7625 mm, and is compared with a tolerance for rounding.
    EXPECT_EQ(entry(form, "tool_thickness", "3_in")["value"], 0.1875);
    EXPECT_DOUBLE_EQ(entry(form, "tool_thickness", "04_mm")["value"].toDouble(), 4.7625);
    // A key with no digits before the unit must not become an entry.
    EXPECT_TRUE(entry(form, "tool_thickness", "_in").isEmpty());
    EXPECT_EQ(entry(form, "tool_reliefAngle", "P")["value"], 11);
    EXPECT_EQ(entry(form, "tool_insertSize", "4")["enableExp"], "tool_unit == 'inches'");
    // The letters after the size become a chain of comparisons, each followed by ||, and the
    // closing false completes it. An inch size such as 4 depends on the unit alone.
    EXPECT_EQ(entry(form, "tool_insertSize", "16_TV")["enableExp"],
              "tool_unit != 'inches' && (tool_insertType == 'T'||tool_insertType == 'V'||false)");
    EXPECT_EQ(column(member(form, "tool_insertSize", "dependentTitles"), "title"),
              QStringList({"Size (Leading edge length)", "Size (Inscribed circle diameter)"}));
    EXPECT_EQ(member(form, "tool_insertSize", "kind"), "EnumFloatParameterWithCustom");
    EXPECT_EQ(column(member(form, "tool_insertType", "values"), "key").last(), "custom");
    // An empty key would be a choice without a value, so the holder list must not have one.
    EXPECT_THAT(column(member(form, "tool_holderType", "values"), "key"), testing::Not(testing::Contains("")));
    EXPECT_EQ(member(form, "tool_tolerance", "kind"), "EnumParameter");
    EXPECT_FALSE(entry(form, "tool_crossSection", "G").isEmpty());
    // The constant 0 is never true, so the form never disables the two speeds.
    EXPECT_EQ(member(form, "tool_spindleSpeed", "disabledExp"), "0");
    EXPECT_EQ(member(form, "tool_surfaceSpeed", "disabledExp"), "0");
    EXPECT_EQ(member(form, "tool_shaftAxisAngle", "discardExpression"), true);
}

TEST(ParameterJSONConverterTest, EveryTurningToolStartsWithAnInsertAndHolderThatAreOffered)
{
    const QVariantMap form = describe(Strategy::TOOL_TURNING);
    for (const ToolGeometry::Type type : {ToolGeometry::TURNING_GENERAL, ToolGeometry::TURNING_THREADING,
                                          ToolGeometry::TURNING_GROOVING, ToolGeometry::TURNING_BORING}) {
        FormTool tool(type, true);
        // The default insert is checked before the loop below starts to change the insert type.
        const QStringList inserts = tool.offered(member(form, "tool_insertType", "values"));
        EXPECT_THAT(inserts,
                    testing::Contains(tool.evaluate(member(form, "tool_insertType", "defaultExp").toString())));
        for (const QString& insert : inserts) {
            // The holders offered and the default holder both depend on the insert, so each insert
            // is stored in the tool before the two are compared.
            tool.set(L"tool_insertType", insert.toStdWString());
            EXPECT_THAT(tool.offered(member(form, "tool_holderType", "values")),
                        testing::Contains(tool.evaluate(member(form, "tool_holderType", "defaultExp").toString())))
                << type << " with insert " << insert.toStdString();
        }
    }
}

TEST(ParameterJSONConverterTest, EveryInsertAndHolderThatADefaultNamesIsListed)
{
    const QVariantMap form = describe(Strategy::TOOL_TURNING);
    for (const QString parameter : {"tool_insertType", "tool_holderType"}) {
        QStringList named;
        for (const QRegularExpressionMatch& match :
             QRegularExpression("[?:] '([^']*)'").globalMatch(member(form, parameter, "defaultExp").toString())) {
            named.append(match.captured(1));
        }
        // An empty list is a subset of any other, so this line makes sure that the pattern found
        // something before the next one compares.
        EXPECT_THAT(named, testing::Contains(parameter == "tool_insertType" ? "groove square" : "offset profile"));
        EXPECT_THAT(named, testing::IsSubsetOf(column(member(form, parameter, "values"), "key")));
    }
}

// Runs every expression of one parameter against the given tool. Where the answer of holds() is
// dropped, the call still counts, because evaluate() reports unknown names and evaluation errors.
void expectUsable(const QVariantMap& parameter, bool isToolType, FormTool& tool)
{
    for (const char* key : {"enableExp", "disabledExp"}) {
        tool.holds(parameter[key].toString());
    }
    for (const QString& condition :
         column(parameter["warnings"], "expression") + column(parameter["dependentTitles"], "enableExp")) {
        tool.holds(condition);
    }
    const QString initial = parameter["defaultExp"].toString();
    if (!initial.isEmpty()) {
        // Comparing the default with itself evaluates it whatever its type is, and the answer must
        // be yes.
        EXPECT_TRUE(tool.holds(QString("(%1) == (%1)").arg(initial)));
    }
    const QStringList offered = tool.offered(parameter["values"]);
    // The host opens no tool in the form without its type, whose first value is a milling type.
    if (parameter["kind"] == "EnumParameter" && !isToolType) {
        // Only the plain kind is held to its list; kinds that allow a custom value may start with
        // one that is not listed.
        EXPECT_THAT(offered, testing::Contains(tool.evaluate(initial)));
    }
    // removeDuplicates() returns how many it removed, so 0 means that the keys are unique, as a
    // lookup by key requires.
    EXPECT_EQ(column(parameter["values"], "key").removeDuplicates(), 0);
}

TEST(ParameterJSONConverterTest, EveryExpressionEvaluatesAndEveryDefaultIsOffered)
{
    for (const NCUnit::Unit unit : {NCUnit::MILLIMETERS, NCUnit::INCHES}) {
        const QVariantMap milling = describe(Strategy::TOOL_MILLING, unit);
        const QVariantMap turning = describe(Strategy::TOOL_TURNING, unit);
        for (const ToolGeometry::Type type : ToolSpecification::getSupportedTypes()) {
            // One tool serves all parameters of its type, which works because expectUsable()
            // changes nothing but the scratch comment.
            FormTool tool(type, unit == NCUnit::MILLIMETERS);
            for (const auto [name, parameter] : (ToolGeometry::isTurning(type) ? turning : milling).asKeyValueRange()) {
                // Failures are reported from inside the helpers, so the trace is what names the
                // parameter and the type concerned.
                SCOPED_TRACE(name.toStdString() + " of type " + std::to_string(type));
                expectUsable(parameter.toMap(), name == "tool_type", tool);
            }
        }
    }
}

} // namespace
} // namespace Vorn::Tools
