/*
 * Pins down how a table of tool parameters evaluates expressions, follows defaults, converts units
 * and reports errors. The tests build a table with `tableOf` from a tool type and a few
 * expressions, change it through the parameters that it hands out, and read the results from the
 * table or from those same parameters. A change can reach other parameters through their defaults,
 * formulas and conditions, so many tests alter one parameter and look at another. Failed input is
 * kept as an expression with an error, while the last good value stays in use.
 */
#include "Host/Parameters/ParameterTable.h"

#include "Host/Parameters/VornParameters.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/ModelTools.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vorn::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Optional;
using enum ToolGeometry::Type;

// With counts of 100000 this makes inputs on which one level of recursion per term could exhaust
// the stack. A count of zero or less gives an empty text.
std::wstring repeated(const std::wstring& text, int count)
{
    std::wstring result;
    while (count-- > 0) {
        result += text;
    }
    return result;
}

// Keeps the order of the list it is given. A parameter that is disabled for the tool is left out,
// so an error on it does not show in the tests that use this.
std::vector<std::wstring> enabledNames(const std::vector<std::shared_ptr<const ParameterTable::Parameter>>& parameters)
{
    std::vector<std::wstring> names;
    for (const auto& parameter : parameters) {
        if (parameter->isEnabled()) {
            names.push_back(parameter->getName());
        }
    }
    return names;
}

TEST(ParameterTable, EvaluatesExpressionsWithThePrecedenceOfC)
{
    // Comparisons and logic give 1 or 0 here, because the result is read as a number: 1 < 2 != 2 >
    // 1 compares 1 with 1 and gives 0. The cases with 1 / 0 and `unknown` pass only if the side
    // that does not count is never evaluated. A flat sum of 100001 terms must work, and so must 40
    // nested brackets, which stay below the limit on depth.
    const std::pair<std::wstring, double> cases[] = {
        {L"1 + 2 * 3", 7},
        {L"(1 + 2) * 3", 9},
        {L"8 - 3 - 2", 3},
        {L"8 / 4 / 2", 1},
        {L"2 - -3", 5},
        {L"1-2", -1},
        {L" .5e1+1E-1 ", 5.1},
        {L"tool_diameter / 4", 2.5},
        {L"1 + 1 == 2", 1},
        {L"2 <= 2 && 3 >= 4", 0},
        {L"1 < 2 != 2 > 1", 0},
        {L"true || false && false", 1},
        {L"!0 + (2 && 3)", 2},
        {L"false ? 1 : true ? 2 : 3", 2},
        {L"(true ? 1 : 2) + 10", 11},
        {L"tool_type == \"drill\" ? 4 : 5", 4},
        {L"'a' != 'b'", 1},
        {L"true ? 6 : 1 / 0", 6},
        {L"false && unknown", 0},
        {L"true || unknown", 1},
        {repeated(L"1 + ", 100000) + L"1", 100001},
        {repeated(L"1 + (", 40) + L"1" + repeated(L")", 40), 41},
    };
    // Under a locale with a decimal comma, the point in .5e1 must still be read as a decimal
    // point.
    const GermanLocale decimalComma;
    for (const auto& [expression, expected] : cases) {
        const ParameterTable table = tableOf(DRILL, {{L"tool_tipOffset", expression}});
        // The longest expression has 400001 characters, so the trace shows only its beginning.
        SCOPED_TRACE(expression.substr(0, 40));
        EXPECT_EQ(table.getParameter(L"tool_tipOffset")->getError(), std::nullopt);
        EXPECT_DOUBLE_EQ(table.getDouble(L"tool_tipOffset"), expected);
    }
}

