/*
 * Builds complete tool objects as variant maps, one for each type in a fixed table, in millimetres
 * or in inches. A row of the table names JSON fragments, which merged() reduces to one unit,
 * parses and lays over one another by way of patched(). sampleTool() starts from the product data,
 * adds the carried holder or tool block and the presets, and lays the row's own fragments on last,
 * so that these can still change what lies below them. The table is built at its first use and
 * stays constant from then on.
 */
#include "Tests/Support/SampleTools.h"

#include "Tests/Support/Json.h"

#include <QRegularExpression>
#include <QUuid>

#include <vector>

namespace Vorn::Testing {
namespace {

// A tool is a list of pieces, each merged over those before it. "10|0.375" stands for 10 in the tool in millimetres
// and 0.375 in the one in inches. The piece of a preset is merged over both presets of the tool.

constexpr const char* PRODUCT = R"({
    "unit": "millimeters"|"inches", "description": "O'Neil 1/2\" \\ 東和", "vendor": "Hartwell, Ltd.",
    "product-id": "HW-1020", "product-link": "https://example.com/tools?id=1020"})";

// Kept apart from OFFSETS because the turning tools take this piece without the other. The raw
// string leaves "\n" to the JSON parser, which makes it a line break inside the comment.
constexpr const char* NUMBERED = R"({
    "BMC": "carbide",
    "post-process": {"number": 7, "comment": "Line one\nline two", "manual-tool-change": true}})";

constexpr const char* OFFSETS = R"({"post-process": {"diameter-offset": 7, "length-offset": 12}})";

// The gauge length is the sum of the segment heights: 25 + 40 = 65, or 1 + 1.5 = 2.5. The piece
// serves both as a tool of its own and as the holder inside another tool.
constexpr const char* HOLDER = R"({
    "type": "holder", "unit": "millimeters"|"inches", "gaugeLength": 65|2.5,
    "segments": [{"height": 25|1, "lower-diameter": 28|1.125, "upper-diameter": 34|1.375},
                 {"height": 40|1.5, "lower-diameter": 63|2.5, "upper-diameter": 63|2.5}]})";

// The "3DGeometry" has only an id and a file name here. The row of "turning general" merges a
// "transformOverride" in beside them.
constexpr const char* TOOL_BLOCK = R"({
    "type": "tool block", "unit": "millimeters"|"inches",
    "geometry": {"orientationType": "radial", "machineSideConnectionType": "bmt", "numberOfAttachmentPoints": 4,
                 "numberOfTools": 2, "adaptiveItemSize": 55, "3DGeometry": {"id": "block-solid", "fileName": "block.step"}},
    "post-process": {"halfIndex": true, "stationNumber": 9, "live": true, "maximumRotationalSpeed": 6000,
                     "comment": "Driven"}})";

// Laid over HOLDER or TOOL_BLOCK when one of them sits inside a tool, since PRODUCT goes only to
// the tool itself. The "guid" is fixed, so carried items share it across all types and both units.
constexpr const char* CARRIED_ITEM = R"({
    "guid": "5b0c7f52-88f1-4d0e-9a57-1c2d3e4f5a6b", "description": "Carrier", "vendor": "Gripwell",
    "product-id": "GW-63", "product-link": ""})";

// The assembly gauge length is LB plus the gauge length of HOLDER: 45 + 65 = 110, or 1.75 + 2.5 =
// 4.25. This holds because each row with this piece also carries HOLDER, so change the three
// numbers together.
constexpr const char* CUTTER = R"({
    "geometry": {"DC": 10|0.375, "tip-diameter": 0, "tip-offset": 0, "tip-length": 0, "RE": 0, "SFDM": 12|0.5,
                 "LCF": 22|0.875, "shoulder-length": 26|1.0625, "thread-profile-angle": 60, "LB": 45|1.75,
                 "OAL": 72.125|3.015625, "TP": 0, "CSP": true, "NOF": 4, "NT": 1, "HAND": true,
                 "assemblyGaugeLength": 110|4.25},
    "post-process": {"turret": 2, "break-control": true, "live": false},
    "shaft": {"type": "shaft",
              "segments": [{"height": 4|0.125, "lower-diameter": 10|0.375, "upper-diameter": 12|0.5},
                           {"height": 30|1.25, "lower-diameter": 12|0.5, "upper-diameter": 12|0.5}]}})";

