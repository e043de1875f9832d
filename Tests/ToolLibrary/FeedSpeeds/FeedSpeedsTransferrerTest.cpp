/*
 * Checks how feed and speed presets move between JSON, preset objects, tool specifications and
 * parameter tables. Tests of one kind of preset create its transferrer directly; the others let
 * make() choose it from a tool or a tool type. The Boolean passed with the JSON tells whether the
 * values are metric, which decides the factor applied to the surface speed. Several cases feed in
 * incomplete or unknown values on purpose, to pin down what a preset falls back to.
 */
#include "ToolLibrary/FeedSpeeds/FeedSpeedsTransferrer.h"

#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/FeedSpeeds/HoleMakingFeedSpeedsTransferrer.h"
#include "ToolLibrary/FeedSpeeds/MillingFeedSpeedsTransferrer.h"
#include "ToolLibrary/FeedSpeeds/TurningFeedSpeedsTransferrer.h"

#include <QUuid>

#include <gmock/gmock.h>

#include <stdexcept>

namespace Vorn::Testing {
namespace {

using namespace Tools;

TEST(FeedSpeedsTransferrer, TheSurfaceSpeedIsStoredInMetresOrFeet)
{
    const TurningFeedSpeedsTransferrer transferrer;
    const QVariantMap preset = jsonMap(R"({"v_c": 200, "v_f": 300})");

    // Speeds are stored in the small unit of length: 200 m is 200 × 1000 = 200000 mm, and 200 ft
    // is 200 × 12 = 2400 in. The cutting feed is taken as it stands.
    EXPECT_EQ(transferrer.turningPresetFromJson(preset, true).details().surfaceSpeed, 200'000);
    EXPECT_EQ(transferrer.turningPresetFromJson(preset, false).details().surfaceSpeed, 2'400);
    EXPECT_EQ(transferrer.turningPresetFromJson(preset, false).details().feedCutting, 300);
}

TEST(FeedSpeedsTransferrer, ADrillReadsFeedsPerRevolutionAndABoringBarDoesNot)
{
    const QVariantMap preset = jsonMap(R"({"use-feed-per-revolution": true, "n": 1000, "f_n": 0.25, "f_n_retract": 0.5,
                                           "v_f_plunge": 7, "v_f_retract": 8})");

    const auto drilling = GeneralHoleMakingFeedSpeedsTransferrer().generalHoleMakingPresetFromJson(preset, true);
    // The feeds are the spindle speed times the feed per revolution, 1000 × 0.25 = 250 and 1000 ×
    // 0.5 = 500. The values 7 and 8 per minute in the same preset are ignored.
    EXPECT_EQ(drilling.details().feedPlunge, 250);
    EXPECT_EQ(drilling.details().feedRetract, 500);

    const auto boring = BoringHoleMakingFeedSpeedsTransferrer().boringHoleMakingPresetFromJson(preset, true);
    // The same JSON read for boring ignores the flag and takes the 7 per minute. The retract feed
    // stays 0 although the preset holds an 8.
    EXPECT_EQ(boring.details().feedMode, CuttingData::FEED_PER_MINUTE);
    EXPECT_EQ(boring.details().feedPlunge, 7);
    EXPECT_EQ(boring.details().feedRetract, 0);
}

TEST(FeedSpeedsTransferrer, AnOptionalValueCountsOnlyWithItsFlag)
{
    const auto preset = MillingFeedSpeedsTransferrer().millingPresetFromJson(
        jsonMap(R"({"use-stepdown": true, "use-stepover": false, "stepover": 2.5, "tool-coolant": "lemonade",
                    "material": {"category": "cheese", "use-hardness": true, "maximum-hardness": 300}})"),
        true);

    // A set flag without its value gives 0.0, as for the stepdown and the minimum hardness. A
    // value whose flag is false gives no value at all, so the stepover of 2.5 is dropped.
    EXPECT_EQ(preset.details().stepdown, 0.0);
    EXPECT_EQ(preset.details().stepover, std::nullopt);
    EXPECT_EQ(preset.details().presetMaterialMinimumHardness, 0.0);
    // An unknown category or coolant does not fail the preset; it falls back to all materials and
    // to disabled coolant.
    EXPECT_EQ(preset.details().presetMaterialCategory, CuttingData::PRESET_MATERIAL_ALL);
    EXPECT_EQ(preset.details().coolant, NCTool::COOLANT_DISABLED);
}

TEST(FeedSpeedsTransferrer, ABarePresetIsWrittenWithoutCoolantAndWithoutInfinity)
{
    MillingToolFeedsAndSpeedsPreset::Details details;
    details.feedCutting = 100;
    details.presetMaterialMinimumHardness = 150;
    const QVariantMap json =
        MillingFeedSpeedsTransferrer().jsonFromMillingPreset({{L"Bare", L""}, NCUnit::MILLIMETERS, details}, 10, 0);

    EXPECT_EQ(json["tool-coolant"], "disabled");
    // There is a cutting feed of 100 but nothing to derive a feed per tooth from. The quotient
    // must be written as 0.0, since JSON has no number for infinity.
    EXPECT_EQ(json["f_z"], 0.0);
    EXPECT_TRUE(
        sameJson(json["material"],
                 jsonMap(R"({"category": "all", "query": "", "use-hardness": false, "minimum-hardness": 150})")));
}

TEST(FeedSpeedsTransferrer, AToolWithoutPresetsIsWrittenWithOneOfItsCurrentValues)
{
    ToolSpecification tool;
    ToolFormatConverter::convert(sampleTool("flat end mill"), tool, std::nullopt);
    // Cleared after the conversion, so the tool keeps its current feeds and speeds and they are
    // the only source for the preset expected below.
    tool.setPresets({});

    const QVariantList presets =
        FeedSpeedsTransferrer::make(tool)->transferToolSpecificationToFeedSpeeds(tool)["presets"].toList();

    ASSERT_EQ(presets.size(), 1);
    const QVariantMap preset = presets.front().toMap();
    EXPECT_EQ(preset["name"], "Default preset");
    // The preset made up here needs an identity of its own, so a null GUID would not do.
    EXPECT_FALSE(preset["guid"].toUuid().isNull());
    EXPECT_EQ(preset["v_f"], 1600.0);
}

TEST(FeedSpeedsTransferrer, APresetIsSelectedByItsGuidInAnySpelling)
{
    const QVariantMap startValues = jsonMap(R"({"presets": [{"guid": "none", "name": "a"},
        {"guid": "0A1B2C3D-0000-4000-8000-000000000001", "name": "b"},
        {"guid": "{0a1b2c3d-0000-4000-8000-000000000001}", "name": "c"}]})");
    const ToolFeedsAndSpeedsPresetId id(L"{0a1b2c3d-0000-4000-8000-000000000001}");

