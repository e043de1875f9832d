/*
 * Classifies tool types, judges which inserts and holders go together, and keeps a tool's outlines
 * and solid models. The type predicates go through getToolTypeCategory, and the holder check
 * combines the corner angles of the insert with the approach angle from HolderStyle. Several
 * checks are ranges over enumerators, so they depend on the order in which ToolGeometry declares
 * them. Outlines are compared with a tolerance and solid models by their id.
 */
#include "Host/NC/ToolGeometry.h"

#include "Host/NC/EnumTexts.h"
#include "Host/NC/HolderStyle.h"
#include "Host/Utils/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn {

namespace {

template <class Enum>
bool isBetween(Enum value, Enum first, Enum last)
{
    // Both ends are included. An enumerator inserted between first and last joins the range
    // without any change here.
    return first <= value && value <= last;
}

double toRadians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

/// The remainder is exact, so that an angle within the turn stays as it is. A tiny negative angle would round up to
/// 360 when the turn is added, and a negative zero would be written with its sign.
double withinATurn(double degrees)
{
    // fmod keeps the sign of its first argument, so -45 stays -45 here and becomes 315 below.
    double turned = std::fmod(degrees, 360);
    if (turned < 0) {
        turned += 360;
    }
    return turned >= 360 || turned == 0 ? 0 : turned;
}

/// The length of an edge that touches a circle of diameter 1 and ends in corners of these angles.
double edgeBetweenCorners(double first, double second)
{
    // From a corner of angle t to the point where the circle touches the edge is r / tan(t / 2),
    // with r = 1/2. Two corners of 60 degrees give (1.732 + 1.732) / 2 = 1.732, the side of a
    // triangle around that circle.
    return (1 / std::tan(toRadians(first / 2)) + 1 / std::tan(toRadians(second / 2))) / 2;
}

/// Beyond 180 degrees in all, the edge behind the corner would dig into the finished surface.
bool leavesRoomForCorner(ToolGeometry::HolderType holder, ToolGeometry::InsertType insert)
{
    const HolderStyle* style = HolderStyle::find(holder);
    // A holder without a standard style has no known angle and is accepted. For a style of 95
    // degrees, a corner of 80 gives 175 and fits, while one of 90 gives 185 and does not.
    return !style || !ToolGeometry::hasCuttingCorner(insert) ||
           style->approachAngle + ToolGeometry::insertTypeCorners(insert).first <= 180;
}

bool isSamePoint(const Vector2D& a, const Vector2D& b)
{
    return nearlyEqual(a.x, b.x) && nearlyEqual(a.y, b.y);
}

bool isSameEntity(const ToolProfileEntity& a, const ToolProfileEntity& b)
{
    // Center and direction are compared for arcs only, so leftover values in a straight entity
    // make no difference.
    return a.arc == b.arc && isSamePoint(a.end, b.end) &&
           (!a.arc || (a.ccw == b.ccw && isSamePoint(a.center, b.center)));
}

bool isSameSection(const ToolSection& a, const ToolSection& b)
{
    return nearlyEqual(a.getOffset(), b.getOffset()) && nearlyEqual(a.getDiameter(), b.getDiameter());
}

bool isSamePlacement(const Transform3D& a, const Transform3D& b)
{
    const auto isSameRow = [](const auto& left, const auto& right) {
        return std::ranges::equal(left, right, nearlyEqual);
    };
    return std::ranges::equal(a.rotation.rows, b.rotation.rows, isSameRow) &&
           nearlyEqual(a.translation.x, b.translation.x) && nearlyEqual(a.translation.y, b.translation.y) &&
           nearlyEqual(a.translation.z, b.translation.z);
}

bool isSameGeometry(const Tool3DGeometryBase* a, const Tool3DGeometryBase* b)
{
    // A null geometry equals only another null. As the id alone decides, a placeholder equals the
    // loaded geometry that it stands for.
    return a && b ? a->id() == b->id() : a == b;
}

} // namespace