// The expression has to agree with the lengths in CUTTER: LCF 22 + 4 gives the shoulder length 26,
// and 0.875 + 0.1875 gives 1.0625.
constexpr const char* MILL = R"({
    "GRADE": "Mill Generic", "geometry": {"shoulder-diameter": 9.5|0.36, "TA": 0},
    "expressions": {"tool_shoulderLength": "tool_fluteLength + 4"|"tool_fluteLength + 0.1875"}})";

// A default for the drilling rows. Some replace SIG in their own piece, such as "center drill"
// with 118 and "counter sink" with 82.
constexpr const char* DRILL = R"({"GRADE": "generic", "geometry": {"SIG": 140}})";

constexpr const char* CIRCLE_SEGMENT = R"({
    "geometry": {"axial-distance": 11|0.4375, "profile-radius": 85|3.25, "upper-radius": 1|0.04,
                 "lower-radius": 2|0.08}})";

constexpr const char* JET = R"({
    "geometry": {"CW": 0.25|0.01, "JET_NOZZLE_DIAMETER": 1.5|0.06, "JET_HEAD_CLEARANCE": 3|0.125}})";

// Its "holder" is a plain section of the tool and has nothing to do with the HOLDER piece, so it
// is there even in rows whose carrier is NONE. The compensation offset stands where other tools
// have the two numbers of OFFSETS.
constexpr const char* TURNING = R"({
    "geometry": {"SC": "C", "SCTY": "G", "TC": "M", "INSD": 12.7|0.5, "EPSR": 80, "RE": 0.8|0.03125,
                 "S": 4.76|0.1875, "RA": 7, "tool_insertWidth": 0, "tool_grooveWidth": 0,
                 "OAL": 20|0.75, "LH": 0, "tool_internalThread": false},
    "holder": {"THSC": "L", "tool_sideCutting": true, "tool_endCutting": true, "tool_leadingAngle": 95,
               "tool_trailingAngle": 5, "MTP": "P", "HAND": "L", "OAL": 150|6, "LH": 32|1.25, "H": 25|1,
               "W": 20|0.75, "CW": 26|1.0625, "tool_roundShank": false},
    "setup": {"compensation": "tip center", "angle": 90, "tool_shaftAxisAngle": 15, "HAND": false,
              "tool_grooveCompOppositeEdge": false},
    "post-process": {"compensation-offset": 17, "turret": 2, "break-control": true}})";

// The ids are fixed, so they tell the presets apart within one tool but not between tools. Only
// the first preset has expressions and a hardness range.
constexpr const char* TWO_PRESETS[] = {
    R"({"guid": "{0a1b2c3d-0000-4000-8000-000000000001}", "name": "Roughing", "description": "Slots",
        "expressions": {"tool_feedEntry": "tool_feedCutting / 2"},
        "material": {"category": "metal", "query": "steel", "use-hardness": true, "minimum-hardness": 150,
                     "maximum-hardness": 320}})",
    R"({"guid": "{0a1b2c3d-0000-4000-8000-000000000002}", "name": "Finishing", "description": "",
        "material": {"category": "all", "query": "", "use-hardness": false}})",
};

/// What both presets of a tool hold, and what the second holds differently.
struct PresetPiece {
    const char* both;
    // The empty object changes nothing, so a piece that leaves this out gives both presets the
    // same values.
    const char* second = "{}";
};