    // The stored GUID of "b" has capitals and no braces, yet it equals the id. "c" has the same
    // GUID, so the first match wins, and the unreadable "none" before them is passed over.
    EXPECT_EQ(FeedSpeedsTransferrer::selectedFeedAndSpeedPreset(startValues, id).value()["name"], "b");
    // Without an id the first preset is taken, whatever its GUID says. An empty list gives no
    // preset, so a caller has to check the result.
    EXPECT_EQ(FeedSpeedsTransferrer::selectedFeedAndSpeedPreset(startValues, std::nullopt).value()["name"], "a");
    EXPECT_FALSE(FeedSpeedsTransferrer::selectedFeedAndSpeedPreset(jsonMap(R"({"presets": []})"), std::nullopt));
}

TEST(FeedSpeedsTransferrer, APresetOfAnotherKindIsRefused)
{
    // Even empty JSON gives a preset of the turning kind, and the kind alone makes the drill's
    // transferrer throw.
    const auto turning = TurningFeedSpeedsTransferrer().turningPresetFromJson({}, true);

    EXPECT_THROW(FeedSpeedsTransferrer::make(ToolGeometry::DRILL)->jsonFromPreset(turning, {}), std::invalid_argument);
    // A holder has no feeds and speeds, so make() can return null and its result must be checked
    // for such types.
    EXPECT_EQ(FeedSpeedsTransferrer::make(ToolGeometry::HOLDER), nullptr);
}