TEST(ParameterTable, AnExpressionThatFailsIsKeptAndLeavesTheValue)
{
    // Positions count from 1: in "10 mm" the unit starts at character 4, and the missing bracket
    // of "(1 + 2" is noticed at 7, one past the end. An unclosed text is blamed on its opening
    // quote. In the last case the cycle is closed by a default, since the shaft diameter takes its
    // value from the diameter.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {repeated(L"(", 100000), L"nested too deeply"},
        {repeated(L"-", 100000) + L"1", L"nested too deeply"},
        {repeated(L"1 ? 1 : ", 100000) + L"1", L"nested too deeply"},
        {L"1 / (2 - 2)", L"divides by zero"},
        {L"1e308 * 10", L"too large"},
        {L"1e999", L"at character 1."},
        {L"10 mm", L"at character 4."},
        {L"(1 + 2", L"at character 7."},
        {L"'open\\", L"at character 1."},
        {L"nan", L"no parameter nan"},
        {L"tool_vendor + 1", L"where a number is needed"},
        {L"'12'", L"not of the kind"},
        {L"tool_diameter + 1", L"its own result"},
        {L"tool_shaftDiameter", L"its own result"},
    };
    for (const auto& [expression, message] : cases) {
        ParameterTable table = tableOf(DRILL, {{L"tool_diameter", L"8.5"}});
        const auto diameter = table.getParameter(L"tool_diameter");
        diameter->setExpression(expression);
        SCOPED_TRACE(expression.substr(0, 40));
        EXPECT_THAT(diameter->getError(), Optional(HasSubstr(message)));
        // Compared inside `EXPECT_TRUE`, because `EXPECT_EQ` would print both texts on failure, up
        // to 800001 characters each.
        EXPECT_TRUE(diameter->getExpression() == expression);
        EXPECT_EQ(diameter->getAsDouble(), 8.5);
        // Readers go on with the kept value as well: the default flute length is twice the
        // diameter, 2 * 8.5 = 17.
        EXPECT_EQ(table.getDouble(L"tool_fluteLength"), 17);

        // A valid value takes the error away, also from parameters that had failed only because
        // they read this one.
        diameter->set(6, Units::NONE);
        EXPECT_THAT(enabledNames(table.getParametersWithErrors()), IsEmpty());
    }
}

TEST(ParameterTable, ACycleIsBlamedOnItsMembersWhicheverIsReadFirst)
{
    // The table is built anew for each start, as the first read decides where the evaluation
    // enters the cycle, and a table remembers what it has evaluated.
    for (const wchar_t* first : {L"tool_tipLength", L"tool_tipDiameter", L"tool_tipOffset"}) {
        const ParameterTable table = tableOf(DRILL, {{L"tool_tipDiameter", L"tool_tipLength"},
                                                     {L"tool_tipLength", L"tool_tipDiameter"},
                                                     {L"tool_tipOffset", L"tool_tipLength + 1"}});
        // The result does not matter; the call only makes this parameter the first to be
        // evaluated.
        table.getDouble(first);
        EXPECT_THAT(enabledNames(table.getParametersWithErrors()), ElementsAre(L"tool_tipDiameter", L"tool_tipLength"));
        // The offset reads a member of the cycle without being part of it. It gets no error and
        // counts the failed value as 0, so 0 + 1 = 1.
        EXPECT_EQ(table.getDouble(L"tool_tipOffset"), 1);
    }
}

// Each formula reads the one before it three times, and x + x - x leaves the value at 1.
// Evaluating every mention anew would triple the work with each parameter, to about 3.5 billion
// evaluations after 20 of them, so results have to be reused within one read.
TEST(ParameterTable, ParametersThatAllUseEachOtherManyTimesDoNotHang)
{
    ParameterTable table = tableOf(DRILL);
    std::wstring previous = L"1";
    for (const auto& parameter : table.getParameters()) {
        if (parameter->getType() == ParameterTable::TYPE_FLOAT) {
            table.setParameterExpression(parameter->getName(), previous + L" + " + previous + L" - " + previous);
            previous = parameter->getName();
        }
    }
    EXPECT_EQ(table.getDouble(previous), 1);
}