// The numbers fit DC and NOF in CUTTER. In millimetres v_c is pi * 10 * 8000 / 1000 = 251.327, in
// inches pi * 0.375 * 8000 / 12 = 785.398. The feed v_f is 8000 * 4 * 0.05 = 1600. The second
// preset halves n and doubles f_z, so v_f stays 1600 and is not repeated there.
constexpr PresetPiece SPINNING = {
    R"({"tool-coolant": "through tool", "n": 8000, "v_c": 251.327412287|785.398163397, "v_f": 1600|64,
        "f_z": 0.05|0.002, "v_f_leadIn": 800|32, "v_f_leadOut": 900|36, "v_f_ramp": 500|20,
        "v_f_transition": 1200|48, "v_f_plunge": 400|16, "f_n": 0.05|0.002})",
    R"({"tool-coolant": "mist", "n": 4000, "v_c": 125.663706144|392.699081699, "f_z": 0.1|0.004, "f_n": 0.1|0.004})"};

// The null takes out the "stepdown" that the first text has just put in, so the second preset has
// the switch turned off and no value, while its stepover stays.
constexpr PresetPiece MILLING = {
    R"({"n_ramp": 6000, "ramp-angle": 2.5, "use-stepdown": true, "stepdown": 5|0.2, "use-stepover": true,
        "stepover": 4|0.15})",
    R"({"use-stepdown": false, "stepdown": null})"};

// The null in the first text removes the v_f_plunge of 400 that comes from SPINNING. The second
// preset then gets 300 of its own, and the first is left without one.
constexpr PresetPiece DRILLING = {
    R"({"use-feed-per-revolution": true, "f_n_retract": 0.25|0.01, "v_f_plunge": null})",
    R"({"use-feed-per-revolution": false, "f_n": null, "f_n_retract": null, "v_f_plunge": 300|12,
        "v_f_retract": 1000|40})"};

// Used in place of DRILLING, so f_n and v_f_plunge from SPINNING remain in both presets.
constexpr PresetPiece BORING = {R"({"use-feed-per-revolution": false, "v_f_retract": 0})"};

// The two presets cover the two ways to state a feed: per revolution in the first, with f_n, and
// per minute in the second, with v_f. The second still holds v_c, because nothing removes it.
constexpr PresetPiece LATHE = {
    R"({"tool-coolant": "flood", "use-feed-per-revolution": true, "f_n": 0.25|0.01, "f_n_leadIn": 0.125|0.005,
        "f_n_leadOut": 0.5|0.02, "use-constant-surface-speed": true, "n": 1200, "v_c": 220|700,
        "use-depth-of-cut": true, "depth-of-cut": 1.5|0.06})",
    R"({"use-feed-per-revolution": false, "f_n": null, "f_n_leadIn": null, "f_n_leadOut": null, "v_f": 300|12,
        "v_f_leadIn": 150|6, "v_f_leadOut": 450|18, "use-constant-surface-speed": false, "n": 900,
        "use-depth-of-cut": false, "depth-of-cut": null})"};

// The nulls remove what TWO_PRESETS supplies, so neither preset of a probe has a material or
// expressions.
constexpr PresetPiece PROBING = {
    R"({"v_f_leadIn": 1000|40, "v_f_link": 3000|120, "v_f_measure": 100|4, "material": null, "expressions": null})",
    R"({"v_f_measure": 50|2})"};

constexpr PresetPiece CUTTING = {
    R"({"machineQualityControl": "manual", "v_f": 2400|96, "v_f_leadIn": 1200|48, "v_f_leadOut": 1500|60,
        "cutHeight": 1|0.04, "pressure": 12, "pierceTime": 0.75})",
    R"({"machineQualityControl": "fine", "v_f": null, "v_f_leadIn": null, "v_f_leadOut": null})"};

constexpr PresetPiece THERMAL = {R"({"cutPower": 80, "pierceHeight": 4|0.16, "piercePower": 95, "assistGas": "N2"})"};

constexpr PresetPiece DEPOSITING = {
    R"({"v_f": 600|24, "v_f_plunge": 200|8, "v_f_leadIn": 300|12, "v_f_leadOut": 400|16, "BEAD_WIDTH": 3|0.12,
        "LAYER_THICKNESS": 0.8|0.03, "use-stepover": true, "stepover": 2|0.08, "STAND_OFF_DISTANCE": 11|0.45,
        "DEPOSITING_SHIELD_GAS_FLOW_RATE": 14})",
    R"({"use-stepover": false, "stepover": null})"};