// The single place that sorts types into categories. A boring bar has a category of its own, apart
// from the other hole-making tools, and UNSPECIFIED ends up in NONE.
ToolTypeCategory getToolTypeCategory(ToolGeometry::Type type)
{
    using enum ToolGeometry::Type;
    switch (type) {
    case HOLDER:
    case TOOL_BLOCK:
        return ToolTypeCategory::ADAPTIVE_ITEM;
    case WATERJET:
    case LASER_CUTTER:
    case PLASMA_CUTTER:
        return ToolTypeCategory::JET_CUTTER;
    case FLAT_END_MILL:
    case BALL_END_MILL:
    case BULL_NOSE_END_MILL:
    case CHAMFER_MILL:
    case FACE_MILL:
    case SLOT_MILL:
    case RADIUS_MILL:
    case DOVETAIL_MILL:
    case TAPERED_MILL:
    case LOLLIPOP_MILL:
    case FORM_MILL:
    case THREAD_MILL:
    case CIRCLE_SEGMENT_BARREL:
    case CIRCLE_SEGMENT_LENS:
    case CIRCLE_SEGMENT_OVAL:
    case CIRCLE_SEGMENT_TAPER:
    case CORNER_CHAMFER_END_MILL:
        return ToolTypeCategory::MILLING;
    case DRILL:
    case CENTER_DRILL:
    case SPOT_DRILL:
    case CORE_DRILL:
    case TAP_RIGHT_HAND:
    case TAP_LEFT_HAND:
    case REAMER:
    case COUNTER_BORE:
    case COUNTER_SINK:
        return ToolTypeCategory::GENERAL_HOLE_MAKING;
    case BORING_BAR:
        return ToolTypeCategory::BORING_HOLE_MAKING;
    case TURNING_GENERAL:
    case TURNING_THREADING:
    case TURNING_GROOVING:
    case TURNING_BORING:
        return ToolTypeCategory::TURNING;
    case PROBE:
        return ToolTypeCategory::PROBING;
    case DEPOSITING_LASER_POWDER:
    case DEPOSITING_LASER_WIRE:
    case DEPOSITING_ELECTRIC_ARC_WIRE:
        return ToolTypeCategory::DEPOSITING;
    default:
        return ToolTypeCategory::NONE;
    }
}

std::optional<ToolGeometry::Hand> TurningToolParameterization::getHandFromChar(char letter)
{
    // The letter has to be upper case, as in the table; any other character gives no hand.
    return enumFromText<Hand>(std::wstring(1, static_cast<wchar_t>(letter)));
}

std::string ToolGeometry::getToolTypeAsString(Type type)
{
    return enumToText(type);
}

void ToolGeometry::setChamferAngle(AngleComponents angle)
{
    m_chamferAngle = angle;
    // The stored degrees belong to the previous angle and would contradict the new components.
    m_chamferDegrees.reset();
}

void ToolGeometry::setChamferDegrees(double degrees)
{
    // The degrees are kept beside the components, since going through sine and arc tangent could
    // return 45 slightly rounded. They are brought into the range from 0 up to but excluding 360
    // first, so -45 is stored as 315.
    m_chamferDegrees = withinATurn(degrees);
    m_chamferAngle = angleComponents(*m_chamferDegrees);
}

ToolGeometry::AngleComponents ToolGeometry::angleComponents(double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    // Sine first and cosine second, the order in which degrees() passes them to atan2.
    return {std::sin(radians), std::cos(radians)};
}

double ToolGeometry::degrees(AngleComponents angle)
{
    double radians = std::atan2(angle.a, angle.b);
    if (radians < 0) {
        // atan2 answers between -pi and pi; the lower half is moved up so that the result runs
        // from 0 to a full turn.
        radians += 2 * std::numbers::pi;
    }
    // Rounding can make a tiny negative angle a full 360 here, which withinATurn turns into 0.
    return withinATurn(radians * (180 / std::numbers::pi));
}

ToolGeometry::Type ToolGeometry::getToolTypeFromString(std::wstring_view text)
{
    return getToolTypeFromStringNoThrow(text).value_or(UNSPECIFIED);
}

// Lets the caller tell an unknown text, which gives nothing, from the text "unspecified", which
// gives UNSPECIFIED. getToolTypeFromString merges the two.
std::optional<ToolGeometry::Type> ToolGeometry::getToolTypeFromStringNoThrow(std::wstring_view text)
{
    return enumFromText<Type>(text);
}

std::string ToolGeometry::getThreadTipTypeAsString(ThreadTipType type)
{
    return enumToText(type);
}

bool ToolGeometry::isMill(Type type)
{
    return getToolTypeCategory(type) == ToolTypeCategory::MILLING;
}

bool ToolGeometry::isDrill(Type type)
{
    // Covers hole-making as a whole, so taps, reamers, counter sinks and boring bars count as well
    // as DRILL.
    return isGeneralHoleMaking(type) || isBoringHoleMaking(type);
}

bool ToolGeometry::isGeneralHoleMaking(Type type)
{
    return getToolTypeCategory(type) == ToolTypeCategory::GENERAL_HOLE_MAKING;
}

bool ToolGeometry::isBoringHoleMaking(Type type)
{
    return getToolTypeCategory(type) == ToolTypeCategory::BORING_HOLE_MAKING;
}

bool ToolGeometry::isTurning(Type type)
{
    return getToolTypeCategory(type) == ToolTypeCategory::TURNING;
}