TEST(ParameterTable, TextsComeBackUnchangedAndAreNeverEvaluated)
{
    // Quotes, backslashes, line breaks and a NUL must survive the way into a literal and back. "1
    // + 1" and "tool_type" would turn into something else if they were ever taken for formulas.
    // The last text needs its length of 3, or it would end at the NUL.
    const std::wstring texts[] = {
        L"O'Neil 1/2\" \\ 東和", L"one\r\ntwo\t", L"", L"1 + 1", L"tool_type", L"'quoted'", L"\\n", L"\\",
        std::wstring(L"a\0b", 3)};
    for (const std::wstring& text : texts) {
        ParameterTable table = tableOf(DRILL, {{L"tool_vendor", ParameterTable::getStringAsExpression(text)}});
        // The second way in: `set` takes the plain text, while the vendor above got it as a quoted
        // expression.
        table.getParameter(L"tool_comment")->set(text);
        EXPECT_EQ(table.getWideMessage(L"tool_vendor"), text);
        EXPECT_EQ(table.getWideMessage(L"tool_comment"), text);
        EXPECT_THAT(enabledNames(table.getParametersWithErrors()), IsEmpty());
    }
}

TEST(ParameterTable, RefusesValuesThatDoNotFitTheParameter)
{
    // The empty expression leaves the tip length without any value, unlike the failed changes
    // below, which keep the one before.
    ParameterTable table = tableOf(DRILL, {{L"tool_number", L"7"}, {L"tool_tipLength", L""}});
    table.setParameterExpression(L"tool_number", L"2.5");
    // A whole number, but far beyond the range of an `int`.
    table.setParameterExpression(L"tool_turret", L"1e20");
    table.getParameter(L"tool_diameter")->set(std::numeric_limits<double>::quiet_NaN(), Units::NONE);
    table.getParameter(L"tool_material")->set(L"cheese");

    // Names come in the order of the table and not of the changes: the material was set last and
    // is listed first.
    EXPECT_THAT(enabledNames(table.getParametersWithErrors()),
                ElementsAre(L"tool_material", L"tool_number", L"tool_turret", L"tool_diameter", L"tool_tipLength"));
    EXPECT_EQ(table.getInt(L"tool_number"), 7);
    EXPECT_EQ(table.getDouble(L"tool_diameter"), 10);
    EXPECT_FALSE(table.getParameter(L"tool_tipLength")->hasValue());
    // The insert type does not belong to the table of a drill, so asking for it throws instead of
    // giving an empty parameter.
    EXPECT_THROW(table.getParameter(L"tool_insertType"), std::out_of_range);
}

TEST(ParameterTable, DefaultsFollowOtherParametersUntilTheyAreSetAndCopiesAreIndependent)
{
    // The diameter offset is not set and follows the tool number, 7. The length offset is set, so
    // it stays at 12 until its reset, after which it follows the number too.
    ParameterTable table = tableOf(BALL_END_MILL, {{L"tool_number", L"7"}, {L"tool_lengthOffset", L"12"}});
    EXPECT_EQ(table.getInt(L"tool_diameterOffset"), 7);

    ParameterTable copy = table;
    copy.getParameter(L"tool_number")->set(9);
    EXPECT_EQ(copy.getInt(L"tool_diameterOffset"), 9);
    EXPECT_EQ(copy.getInt(L"tool_lengthOffset"), 12);
    copy.getParameter(L"tool_lengthOffset")->reset();
    EXPECT_EQ(copy.getInt(L"tool_lengthOffset"), 9);
    // The change to 9 was made in the copy and must not show in the table it was copied from.
    EXPECT_EQ(table.getInt(L"tool_diameterOffset"), 7);
}

/// An assignment reuses the table's storage, but never under a parameter that was handed out of it.
TEST(ParameterTable, AnAssignedTableIsACopyAndWhatWasHandedOutOfItStaysAsItWas)
{
    const ParameterTable source = tableOf(BALL_END_MILL, {{L"tool_number", L"7"}});
    // A turning tool, so that the assignment has to exchange the set of parameters and not only
    // their values.
    ParameterTable target = tableOf(TURNING_GENERAL, {{L"tool_number", L"3"}});
    target = source;
    EXPECT_EQ(target.getInt(L"tool_diameterOffset"), 7);
    target.getParameter(L"tool_number")->set(9);
    EXPECT_EQ(target.getInt(L"tool_diameterOffset"), 9);
    EXPECT_EQ(source.getInt(L"tool_diameterOffset"), 7);

    // While this pointer is held, the assignment may not write into the parameter behind it. It
    // keeps its 9, and the table goes on with another object that holds 7.
    const std::shared_ptr<const ParameterTable::Parameter> held = target.getParameter(L"tool_number");
    target = source;
    EXPECT_EQ(held->getAsInt(), 9);
    EXPECT_EQ(target.getInt(L"tool_number"), 7);
}