// Selects the piece that sampleTool() places in the tool, under "holder" or "tool-block". NONE
// adds nothing, but the row's own pieces may still write such a section.
enum class Carrier {
    NONE,
    HOLDER,
    TOOL_BLOCK
};

struct Sample {
    const char* type;
    std::vector<const char*> pieces;
    // Merged in this order over the texts of TWO_PRESETS. When empty, the tool gets no
    // "start-values" at all, as with the holder and the tool block.
    std::vector<PresetPiece> presets = {};
    Carrier carrier = Carrier::NONE;
};

// The own piece comes last so that it can override the shared ones: "ball end mill" turns the RE
// of 0 from CUTTER into 5. "form mill" uses a null to drop the shoulder diameter that MILL sets.
Sample mill(const char* type, const char* own = "{}")
{
    return {type, {NUMBERED, OFFSETS, CUTTER, MILL, own}, {SPINNING, MILLING}, Carrier::HOLDER};
}

Sample drill(const char* type, const char* own = "{}", PresetPiece preset = DRILLING)
{
    return {type, {NUMBERED, OFFSETS, CUTTER, DRILL, own}, {SPINNING, preset}, Carrier::HOLDER};
}

Sample turning(const char* type, const char* own, Carrier carrier = Carrier::NONE)
{
    return {type, {NUMBERED, TURNING, own}, {LATHE}, carrier};
}

Sample jet(const char* type, PresetPiece preset)
{
    return {type, {NUMBERED, OFFSETS, JET}, {CUTTING, preset}};
}

/// The "geometry" of a depositing head is written but never read, so these tools have none.
Sample depositing(const char* type, PresetPiece preset)
{
    // Repeats the three "post-process" values of CUTTER, which is left out here because it would
    // bring a geometry along.
    return {type,
            {NUMBERED, OFFSETS, R"({"post-process": {"turret": 2, "break-control": true, "live": false}})"},
            {DEPOSITING, preset}};
}

