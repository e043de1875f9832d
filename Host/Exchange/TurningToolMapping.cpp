#include "Host/Core/ToolSpecification.h"
#include "Host/Exchange/Iso13399Dictionary.h"
#include "Host/Exchange/ToolDraft.h"
#include "Host/NC/HolderStyle.h"
#include "Host/NC/ToolInsert.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Vorn::Iso13399 {

namespace {

using enum ToolGeometry::Type;
using enum ToolGeometry::InsertType;
using enum ToolGeometry::HolderType;

constexpr Class BORING_BAR_HOLDER{"71E01A0E9CBA9", "boring bar"};
constexpr Class CARTRIDGE{"71D1066F279AD", "cartridge"};
constexpr Class PRISMATIC_HOLDER{"71E01A0E85121", "prismatic tool holder"};
constexpr Class SYSTEM_TOOL{"71E01A0EAF067", "system tool"};
constexpr Class TURNING_FAMILY{"71E01A05104CF", "turn"};

/// The usual proportion, for a holder of which only one of the two lengths is stated.
constexpr double HEADS_PER_HOLDER = 4;

/// What shapes the cut and the outline of the tool. Whichever of them the file does not give is named in a warning.
constexpr const wchar_t* INSERT_DIMENSIONS[] = {
    L"tool_diameter",    L"tool_insertAngle",   L"tool_cornerRadius",         L"tool_thickness",
    L"tool_reliefAngle", L"tool_overallLength", L"tool_lengthNonCuttingEdge",
};
constexpr const wchar_t* BLADE_DIMENSIONS[] = {
    L"tool_grooveWidth", L"tool_cornerRadius", L"tool_thickness",
    L"tool_reliefAngle", L"tool_insertWidth",  L"tool_headLength",
};
constexpr const wchar_t* THREAD_TIP_DIMENSIONS[] = {L"tool_threadTipWidth", L"tool_threadTipRadius"};
constexpr const wchar_t* HOLDER_DIMENSIONS[] = {
    L"tool_holderOverallLength", L"tool_holderHeadLength", L"tool_shankWidth",
    L"tool_shankHeight",         L"tool_cuttingWidth",
};

bool worksInside(const Item& item)
{
    return item.isAnyOf({BORING_BAR_HOLDER, BORING, TURNING_INTERNAL, THREADING_INTERNAL}) &&
           !item.isAnyOf({TURNING_EXTERNAL, THREADING_EXTERNAL});
}

void setInsertType(ToolDraft& draft, ToolGeometry::InsertType insert)
{
    draft.setText(L"tool_insertType", ToolSpecification::getInsertTypeAsWideString(insert));
}

void setHolderType(ToolDraft& draft, ToolGeometry::HolderType holder)
{
    draft.setText(L"tool_holderType", ToolSpecification::getHolderTypeAsWideString(holder));
}

std::optional<double> clearanceOf(const QString& letters)
{
    const auto angles = ToolInsert::reliefAngles();
    const auto found = std::ranges::find(angles, letters.mid(1, 1).toStdWString(), &ToolInsert::ReliefAngle::code);
    return found == angles.end() ? std::nullopt : std::optional(found->angle);
}

/// Thickness and clearance do not shape the cut, so they may be assumed.
void setInsertBody(ToolDraft& draft, double usualThickness)
{
    const QString letters = draft.insertLetters();
    draft.setOrAssume(L"tool_thickness", draft.length({S}), usualThickness);
    draft.setOrAssume(L"tool_reliefAngle", draft.angle(AN) ? draft.angle(AN) : clearanceOf(letters), 0);
    if (letters.isEmpty()) {
        return;
    }
    draft.setText(L"tool_tolerance", letters.mid(2, 1).toStdWString());
    const std::wstring section = letters.right(1).toStdWString();
    if (std::ranges::count(ToolInsert::crossSections(), section, &ToolInsert::CrossSection::code) > 0) {
        draft.setText(L"tool_crossSection", section);
    }
}

void setInscribedCircle(ToolDraft& draft, double diameter)
{
    draft.setNumber(L"tool_diameter", diameter);
    draft.setText(L"tool_insertSizeSpecificationMode", L"IC");
    setInsertBody(draft, diameter * 3 / 8);
}

/// A stated radius of 0 is a sharp corner, which is not the same as none.
double requiredCornerRadius(const ToolDraft& draft, double largest)
{
    const double radius = draft.length({RE}).value_or(0);
    if (draft.code(RE).isEmpty() || exceeds(radius, largest)) {
        draft.refuseValue(RE);
    }
    return std::min(radius, largest);
}

ToolGeometry::InsertType setShapedInsert(ToolDraft& draft)
{
    const QString shape = draft.insertShape();
    const auto insert = shape.isEmpty() ? INSERT_CUSTOM : ToolGeometry::insertTypeFromChar(shape.front().unicode());
    const double corner = draft.angle(EPSR).value_or(0);
    if (insert == INSERT_CUSTOM && corner <= 0) {
        ToolDraft::refuseMissing(SC);
    }
    const double edgePerDiameter = ToolGeometry::insertCuttingLengthToICFactor(insert, corner);
    const double diameter = draft.requiredLength({IC, L}) / (draft.length({IC}) ? 1 : edgePerDiameter);
    setInsertType(draft, insert);
    setInscribedCircle(draft, diameter);
    draft.setNumber(L"tool_cornerRadius",
                    insert == INSERT_R ? diameter / 2 : requiredCornerRadius(draft, diameter / 2));
    // The letter of the shape gives the angle of its corner as well as a stated angle does.
    draft.setNumber(L"tool_insertAngle", corner > 0 ? corner : ToolGeometry::insertTypeCorners(insert).first);
    return insert;
}

/// Several styles share an angle, so the style is taken from an order code in the form of ISO 5608 or ISO 6261
/// (PCLNR 2525M 12, A25T-SDUCR 11) that agrees with the insert and the stated angle.
const HolderStyle* holderStyle(const ToolDraft& draft, ToolGeometry::Type type, ToolGeometry::InsertType insert)
{
    static const QRegularExpression designation(R"((?:^|[ -])[A-Z]([A-Z])([A-Z])[A-GNOP][RLN](?![A-Z]))");
    const auto match = designation.match(draft.item().orderCode);
    if (!match.hasMatch() || match.captured(1).front() != QLatin1Char(ToolGeometry::insertTypeChar(insert))) {
        return nullptr;
    }
    const QString name = type == TURNING_BORING ? "boring bar " + match.captured(2).toLower() : match.captured(2);
    const HolderStyle* style =
        HolderStyle::find(ToolSpecification::getHolderTypeByString(name.toStdWString()).valueOr(HOLDER_CUSTOM));
    const auto stated = draft.cuttingEdgeAngle();
    return style && (!stated || std::abs(*stated - style->approachAngle) < 1) ? style : nullptr;
}

void mapShapedInsertTool(ToolDraft& draft)
{
    const auto type = worksInside(draft.item()) ? TURNING_BORING : TURNING_GENERAL;
    draft.setType(type);
    const auto insert = setShapedInsert(draft);

    const HolderStyle* style = holderStyle(draft, type, insert);
    const auto edge = style ? style->approachAngle : draft.cuttingEdgeAngle();
    if (!edge && insert != INSERT_R) {
        ToolDraft::refuseMissing(KAPR);
    }
    const bool cutsAtEnd = style ? style->endCutting : type == TURNING_BORING;
    setHolderType(draft, style ? style->type : HOLDER_CUSTOM);
    draft.setOrAssume(L"tool_leadingAngle", edge, 90);
    // Nothing that a file states gives the angle of the trailing edge of the holder's head.
    draft.assumeText(L"tool_trailingAngle", L"0");
    draft.setFlag(L"tool_sideCutting", !cutsAtEnd);
    draft.setFlag(L"tool_endCutting", cutsAtEnd);
    draft.assumeUnstated(INSERT_DIMENSIONS);
}

void mapGroovingTool(ToolDraft& draft)
{
    const double width = draft.requiredLength({CW});
    const double radius = draft.code(RE).isEmpty() ? 0 : requiredCornerRadius(draft, width / 2);
    draft.setType(TURNING_GROOVING);
    setInsertType(draft, isAbout(radius, width / 2) ? INSERT_GROOVE_ROUND : INSERT_GROOVE_SQUARE);
    setHolderType(draft, worksInside(draft.item()) ? HOLDER_GROOVE_INTERNAL : HOLDER_GROOVE_EXTERNAL);
    draft.setNumber(L"tool_grooveWidth", width);
    draft.setOrAssume(L"tool_cornerRadius", draft.code(RE).isEmpty() ? std::nullopt : std::optional(radius), 0);
    setInsertBody(draft, width);
    draft.assumeUnstated(BLADE_DIMENSIONS);
}

/// A tip that the file calls flat or round is so. Otherwise the corner radius rounds it, and a stated radius of 0
/// leaves a point.
void setThreadTip(ToolDraft& draft, double diameter)
{
    const bool statesRadius = !draft.code(RE).isEmpty();
    const double radius = statesRadius ? requiredCornerRadius(draft, diameter / 2) : 0;
    if (statesRadius) {
        draft.setNumber(L"tool_cornerRadius", radius);
    }
    static const QRegularExpression flat(R"(\bFLAT\b)");
    static const QRegularExpression round(R"(\bROUND(?:ED)?\b)");
    const QString profile = draft.code(TPT);
    if (flat.match(profile).hasMatch()) {
        draft.setText(L"tool_threadTipType", L"flat");
    } else if (round.match(profile).hasMatch() || radius > 0) {
        draft.setText(L"tool_threadTipType", L"round");
        if (radius > 0) {
            draft.setNumber(L"tool_threadTipRadius", radius);
        }
    } else if (statesRadius) {
        draft.setText(L"tool_threadTipType", L"point");
    } else {
        draft.assumeText(L"tool_threadTipType", L"point");
    }
}

/// Like every other turning tool, one without an insert that the file describes is refused: one made up for it, such
/// as the usual 12.7 mm triangle on a tool for a 5 mm bore, would be drawn and checked as what it is not.
void mapThreadingTool(ToolDraft& draft)
{
    const bool inside = worksInside(draft.item());
    const bool unified = draft.count({TPI}).has_value();
    const double triangle = draft.requiredLength({IC});
    draft.setThread();
    draft.setType(TURNING_THREADING);
    draft.setFlag(L"tool_internalThread", inside);
    setHolderType(draft, HOLDER_THREAD_STRAIGHT);
    setInsertType(draft, unified ? INSERT_THREAD_UTS_TRIPLE : INSERT_THREAD_ISO_TRIPLE);
    setInscribedCircle(draft, triangle);
    draft.setOrAssume(L"tool_insertAngle", draft.angle(EPSR), 60);
    setThreadTip(draft, triangle);
    draft.assumeUnstated(INSERT_DIMENSIONS);
    draft.assumeUnstated(THREAD_TIP_DIMENSIONS);
}

/// A shank of which one side is stated is taken to be square, and a holder of which one length is stated to have the
/// usual proportion. What the file does not give at all takes the defaults, with a warning each.
void setShank(ToolDraft& draft)
{
    const bool isRectangular = draft.length({H}) && draft.length({B}) && !draft.length({DMM});
    const auto diameter = isRectangular ? std::nullopt : draft.shankDiameter();
    const auto width = draft.length({B});
    const auto height = draft.length({H});
    if (diameter) {
        draft.setFlag(L"tool_roundShank", true);
        draft.setNumber(L"tool_shankWidth", *diameter);
        draft.setNumber(L"tool_shankHeight", *diameter);
    } else if (width || height) {
        draft.setFlag(L"tool_roundShank", false);
        draft.setOrAssume(L"tool_shankWidth", width, height.value_or(0));
        draft.setOrAssume(L"tool_shankHeight", height, width.value_or(0));
    } else {
        draft.assumeText(L"tool_roundShank", L"false");
    }
    if (const auto offset = draft.length({WF})) {
        draft.setNumber(L"tool_cuttingWidth", *offset);
    }

    const auto head = draft.length({LH});
    const auto overall = draft.length({OAL, LF});
    if (head && overall && *head > *overall) {
        draft.refuseValue(LH);
    }
    if (head || overall) {
        draft.setOrAssume(L"tool_holderOverallLength", overall, head.value_or(0) * HEADS_PER_HOLDER);
        draft.setOrAssume(L"tool_holderHeadLength", head, overall.value_or(0) / HEADS_PER_HOLDER);
    }
    draft.assumeUnstated(HOLDER_DIMENSIONS);
}

void setHandAndClamping(ToolDraft& draft)
{
    const QString hand = draft.code(HAND).left(1);
    if (hand == "R" || hand == "L" || hand == "N") {
        draft.setText(L"tool_hand", hand.toStdWString());
    } else {
        draft.assumeText(L"tool_hand", L"R");
    }
    const QString clamping = draft.code(MTP);
    if (clamping.size() == 1 && QStringView(u"CDMPS").contains(clamping)) {
        draft.setText(L"tool_clamping", clamping.toStdWString());
    }
}

} // namespace

