/*
 * Checks a tool specification as the hub between its stored values, parameter tables, expressions,
 * presets and 3D geometries. Many tests build a tool from a parameter table, change it, and read
 * the result through a new table or a preset's details. Unit conversion, comparison with isSame
 * and the text outputs are covered as well. Numbers are chosen so that inches times 25.4 give
 * millimeters that can be compared exactly or within a few units in the last place.
 */
#include "Host/Core/ToolSpecification.h"

#include "Host/Core/ITool3DGeometryMapAccessor.h"
#include "Host/Parameters/VornParameters.h"
#include "Tests/Support/ModelTools.h"

#include <QString>
#include <QStringList>

#include <gmock/gmock.h>

#include <functional>
#include <limits>

namespace Vorn::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using enum ToolGeometry::Type;

// The cast throws std::bad_cast if the first preset is of another kind. The result is a reference,
// so the tool must outlive it and keep its presets meanwhile.
template <class Preset>
const typename Preset::Details& firstDetails(const ToolSpecification& tool)
{
    return dynamic_cast<const Preset&>(*tool.getPresets().front()).details();
}

TEST(ToolSpecification, StoresEveryParameterThatDoesNotFollowFromOthers)
{
    // A milling and a turning tool are both needed, since each kind has parameters that the other
    // lacks.
    for (const ToolGeometry::Type type : {FLAT_END_MILL, TURNING_GENERAL}) {
        ParameterTable table = tableOf(type);
        std::vector<std::wstring> names;
        for (const auto& parameter : table.getParameters()) {
            const std::wstring& name = parameter->getName();
            // Derived parameters are computed from others, so a value set here need not come back.
            // Type and unit keep what tableOf gave them.
            if (parameter->hasFlag(ParameterTable::FLAG_DERIVED) || name == L"tool_type" || name == L"tool_unit") {
                continue;
            }
            names.push_back(name);
            // The name is already in the list, so the first number is 101. Numbers differ from one
            // parameter to the next, which reveals two that are stored in each other's place.
            const std::wstring number = std::to_wstring(100 + names.size());
            const auto& entries = VornParameters::getParameterEnum(name);
            // The value must suit the parameter: the last entry of an enumeration, a quoted letter
            // for a string, the opposite of the current value for a boolean. Letters start at 'b'
            // and repeat after 26 names.
            table.setParameterExpression(name, !entries.empty() ? entries.back().value
                                               : parameter->getType() == ParameterTable::TYPE_STRING
                                                   ? L"'" + std::wstring(1, L'a' + names.size() % 26) + L"'"
                                               : parameter->getType() == ParameterTable::TYPE_BOOLEAN
                                                   ? (parameter->getAsBoolean() ? L"false" : L"true")
                                                   : number);
        }
        ToolSpecification tool;
        tool.syncFromParameters(table, false);
        const ParameterTable again = tool.createParameterTable(false);
        for (const std::wstring& name : names) {
            EXPECT_EQ(again.getWideMessage(name), table.getWideMessage(name)) << name;
        }
    }
}