const std::vector<Sample>& samples()
{
    // Types have to be unique, since sampleTool() finds a row by the first match of its name. Some
    // rows hold derived numbers. The profile of "form mill" ends at half of DC and at LCF, (5,
    // 22), after an arc of radius 2 around (3, 2). In "turning general", 12.896 is 12.7 / sin 80°,
    // with the 80 taken from EPSR in TURNING.
    static const std::vector<Sample> s_samples{
        mill("flat end mill"),
        mill("ball end mill", R"({"geometry": {"RE": 5|0.1875}})"),
        mill("bull nose end mill", R"({"geometry": {"RE": 1.5|0.0625}})"),
        mill("chamfer mill", R"({"geometry": {"TA": 45, "tip-diameter": 2|0.0625}})"),
        mill("face mill", R"({"geometry": {"TA": 45, "RE": 0.4|0.015, "DCX": 16|0.625, "upper-radius": 0.2|0.008}})"),
        mill("slot mill", R"({"geometry": {"RE": 0.5|0.02}})"),
        mill("radius mill", R"({"geometry": {"RE": 3|0.125, "tip-length": 0.5|0.02}})"),
        mill("dovetail mill", R"({"geometry": {"TA": 5, "RE": 0.3|0.01}})"),
        mill("tapered mill", R"({"tapered-type": "tapered_bull_nose", "geometry": {"TA": 2.5, "RE": 1|0.04}})"),
        mill("lollipop mill"),
        mill("form mill", R"({"geometry": {"shoulder-diameter": null, "tip-offset": 0.5|0.02, "profile": [
            {"end": [0, 0]}, {"end": [3|0.125, 0]},
            {"end": [5|0.1875, 2|0.0625], "arc": true, "ccw": true, "center": [3|0.125, 2|0.0625]},
            {"end": [5|0.1875, 22|0.875]}]}})"),
        mill("thread mill", R"({"geometry": {"TP": 1.5|0.0625, "TPX": 1.5|0.0625, "TPN": 0.5|0.025, "NT": 3,
            "thread-profile-angle": 55, "thread-tip-type": "round", "thread-tip-radius": 0.1|0.004}})"),
        mill("circle segment barrel", CIRCLE_SEGMENT),
        mill("circle segment lens", CIRCLE_SEGMENT),
        mill("circle segment oval", CIRCLE_SEGMENT),
        mill("circle segment taper", CIRCLE_SEGMENT),
        mill("corner chamfer end mill", R"({"geometry": {"chamfer-width": 0.4|0.015, "chamfer-angle": 30}})"),
        drill("drill"),
        drill("center drill",
              R"({"geometry": {"SIG": 118, "TA": 60, "tip-diameter": 4|0.125, "tip-length": 5|0.1875}})"),
        drill("spot drill", R"({"geometry": {"SIG": 90, "tip-diameter": 1|0.04}})"),
        drill("core drill"),
        drill("tap right hand", R"({"geometry": {"TP": 1.5|0.0625}})"),
        drill("tap left hand", R"({"geometry": {"TP": 1.5|0.0625, "HAND": false}})"),
        drill("reamer", R"({"geometry": {"CSP": false}})"),
        drill("boring bar", "{}", BORING),
        drill("counter bore"),
        drill("counter sink", R"({"geometry": {"SIG": 82, "tip-diameter": 2|0.0625}})"),
        turning("turning general", R"({
            "geometry": {"SIZE_SPECIFICATION_MODE": "CE"|"IC", "INSD": 12.896|0.5,
                         "3DGeometry": {"id": "insert-solid", "fileName": "insert.step"}},
            "tool-block": {"geometry": {"3DGeometry": {"transformOverride": {
                "rotation": {"x": 0.25, "y": -0.5, "z": 1.5},
                "translation": {"x": 10|0.4, "y": -20|-0.8, "z": 30|1.2}}}}}})",
                Carrier::TOOL_BLOCK),
        turning("turning boring", R"({
            "geometry": {"SC": "custom", "EPSR": 30, "SIZE_SPECIFICATION_MODE": "IC"|"CE", "NON_CUTTING_EDGE_LENGTH": 2|0.08},
            "holder": {"THSC": "boring bar u", "tool_roundShank": true}})"),
        turning("turning threading", R"({
            "geometry": {"SC": "thread iso triple", "tool_internalThread": true, "TP": 1.5|0.0625, "TPX": 3|0.125,
                         "TPN": 0.5|0.025, "thread-profile-angle": 55, "thread-tip-type": "flat",
                         "thread-tip-width": 0.2|0.008},
            "holder": {"THSC": "thread straight"}})"),
        turning("turning grooving", R"({
            "geometry": {"SC": "groove square", "RE": 0.2|0.008, "tool_insertWidth": 2.5|0.1,
                         "tool_grooveWidth": 3|0.125, "LH": 6|0.25},
            "holder": {"THSC": "groove external"},
            "setup": {"tool_grooveCompOppositeEdge": true}})"),
        jet("waterjet", {R"({"abrasiveFlowRate": 0.35})"}),
        jet("laser cutter", THERMAL),
        jet("plasma cutter", THERMAL),
        {"probe",
         {NUMBERED, OFFSETS, CUTTER, R"({"geometry": {"TA": 0, "RE": 5|0.1875}})"},
         {PROBING},
         Carrier::HOLDER},
        depositing("depositing laser powder", {R"({"POWDER_FLOW_RATE": 18, "DEPOSITING_CARRIER_GAS_FLOW_RATE": 6,
            "DEPOSITING_AUXILIARY_GAS_FLOW_RATE": 4, "DEPOSITING_POWER": 1800})"}),
        depositing("depositing laser wire", {R"({"DEPOSITING_AUXILIARY_GAS_FLOW_RATE": 4, "DEPOSITING_POWER": 1800,
            "WIRE_FEED": 2500|100})"}),
        depositing("depositing electric arc wire", {R"({"DEPOSITING_CURRENT": 160, "DEPOSITING_VOLTAGE": 21.5,
            "WIRE_FEED": 2500|100, "USE_PRESET_PROGRAM": true, "PRESET_PROGRAM": 42})",
                                                    R"({"USE_PRESET_PROGRAM": false, "PRESET_PROGRAM": null})"}),
        {"holder", {HOLDER}},
        {"tool block", {TOOL_BLOCK}},
    };
    return s_samples;
}