bool ToolGeometry::isJetCutter(Type type)
{
    return getToolTypeCategory(type) == ToolTypeCategory::JET_CUTTER;
}

bool ToolGeometry::isDepositing(Type type)
{
    return getToolTypeCategory(type) == ToolTypeCategory::DEPOSITING;
}

bool ToolGeometry::isCircleSegmentTool(Type type)
{
    return isBetween(type, CIRCLE_SEGMENT_BARREL, CIRCLE_SEGMENT_TAPER);
}

char ToolGeometry::insertTypeChar(InsertType insert)
{
    const std::string_view text = enumEntry(insert).text;
    // Inserts named by a word, such as "custom", have no letter and give the null character.
    return text.size() == 1 ? text.front() : '\0';
}

ToolGeometry::InsertType ToolGeometry::insertTypeFromChar(wchar_t letter)
{
    // Looks at the parameter in place as a text of one character. Unknown letters, lower case ones
    // included, become INSERT_CUSTOM.
    return enumFromText<InsertType>({&letter, 1}).value_or(INSERT_CUSTOM);
}

ToolGeometry::InsertCorners ToolGeometry::insertTypeCorners(InsertType insert)
{
    struct Corners {
        InsertType insert;
        double first;
        double second;
    };
    static constexpr Corners SHAPES[] = {
        {INSERT_A, 85, 95},   {INSERT_B, 82, 98},  {INSERT_C, 80, 100}, {INSERT_D, 55, 125},  {INSERT_E, 75, 105},
        {INSERT_H, 120, 120}, {INSERT_K, 55, 125}, {INSERT_M, 86, 94},  {INSERT_O, 135, 135}, {INSERT_P, 108, 108},
        {INSERT_T, 60, 60},   {INSERT_V, 35, 145}, {INSERT_W, 80, 160}};
    const auto shape = std::ranges::find(SHAPES, insert, &Corners::insert);
    // Shapes missing from the table, among them S, L and R, count as having square corners. In a
    // parallelogram or diamond the two angles add up to 180.
    return shape != std::end(SHAPES) ? InsertCorners{shape->first, shape->second} : InsertCorners{90, 90};
}

double ToolGeometry::insertTypeCuttingLengthToICFactor(InsertType insert)
{
    // Squares, rectangles and round inserts are exactly as long as their inscribed circle.
    const InsertCorners corners = insertTypeCorners(insert);
    // For INSERT_C, with corners of 80 and 100, the factor is (1.192 + 0.839) / 2 = 1.015.
    // Returning 1 directly for 90 avoids the rounding of the tangent.
    return corners.first == 90 ? 1 : edgeBetweenCorners(corners.first, corners.second);
}

double ToolGeometry::insertDiamondInsertCuttingLengthToICFactor(double insertAngle)
{
    // The side of a diamond around a circle of diameter 1: 55 degrees gives 1 / 0.819 = 1.221. The
    // range check keeps out angles whose sine is zero or negative, and those give 1.
    return insertAngle > 0 && insertAngle < 180 ? 1 / std::sin(toRadians(insertAngle)) : 1;
}

double ToolGeometry::insertCuttingLengthToICFactor(InsertType insert, double insertAngle)
{
    // insertAngle matters for custom inserts only; the other shapes take their angles from
    // insertTypeCorners.
    return isCustomInsert(insert) ? insertDiamondInsertCuttingLengthToICFactor(insertAngle)
                                  : insertTypeCuttingLengthToICFactor(insert);
}

bool ToolGeometry::isInsertValidForType(InsertType insert, Type type)
{
    switch (type) {
    case TURNING_GENERAL:
    case TURNING_BORING:
        // Includes INSERT_CUSTOM, so it has to be declared before the lettered shapes and INSERT_W
        // has to be the last of them.
        return isBetween(insert, INSERT_CUSTOM, INSERT_W);
    case TURNING_GROOVING:
        return isBetween(insert, INSERT_GROOVE_ROUND, INSERT_GROOVE_SQUARE);
    case TURNING_THREADING:
        return isBetween(insert, INSERT_THREAD_ISO_DOUBLE, INSERT_THREAD_UTS_TRIPLE);
    default:
        return false;
    }
}