TEST(ParameterTable, WhetherAParameterIsEnabledFollowsTheValuesThatItDependsOn)
{
    ParameterTable table = tableOf(FLAT_END_MILL);
    // Taken once and asked again after each change, so the handle itself has to give current
    // answers.
    const std::shared_ptr<const ParameterTable::Parameter> width = table.getParameter(L"tool_chamferWidth");
    EXPECT_FALSE(width->isEnabled());
    table.getParameter(L"tool_type")->set(ToolSpecification::getToolTypeAsWideString(CORNER_CHAMFER_END_MILL));
    EXPECT_TRUE(width->isEnabled());

    // Copied after the condition was evaluated, so the copy may bring a remembered answer along.
    // The change of its type must discard that answer in the copy alone.
    ParameterTable copy = table;
    EXPECT_TRUE(copy.getParameter(L"tool_chamferWidth")->isEnabled());
    copy.getParameter(L"tool_type")->set(ToolSpecification::getToolTypeAsWideString(BALL_END_MILL));
    EXPECT_FALSE(copy.getParameter(L"tool_chamferWidth")->isEnabled());
    EXPECT_TRUE(width->isEnabled());

    // Through a formula, a change two steps away counts as well.
    table.getParameter(L"tool_vendor")->set(ToolSpecification::getToolTypeAsWideString(BALL_END_MILL));
    // The type now comes from the vendor's text. A change of the vendor has to pass through the
    // type to reach the condition of the chamfer width and the default of the chamfer angle.
    table.setParameterExpression(L"tool_type", L"tool_vendor");
    EXPECT_FALSE(width->isEnabled());
    table.getParameter(L"tool_vendor")->set(ToolSpecification::getToolTypeAsWideString(CORNER_CHAMFER_END_MILL));
    EXPECT_TRUE(width->isEnabled());
    EXPECT_EQ(table.getDouble(L"tool_chamferAngle"), 45);
    table.getParameter(L"tool_vendor")->set(ToolSpecification::getToolTypeAsWideString(BALL_END_MILL));
    EXPECT_EQ(table.getDouble(L"tool_chamferAngle"), 0);
}

/// Writing what a parameter already holds changes nothing, a negative zero over a zero included.
TEST(ParameterTable, ResettingToAValueTakesItAsSettingItDoes)
{
    ParameterTable table = tableOf(FLAT_END_MILL, {{L"tool_number", L"7"}});
    const std::shared_ptr<ParameterTable::Parameter> offset = table.getParameter(L"tool_diameterOffset");
    const std::shared_ptr<ParameterTable::Parameter> flutes = table.getParameter(L"tool_fluteLength");
    flutes->resetTo(0.0, Units::MILLIMETERS);
    flutes->resetTo(-0.0, Units::MILLIMETERS);
    // 0.0 == -0.0 is true, so only the sign bit shows that the second write took effect.
    EXPECT_TRUE(std::signbit(flutes->getAsDouble()));
    // A text given to `resetTo` is a value and not a formula. It therefore comes back quoted, and
    // it is an error on a parameter that needs a length.
    flutes->resetTo(L"tool_number * 2", Units::MILLIMETERS);
    EXPECT_EQ(flutes->getExpression(), L"'tool_number * 2'");
    EXPECT_TRUE(flutes->getError().has_value());

    offset->resetTo(3.0);
    offset->resetTo(3.0);
    EXPECT_EQ(offset->getAsInt(), 3);
    offset->reset();
    // Resetting twice must be the same as resetting once: the offset follows the number again,
    // first 7 and then 9.
    offset->reset();
    EXPECT_EQ(offset->getAsInt(), 7);
    table.getParameter(L"tool_number")->set(9);
    EXPECT_EQ(offset->getAsInt(), 9);
}