QVariantMap merged(QVariantMap object, const std::vector<const char*>& pieces, bool metric)
{
    // Matches two quoted strings or two plain numbers around a bar, so "-20|-0.8" works but
    // true|false would stay as it is and break the JSON. The quotes belong to the captured text
    // and survive the replacement.
    static const QRegularExpression s_alternatives(R"(("[^"]*"|[-.\d]+)\|("[^"]*"|[-.\d]+))");
    for (const char* piece : pieces) {
        // The unit has to be chosen before parsing, because a text with bars is not valid JSON.
        object = patched(object, jsonMap(QString(piece).replace(s_alternatives, metric ? "\\1" : "\\2").toUtf8()));
    }
    return object;
}

// The presets are merged completely here, because patched() replaces a list as a whole and a later
// piece could not reach into one.
QVariantList presetsOf(const Sample& sample, bool metric)
{
    std::vector<const char*> first{TWO_PRESETS[0]};
    std::vector<const char*> second{TWO_PRESETS[1]};
    for (const PresetPiece& piece : sample.presets) {
        first.push_back(piece.both);
        // Each difference follows directly after its common part, so the common part of a later
        // piece can override the difference of an earlier one.
        second.insert(second.end(), {piece.both, piece.second});
    }
    return {merged({}, first, metric), merged({}, second, metric)};
}

} // namespace

QStringList sampleToolTypes()
{
    QStringList types;
    for (const Sample& sample : samples()) {
        types.append(sample.type);
    }
    return types;
}

QVariantMap sampleTool(const QString& type, bool metric)
{
    // An unknown type gives the index -1, which becomes a huge unsigned number, so at() throws
    // std::out_of_range.
    const Sample& sample = samples().at(static_cast<std::size_t>(sampleToolTypes().indexOf(type)));
    // A version 5 id is computed from the name, here for example "drill mm", so it is the same in
    // each run and differs between the units.
    const QUuid guid = QUuid::createUuidV5(QUuid(), type + (metric ? " mm" : " in"));

    QVariantMap tool = merged({{"type", type}, {"guid", guid.toString(QUuid::WithoutBraces)}}, {PRODUCT}, metric);
    if (sample.carrier == Carrier::HOLDER) {
        tool["holder"] = merged({}, {HOLDER, CARRIED_ITEM}, metric);
    } else if (sample.carrier == Carrier::TOOL_BLOCK) {
        tool["tool-block"] = merged({}, {TOOL_BLOCK, CARRIED_ITEM}, metric);
    }
    if (!sample.presets.empty()) {
        tool["start-values"] = QVariantMap{{"presets", presetsOf(sample, metric)}};
    }
    // This has to come after the carrier is in place: the "tool-block" section of "turning
    // general" is merged into the existing block, whereas the assignment above would discard it.
    return merged(tool, sample.pieces, metric);
}

QVariantList sampleTools(bool metric)
{
    QVariantList tools;
    for (const QString& type : sampleToolTypes()) {
        tools.append(sampleTool(type, metric));
    }
    return tools;
}

// Works on its own copy, so the caller's map stays as it was. Keys that the changes don't name are
// kept.
QVariantMap patched(QVariantMap object, const QVariantMap& changes)
{
    for (const auto& [key, change] : changes.asKeyValueRange()) {
        if (change.isNull()) {
            object.remove(key);
        } else if (change.typeId() == QMetaType::QVariantMap) {
            // A missing or non-map value counts as an empty map here, so a new section is created
            // on the way, and nulls inside it leave no trace.
            object[key] = patched(object.value(key).toMap(), change.toMap());
        } else {
            // Lists end up here too and are replaced whole, not joined or merged by element.
            object[key] = change;
        }
    }
    return object;
}

} // namespace Vorn::Testing