TEST(ToolSpecification, ConvertsLengthsFeedsOutlinesAndPresetsAndNothingElse)
{
    ToolSpecification tool = toolOf(FORM_MILL,
                                    {{L"tool_diameter", L"0.5"},
                                     {L"tool_taperAngle", L"5"},
                                     {L"tool_spindleSpeed", L"8000"},
                                     {L"tool_feedCutting", L"100"},
                                     {L"use_tool_stepdown", L"true"},
                                     {L"tool_stepdown", L"0.25"}},
                                    false);
    tool.setShaft({{1, 0.5}});
    // The first section has no height. It is missing from the converted sections, yet its diameter
    // 1 still gives the holder diameter, 25.4.
    tool.setHolder({{0, 1}, {2, 4}});
    tool.setCustomCutter({{true, {0.25, 1}, {0, 1}, false}});
    // The 1 added here is a length and would mean one inch before the conversion but one
    // millimeter after it, so this expression must go. The one for the length offset adds to a
    // tool number and stays valid.
    tool.setExpression(L"tool_bodyLength", L"tool_fluteLength + 1");
    tool.setExpression(L"tool_lengthOffset", L"tool_number + 1");

    tool.convertToUnit(NCUnit::MILLIMETERS);

    EXPECT_EQ(tool.getUnit(), NCUnit::MILLIMETERS);
    EXPECT_EQ(tool.getDiameter(), 12.7);
    EXPECT_EQ(tool.getTaperAngle(), 5);
    // Feeds scale like lengths, 100 × 25.4 = 2540, while the taper angle and the spindle speed
    // keep their numbers.
    EXPECT_EQ(tool.createParameterTable(false).getDouble(L"tool_feedCutting"), 2540);
    EXPECT_THAT(tool.getShaftSections(), ElementsAre(ToolSection(25.4, 12.7)));
    EXPECT_THAT(tool.getHolderSections(), ElementsAre(ToolSection(50.8, 101.6)));
    EXPECT_EQ(tool.getHolderDiameter(), 25.4);
    EXPECT_THAT(tool.getCustomCutter(), ElementsAre(ToolProfileEntity{true, {6.35, 25.4}, {0, 25.4}, false}));
    EXPECT_THAT(tool.getExpressions(), ElementsAre(Pair(L"tool_lengthOffset", L"tool_number + 1")));

    const auto& preset = firstDetails<MillingToolFeedsAndSpeedsPreset>(tool);
    EXPECT_EQ(tool.getPresets().front()->unit(), NCUnit::MILLIMETERS);
    EXPECT_EQ(preset.feedCutting, 2540);
    EXPECT_EQ(preset.spindleSpeed, 8000);
    EXPECT_EQ(preset.stepdown, 6.35);
    // The stepover was never switched on, so it stays absent rather than becoming a converted
    // default.
    EXPECT_EQ(preset.stepover, std::nullopt);
}

TEST(ToolSpecification, ConvertsTurningFeedsPerRevolutionAndSurfaceSpeed)
{
    ToolSpecification tool = toolOf(TURNING_GENERAL, {{L"tool_useFeedPerRevolution", L"true"},
                                                      {L"tool_feedCuttingRel", L"0.254"},
                                                      {L"tool_surfaceSpeed", L"152400"}});
    const ToolSpecification original = tool;

    tool.convertToUnit(NCUnit::INCHES);
    // 0.254 / 25.4 = 0.01 and 152400 / 25.4 = 6000; the division may round, hence the comparison
    // with a tolerance.
    EXPECT_DOUBLE_EQ(firstDetails<TurningToolFeedsAndSpeedsPreset>(tool).feedCutting, 0.01);
    EXPECT_DOUBLE_EQ(firstDetails<TurningToolFeedsAndSpeedsPreset>(tool).surfaceSpeed, 6000);
    // The comparison does not convert units: the same tool in inches counts as different until it
    // is converted back.
    EXPECT_FALSE(tool.isSame(original, {}));

    tool.convertToUnit(NCUnit::MILLIMETERS);
    EXPECT_TRUE(tool.isSame(original, {}));
}

TEST(ToolSpecification, IsNotTheSameAfterAnyEditThatCounts)
{
    const ToolSpecification original = toolOf(DRILL);
    const auto edited = [&](const std::function<void(ToolSpecification&)>& edit) {
        ToolSpecification tool = original;
        edit(tool);
        return tool;
    };
    const ToolSpecification otherFeed = toolOf(DRILL, {{L"tool_feedRetract", L"77"}});
    const ToolSpecification otherNumber = toolOf(DRILL, {{L"tool_number", L"5"}});
    const ToolSpecification otherGuid = edited([](auto& tool) { tool.resetGUID(); });
    const ToolSpecification withError =
        edited([](auto& tool) { tool.setErrors({ToolError(ErrorCode::PARAMETER_ERROR)}); });

    // Every entry must count with the default options. Even a tiny tip length does, so whatever
    // tolerance absorbs rounding must stay well below such an edit.
    const ToolSpecification different[] = {
        otherFeed,
        otherNumber,
        toolOf(REAMER),
        toolOf(DRILL, {{L"tool_tipLength", L"0.000001"}}),
        toolOf(DRILL, {{L"tool_vendor", L"'x'"}}),
        edited([](auto& tool) {
            tool.setShaft({{1, 2}});
        }),
        edited([](auto& tool) { tool.attachHolder(); }),
        edited([](auto& tool) { tool.setPresets({}); }),
        edited([](auto& tool) { tool.setExpression(L"tool_diameter", L"5 + 5"); }),
        edited([](auto& tool) { tool.set3DGeometry(std::make_shared<ToolPlaceholder3DGeometry>(L"id")); }),
    };
    for (const ToolSpecification& tool : different) {
        // The loop variable refers into the array, so the pointer difference is the index of the
        // failing case.
        EXPECT_FALSE(original.isSame(tool, {})) << "case " << &tool - different;
    }
    // By default presets and numbers are compared, while GUIDs and errors are not. Each option is
    // checked in both positions with a tool that differs in just that respect.
    EXPECT_TRUE(original.isSame(otherFeed, {.comparePresets = false}));
    EXPECT_TRUE(original.isSame(otherNumber, {.compareNumbers = false}));
    EXPECT_TRUE(original.isSame(otherGuid, {}));
    EXPECT_FALSE(original.isSame(otherGuid, {.compareGuid = true}));
    EXPECT_TRUE(original.isSame(withError, {}));
    EXPECT_FALSE(original.isSame(withError, {.compareErrors = true}));
}

