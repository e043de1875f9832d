/*
 * Checks the conversion of tools between their JSON object, the tool model and the parameter
 * table. Many tests take a sample tool, change a few keys and compare what comes back from a round
 * trip through the model, while others look at the model or the table in between. The
 * parameterized tests repeat their checks for the sample tools in both units, so they reach a tool
 * type through its sample.
 */
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include "Host/Interface/ToolParameterJSONKeyPaths.h"
#include "Host/Utils/Messages.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/Recorders.h"
#include "Tests/Support/SampleTools.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Vorn::Testing {
namespace {

using Tools::ToolFormatConverter;

/// The derived values of the samples are written with twelve digits.
constexpr double TOLERANCE = 1e-10;

ToolSpecification modelOf(const QVariantMap& tool)
{
    ToolSpecification model;
    ToolFormatConverter::convert(tool, model, std::nullopt);
    return model;
}

ParameterTable tableOf(const QVariantMap& tool, std::optional<ToolFeedsAndSpeedsPresetId> presetId = std::nullopt)
{
    ParameterTable table;
    ToolFormatConverter::convert(tool, table, presetId);
    return table;
}

QVariantMap roundTrip(const QVariantMap& tool)
{
    return ToolFormatConverter::convert(modelOf(tool));
}

// The changes are laid over the sample, nested objects key by key; null stands for a key the tool
// is to lack.
QVariantMap changed(const QString& type, const char* changes, bool metric = true)
{
    return patched(sampleTool(type, metric), jsonMap(changes));
}

QVariantList presetsOf(const QVariantMap& tool)
{
    return tool["start-values"].toMap().value("presets").toList();
}

// Runs a test for each pair of sample type and unit. m_metric has to stay declared before m_tool,
// whose initializer reads it.
class EverySampleTool : public testing::TestWithParam<std::tuple<QString, bool>> {
protected:
    const bool m_metric = std::get<bool>(GetParam());
    const QVariantMap m_tool = sampleTool(std::get<QString>(GetParam()), m_metric);
};

INSTANTIATE_TEST_SUITE_P(, EverySampleTool, testing::Combine(testing::ValuesIn(sampleToolTypes()), testing::Bool()),
                         [](const auto& info) {
                             // Test names allow no spaces, and the unit keeps the two variants of
                             // a type apart: "flat end mill" in millimetres becomes
                             // flat_end_mill_mm.
                             QString name = std::get<QString>(info.param);
                             return name.replace(u' ', u'_').toStdString() +
                                    (std::get<bool>(info.param) ? "_mm" : "_in");
                         });

TEST_P(EverySampleTool, ComesBackFromTheModelUnchanged)
{
    QVariantMap written = roundTrip(m_tool);
    if (ToolGeometry::isDepositing(modelOf(m_tool).getType())) {
        // A depositing tool is written with a geometry that its sample does not have. take removes
        // it, so that the comparison below covers the rest.
        EXPECT_TRUE(written.take("geometry").toMap().contains("DC"));
    }
    EXPECT_TRUE(sameJson(written, m_tool, TOLERANCE));
}

TEST(ToolFormatConverter, TheSamplesCoverEveryToolType)
{
    for (int number = ToolGeometry::FIRST_TYPE; number <= ToolGeometry::LAST_TYPE; ++number) {
        const auto type = static_cast<ToolGeometry::Type>(number);
        // Numbers without a category need no sample. For the others a missing one fails here,
        // since the tests over the samples would pass it by in silence.
        if (getToolTypeCategory(type) != ToolTypeCategory::NONE) {
            EXPECT_TRUE(sampleToolTypes().contains(QString::fromStdString(ToolGeometry::getToolTypeAsString(type))));
        }
    }
}

// Follows the path one key at a time. Where a key is missing or a step is no object, the value
// becomes invalid and stays so to the end, which valueOf takes as not found.
QVariant valueAt(QVariant value, const ToolLibraries::ToolParameterJSONKeyPaths::Path& path)
{
    for (const std::string_view key : path) {
        value = value.toMap().value(QString::fromUtf8(key.data(), std::ssize(key)));
    }
    return value;
}

// The first path with a value wins, so the order of the paths decides when a tool holds the
// parameter under more than one.
QVariant valueOf(const QVariantMap& tool, const std::vector<ToolLibraries::ToolParameterJSONKeyPaths::Path>& paths)
{
    for (const auto& path : paths) {
        if (const QVariant value = valueAt(tool, path); value.isValid()) {
            return value;
        }
    }
    return {};
}

// A round trip alone would not notice two keys that are swapped in both directions.
TEST_P(EverySampleTool, PutsEachValueIntoTheParameterOfItsKeyPathAndWritesItFromThere)
{
    ParameterTable table = tableOf(m_tool);
    const QVariantMap written = ToolFormatConverter::convert(SafePointer(&table), m_metric);
    const bool byCuttingEdge = valueAt(m_tool, {"geometry", "SIZE_SPECIFICATION_MODE"}) == "CE";
    const ToolSpecification model = modelOf(m_tool);
    const TurningToolParameterization& insert = model.getTurningParameterization();
    // The factor is edge length over inscribed circle, √3 for a triangle: a stored edge of 10 must
    // give a diameter of about 5.774.
    const double edgeFactor = ToolGeometry::insertCuttingLengthToICFactor(insert.insertType, insert.insertAngle);
    const bool depositing = ToolGeometry::isDepositing(model.getType());

    for (const auto& [name, paths] : ToolLibraries::ToolParameterJSONKeyPaths::get()) {
        const QVariant stored = valueOf(m_tool, paths);
        const auto parameter = table.getParameterNoThrow(Messages::getAsWideString(name));
        if (!stored.isValid() || !parameter || !parameter->isEnabled()) {
            continue;
        }
        // A cutting edge is kept as the insert size; the diameter is that of the inscribed circle.
        const bool inscribedCircle = byCuttingEdge && name == "tool_diameter";
        if (parameter->getType() == ParameterTable::TYPE_FLOAT) {
            EXPECT_DOUBLE_EQ(parameter->getAsDouble(), stored.toDouble() / (inscribedCircle ? edgeFactor : 1)) << name;
        } else if (name != "tool_coolantSupport") {
            EXPECT_EQ(QString::fromStdWString(parameter->getAsWideMessage()), stored.toString()) << name;
        }
        if (!depositing || paths.front().front() != "post-process") {
            EXPECT_TRUE(sameJson(valueOf(written, paths), stored, TOLERANCE)) << name;
        }
    }
}

TEST_P(EverySampleTool, GivesItsFirstPresetBackThroughATable)
{
    ParameterTable table = tableOf(m_tool);
    const QVariantList presets = presetsOf(ToolFormatConverter::convert(SafePointer(&table), m_metric));

    // The table holds the values of one preset, so just the first comes back, and without the keys
    // that are taken out of both sides below.
    ASSERT_EQ(presets.size(), m_tool.contains("start-values") ? 1 : 0);
    const QVariantMap notInATable =
        jsonMap(R"({"guid": null, "name": null, "description": null, "expressions": null})");
    // value(0) on an empty list gives an invalid QVariant, so a tool without presets compares two
    // empty maps instead of reading past the end.
    EXPECT_TRUE(sameJson(patched(presets.value(0).toMap(), notInATable),
                         patched(presetsOf(m_tool).value(0).toMap(), notInATable), TOLERANCE));
}

TEST(ToolFormatConverter, TextsSurviveAndAreNeverEvaluated)
{
    // These texts would change if they were evaluated or escaped once too often; the last also has
    // blanks at its ends and a character beyond the basic plane.
    for (const QString text : {"", "1 + 1", "tool_diameter", "'quoted'", "' + '", "back\\", "\\n", "a\r\nb\t", " 🔧 "}) {
        QVariantMap tool = sampleTool("drill");
        tool = patched(tool, {{"description", text},
                              {"post-process", QVariantMap{{"comment", text}}},
                              {"holder", QVariantMap{{"vendor", text}}}});
        EXPECT_TRUE(sameJson(roundTrip(tool), tool, TOLERANCE));
    }
}

TEST(ToolFormatConverter, AHostileExpressionIsKeptAndBecomesAParameterError)
{
    // One expression refers to its own parameter, one is nested deeply enough to exhaust the stack
    // of a naive recursive parser, and one divides by zero.
    for (const QString& expression : {QString("tool_fluteLength + 1"), QString(100'000, u'('), QString("1 / 0")}) {
        const QVariantMap tool =
            patched(sampleTool("drill"), {{"expressions", QVariantMap{{"tool_fluteLength", expression}}}});

        EXPECT_TRUE(sameJson(roundTrip(tool), tool, TOLERANCE));
        EXPECT_TRUE(modelOf(tool).createParameterTable(true).getParameter(L"tool_fluteLength")->getError());
    }
}

TEST(ToolFormatConverter, StoredErrorsTravelWithTheTool)
{
    const QVariantMap tool = changed("holder", R"({"errors": [{"code": 3101, "parameter": "DC", "value": "?"}]})");

    EXPECT_TRUE(sameJson(roundTrip(tool), tool));
}

// Four elements give four models: the object without a type and the number 5 are not dropped, so a
// model's position still matches its element.
TEST(ToolFormatConverter, AnElementWithoutTypeGivesADefaultModel)
{
    const QVariantList tools{sampleTool("drill"), changed("drill", R"({"type": null})"), 5, sampleTool("probe")};

    std::vector<ToolGeometry::Type> types;
    for (const ToolSpecification& model : ToolFormatConverter::convert(tools, std::nullopt)) {
        types.push_back(model.getType());
    }

    EXPECT_THAT(types, testing::ElementsAre(ToolGeometry::DRILL, ToolGeometry::UNSPECIFIED, ToolGeometry::UNSPECIFIED,
                                            ToolGeometry::PROBE));
}

TEST(ToolFormatConverter, OnlyExactlyInchesMeansInches)
{
    for (const char* unit : {R"({"unit": null})", R"({"unit": "Inches"})", R"({"unit": "inch"})"}) {
        const ToolSpecification model = modelOf(changed("drill", unit));
        EXPECT_EQ(model.getUnit(), NCUnit::MILLIMETERS) << unit;
        EXPECT_EQ(model.getDiameter(), 10) << unit;
    }
}

// Converting into a model that already holds a tool must clear what the new object does not
// mention, or the old holder, shaft or presets would stay on the new tool.
TEST(ToolFormatConverter, AUsedModelLosesThePartsThatTheObjectLacks)
{
    ToolSpecification mill = modelOf(sampleTool("flat end mill"));
    ToolFormatConverter::convert(changed("flat end mill", R"({"holder": null, "shaft": null, "start-values": null})"),
                                 mill, std::nullopt);
    EXPECT_FALSE(mill.hasHolder());
    EXPECT_FALSE(mill.hasShaft());
    EXPECT_FALSE(mill.hasPresets());

    ToolSpecification turning = modelOf(sampleTool("turning general"));
    ToolFormatConverter::convert(
        changed("turning general", R"({"holder": null, "tool-block": null, "geometry": {"3DGeometry": {"id": ""}}})"),
        turning, std::nullopt);
    EXPECT_FALSE(turning.hasAttachedToolBlock());
    EXPECT_FALSE(turning.getRaw3DGeometry());
    EXPECT_EQ(ToolFormatConverter::convert(turning)["holder"], jsonMap(R"({"THSC": ""})"));
}

TEST(ToolFormatConverter, AHolderInAnotherUnitIsConvertedToTheTools)
{
    QVariantMap tool = sampleTool("drill");
    tool["holder"] = sampleTool("holder", false);
    const ToolSpecification withInchHolder = modelOf(tool);
    // The expected lengths are 2.5 and 1.5 inches: 2.5 * 25.4 = 63.5 and 1.5 * 25.4 = 38.1.
    EXPECT_DOUBLE_EQ(withInchHolder.getHolderGaugeLength(), 63.5);
    EXPECT_DOUBLE_EQ(withInchHolder.getHolderSections().back().getOffset(), 38.1);

    const ToolSpecification withoutUnit = modelOf(patched(tool, jsonMap(R"({"holder": {"unit": null}})")));
    // Without a unit the gauge length counts as given in the tool's unit and stays 2.5, while the
    // section offset does not depend on this key and is still converted.
    EXPECT_DOUBLE_EQ(withoutUnit.getHolderGaugeLength(), 2.5);
    EXPECT_DOUBLE_EQ(withoutUnit.getHolderSections().back().getOffset(), 38.1);
}

TEST(ToolFormatConverter, AnOffsetEqualToTheNumberGoesOnFollowingIt)
{
    ParameterTable table = tableOf(sampleTool("drill"));
    table.getParameter(L"tool_number")->set(30);

    // In the sample the diameter offset equals the number and so moves with it to 30, whereas the
    // length offset has a value of its own, 12, and keeps it.
    EXPECT_EQ(table.getInt(L"tool_diameterOffset"), 30);
    EXPECT_EQ(table.getInt(L"tool_lengthOffset"), 12);
    EXPECT_EQ(tableOf(changed("drill", R"({"post-process": null})")).getInt(L"tool_number"), 0);
}

TEST(ToolFormatConverter, ATaperedBallMillDerivesItsDiameter)
{
    // A default parameter shows that the stored diameter was not set in the table, which leaves
    // the table to work it out.
    EXPECT_TRUE(tableOf(changed("tapered mill", R"({"tapered-type": "tapered_ball"})"))
                    .getParameter(L"tool_diameter")
                    ->isDefault());
}

TEST(ToolFormatConverter, AThreadMillsPitchIsItsMaximumPitch)
{
    for (const char* onlyOneOfThem : {R"({"geometry": {"TP": null}})", R"({"geometry": {"TPX": null}})"}) {
        EXPECT_TRUE(sameJson(roundTrip(changed("thread mill", onlyOneOfThem)), sampleTool("thread mill"), TOLERANCE));
    }
}

TEST(ToolFormatConverter, TheChamferAngleComesOutWithinATurn)
{
    // Written angles lie from 0 up to but not including 360: -90 + 360 = 270, 400 - 360 = 40, and
    // -360 becomes 0.
    const std::pair<double, double> cases[] = {{30, 30}, {-90, 270}, {400, 40}, {-360, 0}};
    for (const auto& [stored, written] : cases) {
        const QVariantMap tool = changed("corner chamfer end mill", "{}");
        const QVariantMap geometry = roundTrip(patched(tool, {{"geometry", QVariantMap{{"chamfer-angle", stored}}}}));
        EXPECT_NEAR(geometry["geometry"].toMap()["chamfer-angle"].toDouble(), written, TOLERANCE) << stored;
    }

    // The angle is that of atan2(first, second) in degrees: (-1, 0) gives -90 and so 270. The last
    // pair gives about -5.7e-16, where adding 360 would round to exactly 360, outside the range,
    // so 0 is expected.
    const std::tuple<double, double, double> components[] = {
        {1, 1, 45}, {-1, 0, 270}, {0, -2, 180}, {-1, 1, 315}, {-1e-17, 1, 0}};
    for (const auto& [a, b, written] : components) {
        ToolSpecification model = modelOf(sampleTool("corner chamfer end mill"));
        model.setChamferAngle({a, b});
        const double converted = ToolFormatConverter::convertMillGeometry(model)["chamfer-angle"].toDouble();
        EXPECT_NEAR(converted, written, TOLERANCE);
        // The legacy file and CSV write the angle of the table.
        EXPECT_EQ(model.createParameterTable(false).getDouble(L"tool_chamferAngle"), converted) << a << ", " << b;
    }
}

TEST(ToolFormatConverter, ATableGivesTheKeysOfWhatTheToolHas)
{
    struct Case {
        QString type;
        QStringList written;
        QStringList notWritten;
    };
    const Case cases[] = {
        {"flat end mill", {"DC", "TP"}, {"TPX", "TPN", "thread-tip-type", "thread-tip-width", "thread-tip-radius"}},
        {"thread mill", {"TPX", "TPN", "thread-tip-type", "thread-tip-radius"}, {"thread-tip-width"}},
        {"turning threading", {"TPX", "thread-tip-width"}, {"thread-tip-radius"}},
        {"turning general", {"INSD", "RE"}, {"tool_insertWidth", "tool_grooveWidth", "LH", "TPX"}},
        {"turning grooving", {"tool_insertWidth", "tool_grooveWidth", "LH"}, {}},
    };
    for (const auto& [type, written, notWritten] : cases) {
        ParameterTable table = tableOf(sampleTool(type));
        const QVariantMap geometry = ToolFormatConverter::convert(SafePointer(&table), true)["geometry"].toMap();
        for (const QString& key : written) {
            EXPECT_TRUE(geometry.contains(key)) << type.toStdString() << ' ' << key.toStdString();
        }
        for (const QString& key : notWritten) {
            EXPECT_FALSE(geometry.contains(key)) << type.toStdString() << ' ' << key.toStdString();
        }
    }
}

TEST(ToolFormatConverter, AZeroInsertWidthMeansNotGiven)
{
    const ParameterTable table =
        tableOf(changed("turning grooving", R"({"geometry": {"tool_insertWidth": 1e-9, "LH": 1e-7}})"));

    // A width of 1e-9 counts as zero and leaves the parameter at its default, but a head length of
    // 1e-7 is kept and arrives unchanged.
    EXPECT_TRUE(table.getParameter(L"tool_insertWidth")->isDefault());
    EXPECT_EQ(table.getDouble(L"tool_headLength"), 1e-7);
}

TEST(ToolFormatConverter, TheInsertSizeFollowsItsMode)
{
    const double triangleEdge = 10 * std::numbers::sqrt3;
    // INSD is 10 throughout. In mode IC it is the inscribed circle; in mode CE it is the edge,
    // which a triangle divides by √3 and a custom shape of 30 degrees by 1 / sin 30° = 2. Without
    // a mode it is the circle, and the insert size becomes the edge, 10 * √3 = 17.32, for a metric
    // tool but the circle for an inch tool.
    const struct {
        const char* geometry;
        bool metric;
        double diameter;
        double size;
    } cases[] = {
        {R"({"SC": "T", "SIZE_SPECIFICATION_MODE": "IC"})", true, 10, 10},
        {R"({"SC": "T", "SIZE_SPECIFICATION_MODE": "CE"})", true, 10 / std::numbers::sqrt3, 10},
        {R"({"SC": "custom", "EPSR": 30, "SIZE_SPECIFICATION_MODE": "CE"})", true, 5, 10},
        {R"({"SC": "T", "SIZE_SPECIFICATION_MODE": null})", true, 10, triangleEdge},
        {R"({"SC": "T", "SIZE_SPECIFICATION_MODE": null})", false, 10, 10},
    };
    for (const auto& [geometry, metric, diameter, size] : cases) {
        const QVariantMap tool = changed("turning general", R"({"geometry": {"INSD": 10}})", metric);
        const ParameterTable table = tableOf(patched(tool, {{"geometry", jsonMap(geometry)}}));
        EXPECT_NEAR(table.getDouble(L"tool_diameter"), diameter, 1e-9) << geometry;
        EXPECT_NEAR(table.getDouble(L"tool_insertSize"), size, 1e-9) << geometry;
    }
}

TEST(ToolFormatConverter, AnUnknownTextIsKeptOrGivesWayToOneThatChangesNoDimension)
{
    // Where the expected change is {}, the unknown text comes back as it was. The other texts
    // choose a shape or a tip, so a known one replaces them that leaves the stored numbers as they
    // are.
    const struct {
        const char* type;
        const char* stored;
        const char* standIn;
    } cases[] = {
        {"drill", R"({"BMC": "HSS-Co8"})", "{}"},
        {"turning general", R"({"holder": {"THSC": "Z"}})", R"({"holder": {"THSC": "custom"}})"},
        {"turning boring", R"({"geometry": {"SC": "X", "SIZE_SPECIFICATION_MODE": "CE"}})",
         R"({"geometry": {"SC": "custom"}})"},
        {"turning threading", R"({"geometry": {"thread-tip-type": "buttress", "thread-tip-width": null}})",
         R"({"geometry": {"thread-tip-type": "point"}})"},
    };
    const ContractReports unknownInsertShape;
    for (const auto& [type, stored, standIn] : cases) {
        const QVariantMap tool = changed(type, stored);
        EXPECT_TRUE(sameJson(roundTrip(tool), patched(tool, jsonMap(standIn)), TOLERANCE)) << stored;
    }
}

TEST(ToolFormatConverter, AnInsertWithoutItsAngleGetsThatOfItsShape)
{
    for (const auto& [shape, angle] : {std::pair("C", 80), {"K", 55}, {"H", 120}, {"L", 90}}) {
        const QVariantMap tool = patched(changed("turning general", R"({"geometry": {"EPSR": null}})"),
                                         {{"geometry", QVariantMap{{"SC", shape}}}});
        EXPECT_EQ(modelOf(tool).getTurningParameterization().insertAngle, angle) << shape;
    }
}

TEST(ToolFormatConverter, TheChosenPresetFillsTheTable)
{
    const QVariantMap tool = sampleTool("flat end mill");
    const auto spindleSpeed = [&tool](const wchar_t* id) {
        return tableOf(tool, ToolFeedsAndSpeedsPresetId(id)).getParameter(L"tool_spindleSpeed");
    };

    EXPECT_EQ(spindleSpeed(L"{0a1b2c3d-0000-4000-8000-000000000002}")->getAsDouble(), 4000);
    EXPECT_TRUE(spindleSpeed(L"{0a1b2c3d-0000-4000-8000-000000000003}")->isDefault());
}

TEST(ToolFormatConverter, SectionsAndSegmentsDescribeTheSameOutline)
{
    // A section is the distance from the one before and the diameter there; a segment is a height
    // with the diameters at its two ends. The step from 12 to 30 has distance 0, so it yields a
    // section but no segment.
    const std::vector<ToolSection> sections{{0, 10}, {20, 10}, {5, 12}, {0, 30}, {1, 30}};
    const std::vector<ToolSegment> segments{{20, 10, 10}, {5, 10, 12}, {1, 30, 30}};

    EXPECT_EQ(ToolFormatConverter::convertToolSegments(sections, 8), segments);
    // The number is the diameter at which the outline starts. From 0 a leading section {0, 10} is
    // needed to reach the first segment; from 10 it would repeat what is there and is left out.
    EXPECT_EQ(ToolFormatConverter::convertToolSegments(segments, 0), sections);
    EXPECT_EQ(ToolFormatConverter::convertToolSegments(segments, 10),
              std::vector(sections.begin() + 1, sections.end()));
}

TEST(ToolFormatConverter, AnIncompleteProfileEntityStillReads)
{
    // Missing keys take their defaults and an element that is no object gives a default entity, so
    // the count of three is kept. An end with three coordinates becomes NaN, tested with isnan
    // because NaN equals nothing, not even itself.
    const ToolProfile profile =
        ToolFormatConverter::convertProfile(jsonList(R"([{"end": [1, 2], "arc": true}, 7, {"end": [1, 2, 3]}])"));

    ASSERT_EQ(profile.size(), 3U);
    EXPECT_EQ(profile[0], (ToolProfileEntity{.arc = true, .end = {1, 2}, .center = {}, .ccw = false}));
    EXPECT_EQ(profile[1], ToolProfileEntity());
    EXPECT_TRUE(std::isnan(profile[2].end.x));
}

} // namespace
} // namespace Vorn::Testing