/// Whatever changes what a parameter gives (its value, its unit, its formula, or whether it holds its default) reaches
/// at once every parameter that reads it, through a default, a formula or a condition, however near the change comes
/// to what the parameter held before. The reader is read between the two steps, so that it has an answer to keep.
TEST(ParameterTable, WhatReadsAParameterSeesEveryChangeOfIt)
{
    using Step = void (*)(ParameterTable::Parameter&);
    // The steps capture nothing, which lets them convert to the plain function pointer `Step`.
    const Step emptied = [](ParameterTable::Parameter& parameter) { parameter.setExpression(L""); };
    // An empty expression can still carry a unit. The two variants check that this unit does not
    // outlive the reset and distort the default of an inch table.
    const Step emptiedInInches = [](ParameterTable::Parameter& parameter) {
        parameter.setExpression(L"", Units::INCHES);
    };
    const Step emptiedInMillimeters = [](ParameterTable::Parameter& parameter) {
        parameter.setExpression(L"", Units::MILLIMETERS);
    };
    const Step cleared = [](ParameterTable::Parameter& parameter) { parameter.setValue({}); };
    // 10 is also the default diameter of the metric end mill. The later reset then leaves the
    // number alone and changes only whether the parameter holds its default.
    const Step setToTen = [](ParameterTable::Parameter& parameter) { parameter.set(10, Units::NONE); };
    const Step readingFlutes = [](ParameterTable::Parameter& parameter) {
        parameter.setExpression(L"tool_numberOfFlutes");
    };
    const Step reset = [](ParameterTable::Parameter& parameter) { parameter.reset(); };
    const Step resetToFlat = [](ParameterTable::Parameter& parameter) { parameter.resetTo(std::wstring(L"flat")); };
    const Step resetToNothing = [](ParameterTable::Parameter& parameter) { parameter.resetTo({}); };
    // One run: `first` changes a parameter, the reader is evaluated, `then` changes the parameter
    // again, and the reader must give `value` and `enabled`.
    struct Case {
        ToolGeometry::Type type;
        bool metric;
        const wchar_t* changed;
        Step first;
        Step then;
        const wchar_t* reader;
        /// The reader's value afterwards, or none where only whether it is enabled counts.
        std::optional<double> value;
        bool enabled;
    };
    // Most rows go away from the default and back, so the reader must end where an untouched table
    // has it. With `resetToNothing` and `resetToFlat` the parameter ends on a given value instead:
    // "flat" enables the width of the thread tip, which a plain reset leaves disabled.
    const Case cases[] = {
        {FLAT_END_MILL, true, L"tool_diameter", emptied, reset, L"tool_shaftDiameter", 10, true},
        {FLAT_END_MILL, true, L"tool_diameter", emptied, reset, L"tool_overallLength", 50, true},
        {FLAT_END_MILL, true, L"tool_diameter", cleared, reset, L"tool_surfaceSpeed", std::numbers::pi * 50000, true},
        {FLAT_END_MILL, true, L"tool_diameter", setToTen, reset, L"tool_fluteLength", 20, true},
        {FLAT_END_MILL, true, L"tool_diameter", readingFlutes, reset, L"tool_shoulderDiameter", 10, true},
        {FLAT_END_MILL, true, L"tool_diameter", emptied, resetToNothing, L"tool_shaftDiameter", std::nullopt, true},
        {FLAT_END_MILL, true, L"use_tool_stepdown", emptied, reset, L"tool_stepdown", std::nullopt, false},
        {DRILL, true, L"tool_number", cleared, reset, L"tool_lengthOffset", 0, true},
        {DRILL, true, L"tool_isDrill", emptied, reset, L"tool_isSpinning", 1, true},
        {DRILL, false, L"tool_diameter", emptiedInInches, reset, L"tool_shaftDiameter", 0.375, true},
        {DRILL, false, L"tool_diameter", emptiedInMillimeters, reset, L"tool_shaftDiameter", 0.375, true},
        {TAP_LEFT_HAND, true, L"tool_number", emptied, reset, L"tool_diameterOffset", 0, true},
        {TURNING_THREADING, true, L"tool_threadPitch", emptied, reset, L"tool_minimumThreadPitch", 1, true},
        {TURNING_THREADING, true, L"tool_threadTipType", emptied, reset, L"tool_threadTipWidth", std::nullopt, false},
        {TURNING_THREADING, true, L"tool_threadTipType", emptied, resetToFlat, L"tool_threadTipWidth", 0.125, true},
        {TURNING_GENERAL, false, L"tool_shankWidth", emptiedInInches, reset, L"tool_shankHeight", 0.75, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << ToolGeometry::getToolTypeAsString(each.type) << ", " << each.changed
                                        << " read by " << each.reader);
        ParameterTable table = tableOf(each.type, {}, each.metric);
        const auto changed = table.getParameter(each.changed);
        const auto reader = table.getParameter(each.reader);
        each.first(*changed);
        // Both results are dropped on purpose. Value and condition are evaluated separately, so
        // each is asked for once to have an old answer that could wrongly survive.
        reader->getError();
        reader->isEnabled();
        each.then(*changed);
        if (each.value) {
            EXPECT_DOUBLE_EQ(reader->getAsDouble(), *each.value);
            EXPECT_EQ(reader->getError(), std::nullopt);
        }
        EXPECT_EQ(reader->isEnabled(), each.enabled);
    }
}