TEST(ToolSpecification, ExpressionsReachATableOnlyWhenAskedFor)
{
    ToolSpecification tool = toolOf(DRILL, {{L"tool_fluteLength", L"20"}, {L"tool_bodyLength", L"30"}});
    tool.setExpression(L"tool_fluteLength", L"tool_diameter + 5");
    tool.setExpression(L"tool_bodyLength", L"30 mm");
    // A drill's table has no such parameter, so this expression does not reach the second tool
    // below.
    tool.setExpression(L"segment_1_height", L"4");

    // Setting an expression leaves the stored value alone, so a table without expressions still
    // shows 20. With them it evaluates tool_diameter + 5, and a diameter of 10 gives 15.
    EXPECT_EQ(tool.createParameterTable(false).getDouble(L"tool_fluteLength"), 20);
    const ParameterTable table = tool.createParameterTable(true);
    EXPECT_EQ(table.getDouble(L"tool_fluteLength"), 15);
    // The expression "30 mm" fails to evaluate. The parameter then keeps the stored 30 and carries
    // an error.
    EXPECT_EQ(table.getDouble(L"tool_bodyLength"), 30);
    EXPECT_TRUE(table.getParameter(L"tool_bodyLength")->getError());

    ToolSpecification other;
    other.syncFromParameters(table, true);
    // The failed expression is taken over too, so the user's text is not lost. The pairs come in
    // order of their names.
    EXPECT_THAT(other.getExpressions(),
                ElementsAre(Pair(L"tool_bodyLength", L"30 mm"), Pair(L"tool_fluteLength", L"tool_diameter + 5")));
}

TEST(ToolFeedsAndSpeedsPreset, ReplacesTheCurrentValuesInTheToolsUnit)
{
    const ToolSpecification tool =
        toolOf(FLAT_END_MILL, {{L"tool_diameter", L"8"}, {L"use_tool_stepover", L"true"}, {L"tool_stepover", L"3"}});
    MillingToolFeedsAndSpeedsPreset::Details details;
    details.spindleSpeed = 1000;
    details.feedCutting = 10;
    details.stepdown = 0.5;
    // The details leave the stepover unset, although the tool has one of 3 switched on.
    details.updateEnabledKeys(tool.createParameterTable(false));
    const MillingToolFeedsAndSpeedsPreset preset(ToolFeedsAndSpeedsPreset::Metadata::createDefault(), NCUnit::INCHES,
                                                 details);

    const ToolSpecification applied = preset.toolWithPresetApplied(tool);

    const MillingToolFeedsAndSpeedsPreset::Details current(applied);
    // The preset is in inches and the tool in millimeters: 10 × 25.4 = 254 and 0.5 × 25.4 = 12.7.
    EXPECT_EQ(current.feedCutting, 254);
    EXPECT_EQ(current.stepdown, 12.7);
    // Applying a preset switches off what it does not hold, instead of leaving the tool's old 3 in
    // place.
    EXPECT_EQ(current.stepover, std::nullopt);
    // Derived values follow the new ones: 254 / (1000 × 2 teeth) = 0.127.
    EXPECT_DOUBLE_EQ(applied.createParameterTable(false).getDouble(L"tool_feedPerTooth"), 0.127);
    // Taking over a preset's values must not make the tool count as another one, even with presets
    // compared.
    EXPECT_TRUE(applied.isSame(tool, {}));
}