TEST(FeedSpeedsTransferrer, AJetOrTurningPresetGivesATableAlsoTheValuesThatTheTableDisables)
{
    // One value, sent into a table by two routes that are expected to end differently.
    struct Case {
        ToolGeometry::Type type;
        /// The tool whose table takes the preset.
        QString tableOf;
        // JSON of the preset, holding a value that is disabled in this tool's table.
        const char* preset;
        const wchar_t* parameter;
        // Expected after transferFeedSpeedsToParameterTable, which writes the value although it is
        // disabled: 5 for the laser cutter.
        std::wstring given;
        // Expected after writeToParameters, which leaves the table's default showing: 1000 for the
        // same laser cutter.
        std::wstring byDefault;
    };
    const Case cases[] = {
        {ToolGeometry::LASER_CUTTER, "laser cutter", R"({"machineQualityControl": "fine", "v_f": 5})",
         L"tool_feedCutting", L"5", L"1000"},
        {ToolGeometry::WATERJET, "waterjet", R"({"machineQualityControl": "rough", "v_f_leadIn": 6})",
         L"tool_feedEntry", L"6", L"1000"},
        // A probe has no coolant.
        {ToolGeometry::TURNING_GENERAL, "probe", R"({"tool-coolant": "mist"})", L"tool_coolant", L"mist", L"flood"},
    };
    for (const auto& [type, tableOf, preset, parameter, given, byDefault] : cases) {
        ParameterTable table;
        ToolFormatConverter::convert(sampleTool(tableOf), table, std::nullopt);
        const auto transferrer = FeedSpeedsTransferrer::make(type);

        // A copy, so that what the first route writes cannot show up in the table that the second
        // route fills.
        ParameterTable fromPreset = table;
        transferrer->presetFromJson(jsonMap(preset), table, true)->writeToParameters(fromPreset);
        EXPECT_EQ(fromPreset.getParameter(parameter)->getAsWideMessage(), byDefault) << preset;

        const QVariantMap startValues{{"presets", QVariantList{jsonMap(preset)}}};
        // Without an id the only preset in the list is selected.
        transferrer->transferFeedSpeedsToParameterTable(startValues, table, std::nullopt, true);
        EXPECT_EQ(table.getParameter(parameter)->getAsWideMessage(), given) << preset;
    }
}

TEST(FeedSpeedsTransferrer, OneValueMovesByItsCatalogueRow)
{
    // The using declarations make the two functions callable from the test through this type.
    struct HostTransferrer : MillingFeedSpeedsTransferrer {
        using FeedSpeedsTransferrer::transferParameterToMap;
        using FeedSpeedsTransferrer::transferParameterToTable;
    };
    constexpr auto ROW = ToolLibraryParametersEnum::SURFACE_SPEED;
    ParameterTable table(Strategy::TOOL_TURNING);
    QVariantMap written;

    HostTransferrer::transferParameterToTable(ROW, {{"v_c", 250}}, table, true);
    HostTransferrer::transferParameterToMap(ROW, table, written, true);

    // The metric factor is applied on the way in, 250 × 1000 = 250000, and undone on the way out.
    // The written map holds the one key of the row and nothing else from the table.
    EXPECT_EQ(table.getDouble(L"tool_surfaceSpeed"), 250'000);
    EXPECT_EQ(written, (QVariantMap{{"v_c", 250.0}}));
}

} // namespace
} // namespace Vorn::Testing