TEST(ParameterTable, ValuesKeepTheirSizeAcrossUnits)
{
    ParameterTable table = tableOf(TURNING_GENERAL);
    // The field alone does not carry the change through; `initializeParser` has to follow, before
    // any value is set or read.
    table.metric = false;
    table.initializeParser();
    table.getParameter(L"tool_shankWidth")->set(25.4, Units::MILLIMETERS);
    // An angle is no length, so the unit given with it is ignored and 90 stays 90 in both systems.
    table.getParameter(L"tool_angle")->set(90, Units::MILLIMETERS);
    const auto speed = table.getParameter(L"tool_surfaceSpeed");
    // The display unit differs from the one in which the table holds speeds. 500 feet per minute
    // are kept as 500 * 12 = 6000 inches per minute, and read as 500 * 0.3048 = 152.4 meters per
    // minute.
    speed->set(500, speed->getDisplayUnit());

    EXPECT_EQ(table.getWideMessage(L"tool_unit"), L"inches");
    EXPECT_EQ(table.getDouble(L"tool_shankWidth"), 1);
    // Never set; its default follows the shank width, which 25.4 mm made 1 inch.
    EXPECT_EQ(table.getDouble(L"tool_shankHeight"), 1);
    EXPECT_EQ(table.getDouble(L"tool_diameter", Units::MILLIMETERS), 12.7);
    EXPECT_EQ(table.getDouble(L"tool_angle", Units::INCHES), 90);
    EXPECT_EQ(speed->getAsDouble(), 6000);
    EXPECT_DOUBLE_EQ(speed->getAsDouble(Units::METERS_PER_MINUTE), 152.4);
}