bool mapTurningTool(ToolDraft& draft)
{
    const Item& item = draft.item();
    if (!item.isAnyOf({PRISMATIC_HOLDER, BORING_BAR_HOLDER, SYSTEM_TOOL, CARTRIDGE, TURNING_FAMILY})) {
        return false;
    }
    // The dictionary has no class for threading or grooving holders, and a holder may list several operations.
    const bool threads = item.isAnyOf({THREADING_EXTERNAL, THREADING_INTERNAL});
    const bool grooves = item.isAnyOf({GROOVING, PARTING}) && (draft.length({CW}) || draft.insertShape().isEmpty());
    if (item.is(GROOVING_PROFILE) || (grooves && !item.is(THREADING_PROFILE) && !(threads && draft.pitch()))) {
        mapGroovingTool(draft);
    } else if (item.is(THREADING_PROFILE) || threads) {
        mapThreadingTool(draft);
    } else if (item.isAnyOf({GROOVING, PARTING})) {
        // Grooving tools have blades here, and one with a shaped insert must not be taken for a tool that only turns.
        ToolDraft::refuseKind("a grooving tool with a shaped insert");
    } else {
        mapShapedInsertTool(draft);
    }
    setShank(draft);
    setHandAndClamping(draft);
    return true;
}

} // namespace Vorn::Iso13399
