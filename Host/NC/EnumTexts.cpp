/*
 * Ties the values of the tool model's enumerations to the texts that files hold and to English
 * titles, with one overload of enumTexts and one table per enumeration. The lookups in EnumTexts.h
 * search a table from front to back, by value when writing and by text when reading, so with
 * duplicate rows only the first would be found. The first row is also the fallback for a value
 * that has no row, which makes the row order part of the behaviour. Texts are matched exactly, so
 * a changed text no longer matches files written with the old one, whereas titles take no part in
 * these lookups.
 */
#include "Host/NC/EnumTexts.h"

namespace Vorn {

// Millimeters are listed first although INCHES is the enumerator with the value 0. A unit outside
// the enumeration is therefore written as "millimeters", and swapping the rows would change that
// fallback.
std::span<const EnumText<NCUnit::Unit>> enumTexts(NCUnit::Unit)
{
    using enum NCUnit::Unit;
    static constexpr EnumText<NCUnit::Unit> TEXTS[] = {
        {MILLIMETERS, "millimeters", "Millimeters"},
        {INCHES, "inches", "Inches"},
    };
    // The span refers to the array without copying it. This works only because the array is
    // static: a span over an ordinary local array would dangle as soon as the function returned.
    return TEXTS;
}

// "unspecified" has to stay in front, so that a material value without a row is written as
// unspecified and not as some real material.
std::span<const EnumText<NCTool::Material>> enumTexts(NCTool::Material)
{
    using enum NCTool::Material;
    static constexpr EnumText<NCTool::Material> TEXTS[] = {
        {MATERIAL_UNSPECIFIED, "unspecified", "Unspecified"},
        {MATERIAL_HSS, "hss", "HSS"},
        {MATERIAL_TI_COATED, "ti coated", "Ti coated"},
        {MATERIAL_CARBIDE, "carbide", "Carbide"},
        {MATERIAL_CERAMICS, "ceramics", "Ceramics"},
        {MATERIAL_CERMET, "cermet", "Cermet"},
        {MATERIAL_CBN, "cbn", "CBN"},
        {MATERIAL_DIAMOND, "diamond", "Diamond"},
    };
    return TEXTS;
}

// COOLANT_NOT_SET has no row on purpose of the lookups: enumEntry would turn it into the first
// row, "disabled", while NCTool::getCoolantAsString searches the table itself and gives an empty
// text instead. A row for it would change the result of both.
std::span<const EnumText<NCTool::Coolant>> enumTexts(NCTool::Coolant)
{
    using enum NCTool::Coolant;
    // The texts of combined coolants cannot be derived from their titles: COOLANT_FLOOD_MIST is
    // "flood mist" in a file but "Flood and mist" as a title.
    static constexpr EnumText<NCTool::Coolant> TEXTS[] = {
        {COOLANT_DISABLED, "disabled", "Disabled"},
        {COOLANT_FLOOD, "flood", "Flood"},
        {COOLANT_MIST, "mist", "Mist"},
        {COOLANT_AIR, "air", "Air"},
        {COOLANT_THROUGH_TOOL, "through tool", "Through tool"},
        {COOLANT_AIR_THROUGH_TOOL, "air through tool", "Air through tool"},
        {COOLANT_SUCTION, "suction", "Suction"},
        {COOLANT_FLOOD_MIST, "flood mist", "Flood and mist"},
        {COOLANT_FLOOD_THROUGH_TOOL, "flood through tool", "Flood and through tool"},
    };
    return TEXTS;
}

// A new tool type needs a row here and a case in getToolTypeCategory. Without the row it is
// written as "unspecified" and reads back as UNSPECIFIED; without the case it belongs to the
// category NONE, and predicates such as isMill answer false for it.
std::span<const EnumText<ToolGeometry::Type>> enumTexts(ToolGeometry::Type)
{
    using enum ToolGeometry::Type;
    static constexpr EnumText<ToolGeometry::Type> TEXTS[] = {
        {UNSPECIFIED, "unspecified", "Unspecified"},
        {FLAT_END_MILL, "flat end mill", "Flat end mill"},
        {BALL_END_MILL, "ball end mill", "Ball end mill"},
        {BULL_NOSE_END_MILL, "bull nose end mill", "Bull nose end mill"},
        {CORNER_CHAMFER_END_MILL, "corner chamfer end mill", "Corner chamfer end mill"},
        {CHAMFER_MILL, "chamfer mill", "Chamfer mill"},
        {FACE_MILL, "face mill", "Face mill"},
        {SLOT_MILL, "slot mill", "Slot mill"},
        {RADIUS_MILL, "radius mill", "Radius mill"},
        {DOVETAIL_MILL, "dovetail mill", "Dovetail mill"},
        {TAPERED_MILL, "tapered mill", "Tapered mill"},
        {LOLLIPOP_MILL, "lollipop mill", "Lollipop mill"},
        {FORM_MILL, "form mill", "Form mill"},
        {THREAD_MILL, "thread mill", "Thread mill"},
        {CIRCLE_SEGMENT_BARREL, "circle segment barrel", "Circle segment barrel"},
        {CIRCLE_SEGMENT_LENS, "circle segment lens", "Circle segment lens"},
        {CIRCLE_SEGMENT_OVAL, "circle segment oval", "Circle segment oval"},
        {CIRCLE_SEGMENT_TAPER, "circle segment taper", "Circle segment taper"},
        {DRILL, "drill", "Drill"},
        {CENTER_DRILL, "center drill", "Center drill"},
        {SPOT_DRILL, "spot drill", "Spot drill"},
        {CORE_DRILL, "core drill", "Core drill"},
        {TAP_RIGHT_HAND, "tap right hand", "Tap right hand"},
        {TAP_LEFT_HAND, "tap left hand", "Tap left hand"},
        {REAMER, "reamer", "Reamer"},
        {BORING_BAR, "boring bar", "Boring bar"},
        {COUNTER_BORE, "counter bore", "Counter bore"},
        {COUNTER_SINK, "counter sink", "Counter sink"},
        {TURNING_GENERAL, "turning general", "Turning general"},
        {TURNING_THREADING, "turning threading", "Turning threading"},
        {TURNING_GROOVING, "turning grooving", "Turning grooving"},
        {TURNING_BORING, "turning boring", "Turning boring"},
        {WATERJET, "waterjet", "Waterjet"},
        {LASER_CUTTER, "laser cutter", "Laser cutter"},
        {PLASMA_CUTTER, "plasma cutter", "Plasma cutter"},
        {PROBE, "probe", "Probe"},
        {DEPOSITING_LASER_POWDER, "depositing laser powder", "Depositing laser powder"},
        {DEPOSITING_LASER_WIRE, "depositing laser wire", "Depositing laser wire"},
        {DEPOSITING_ELECTRIC_ARC_WIRE, "depositing electric arc wire", "Depositing electric arc wire"},
        {HOLDER, "holder", "Holder"},
        {TOOL_BLOCK, "tool block", "Tool block"},
    };
    return TEXTS;
}

// These texts are joined by underscores, unlike the tool types, whose words are separated by
// spaces. Since the match is exact, "tapered ball" would not be recognised, only "tapered_ball".
std::span<const EnumText<ToolGeometry::TaperedType>> enumTexts(ToolGeometry::TaperedType)
{
    using enum ToolGeometry::TaperedType;
    static constexpr EnumText<ToolGeometry::TaperedType> TEXTS[] = {
        {TAPERED_BULL_NOSE, "tapered_bull_nose", "Bull nose"},
        {TAPERED_BALL, "tapered_ball", "Ball"},
    };
    return TEXTS;
}

// The texts leave out the prefix of the enumerators, so "flat" here is unrelated to the tool type
// "flat end mill". The two cannot be confused, because a lookup searches the table of a single
// enumeration.
std::span<const EnumText<ToolGeometry::ThreadTipType>> enumTexts(ToolGeometry::ThreadTipType)
{
    using enum ToolGeometry::ThreadTipType;
    static constexpr EnumText<ToolGeometry::ThreadTipType> TEXTS[] = {
        {THREAD_TIP_FLAT, "flat", "Flat"},
        {THREAD_TIP_ROUND, "round", "Round"},
        {THREAD_TIP_POINT, "point", "Point"},
    };
    return TEXTS;
}

// Each text has to remain a single character, because TurningToolParameterization::getHandFromChar
// looks up a text of exactly one letter. Case counts too: 'L' gives HAND_LEFT, 'l' gives nothing.
std::span<const EnumText<ToolGeometry::Hand>> enumTexts(ToolGeometry::Hand)
{
    using enum ToolGeometry::Hand;
    static constexpr EnumText<ToolGeometry::Hand> TEXTS[] = {
        {HAND_RIGHT, "R", "Right-handed"},
        {HAND_LEFT, "L", "Left-handed"},
        {HAND_NEUTRAL, "N", "Neutral"},
    };
    return TEXTS;
}

// The title of ORIENTATION_BOTH spells out the two directions, while its text is just "both". An
// orientation value without a row is written as "axial".
std::span<const EnumText<ToolGeometry::OrientationType>> enumTexts(ToolGeometry::OrientationType)
{
    using enum ToolGeometry::OrientationType;
    static constexpr EnumText<ToolGeometry::OrientationType> TEXTS[] = {
        {ORIENTATION_AXIAL, "axial", "Axial"},
        {ORIENTATION_RADIAL, "radial", "Radial"},
        {ORIENTATION_BOTH, "both", "Axial and radial"},
    };
    return TEXTS;
}

// Three texts begin with "tip", but a lookup compares the whole text, so "tip" finds
// COMPENSATION_TIP and never one of the longer rows, in whatever order they stand.
std::span<const EnumText<ToolGeometry::CompensationMode>> enumTexts(ToolGeometry::CompensationMode)
{
    using enum ToolGeometry::CompensationMode;
    static constexpr EnumText<ToolGeometry::CompensationMode> TEXTS[] = {
        {COMPENSATION_TIP, "tip", "Tip"},
        {COMPENSATION_TIP_TANGENT, "tip tangent", "Tip tangent"},
        {COMPENSATION_TIP_CENTER, "tip center", "Tip center"},
        {COMPENSATION_INSERT_CENTER, "insert center", "Insert center"},
    };
    return TEXTS;
}

// The length of a text carries meaning here: insertTypeChar returns a letter only for texts of one
// character, and insertTypeFromChar finds only those rows. "groove round" or "custom" thus has no
// letter, and a longer text for a lettered shape would take its letter away.
std::span<const EnumText<ToolGeometry::InsertType>> enumTexts(ToolGeometry::InsertType)
{
    using enum ToolGeometry::InsertType;
    // The angles in these titles repeat the first corner angles in
    // ToolGeometry::insertTypeCorners, for example 80 for INSERT_C. The titles are only for
    // display, so a change to one place does not reach the other.
    static constexpr EnumText<ToolGeometry::InsertType> TEXTS[] = {
        {INSERT_CUSTOM, "custom", "Custom"},
        {INSERT_A, "A", "A: 85° parallelogram"},
        {INSERT_B, "B", "B: 82° parallelogram"},
        {INSERT_C, "C", "C: 80° diamond"},
        {INSERT_D, "D", "D: 55° diamond"},
        {INSERT_E, "E", "E: 75° diamond"},
        {INSERT_H, "H", "H: hexagon"},
        {INSERT_K, "K", "K: 55° parallelogram"},
        {INSERT_L, "L", "L: rectangle"},
        {INSERT_M, "M", "M: 86° diamond"},
        {INSERT_O, "O", "O: octagon"},
        {INSERT_P, "P", "P: pentagon"},
        {INSERT_R, "R", "R: round"},
        {INSERT_S, "S", "S: square"},
        {INSERT_T, "T", "T: triangle"},
        {INSERT_V, "V", "V: 35° diamond"},
        {INSERT_W, "W", "W: 80° trigon"},
        {INSERT_GROOVE_ROUND, "groove round", "Groove round"},
        {INSERT_GROOVE_SQUARE, "groove square", "Groove square"},
        {INSERT_THREAD_ISO_DOUBLE, "thread iso double", "Thread ISO double"},
        {INSERT_THREAD_ISO_TRIPLE, "thread iso triple", "Thread ISO triple"},
        {INSERT_THREAD_UTS_DOUBLE, "thread uts double", "Thread UTS double"},
        {INSERT_THREAD_UTS_TRIPLE, "thread uts triple", "Thread UTS triple"},
    };
    return TEXTS;
}

// The angles in the titles repeat the approach angles of the STYLES table in HolderStyle.cpp, such
// as 107.5 for HOLDER_H. Calculations use that table and not the titles, so both have to be
// changed together.
std::span<const EnumText<ToolGeometry::HolderType>> enumTexts(ToolGeometry::HolderType)
{
    using enum ToolGeometry::HolderType;
    // Boring bars share their style letters with the external holders, so their texts carry a
    // prefix to stay distinct: "F" is HOLDER_F and "boring bar f" is HOLDER_BORING_BAR_F. The
    // letter after the prefix is lower case, and "boring bar F" would not match.
    static constexpr EnumText<ToolGeometry::HolderType> TEXTS[] = {
        {HOLDER_NONE, "", "None"},
        {HOLDER_A, "A", "Style A (90°)"},
        {HOLDER_B, "B", "Style B (75°)"},
        {HOLDER_C, "C", "Style C (90°)"},
        {HOLDER_D, "D", "Style D (45°)"},
        {HOLDER_E, "E", "Style E (60°)"},
        {HOLDER_F, "F", "Style F (90°)"},
        {HOLDER_G, "G", "Style G (90°)"},
        {HOLDER_H, "H", "Style H (107.5°)"},
        {HOLDER_J, "J", "Style J (93°)"},
        {HOLDER_K, "K", "Style K (75°)"},
        {HOLDER_L, "L", "Style L (95°)"},
        {HOLDER_M, "M", "Style M (50°)"},
        {HOLDER_N, "N", "Style N (63°)"},
        {HOLDER_P, "P", "Style P (117.5°)"},
        {HOLDER_Q, "Q", "Style Q (107.5°)"},
        {HOLDER_R, "R", "Style R (75°)"},
        {HOLDER_S, "S", "Style S (45°)"},
        {HOLDER_T, "T", "Style T (60°)"},
        {HOLDER_U, "U", "Style U (93°)"},
        {HOLDER_V, "V", "Style V (72.5°)"},
        {HOLDER_W, "W", "Style W (60°)"},
        {HOLDER_Y, "Y", "Style Y (85°)"},
        {HOLDER_OFFSET_PROFILE, "offset profile", "Offset profile"},
        {HOLDER_GROOVE_EXTERNAL, "groove external", "Groove external"},
        {HOLDER_GROOVE_INTERNAL, "groove internal", "Groove internal"},
        {HOLDER_GROOVE_FACE, "groove face", "Groove face"},
        {HOLDER_THREAD_STRAIGHT, "thread straight", "Thread straight"},
        {HOLDER_THREAD_OFFSET, "thread offset", "Thread offset"},
        {HOLDER_THREAD_FACE, "thread face", "Thread face"},
        {HOLDER_BORING_BAR_F, "boring bar f", "Boring bar, style F (90°)"},
        {HOLDER_BORING_BAR_J, "boring bar j", "Boring bar, style J (93°)"},
        {HOLDER_BORING_BAR_K, "boring bar k", "Boring bar, style K (75°)"},
        {HOLDER_BORING_BAR_L, "boring bar l", "Boring bar, style L (95°)"},
        {HOLDER_BORING_BAR_P, "boring bar p", "Boring bar, style P (117.5°)"},
        {HOLDER_BORING_BAR_Q, "boring bar q", "Boring bar, style Q (107.5°)"},
        {HOLDER_BORING_BAR_S, "boring bar s", "Boring bar, style S (45°)"},
        {HOLDER_BORING_BAR_U, "boring bar u", "Boring bar, style U (93°)"},
        {HOLDER_BORING_BAR_W, "boring bar w", "Boring bar, style W (60°)"},
        {HOLDER_BORING_BAR_Y, "boring bar y", "Boring bar, style Y (85°)"},
        {HOLDER_CUSTOM, "custom", "Custom"},
    };
    return TEXTS;
}

// A category value without a row is written as "all", the first row, and not as "other".
std::span<const EnumText<CuttingData::PresetMaterialCategory>> enumTexts(CuttingData::PresetMaterialCategory)
{
    using enum CuttingData::PresetMaterialCategory;
    static constexpr EnumText<CuttingData::PresetMaterialCategory> TEXTS[] = {
        {PRESET_MATERIAL_ALL, "all", "All"},
        {PRESET_MATERIAL_METAL, "metal", "Metal"},
        {PRESET_MATERIAL_PLASTICS, "plastics", "Plastics"},
        {PRESET_MATERIAL_WOOD, "wood", "Wood"},
        {PRESET_MATERIAL_COMPOSITE, "composite", "Composite"},
        {PRESET_MATERIAL_OTHER, "other", "Other"},
    };
    return TEXTS;
}

// Automatic comes first and is therefore what a quality value without a row is written as.
// "manual" stands in the same list as the qualities, so a single text tells both who chooses the
// feeds and which quality is wanted.
std::span<const EnumText<CuttingData::MachineQualityControl>> enumTexts(CuttingData::MachineQualityControl)
{
    using enum CuttingData::MachineQualityControl;
    static constexpr EnumText<CuttingData::MachineQualityControl> TEXTS[] = {
        {QUALITY_AUTOMATIC, "automatic", "Automatic"},
        {QUALITY_MANUAL, "manual", "Manual"},
        {QUALITY_ROUGH, "rough", "Rough"},
        {QUALITY_MEDIUM, "medium", "Medium"},
        {QUALITY_FINE, "fine", "Fine"},
    };
    return TEXTS;
}

} // namespace Vorn