TEST(ParameterTable, ReportsWhatAMachinistWouldRefuse)
{
    // `errors` lists the enabled parameters with an error in table order; an empty list means that
    // the values are accepted.
    struct Case {
        ToolGeometry::Type type;
        ParameterExpressions values;
        std::vector<std::wstring> errors;
    };
    // Limits depend on the type. The bull nose mill has a diameter of 10 by default, so a radius
    // of 5.01 is more than half of it. For the ball mill, half of 3.333333 is 1.6666665, and the
    // radius of 1.666667 exceeds that only by rounding, which must be tolerated. The negative
    // retract feed is reported twice, as the feed per revolution is derived from it.
    const Case cases[] = {
        {DRILL, {{L"tool_diameter", L"0"}}, {L"tool_diameter"}},
        {DRILL, {{L"tool_fluteLength", L"51"}, {L"tool_overallLength", L"50"}}, {L"tool_fluteLength"}},
        {DRILL, {{L"tool_feedRetract", L"-1"}}, {L"tool_feedRetract", L"tool_feedRetractPerRevolution"}},
        {DRILL, {{L"tool_spindleSpeed", L"0"}}, {}},
        {BULL_NOSE_END_MILL, {{L"tool_cornerRadius", L"5.01"}}, {L"tool_cornerRadius"}},
        {BALL_END_MILL, {{L"tool_diameter", L"3.333333"}, {L"tool_cornerRadius", L"1.666667"}}, {}},
        {RADIUS_MILL, {{L"tool_cornerRadius", L"8"}}, {}},
        {TAPERED_MILL, {{L"tool_taperedType", L"'tapered_ball'"}, {L"tool_cornerRadius", L"8"}}, {}},
        {TURNING_GENERAL, {{L"tool_cornerRadius", L"7"}}, {L"tool_cornerRadius"}},
        {TURNING_GROOVING, {{L"tool_diameter", L"0"}}, {}},
        {WATERJET, {{L"tool_diameter", L"0"}}, {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(enabledNames(tableOf(each.type, each.values).getParametersWithErrors()), each.errors)
            << ToolGeometry::getToolTypeAsString(each.type);
    }
    // A body longer than the whole tool, 60 against 50, is only a warning, so it has to be looked
    // for in the other list.
    const ParameterTable stickingOut = tableOf(DRILL, {{L"tool_bodyLength", L"60"}, {L"tool_overallLength", L"50"}});
    EXPECT_THAT(enabledNames(stickingOut.getParametersWithWarnings()), ElementsAre(L"tool_bodyLength"));
}

TEST(ParameterTable, FindsAParameterByItsNumberAsByItsName)
{
    for (const ToolGeometry::Type type : {DRILL, TURNING_GENERAL, HOLDER}) {
        for (const bool metric : {true, false}) {
            SCOPED_TRACE(ToolGeometry::getToolTypeAsString(type));
            const ParameterTable table = tableOf(type, {}, metric);
            for (const auto& parameter : table.getParameters()) {
                // Compares pointers: the number must lead to the very object in the list, not to
                // one that merely looks the same.
                EXPECT_EQ(table.getParameterNoThrow(parameter->getDefinition().number), parameter)
                    << parameter->getName();
            }
        }
    }
    const ParameterTable milling = tableOf(DRILL);
    // `VornParameters` knows a number for the insert type, but the table of a drill has no such
    // parameter. Numbers outside the range, below, give null in the same way.
    EXPECT_EQ(milling.getParameterNoThrow(*VornParameters::getParamNumber(L"tool_insertType")), nullptr);
    EXPECT_EQ(milling.getParameterNoThrow(VornParameters::getParameterCount()), nullptr);
    EXPECT_EQ(milling.getParameterNoThrow(-1), nullptr);
}

// A slip in a condition would go unnoticed otherwise, since a condition that cannot be evaluated counts as met.
TEST(ParameterDefinitions, EveryExpressionEvaluatesAndEveryTypeStartsValid)
{
    // Goes through every supported type in both systems, because definitions and defaults can
    // differ between them.
    for (const ToolGeometry::Type type : ToolSpecification::getSupportedTypes()) {
        for (const bool metric : {true, false}) {
            SCOPED_TRACE(ToolGeometry::getToolTypeAsString(type));
            const ParameterTable table = tableOf(type, {}, metric);
            EXPECT_THAT(enabledNames(table.getParametersWithErrors()), IsEmpty());
            EXPECT_THAT(enabledNames(table.getParametersWithWarnings()), IsEmpty());

            // A copy, so that trying out conditions does not disturb the table whose parameters
            // are being walked through.
            ParameterTable probe = table;
            const auto expectEvaluates = [&](const std::wstring& condition) {
                // Conditions show no error of their own. Set as the formula of a parameter, the
                // same text is evaluated in the same table, and a misspelled name turns up in
                // `getError`.
                probe.setParameterExpression(L"tool_breakControl", condition);
                EXPECT_EQ(probe.getParameter(L"tool_breakControl")->getError(), std::nullopt) << condition;
            };
            for (const auto& parameter : table.getParameters()) {
                const ParameterTable::ParameterDef& definition = parameter->getDefinition();
                EXPECT_TRUE(parameter->hasValue()) << definition.identifier;
                // `getAnyDefinition` gets only the number, without type or system, so the kind of
                // a parameter must be the same in every table that has it.
                EXPECT_EQ(definition.kind, VornParameters::getAnyDefinition(definition.number).kind);
                expectEvaluates(definition.enableExpression);
                expectEvaluates(definition.disabledExpression);
                for (const auto& constraints : {definition.errorConstraints, definition.warningConstraints}) {
                    for (const ParameterTable::Constraint& constraint : constraints) {
                        expectEvaluates(constraint.expression);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace Vorn::Testing