bool ToolGeometry::doesSupportHolder(Type type, InsertType insert, HolderType holder)
{
    // The form starts every boring tool with style F, whatever its insert.
    if (!isInsertValidForType(insert, type) ||
        (holder != HOLDER_BORING_BAR_F && !leavesRoomForCorner(holder, insert))) {
        return false;
    }
    // Only the four turning types get this far, because isInsertValidForType refuses every insert
    // for other types.
    switch (type) {
    case TURNING_GROOVING:
        return isBetween(holder, HOLDER_GROOVE_EXTERNAL, HOLDER_GROOVE_FACE);
    case TURNING_THREADING:
        return isBetween(holder, HOLDER_THREAD_STRAIGHT, HOLDER_THREAD_FACE);
    case TURNING_BORING:
        return isBetween(holder, HOLDER_BORING_BAR_F, HOLDER_BORING_BAR_Y) || holder == HOLDER_CUSTOM;
    default:
        // Reached by TURNING_GENERAL alone. The range takes in the lettered styles and the offset
        // profile, but no boring bar, groove or thread holder.
        return isBetween(holder, HOLDER_A, HOLDER_OFFSET_PROFILE) || holder == HOLDER_CUSTOM;
    }
}

bool ToolGeometry::hasHolder() const
{
    // Turning tools and tool blocks report no holder here even while the flag is set.
    return m_holderAttached && !isTurning(m_type) && !isToolBlockOnly(m_type);
}

void ToolGeometry::setHolder(std::vector<ToolSection> sections)
{
    m_holder = std::move(sections);
    // Clearing the sections leaves m_holderAttached as it was, so a tool can have a holder without
    // an outline; removeHolder is what detaches it.
    if (m_holder.empty()) {
        m_holderDiameter = 0;
        return;
    }
    m_holderAttached = true;
    // A section at offset 0 is stored as the holder's diameter and not as a section. Sections (0,
    // 40) and (10, 50) leave a diameter of 40 and the single section (10, 50).
    if (m_holder.front().getOffset() == 0) {
        m_holderDiameter = m_holder.front().getDiameter();
        m_holder.erase(m_holder.begin());
    }
}

void ToolGeometry::removeHolder()
{
    setHolder({});
    // Has to be reset separately, because setHolder never clears it.
    m_holderAttached = false;
}

void ToolGeometry::setNested3DGeometry(std::shared_ptr<const Tool3DGeometryBase> geometry)
{
    m_nestedGeometry = std::move(geometry);
}

std::shared_ptr<const ToolPlaceholder3DGeometry> ToolGeometry::getPlaceholder3DGeometry() const
{
    // Null when there is no geometry or when it is already loaded. Otherwise the result shares
    // ownership with this tool.
    return std::dynamic_pointer_cast<const ToolPlaceholder3DGeometry>(m_geometry);
}

std::shared_ptr<const ToolQELGeometry> ToolGeometry::getLoaded3DGeometry() const
{
    return std::dynamic_pointer_cast<const ToolQELGeometry>(m_geometry);
}

std::shared_ptr<const ToolQELGeometry> ToolGeometry::getLoadedNested3DGeometry() const
{
    return std::dynamic_pointer_cast<const ToolQELGeometry>(m_nestedGeometry);
}

// Converts the lengths held in the outlines and in the turning placement. The solid models are
// left alone, as they are shared and never change.
void ToolGeometry::convertOutlines(NCUnit::Unit from, NCUnit::Unit to)
{
    const auto converted = [=](double length) { return NCUnit::convert(length, from, to); };
    for (std::vector<ToolSection>* outline : {&m_shaft, &m_holder}) {
        for (ToolSection& section : *outline) {
            section = {converted(section.getOffset()), converted(section.getDiameter())};
        }
    }
    // Kept apart from the sections, so the loop above does not reach it.
    m_holderDiameter = converted(m_holderDiameter);
    for (ToolProfileEntity& entity : m_customCutter) {
        entity.end = {converted(entity.end.x), converted(entity.end.y)};
        entity.center = {converted(entity.center.x), converted(entity.center.y)};
    }
    // Only the translation is a length; the rotation is the same in every unit.
    Vector3D& translation = m_turning.transform.translation;
    translation = {converted(translation.x), converted(translation.y), converted(translation.z)};
}

bool ToolGeometry::hasSameOutlines(const ToolGeometry& other) const
{
    // Outlines match section by section, so a different number of sections makes them differ even
    // if the extra one adds nothing to the shape.
    return std::ranges::equal(m_shaft, other.m_shaft, isSameSection) &&
           std::ranges::equal(m_holder, other.m_holder, isSameSection) &&
           nearlyEqual(m_holderDiameter, other.m_holderDiameter) &&
           std::ranges::equal(m_customCutter, other.m_customCutter, isSameEntity) &&
           isSamePlacement(m_turning.transform, other.m_turning.transform) &&
           isSameGeometry(m_geometry.get(), other.m_geometry.get()) &&
           isSameGeometry(m_nestedGeometry.get(), other.m_nestedGeometry.get());
}

} // namespace Vorn
