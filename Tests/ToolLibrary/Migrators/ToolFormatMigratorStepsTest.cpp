/*
 * Checks the steps that bring a tool's JSON map from one format version to the next. A table of
 * cases feeds one parameterized test, which looks the step up in STEPS, runs it alone, compares
 * the outcome with the patched input, and then confirms that the chain in ToolFormatMigrator
 * applies the same step at the same version. Separate tests cover what the table cannot hold:
 * random GUIDs at version 2, a contract report at version 29, and the step of version 31, which
 * STEPS does not list. Tools are QVariantMaps, which share their data between copies, so the table
 * test also watches its input for changes.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Tests/Support/Json.h"
#include "Tests/Support/Recorders.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"
#include "ToolLibrary/Migrators/ToolFormatMigrator.h"
#include "ToolLibrary/Migrators/ToolFormatMigratorV31.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace Vorn::Tools {
namespace {

using namespace Testing;

/// The expected figures are given to five digits.
constexpr double TOLERANCE = 5e-5;

// The key is the version a tool has before the step, so the step under 7 turns a version 7 tool
// into a version 8 tool. 15, 23 and 31 are absent: a case with one of these versions would make
// the lookup throw. ToolFormatMigratorV31 does have a fixMap, but it is called directly in its own
// test further down. A new step needs an entry here before cases can be written for it.
const std::map<int, void (*)(QVariantMap&)> STEPS = {
    {1, ToolFormatMigratorV01::fixMap},  {2, ToolFormatMigratorV02::fixMap},  {3, ToolFormatMigratorV03::fixMap},
    {4, ToolFormatMigratorV04::fixMap},  {5, ToolFormatMigratorV05::fixMap},  {6, ToolFormatMigratorV06::fixMap},
    {7, ToolFormatMigratorV07::fixMap},  {8, ToolFormatMigratorV08::fixMap},  {9, ToolFormatMigratorV09::fixMap},
    {10, ToolFormatMigratorV10::fixMap}, {11, ToolFormatMigratorV11::fixMap}, {12, ToolFormatMigratorV12::fixMap},
    {13, ToolFormatMigratorV13::fixMap}, {14, ToolFormatMigratorV14::fixMap}, {16, ToolFormatMigratorV16::fixMap},
    {17, ToolFormatMigratorV17::fixMap}, {18, ToolFormatMigratorV18::fixMap}, {19, ToolFormatMigratorV19::fixMap},
    {20, ToolFormatMigratorV20::fixMap}, {21, ToolFormatMigratorV21::fixMap}, {22, ToolFormatMigratorV22::fixMap},
    {24, ToolFormatMigratorV24::fixMap}, {25, ToolFormatMigratorV25::fixMap}, {26, ToolFormatMigratorV26::fixMap},
    {27, ToolFormatMigratorV27::fixMap}, {28, ToolFormatMigratorV28::fixMap}, {29, ToolFormatMigratorV29::fixMap},
    {30, ToolFormatMigratorV30::fixMap}, {32, ToolFormatMigratorV32::fixMap}, {33, ToolFormatMigratorV33::fixMap},
    {34, ToolFormatMigratorV34::fixMap}, {35, ToolFormatMigratorV35::fixMap},
};

struct StepCase {
    // Selects the step in STEPS and is also where the chain is entered. The step's result is then
    // treated as a tool of version + 1.
    int version;
    // Becomes part of the test name, so it may hold only characters that googletest accepts there.
    // It has to be unique within its version, while two versions may share one, as 7 and 19 do
    // with SkipsTurningTools.
    const char* name;
    // Values are chosen so that a wrong source shows up in the result. The tapered mill of version
    // 29 has a shoulder length of 20 and a flute length of 9: 10 + 2 * 20 * tan(5°) = 13.4995
    // proves that the shoulder length counts, as the flute length would give 11.5748. The face
    // mill has no shoulder length, so its flute length of 25 is used: 8 + 2 * 25 * tan(3°) =
    // 10.6204.
    const char* before;
    /// What the step changes, as `patched` takes it.
    const char* changes;
};

// clang-format off
const StepCase CASES[] = {
    {1, "FlattensMaterialAndRenamesInsertAngle",
     R"({"BMC": {"description": "hss"}, "geometry": {"DRVA": 80}})",
     R"({"BMC": "hss", "geometry": {"DRVA": null, "EPSR": 80}})"},
    {1, "RenamesTurningFeedsPerRevolution",
     R"({"type": "turning general", "start-values": {"*":
         {"use-feed-per-revolution": true, "v_f": 0.2, "v_f_leadIn": 0.1, "v_f_leadOut": 0.3}}})",
     R"({"start-values": {"*": {"v_f": null, "v_f_leadIn": null, "v_f_leadOut": null,
                                "f_n": 0.2, "f_n_leadIn": 0.1, "f_n_leadOut": 0.3}}})"},
    {1, "KeepsWhatIsNotOld",
     R"({"type": "flat end mill", "BMC": {"id": 1}, "geometry": {"DRVA": 80, "EPSR": 55},
         "start-values": {"*": {"use-feed-per-revolution": true, "v_f": 0.2}}})", "{}"},
    {2, "KeepsPresetGuid", R"({"start-values": {"presets": [{"guid": "kept"}]}})", "{}"},
    {3, "MovesCoolantIntoPresets",
     R"({"post-process": {"tool-coolant": "mist"}, "start-values": {"presets": [{}, {"tool-coolant": "air"}]}})",
     R"({"post-process": {"tool-coolant": null},
         "start-values": {"presets": [{"tool-coolant": "mist"}, {"tool-coolant": "air"}]}})"},
    {3, "FloodsByDefault",
     R"({"type": "drill", "start-values": {"presets": [{}]}})",
     R"({"start-values": {"presets": [{"tool-coolant": "flood"}]}})"},
    {3, "KeepsProbesDry",
     R"({"type": "probe", "start-values": {"presets": [{}]}})",
     R"({"start-values": {"presets": [{"tool-coolant": "disabled"}]}})"},
    {3, "WaitsForStartValues", R"({"post-process": {"tool-coolant": "mist"}})", "{}"},
    {4, "GivesHolderNoPreset", R"({"type": "holder"})", "{}"},
    {5, "RenamesHolderAngles",
     R"({"holder": {"tool_sideAngle": 3, "tool_endAngle": 5, "tool_leadingAngle": 9}})",
     R"({"holder": {"tool_sideAngle": null, "tool_endAngle": null, "tool_leadingAngle": 3, "tool_trailingAngle": -5}})"},
    {6, "MakesLeftHandTapLeftHanded",
     R"({"type": "tap left hand", "geometry": {}, "post-process": {"turret": 2}})",
     R"({"geometry": {"HAND": false}, "post-process": {"live": true}})"},
    {6, "MakesMillRightHanded",
     R"({"type": "face mill", "geometry": {}, "post-process": {"live": false}})",
     R"({"geometry": {"HAND": true}, "post-process": {"turret": 0}})"},
    {6, "GivesTurningToolOnlyTurret",
     R"({"type": "turning general", "geometry": {}, "post-process": {}})", R"({"post-process": {"turret": 0}})"},
    {7, "DerivesMetricCuttingData",
     R"({"type": "flat end mill", "geometry": {"DC": 10, "NOF": 4}, "start-values": {"presets":
         [{"v_c": 200, "f_z": 0.1}, {"v_c": 200, "f_z": 0.1, "n": 1, "v_f": 2, "v_f_plunge": 3}, {}]}})",
     R"({"start-values": {"presets": [{"v_c": 200, "f_z": 0.1, "n": 6366.1977, "v_f": 2546.4791, "v_f_plunge": 0},
                                      {"v_c": 200, "f_z": 0.1, "n": 1, "v_f": 2, "v_f_plunge": 3}, {}]}})"},
    {7, "DerivesInchCuttingData",
     R"({"type": "drill", "unit": "inches", "geometry": {"DC": 0.5},
         "start-values": {"presets": [{"v_c": 100, "f_n": 0.01}, {"f_n": 0.01}]}})",
     R"({"start-values": {"presets": [{"v_c": 100, "f_n": 0.01, "n": 763.9437, "v_f_plunge": 7.6394},
                                      {"f_n": 0.01, "v_f_plunge": 0}]}})"},
    {7, "SkipsTurningTools",
     R"({"type": "turning general", "geometry": {"DC": 10}, "start-values": {"presets": [{"v_c": 200}]}})", "{}"},
    {8, "RetractsAtPlungeFeed",
     R"({"type": "drill", "start-values": {"presets": [{"v_f_plunge": 9}, {"v_f_plunge": 9, "v_f_retract": 5}, {}]}})",
     R"({"start-values": {"presets": [{"v_f_plunge": 9, "v_f_retract": 9}, {"v_f_plunge": 9, "v_f_retract": 5}, {}]}})"},
    {9, "OverwritesStepFlags",
     R"({"type": "ball end mill", "start-values": {"presets": [{"stepover": 1, "use-stepdown": true}]}})",
     R"({"start-values": {"presets": [{"stepover": 1, "use-stepover": true, "use-stepdown": false}]}})"},
    {10, "NumbersPresetsThatHaveCoolant",
     R"({"type": "drill", "start-values": {"presets":
         [{"name": "Steel", "tool-coolant": "Flood"}, {}, {"tool-coolant": "air"}, {"tool-coolant": "air"}]}})",
     R"({"start-values": {"presets": [{"name": "Steel", "tool-coolant": "flood"}, {"name": "Preset 2"},
         {"name": "Preset 2", "tool-coolant": "air"}, {"name": "Preset 3", "tool-coolant": "air"}]}})"},
    {10, "SettlesTaperWithoutMakingUpPresets",
     R"({"type": "tapered mill", "tapered-type": "cone"})", R"({"tapered-type": "tapered_bull_nose"})"},
    {10, "KeepsBallTaperAndDropsEmptyStartValues",
     R"({"type": "tapered mill", "tapered-type": "tapered_ball", "start-values": {}})", R"({"start-values": null})"},
    {11, "WidensDovetail", R"({"type": "dovetail mill", "geometry": {"DC": 10, "RE": 1}})", R"({"geometry": {"DC": 12}})"},
    {12, "OverwritesDepthOfCutFlag",
     R"({"type": "turning boring", "start-values": {"presets": [{"depth-of-cut": 2, "use-depth-of-cut": false}, {}]}})",
     R"({"start-values": {"presets": [{"depth-of-cut": 2, "use-depth-of-cut": true}, {"use-depth-of-cut": false}]}})"},
    {13, "AddsOppositeEdgeFlag",
     R"({"type": "turning grooving", "setup": {"compensation": "tip"}})",
     R"({"setup": {"tool_grooveCompOppositeEdge": false}})"},
    {13, "NeedsCompensation", R"({"type": "turning grooving", "setup": {}})", "{}"},
    {14, "SizesStandardInsertByCircle",
     R"({"type": "turning general", "geometry": {"SC": "C"}})", R"({"geometry": {"SIZE_SPECIFICATION_MODE": "IC"}})"},
    {14, "SkipsCustomInsert", R"({"type": "turning boring", "geometry": {"SC": "custom"}})", "{}"},
    {16, "CompletesPlasmaPreset",
     R"({"type": "plasma cutter", "geometry": {}, "start-values": {"presets": [{"cutPower": 50}]}})",
     R"({"start-values": {"presets": [{"cutPower": 50, "pierceHeight": 0, "piercePower": 0, "cutHeight": 0,
                                       "pressure": 0, "pierceTime": 0, "assistGas": ""}]}})"},
    {16, "CompletesWaterjetPreset",
     R"({"type": "waterjet", "geometry": {}, "start-values": {"presets": [{}]}})",
     R"({"start-values": {"presets": [{"cutHeight": 0, "pressure": 0, "pierceTime": 0, "abrasiveFlowRate": 0}]}})"},
    {16, "NeedsGeometry", R"({"type": "laser cutter", "start-values": {"presets": [{}]}})", "{}"},
    {17, "CompletesProbePreset",
     R"({"type": "probe", "start-values": {"presets": [{"v_f_link": 7}]}})",
     R"({"start-values": {"presets": [{"v_f_link": 7, "v_f_measure": 0}]}})"},
    {18, "DropsFeedsPerMinuteOnlyWhenFedPerRevolution",
     R"({"type": "center drill", "start-values": {"presets":
         [{"use-feed-per-revolution": true, "v_f_plunge": 1, "v_f_retract": 2}, {"v_f_plunge": 1}]}})",
     R"({"start-values": {"presets":
         [{"use-feed-per-revolution": true}, {"use-feed-per-revolution": false, "v_f_plunge": 1}]}})"},
    {19, "SumsHolderSegments",
     R"({"type": "holder", "segments": [{"height": 10}, {"height": 20}]})", R"({"gaugeLength": 30})"},
    {19, "ConvertsHolderLengthToToolUnit",
     R"({"type": "drill", "unit": "inches", "geometry": {"LB": 2},
         "holder": {"unit": "millimeters", "segments": [{"height": 25.4}, {}]}})",
     R"({"holder": {"gaugeLength": 25.4}, "geometry": {"assemblyGaugeLength": 3}})"},
    {19, "GivesJetCutterNoAssemblyLength",
     R"({"type": "waterjet", "geometry": {"LB": 2}, "holder": {}})", R"({"holder": {"gaugeLength": 0}})"},
    {19, "SkipsTurningTools", R"({"type": "turning general", "geometry": {}, "holder": {}})", "{}"},
    {20, "OverwritesTransitionFeed",
     R"({"type": "boring bar", "start-values": {"presets": [{"v_f": 500, "v_f_transition": 300}, {}]}})",
     R"({"start-values": {"presets": [{"v_f": 500, "v_f_transition": 500}, {}]}})"},
    {21, "MovesPitchIntoGeometry",
     R"({"type": "turning threading", "holder": {"TP": 1.5}, "geometry": {"tool_internalThread": false}})",
     R"({"holder": {"TP": null}, "geometry": {"TP": 1.5, "maximum-thread-pitch": 1.5, "minimum-thread-pitch": 1.5,
         "thread-tip-radius": 0.21651, "thread-profile-angle": 60, "thread-tip-width": 0}})"},
    {21, "PrefersPitchOfGeometry",
     R"({"type": "turning threading", "holder": {"TP": 1.5}, "geometry": {"TP": 2, "tool_internalThread": true}})",
     R"({"holder": {"TP": null}, "geometry": {"maximum-thread-pitch": 2, "minimum-thread-pitch": 2,
         "thread-tip-radius": 0.14434, "thread-profile-angle": 60, "thread-tip-width": 0}})"},
    {21, "DropsPitchOfOtherHolders",
     R"({"type": "turning general", "holder": {"TP": 1.5}, "geometry": {}})", R"({"holder": {"TP": null}})"},
    {22, "FindsRoundTip",
     R"({"type": "turning threading", "geometry": {"thread-tip-radius": 0.2, "thread-tip-width": 0.1}})",
     R"({"geometry": {"thread-tip-type": "round", "thread-tip-width": null}})"},
    {22, "FindsFlatTip",
     R"({"type": "turning threading", "geometry": {"thread-tip-radius": 0, "thread-tip-width": 0.1}})",
     R"({"geometry": {"thread-tip-type": "flat", "thread-tip-radius": null}})"},
    {22, "FindsPointedTip",
     R"({"type": "turning threading", "geometry": {"thread-tip-radius": 0, "thread-tip-width": 0}})",
     R"({"geometry": {"thread-tip-type": "point", "thread-tip-radius": null, "thread-tip-width": null}})"},
    {24, "AddsDefaultMaterial",
     R"({"type": "drill", "start-values": {"presets": [{}, {"material": {"query": "steel"}}]}})",
     R"({"start-values": {"presets": [{"material": {"category": "all", "query": ""}},
                                      {"material": {"query": "steel"}}]}})"},
    {24, "SkipsProbes", R"({"type": "probe", "start-values": {"presets": [{}]}})", "{}"},
    {25, "LinksGaugeLengthToSegments",
     R"({"type": "holder", "gaugeLength": 25.0000005, "segments": [{"height": 10}, {"height": 15}]})",
     R"({"expressions": {"tool_holderGaugeLength": "segment_1_height + segment_2_height"}})"},
    {25, "KeepsOwnGaugeLength", R"({"type": "holder", "gaugeLength": 26, "segments": [{"height": 25}]})", "{}"},
    {25, "KeepsOwnExpression",
     R"({"type": "holder", "gaugeLength": 25, "segments": [{"height": 25}],
         "expressions": {"tool_holderGaugeLength": "5 * 5"}})", "{}"},
    {26, "TakesShaftDiameter",
     R"({"type": "slot mill", "geometry": {"DC": 10, "SFDM": 8}})", R"({"geometry": {"shoulder-diameter": 8}})"},
    {26, "SkipsFormMills", R"({"type": "form mill", "geometry": {"DC": 10}})", "{}"},
    {27, "SwitchesHardnessOff",
     R"({"type": "drill", "start-values": {"presets": [{"material": {"use-hardness": true}}, {}]}})",
     R"({"start-values": {"presets": [{"material": {"use-hardness": false}}, {}]}})"},
    {28, "RepairsGroovingTool",
     R"({"type": "turning grooving", "setup": {"compensation": "insert center"},
         "holder": {"THSC": "groove external", "HAND": "N", "W": 20, "CW": 3}})",
     R"({"setup": {"compensation": "tip tangent"}, "holder": {"HAND": "R", "CW": 20}})"},
    {28, "SkipsOtherGroovingHolders", R"({"type": "turning grooving", "holder": {"THSC": "custom", "HAND": "N"}})", "{}"},
    {28, "RepairsThreadingHand",
     R"({"type": "turning threading", "holder": {"HAND": "N", "W": 20}})", R"({"holder": {"HAND": "R"}})"},
    {28, "KeepsLeftHand", R"({"type": "turning threading", "holder": {"HAND": "L"}})", "{}"},
    {29, "EndMill",
     R"({"type": "bull nose end mill", "geometry": {"DC": 10, "SFDM": 12, "shoulder-diameter": 12}})",
     R"({"geometry": {"shoulder-diameter": 10}})"},
    {29, "TaperedMill",
     R"({"type": "tapered mill", "geometry": {"DC": 10, "TA": 5, "shoulder-length": 20, "LCF": 9}})",
     R"({"geometry": {"shoulder-diameter": 13.4995}})"},
    {29, "FaceMill",
     R"({"type": "face mill", "geometry": {"DC": 8, "TA": 3, "LCF": 25}})",
     R"({"geometry": {"shoulder-diameter": 10.6204}})"},
    {29, "RadiusMill",
     R"({"type": "radius mill", "geometry": {"DC": 10, "RE": 0.5}})", R"({"geometry": {"shoulder-diameter": 11}})"},
    {29, "DovetailMill",
     R"({"type": "dovetail mill", "geometry": {"DC": 10, "TA": 10, "LCF": 20, "RE": 1}})",
     R"({"geometry": {"shoulder-diameter": 3.3304}})"},
    {29, "DovetailMillWithoutTaper",
     R"({"type": "dovetail mill", "geometry": {"DC": 10, "SFDM": 6, "LCF": 20, "RE": 1}})",
     R"({"geometry": {"shoulder-diameter": 6}})"},
    {29, "ThreadMill",
     R"({"type": "thread mill", "geometry": {"DC": 12, "TP": 1.5, "thread-profile-angle": 60}})",
     R"({"geometry": {"shoulder-diameter": 9.4019}})"},
    {29, "ThreadMillWithoutProfileAngle",
     R"({"type": "thread mill", "geometry": {"DC": 12, "TP": 1.5}})", R"({"geometry": {"shoulder-diameter": 12}})"},
    {29, "ChamferMill",
     R"({"type": "chamfer mill", "geometry": {"DC": 10, "SFDM": 12}})", R"({"geometry": {"shoulder-diameter": 10}})"},
    {29, "LollipopMill",
     R"({"type": "lollipop mill", "geometry": {"DC": 10, "SFDM": 8}})", R"({"geometry": {"shoulder-diameter": 8}})"},
    {29, "SlotMillWithShaft",
     R"({"type": "slot mill", "geometry": {"SFDM": 12},
         "shaft": {"segments": [{"upper-diameter": 14}, {"upper-diameter": 16}]}})",
     R"({"geometry": {"shoulder-diameter": 16}})"},
    {29, "SlotMill",
     R"({"type": "slot mill", "geometry": {"DC": 40, "SFDM": 12}})", R"({"geometry": {"shoulder-diameter": 12}})"},
    {29, "SkipsFormMills", R"({"type": "form mill", "geometry": {"DC": 10, "SFDM": 8}})", "{}"},
    {30, "OverwritesRampAngle",
     R"({"type": "form mill", "start-values": {"presets": [{"ramp-angle": 5}]}})",
     R"({"start-values": {"presets": [{"ramp-angle": 2}]}})"},
    {30, "SkipsDrills", R"({"type": "drill", "start-values": {"presets": [{"ramp-angle": 5}]}})", "{}"},
    {32, "DerivesLargestDiameter",
     R"({"type": "face mill", "geometry": {"DC": 6, "TA": 10, "LCF": 20, "RE": 0}})",
     R"({"geometry": {"DCX": 13.0531, "upper-radius": 0}})"},
    {32, "DerivesCuttingDiameter",
     R"({"type": "face mill", "geometry": {"DC": 6, "TA": 10, "LCF": 20, "RE": 0.5, "DCX": 14}})",
     R"({"geometry": {"DC": 6.9469}})"},
    {32, "KeepsDiametersOfSharpCorner",
     R"({"type": "face mill", "geometry": {"DC": 6, "TA": 10, "LCF": 20, "RE": 0, "DCX": 14}})", "{}"},
    {32, "NeedsCornerRadius", R"({"type": "face mill", "geometry": {"DC": 6, "TA": 10, "LCF": 20}})", "{}"},
    {33, "TakesFluteLength",
     R"({"type": "circle segment lens", "geometry": {"LCF": 12}})", R"({"geometry": {"shoulder-length": 12}})"},
    {33, "KeepsShoulderLength", R"({"type": "circle segment oval", "geometry": {"LCF": 12, "shoulder-length": 8}})", "{}"},
    {34, "RenamesPitchLimits",
     R"({"type": "turning threading", "geometry": {"maximum-thread-pitch": 2, "minimum-thread-pitch": 0.5, "TPX": 9}})",
     R"({"geometry": {"maximum-thread-pitch": null, "minimum-thread-pitch": null, "TPX": 2, "TPN": 0.5}})"},
    {34, "ResetsHalfStatedLimits",
     R"({"type": "thread mill", "geometry": {"NT": 1, "TP": 1.5, "TPX": 3}})",
     R"({"geometry": {"TPX": 1.5, "TPN": 1.5, "thread-tip-type": "point"}})"},
    {34, "KeepsStatedLimits",
     R"({"type": "thread mill", "geometry": {"NT": 1, "TP": 1.5, "TPX": 3, "TPN": 1, "thread-tip-type": "flat"}})", "{}"},
    {34, "SkipsLimitsOfSeveralTeeth",
     R"({"type": "thread mill", "geometry": {"NT": 2, "TP": 1.5, "thread-tip-type": "flat"}})", "{}"},
    {35, "FillsLimitFromPitch",
     R"({"type": "thread mill", "geometry": {"TP": 2, "TPX": 3}})",
     R"({"geometry": {"TPN": 2, "thread-tip-type": "point"}})"},
    {35, "FillsLimitsWithoutPitch",
     R"({"type": "thread mill", "geometry": {}})", R"({"geometry": {"TPX": 1, "TPN": 1, "thread-tip-type": "point"}})"},
};
// clang-format on

/// The tool at the end of the chain, without the preset GUIDs that differ from run to run.
QVariantMap migrated(QVariantMap tool, int version)
{
    // The tool is taken by value because fixMap rewrites its argument in place; the test still
    // needs its own map afterwards.
    ToolFormatMigrator::fixMap(tool, version);
    // Goes last, so that GUIDs made anywhere in the chain are removed too. Without it, two runs
    // that pass through step 2 would differ by their random GUIDs alone. A GUID that must survive,
    // as in KeepsPresetGuid, is therefore checked on the direct result of the step and not here.
    Migration::changePresets(tool, [](QVariantMap& preset) { preset.remove("guid"); });
    return tool;
}

using ToolFormatMigratorStepsTest = testing::TestWithParam<StepCase>;

// Runs three checks per case: the step alone gives the expected tool, the chain gives the same end
// result whether it performs the step itself or starts after it, and the input map stays as it
// was.
TEST_P(ToolFormatMigratorStepsTest, FollowsItsRuleAtItsPlaceInTheChain)
{
    const StepCase& step = GetParam();
    const QVariantMap before = jsonMap(step.before);
    // Only differences are listed in a case. A null stands for a key that has to be gone, as with
    // the renamed DRVA, and "{}" means that the step must leave the tool alone. Lists are written
    // out in full, including entries that stay the same: in the presets of version 18, v_f_plunge
    // is dropped from the first entry simply by not being listed there.
    const QVariantMap after = patched(before, jsonMap(step.changes));

    // This copy shares its data with the first map until one of them is written to, which is what
    // the last check of this test relies on.
    QVariantMap tool = before;
    // The step is called directly, without the chain, so a failure in the next line points to this
    // step and not to a later one. The lookup uses at() because the map is const, and it throws
    // for a version without an entry.
    STEPS.at(step.version)(tool);
    // The tolerance covers the rounding of the written figures. The external thread of version 21
    // with pitch 1.5 has a tip radius of 1.5 * sqrt(3) / 12 = 0.2165064, which the case gives as
    // 0.21651; the internal one with pitch 2 has half that factor, 2 * sqrt(3) / 24 = 0.14434.
    EXPECT_TRUE(sameJson(tool, after, TOLERANCE));
    // The left side lets the chain perform the step, the right side enters the chain just behind
    // it with the step already done. A step that is left out of the chain, or run at another
    // version, makes the two differ. For the holder of version 19, both sides have to carry the
    // gauge length 10 + 20 = 30 into the later steps, where version 25 links it to the segments.
    // No expected figures are involved here, so no rounding tolerance is passed.
    EXPECT_TRUE(sameJson(migrated(before, step.version), migrated(tool, step.version + 1)));
    // Parses the input afresh, because comparing with another copy of the map could miss a change
    // to data that both share. A step that edits nested maps in place without detaching them first
    // would fail here, though its own result looks right.
    EXPECT_TRUE(sameJson(before, jsonMap(step.before))) << "a copy of the tool was changed as well";
}

// The generated name is the version followed by the case name, such as V7SkipsTurningTools and
// V19SkipsTurningTools. The version keeps equal case names apart, since googletest does not accept
// duplicate test names within a suite.
INSTANTIATE_TEST_SUITE_P(, ToolFormatMigratorStepsTest, testing::ValuesIn(CASES),
                         [](const auto& step) { return "V" + std::to_string(step.param.version) + step.param.name; });

// The values under "*" become one more preset behind the existing ones, so the preset with n = 1
// stays first and the one with n = 2 follows. The GUIDs are random, so the test checks their
// presence and difference instead of fixed values.
TEST(ToolFormatMigratorV02Test, AppendsDefaultValuesAsPresetAndGivesEachAGuid)
{
    QVariantMap tool = jsonMap(R"({"start-values": {"*": {"n": 2}, "presets": [{"n": 1}]}})");
    ToolFormatMigratorV02::fixMap(tool);

    const QVariantMap startValues = tool["start-values"].toMap();
    // With "presets" as the sole key left, the "*" entry is proven to be gone and not merely
    // copied.
    EXPECT_EQ(startValues.keys(), QStringList{"presets"});
    const QVariantList presets = startValues["presets"].toList();
    // An ASSERT, because the lines below index both entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(presets.size(), 2);
    // QVariantMap returns its keys in ascending order, so these lists must be written
    // alphabetically. The existing preset gains nothing but a GUID, while the appended one also
    // gets a name and a description.
    EXPECT_EQ(presets[0].toMap().keys(), QStringList({"guid", "n"}));
    EXPECT_EQ(presets[1].toMap().keys(), QStringList({"description", "guid", "n", "name"}));
    EXPECT_EQ(presets[1].toMap()["n"], 2);
    EXPECT_NE(presets[0].toMap()["guid"], presets[1].toMap()["guid"]);
}

// A thread mill with neither DC nor SFDM gives the step nothing to derive a shoulder from. The
// tool has to come out unchanged, with no shoulder-diameter of zero put in, and the problem is
// reported instead.
TEST(ToolFormatMigratorV29Test, MakesUpNoShoulderForMillWithoutDiameters)
{
    // Has to exist before the step runs, so that the report is recorded while the step makes it.
    const ContractReports reports;
    const QVariantMap before = jsonMap(R"({"type": "thread mill", "geometry": {"TP": 1}})");
    QVariantMap tool = before;
    ToolFormatMigratorV29::fixMap(tool);
    EXPECT_TRUE(sameJson(tool, before));
    // ElementsAre demands exactly this one entry, so a second report or a changed wording fails
    // the test.
    EXPECT_THAT(reports.entries(), testing::ElementsAre("Expected tool too have a shaft diameter or tool diameter."));
}

// Covers a face mill whose DC has to be reduced for its corner radius and whose DCX is derived
// from the old DC and the taper. The two flute lengths lie on either side of the height at which
// the corner ends.
TEST(ToolFormatMigratorV31Test, DerivesDiametersOfRoundedFaceMill)
{
    // The corner of radius 1 at 10 degrees rises about 0.83: a flute that ends below that has no flank.
    const struct {
        double fluteLength;
        // With a flute of 20 the flank reaches 6 + 2 * 20 * tan(10°) = 13.0531. With 0.5 the flute
        // ends inside the corner, so the height of the corner, 1 - sin(10°) = 0.8264, takes its
        // place: 6 + 2 * 0.8264 * tan(10°) = 6.29142. Using 0.5 itself would give 6.1763.
        double outerDiameter;
    } cases[] = {{20, 13.0531}, {0.5, 6.29142}};
    for (const auto& [fluteLength, outerDiameter] : cases) {
        // Adds the flute length to a failure message, as both passes share the same check.
        SCOPED_TRACE(fluteLength);
        QVariantMap tool = jsonMap(R"({"type": "face mill", "geometry": {"DC": 6, "TA": 10, "RE": 1}})");
        // Writes into the nested map of the tool itself. Calling toMap() would return a copy, and
        // the inserted length would be lost.
        Migration::editMap(tool["geometry"]).insert("LCF", fluteLength);
        // Built before fixMap overwrites the tool. DC is the same in both passes because the flute
        // length has no part in it: 6 - 2 * 1 * tan(40°) = 4.3218, where 40° is half of 90° - 10°.
        const QVariantMap expected =
            patched(tool, {{"geometry", QVariantMap{{"DC", 4.3218}, {"DCX", outerDiameter}, {"upper-radius", 0}}}});
        ToolFormatMigratorV31::fixMap(tool);
        EXPECT_TRUE(sameJson(tool, expected, TOLERANCE));
    }
}

} // namespace
} // namespace Vorn::Tools