TEST(ToolFeedsAndSpeedsPreset, NamesAreMadeUniqueAndIdentitiesIgnoreBracesAndCase)
{
    using Metadata = ToolFeedsAndSpeedsPreset::Metadata;
    ToolSpecification tool = toolOf(DRILL);
    tool.addPreset(ToolFeedsAndSpeedsPreset::fromCurrentValues({L"Steel (2)", L""}, tool));
    // With "Steel (2)" taken the count goes on at 3; a name that no preset uses comes back
    // unchanged.
    EXPECT_EQ(Metadata::createUniquePresetName(tool.getPresets(), L"Steel"), L"Steel (3)");
    EXPECT_EQ(Metadata::createUniquePresetName(tool.getPresets(), L"Brass"), L"Brass");

    EXPECT_EQ(tool.getPreset(*ToolFeedsAndSpeedsPresetId::tryMake("{0A1B2C3D-0000-4000-8000-000000000001}")),
              tool.getPresets().front());
    // Text that is no UUID gives no identity, and a holder, which does not cut, has no default
    // preset.
    EXPECT_FALSE(ToolFeedsAndSpeedsPresetId::tryMake("first"));
    EXPECT_FALSE(toolOf(HOLDER).getDefaultPresetId());
}

TEST(ToolSpecification, RestoresTheGeometriesThatCanBeLoadedAndKeepsTheirFileNames)
{
    struct Accessor : ITool3DGeometryMapAccessor {
        // Claims every id, though only "insert" can be loaded, so the restoring must cope with an
        // id that is known but yields nothing.
        bool mapHas(const std::wstring&) const override { return true; }
        std::shared_ptr<const ToolQELGeometry> getLoaded3DGeometry(const std::wstring& id) const override
        {
            // This geometry is made without a file name, so the "insert.stp" expected below can
            // only come from the placeholder.
            return id == L"insert" ? std::make_shared<ToolQELGeometry>(id, "solid") : nullptr;
        }
    };
    // Held until the test ends so that restore3DGeometry finds this accessor.
    const auto installed = ITool3DGeometryMapAccessor::installed().scoped(std::make_shared<Accessor>());
    ToolSpecification tool;
    tool.set3DGeometry(std::make_shared<ToolPlaceholder3DGeometry>(L"insert", L"insert.stp"));
    tool.setNested3DGeometry(std::make_shared<ToolPlaceholder3DGeometry>(L"lost"));

    tool.restore3DGeometry();

    ASSERT_TRUE(tool.getLoaded3DGeometry());
    EXPECT_EQ(tool.getLoaded3DGeometry()->geometryFileName(), L"insert.stp");
    EXPECT_FALSE(tool.getLoadedNested3DGeometry());
    // What cannot be loaded stays a placeholder with its id, so the reference is not lost.
    EXPECT_EQ(tool.getRawNested3DGeometry()->id(), L"lost");
}

TEST(ToolSpecification, TabbedValuesOfAnyToolLineUpUnderTheTitles)
{
    const auto cells = [](const ToolSpecification& tool, bool titles) {
        return QString::fromStdWString(tool.getAsTabbedValues(titles)).split('\t');
    };
    const QStringList titles = cells(toolOf(TURNING_GENERAL), true);
    // The tab and the line break inside the description must become spaces, as a tab left in it
    // would split the cell and shift every later column.
    const QStringList values =
        cells(toolOf(DRILL, {{L"tool_description", L"'a\\tb\\nc'"}, {L"tool_diameter", L"8.5"}}), false);

    // The lookups below use title positions as indexes into the values, so the test stops here if
    // the lengths differ.
    ASSERT_EQ(values.size(), titles.size());
    EXPECT_EQ(values[titles.indexOf("Description")], "a b c");
    EXPECT_EQ(values[titles.indexOf("Diameter")], "8.5");
    // A drill has no kerf width, but the column is still written, empty, to keep the rest aligned.
    EXPECT_EQ(values[titles.indexOf("Kerf Width")], "");
}

TEST(ToolSpecification, WritesHalvesQuartersAndEighthsAsFractions)
{
    EXPECT_EQ(ToolSpecification::getFractionalString(0.5), L"1/2");
    // 9.525 mm are 3/8 of an inch; the division may miss 0.375 by a rounding error, which must not
    // matter.
    EXPECT_EQ(ToolSpecification::getFractionalString(9.525 / 25.4), L"3/8");
    EXPECT_EQ(ToolSpecification::getFractionalString(1.75), L"1 3/4");
    // 0.3125 is 5/16, finer than eighths, and 0.501 is too far from a half to be rounding. Whole,
    // zero, negative, huge and NaN values give no fraction either.
    for (const double other : {0.3125, 0.501, 2.0, 0.0, -0.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(ToolSpecification::getFractionalString(other), std::nullopt) << other;
    }
}

} // namespace
} // namespace Vorn::Testing
