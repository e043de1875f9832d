#include "Host/Exchange/Iso13399Dictionary.h"
#include "Host/Exchange/ToolDraft.h"
#include "Host/Parameters/ParameterTable.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace Vorn::Iso13399 {

namespace {

using enum ToolGeometry::Type;

/// A flank that leans less than this against the axis is a taper or a clearance, not a chamfer or a dovetail.
constexpr double STEEP_FLANK = 15;

/// A value of the tool, and whether it is another quantity's that stands in for one that the file does not state.
/// One that the tool's geometry computes from stated values is no stand-in.
struct Length {
    double value;
    bool standsIn = false;
};

/// What the body of a tool has to fit.
struct CuttingPart {
    ToolGeometry::Type type;
    double diameter;
    Length length;
    bool diameterStandsIn = false;
};

double tangent(double degrees)
{
    return std::tan(qDegreesToRadians(degrees));
}

/// The angle between the axis and a flank that widens by `radial` over `axial`.
double slope(double radial, double axial)
{
    return qRadiansToDegrees(std::atan2(radial, axial));
}

/// The first of `own` that the file states, else the first of `standIns`.
std::optional<Length> lengthOrStandIn(const ToolDraft& draft, ToolDraft::Properties own, ToolDraft::Properties standIns)
{
    if (const auto stated = draft.length(own)) {
        return Length{*stated};
    }
    const auto other = draft.length(standIns);
    return other ? std::optional(Length{*other, true}) : std::nullopt;
}

/// Without any of them the tool is refused for the first of `own`.
Length requiredLength(const ToolDraft& draft, ToolDraft::Properties own, ToolDraft::Properties standIns)
{
    const auto found = lengthOrStandIn(draft, own, standIns);
    if (!found) {
        ToolDraft::refuseMissing(*own.begin());
    }
    return *found;
}

/// A length that has to give way to a computed one is that one.
Length atLeast(Length length, double least)
{
    return length.value < least ? Length{least} : length;
}

void setLength(ToolDraft& draft, const std::wstring& parameter, Length length)
{
    draft.setOrAssume(parameter, length.standsIn ? std::nullopt : std::optional(length.value), length.value);
}

/// The usable length may include a neck that does not cut, so it only stands in.
Length millingDepth(const ToolDraft& draft)
{
    return requiredLength(draft, {APMX, LCF}, {LU});
}

/// A drill cuts no deeper than its flutes, and reaches further than they do.
Length drillingDepth(const ToolDraft& draft)
{
    return requiredLength(draft, {LCF}, {LU, APMX, L});
}

bool hasRoundInserts(const ToolDraft& draft)
{
    return draft.insertShape() == "R";
}

/// 0 for a sharp corner.
double cornerRadius(const ToolDraft& draft, double diameter)
{
    const double radius = hasRoundInserts(draft) ? draft.requiredLength({IC}) / 2 : draft.length({RE}).value_or(0);
    if (exceeds(radius, diameter / 2)) {
        draft.refuseValue(hasRoundInserts(draft) ? IC : RE);
    }
    return std::min(radius, diameter / 2);
}

/// The angle between the flank of a mill and its axis; positive when the mill widens towards the shank.
std::optional<double> flankAngle(const ToolDraft& draft)
{
    const auto edge = draft.cuttingEdgeAngle();
    return edge ? std::optional(isAbout(*edge, 90) ? 0 : 90 - *edge) : std::nullopt;
}

CuttingPart ballEndMill(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({DC, DCX});
    if (!isAbout(draft.length({DCX}).value_or(diameter), diameter)) {
        draft.refuseValue(DCX);
    }
    if (!isAbout(draft.length({RE}).value_or(diameter / 2), diameter / 2)) {
        draft.refuseValue(RE);
    }
    draft.setNumber(L"tool_cornerRadius", diameter / 2);
    return {BALL_END_MILL, diameter, millingDepth(draft)};
}

/// With round inserts DC is measured between their centres, and DCX over their rims.
CuttingPart roundInsertMill(ToolDraft& draft)
{
    const auto overRims = draft.length({DCX});
    const double diameter = overRims ? *overRims : draft.requiredLength({DC}) + draft.requiredLength({IC});
    const double radius = cornerRadius(draft, diameter);
    draft.setNumber(L"tool_cornerRadius", radius);
    return {BULL_NOSE_END_MILL, diameter, atLeast(millingDepth(draft), radius)};
}

/// Any three of the two diameters, the angle and the depth give the fourth.
CuttingPart chamferMill(ToolDraft& draft)
{
    const auto statedTip = draft.length({DCN, DC});
    const double tip = statedTip.value_or(0);
    const auto widest = draft.length({DCN}) ? draft.length({DCX, DC}) : draft.length({DCX});
    if (tip == 0 && !widest) {
        ToolDraft::refuseMissing(DC);
    }
    if (widest && !exceeds(*widest, tip)) {
        draft.refuseValue(DCX);
    }
    std::optional<double> flank = flankAngle(draft);
    if (!flank && widest) {
        flank = slope((*widest - tip) / 2, draft.requiredLength({APMX}));
    }
    if (flank.value_or(0) <= 0) {
        draft.refuseValue(KAPR);
    }
    const double diameter = widest ? *widest : tip + 2 * draft.requiredLength({APMX}) * tangent(*flank);
    // Without a smaller diameter the mill comes to a point.
    draft.setOrAssume(L"tool_tipDiameter", statedTip, 0);
    draft.setNumber(L"tool_taperAngle", *flank);
    return {CHAMFER_MILL, diameter, {draft.length({APMX, LCF}).value_or((diameter - tip) / 2 / tangent(*flank))}};
}

CuttingPart slopedMill(ToolDraft& draft, ToolGeometry::Type type, double flank)
{
    const double diameter = draft.requiredLength({DC});
    draft.setNumber(L"tool_taperAngle", std::abs(flank));
    draft.setNumber(L"tool_cornerRadius", cornerRadius(draft, diameter));
    return {type, diameter, millingDepth(draft)};
}

CuttingPart cylindricalMill(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({DC, DCX});
    if (exceeds(draft.length({DCX}).value_or(diameter), diameter)) {
        // It widens in a way that the file does not describe.
        ToolDraft::refuseMissing(KAPR);
    }
    const double radius = cornerRadius(draft, diameter);
    if (isAbout(radius, diameter / 2)) {
        return ballEndMill(draft);
    }
    draft.setNumber(L"tool_cornerRadius", radius);
    if (radius > 0) {
        return {BULL_NOSE_END_MILL, diameter, millingDepth(draft)};
    }
    if (const auto chamfer = draft.length({CHW}); chamfer && draft.angle(KCH) > 0.0) {
        draft.setNumber(L"tool_chamferWidth", *chamfer);
        draft.setNumber(L"tool_chamferAngle", *draft.angle(KCH));
        return {CORNER_CHAMFER_END_MILL, diameter, millingDepth(draft)};
    }
    return {FLAT_END_MILL, diameter, millingDepth(draft)};
}

/// A stated profile radius on a mill that widens tells of the arc as well as the class of its profile does.
bool roundsCorners(const ToolDraft& draft)
{
    const auto widest = draft.length({DCX});
    return draft.item().is(QUARTER_CIRCLE_PROFILE) ||
           (draft.length({PRFRAD}) && widest && exceeds(*widest, draft.length({DC}).value_or(*widest)));
}

/// The arc leads from the cutting diameter at the tip to the largest one. A radius mill has no other corner, and its
/// pilot below the arc is not stated.
CuttingPart cornerRoundingMill(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({DC});
    const double widest = draft.requiredLength({DCX});
    const double radius = draft.requiredLength({PRFRAD, RE});
    const double corner = draft.length({RE}).value_or(radius);
    if (!isAbout(widest, diameter + 2 * radius) || !isAbout(corner, radius)) {
        ToolDraft::refuseKind("a corner-rounding mill of another shape than a radius mill's");
    }
    draft.setNumber(L"tool_cornerRadius", radius);
    draft.assumeText(L"tool_tipLength", L"0");
    return {RADIUS_MILL, diameter, atLeast(millingDepth(draft), radius)};
}

/// The teeth of a thread mill run the length of its flutes, so each of these lengths is that of its cutting part, and
/// so is the length of its teeth.
CuttingPart threadMill(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({DC, DCX});
    const double pitch = draft.setThread();
    const auto teeth = draft.count({NT});
    const double length = draft.length({APMX, THL, LCF}).value_or(teeth.value_or(0) * pitch);
    if (length == 0) {
        ToolDraft::refuseMissing(APMX);
    }
    const double wholeTeeth = std::max(1.0, std::floor(length / pitch + 0.01));
    draft.setNumber(L"tool_numberOfTeeth", std::ceil(teeth.value_or(wholeTeeth)));
    return {THREAD_MILL, diameter, {length}};
}

CuttingPart slotMill(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({DC, DCX});
    draft.setNumber(L"tool_cornerRadius", cornerRadius(draft, diameter));
    // The depth that a slotting cutter cuts to is radial.
    return {SLOT_MILL, diameter, requiredLength(draft, {CW}, {APMX})};
}

bool cutsThreads(const ToolDraft& draft)
{
    return draft.item().isAnyOf({THREADING_PROFILE, THREADING_INTERNAL, THREADING_EXTERNAL});
}

CuttingPart threadOrSlotMill(ToolDraft& draft)
{
    const bool grooves = draft.length({CW}) && !draft.pitch() && !cutsThreads(draft);
    return grooves ? slotMill(draft) : threadMill(draft);
}

CuttingPart endMill(ToolDraft& draft)
{
    if (draft.item().is(BALL_NOSED_PROFILE)) {
        return ballEndMill(draft);
    }
    if (cutsThreads(draft)) {
        return threadMill(draft);
    }
    if (roundsCorners(draft)) {
        return cornerRoundingMill(draft);
    }
    if (hasRoundInserts(draft)) {
        return roundInsertMill(draft);
    }
    const double flank = flankAngle(draft).value_or(0);
    if (flank >= STEEP_FLANK) {
        return chamferMill(draft);
    }
    if (flank > 0 || flank <= -STEEP_FLANK) {
        return slopedMill(draft, flank > 0 ? TAPERED_MILL : DOVETAIL_MILL, flank);
    }
    return cylindricalMill(draft);
}

CuttingPart faceMill(ToolDraft& draft)
{
    if (hasRoundInserts(draft)) {
        return roundInsertMill(draft);
    }
    const double diameter = draft.requiredLength({DC});
    const double depth = draft.requiredLength({APMX});
    const auto widest = draft.length({DCX});
    if (widest && exceeds(diameter, *widest)) {
        draft.refuseValue(DCX);
    }
    const double widening = std::max(widest.value_or(diameter) - diameter, 0.0) / 2;
    const auto stated = flankAngle(draft);
    const double flank = std::max(stated.value_or(slope(widening, depth)), 0.0);
    // The inserts may reach out further than they cut, so the diameters only hint at the angle.
    draft.setOrAssume(L"tool_taperAngle", stated ? std::optional(flank) : std::nullopt, flank);
    draft.setNumber(L"tool_maximumCuttingDiameter", diameter + 2 * (widest ? widening : depth * tangent(flank)));
    draft.setNumber(L"tool_cornerRadius", cornerRadius(draft, diameter));
    return {FACE_MILL, diameter, {depth}};
}

/// Gives the length of the point, which widens by `widening` in diameter.
double setPoint(ToolDraft& draft, double widening)
{
    std::optional<double> stated = draft.angle(SIG);
    if (const auto edge = draft.cuttingEdgeAngle(); !stated && edge) {
        stated = 2 * *edge;
    }
    // Makers round the length of a point so much that the angle it gives can be ten degrees off.
    std::optional<double> angle = stated;
    if (const auto length = draft.length({PL}); !angle && length) {
        angle = 2 * slope(widening / 2, *length);
    }
    if (angle.value_or(0) < 1 || exceeds(*angle, 180)) {
        draft.refuseValue(SIG);
    }
    angle = std::min(*angle, 180.0);
    draft.setOrAssume(L"tool_tipAngle", stated ? angle : std::nullopt, *angle);
    return *angle >= 180 ? 0 : widening / 2 / tangent(*angle / 2);
}

/// Of a step drill only the first step is a drill: what follows counts as its shaft.
CuttingPart drill(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({DC});
    setPoint(draft, diameter);
    const bool hasSteps = exceeds(*draft.largestLength(DC), diameter);
    return {DRILL, diameter, hasSteps ? Length{draft.requiredLength({SDL})} : drillingDepth(draft)};
}

CuttingPart spotDrill(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({DC});
    const double point = setPoint(draft, diameter);
    draft.setNumber(L"tool_tipDiameter", 0);
    // Its point is what cuts, and that is known from its diameter and angle.
    return {SPOT_DRILL, diameter, point > 0 ? Length{draft.length({LCF}).value_or(point)} : drillingDepth(draft)};
}

/// DC is that of the pilot. Without a countersink behind it, the pilot is the whole cutting part.
CuttingPart centerDrill(ToolDraft& draft)
{
    const double pilot = draft.requiredLength({DC});
    setPoint(draft, pilot);
    draft.setNumber(L"tool_tipDiameter", pilot);
    const double countersink = draft.angle(STA).value_or(0);
    if (countersink < 1) {
        setLength(draft, L"tool_tipLength", drillingDepth(draft));
        return {CENTER_DRILL, pilot, drillingDepth(draft)};
    }
    // The countersink may widen to the body, which is as wide as the shank, but need not.
    const double lastStep = *draft.largestLength(DC);
    const auto widest = exceeds(lastStep, pilot) ? Length{lastStep} : requiredLength(draft, {DCX}, {DCON, DCONMS, DMM});
    const Length pilotLength = requiredLength(draft, {SDL}, {LU});
    if (widest.value < pilot) {
        draft.refuseValue(DC);
    }
    setLength(draft, L"tool_tipLength", pilotLength);
    draft.setNumber(L"tool_taperAngle", countersink);
    const double toFullDiameter = pilotLength.value + (widest.value - pilot) / 2 / tangent(countersink / 2);
    const Length cone{toFullDiameter, pilotLength.standsIn || widest.standsIn};
    const auto flutes = draft.length({LCF});
    return {CENTER_DRILL, widest.value, flutes > toFullDiameter ? Length{*flutes} : cone, widest.standsIn};
}

CuttingPart counterSink(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({DCX, DC});
    const double smallest = draft.length({DCN, DC}).value_or(0);
    const bool hasTip = exceeds(diameter, smallest);
    const double tip = hasTip ? smallest : 0;
    const double cone = setPoint(draft, diameter - tip);
    // Without a smaller diameter the countersink comes to a point. What cuts is the cone, which that gives.
    draft.setOrAssume(L"tool_tipDiameter", hasTip ? std::optional(tip) : std::nullopt, 0);
    return {COUNTER_SINK, diameter, cone > 0 ? Length{draft.length({LCF}).value_or(cone)} : drillingDepth(draft)};
}

template <ToolGeometry::Type TYPE>
CuttingPart holeFinisher(ToolDraft& draft)
{
    return {TYPE, draft.requiredLength({DC}), drillingDepth(draft)};
}

/// An adjustable head states a range, and comes set to its lower end.
CuttingPart borer(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({DC, DCN});
    return {BORING_BAR, diameter, requiredLength(draft, {APMX}, {L, LCF, LU}), !draft.length({DC})};
}

CuttingPart tap(ToolDraft& draft)
{
    const double diameter = draft.requiredLength({TD, DC});
    const auto pitch = draft.pitch();
    if (!pitch) {
        ToolDraft::refuseMissing(TP);
    }
    const QString hand = draft.code(HAND);
    if (!hand.startsWith('R') && !hand.startsWith('L')) {
        draft.refuseValue(HAND);
    }
    draft.setNumber(L"tool_threadPitch", *pitch);
    draft.setThreadProfileAngle();
    // The flutes run on behind the threads that cut, so the thread or usable length only stands in.
    return {hand.startsWith('L') ? TAP_LEFT_HAND : TAP_RIGHT_HAND, diameter, requiredLength(draft, {LCF}, {THL, LU})};
}

/// The family of all mills says nothing of the shape.
CuttingPart someMill(ToolDraft& draft)
{
    if (!draft.item().is(BALL_NOSED_PROFILE) && !cutsThreads(draft) && !roundsCorners(draft)) {
        ToolDraft::refuseKind("a mill of a shape that the file does not give");
    }
    return endMill(draft);
}

struct ItemType {
    Class itemClass;
    CuttingPart (*map)(ToolDraft&);
};

/// The first that an item belongs to counts, so the families come last.
constexpr ItemType ITEM_TYPES[] = {
    {{"71E01A05B627B", "face mill"}, faceMill},
    {{"", "chamfer mill"}, chamferMill},
    {{"", "thread mill"}, threadMill},
    {{"71EF07E083383", "threading grooving mill"}, threadOrSlotMill},
    {{"71EF07E037025", "slotting cutter"}, slotMill},
    {{"71E01A05EA320", "half side mill"}, slotMill},
    {{"71EF07DFC283C", "double half side mill"}, slotMill},
    {{"71E01A05D27A8", "end mill"}, endMill},
    {{"", "spot drill"}, spotDrill},
    {{"71E01A073CA28", "centre drill"}, centerDrill},
    {{"71E01A06A8A08", "countersink drill"}, counterSink},
    {{"71E01A069566C", "chamfer drill"}, counterSink},
    {{"71E01A06BF88D", "counterbore drill"}, holeFinisher<COUNTER_BORE>},
    {{"71FAE7AAE8247", "core drill"}, drill},
    {{"71E01A0608FE4", "twist drill"}, drill},
    {{"71E01A067F73C", "step drill"}, drill},
    {{"71E01A065F635", "deep hole drill"}, drill},
    {{"71E01A07BC535", "cylindrical reamer"}, holeFinisher<REAMER>},
    {{"71E01A07D2A1B", "tapered reamer"}, holeFinisher<REAMER>},
    {{"71E01A07FF350", "stepped reamer"}, holeFinisher<REAMER>},
    {{"71E01A07ECCCF", "profile reamer"}, holeFinisher<REAMER>},
    {{"71E01A0A5355D", "cylindrical tap"}, tap},
    {{"71E01A0E34C7F", "conical tap"}, tap},
    {{"71E0251F304E1", "rotating borer"}, borer},
    {{"71E01A04A8AEC", "ream"}, holeFinisher<REAMER>},
    {{"71E01A04E0236", "threading tap"}, tap},
    {{"71E01A00BD93C", "drill"}, drill},
    {{"71E01A008D13F", "mill"}, someMill},
};

/// How far the tool stands out of a holder, as far as the file says: the whole tool but its shank.
std::optional<Length> statedBodyLength(const ToolDraft& draft)
{
    if (const auto lastStep = draft.largestLength(LB)) {
        return Length{*lastStep};
    }
    const auto overall = draft.length({OAL});
    const auto shank = draft.length({LS});
    return overall && shank ? Length{*overall - *shank} : lengthOrStandIn(draft, {}, {OHX, LF, OAL});
}

/// Flutes, shoulder, body and the whole tool each reach at least as far as the one before. A length that the file does
/// not state, or that has to give way to another, takes the other's value in its place.
void setLengths(ToolDraft& draft, const CuttingPart& part)
{
    const auto stated = draft.length({OAL});
    if (stated && part.length.value > *stated) {
        draft.refuseValue(OAL);
    }
    const auto reaching = [&](std::optional<Length> length, Length least) {
        const Length reach = length && length->value >= least.value ? *length : Length{least.value, true};
        return stated && reach.value > *stated ? Length{*stated, true} : reach;
    };
    const Length shoulder = reaching(lengthOrStandIn(draft, {LU}, {LN}), part.length);
    const Length body = reaching(statedBodyLength(draft), shoulder);
    const auto shank = draft.length({LS});
    std::optional<Length> overall = stated ? std::optional(Length{*stated}) : std::nullopt;
    if (!overall && shank && !body.standsIn) {
        overall = Length{body.value + *shank};
    }
    if (!overall) {
        overall = lengthOrStandIn(draft, {}, {LF});
    }
    if (!overall) {
        overall = Length{body.value + shank.value_or(0), true};
    }
    setLength(draft, L"tool_fluteLength", part.length);
    setLength(draft, L"tool_shoulderLength", shoulder);
    setLength(draft, L"tool_bodyLength", body);
    setLength(draft, L"tool_overallLength", reaching(overall, body));
}

void setDiameters(ToolDraft& draft, const CuttingPart& part)
{
    // The diameter of a radius mill is that of its tip, from which the arc widens.
    const double arc = part.type == RADIUS_MILL ? draft.length({DCX}).value_or(part.diameter) : part.diameter;
    const double widest = std::max(arc, draft.largestLength(DC).value_or(0));
    const auto statedShank = draft.shankDiameter();
    const double shank = statedShank.value_or(widest);
    setLength(draft, L"tool_diameter", {part.diameter, part.diameterStandsIn});
    draft.setOrAssume(L"tool_shaftDiameter", statedShank, shank);
    if (ToolGeometry::isMill(part.type)) {
        const bool undercuts = part.type == SLOT_MILL || part.type == DOVETAIL_MILL;
        draft.setOrAssume(L"tool_shoulderDiameter", draft.length({DN, BD}),
                          undercuts ? std::min(shank, part.diameter) : arc);
    }
}

void setEdges(ToolDraft& draft, const CuttingPart& part)
{
    // The feed per tooth goes by the edges that cut, which an indexable mill has fewer of than inserts or flutes. So
    // the count of inserts only stands in, and so, on a mill, which cuts with its periphery, does that of its face.
    const bool isMill = ToolGeometry::isMill(part.type);
    const auto edges = isMill ? draft.count({ZEFP, NOF}) : draft.count({NOF, ZEFF, ZEFP});
    const auto standIn = edges ? std::nullopt : isMill ? draft.count({ZEFF, CICT}) : draft.count({CICT});
    draft.setOrAssume(L"tool_numberOfFlutes", edges ? std::optional(std::ceil(*edges)) : std::nullopt,
                      standIn ? std::ceil(*standIn) : (part.type == BORING_BAR ? 1 : 2));
    draft.setFlag(L"tool_clockwise", !draft.code(HAND).startsWith('L'));
}

void setCoolantSupport(ToolDraft& draft)
{
    const bool hasChannels = std::ranges::any_of(ToolDraft::Properties{CSP, CNSC, CXSC}, [&](const Property& property) {
        return draft.code(property).toDouble() > 0 || draft.code(property) == "TRUE";
    });
    draft.setText(L"tool_coolantSupport", hasChannels ? L"yes" : L"no");
}

/// The first preset has the usual values, but none beyond the maker's limits. A limit that does not read is no reason
/// to refuse the tool.
void limitCuttingData(ToolDraft& draft, const CuttingPart& part)
{
    const ParameterTable usual(Strategy::TOOL_MILLING, draft.isMetric());
    const double speed = usual.getDouble(L"tool_spindleSpeed");
    if (const double fastest = draft.code(RPMX).toDouble(); fastest > 0 && fastest < speed) {
        // The feeds slow down with the spindle, or the chips would thicken.
        draft.setNumber(L"tool_spindleSpeed", fastest);
        draft.setNumber(L"tool_feedCutting", usual.getDouble(L"tool_feedCutting") * fastest / speed);
    }
    bool isStated = false;
    const double steepest = draft.code(RMPX).toDouble(&isStated);
    if (isStated && ToolGeometry::isMill(part.type) && steepest >= 0 && steepest < usual.getDouble(L"tool_rampAngle")) {
        draft.setNumber(L"tool_rampAngle", steepest);
    }
}

} // namespace

bool mapRotatingTool(ToolDraft& draft)
{
    const auto found =
        std::ranges::find_if(ITEM_TYPES, [&](const ItemType& type) { return draft.item().is(type.itemClass); });
    if (found == std::end(ITEM_TYPES)) {
        return false;
    }
    const CuttingPart part = found->map(draft);
    draft.setType(part.type);
    setDiameters(draft, part);
    setLengths(draft, part);
    setEdges(draft, part);
    setCoolantSupport(draft);
    limitCuttingData(draft, part);
    return true;
}

} // namespace Vorn::Iso13399
