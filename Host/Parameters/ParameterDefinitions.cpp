/*
 * Builds the list of parameters that describe a tool and its cutting data, each as a row with its
 * type, texts, defaults, conditions and checks. makeParameterRows passes one vector through a
 * series of add functions, and each appends the rows of its subject. A Group holds what
 * neighbouring rows share; its methods append a row and return a RowEditor, whose chained calls
 * refine that row before the next one is added. Defaults, conditions and checks are only text
 * here, not evaluated. They name other parameters by identifier, including ones added later, so a
 * renamed parameter must also be changed in every expression that uses it.
 */
#include "Host/Parameters/ParameterDefinitions.h"

#include "Host/NC/EnumTexts.h"
#include "Host/NC/ToolGeometry.h"

#include <string>
#include <utility>

namespace Vorn {

namespace {

using Type = ToolGeometry::Type;
using Entries = std::vector<ParameterEnumStaticDescription>;
using enum ToolGeometry::Type;
using enum ParameterTable::ValueType;
using enum ParameterTable::Kind;
using enum ParameterTable::ParameterFlag;

// Converts char by char, which gives the right text for ASCII only; a multi-byte character would
// turn into several wrong ones. Identifiers and expressions must therefore stay within ASCII.
std::wstring widened(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

/// Completes the row that was added last, and is spent when another is added.
class RowEditor {
public:
    explicit RowEditor(ParameterRow& row) : m_row(row) {}

    // Suits expressions that mean the same in both units, such as counts, angles and ratios like
    // "2 * tool_diameter". A length or feed in figures needs the version with two texts.
    RowEditor& byDefault(std::string_view expression) { return byDefault(expression, expression); }

    // The inch text is a figure of its own and not a conversion: 3000 mm come to about 118 in, yet
    // the link feed of a probe gives 120. A later call replaces both texts, which is how a row
    // gets another default than the one its Group method starts it with.
    RowEditor& byDefault(std::string_view metric, std::string_view inch)
    {
        m_row.definition.defaultExpression = widened(metric);
        m_row.inchDefault = widened(inch);
        return *this;
    }

    /// Narrows the condition of the row's group.
    RowEditor& when(const std::string& condition)
    {
        std::wstring& enable = m_row.definition.enableExpression;
        // Both halves need brackets because && binds tighter than ||. "tool_isSpinning ||
        // tool_isTurning" narrowed by "!tool_isMill" becomes "(tool_isSpinning || tool_isTurning)
        // && (!tool_isMill)"; without brackets it would stay true for a mill. A plain "true" is
        // replaced instead of extended, and a second call narrows the result further.
        enable = enable == L"true" ? widened(condition) : L"(" + enable + L") && (" + widened(condition) + L")";
        return *this;
    }

    // Replaces the "false" that every row starts with. Locking is kept apart from the enabling
    // condition, so a row can be enabled and locked at the same time, as the two speeds of a
    // turning tool are.
    RowEditor& lockedWhen(std::string_view condition)
    {
        m_row.definition.disabledExpression = widened(condition);
        return *this;
    }

    // Extends the flags that the row copied from its group, so the group's other rows do not get
    // the flag.
    RowEditor& with(ParameterTable::ParameterFlag flag)
    {
        m_row.definition.flags.push_back(flag);
        return *this;
    }

    // The expression is stored as an ordinary default; only FLAG_DERIVED tells a derived row from
    // one that merely starts with a computed value.
    RowEditor& follows(std::string_view expression) { return byDefault(expression).with(FLAG_DERIVED); }

    // The condition states what has to hold, not what is wrong. Calls add up: a length with a
    // check of its own carries the "not negative" check first and its own after it.
    RowEditor& must(std::string_view condition, const char* message)
    {
        m_row.definition.errorConstraints.push_back({widened(condition), message, nullptr});
        return *this;
    }

    // Works like must, with the condition again describing the good case, but files it under the
    // warnings instead of the errors.
    RowEditor& should(std::string_view condition, const char* message)
    {
        m_row.definition.warningConstraints.push_back({widened(condition), message, nullptr});
        return *this;
    }

private:
    // Points into the vector of rows. Adding a row can move the vector's elements, after which
    // this reference dangles, so an editor must not be kept across the next call to a Group
    // method.
    ParameterRow& m_row;
};

/// Adds rows that share a strategy and a condition. Numbers default to 0 and, angles and offsets apart, must not be
/// negative.
class Group {
public:
    // The group keeps a reference to the rows, so the vector must outlive it. The condition
    // becomes the starting point that RowEditor::when narrows for single rows.
    Group(std::vector<ParameterRow>& rows, Strategy::Type strategy, std::string_view condition = "true")
        : m_rows(rows), m_strategy(strategy), m_condition(widened(condition))
    {
    }

    // Works on a copy, so the original group goes on without FLAG_FEED_SPEED. Both append to the
    // same vector, because the copy refers to the same rows.
    Group ofPresets() const
    {
        Group presets = *this;
        presets.m_flags.push_back(FLAG_FEED_SPEED);
        return presets;
    }

    RowEditor flag(const std::string& name, const char* title, const char* description)
    {
        return add(name, TYPE_BOOLEAN, KIND_NONE, title, description).byDefault("false");
    }

    // The default is itself an expression, so text in it needs single quotes of its own, as in
    // "'T'" for the cross section.
    RowEditor text(const std::string& name, const char* title, const char* description)
    {
        return add(name, TYPE_STRING, KIND_NONE, title, description).byDefault("''");
    }

    /// The first entry is the default.
    RowEditor choice(const std::string& name, Entries entries, const char* title, const char* description)
    {
        // The editor and m_rows.back() mean the same row, and both stay valid because nothing is
        // added before the return.
        const RowEditor editor = add(name, TYPE_ENUM, KIND_NONE, title, description);
        ParameterRow& row = m_rows.back();
        // Has to come before the entries are moved away. The list must hold at least one entry,
        // since front() of an empty vector is undefined. A byDefault call on the returned editor
        // overrides this choice.
        row.definition.defaultExpression = row.inchDefault = entries.front().value;
        row.entries = std::move(entries);
        return editor;
    }

    RowEditor integer(const std::string& name, const char* title, const char* description)
    {
        return notNegative(name, TYPE_INTEGER, KIND_NONE, title, description);
    }

    RowEditor real(const std::string& name, ParameterTable::Kind kind, const char* title, const char* description)
    {
        return notNegative(name, TYPE_FLOAT, kind, title, description);
    }

    RowEditor length(const std::string& name, const char* title, const char* description)
    {
        return real(name, KIND_LENGTH, title, description);
    }

    RowEditor feed(const std::string& name, const char* title, const char* description)
    {
        return real(name, KIND_FEED_RATE, title, description);
    }

    // Leaves out the check against negative values, since an offset may point either way from its
    // reference.
    RowEditor offset(const std::string& name, const char* title, const char* description)
    {
        return add(name, TYPE_FLOAT, KIND_LENGTH, title, description).byDefault("0");
    }

    // Has no range check of its own; rows with a limited range, such as the tip angle or the ramp
    // angle, add one with must.
    RowEditor angle(const std::string& name, const char* title, const char* description)
    {
        return add(name, TYPE_FLOAT, KIND_ANGLE, title, description).byDefault("0");
    }

private:
    RowEditor notNegative(const std::string& name, ParameterTable::ValueType type, ParameterTable::Kind kind,
                          const char* title, const char* description)
    {
        // The check is built from the identifier, so "tool_number" gets "tool_number >= 0". Zero
        // passes, and rows that cannot be zero, such as the diameter, add a second check for that.
        return add(name, type, kind, title, description)
            .byDefault("0")
            .must(name + " >= 0", "The value must not be negative.");
    }

    // The single place where rows are created: every public method ends up here and then sets at
    // least a default through the returned editor. The flags and the condition are copied from the
    // group, so later changes to the row leave the group as it was.
    RowEditor add(const std::string& name, ParameterTable::ValueType type, ParameterTable::Kind kind, const char* title,
                  const char* description)
    {
        // The reference and the returned editor are good only until the next emplace_back, which
        // may reallocate the vector.
        ParameterRow& row = m_rows.emplace_back();
        row.strategy = m_strategy;
        ParameterTable::ParameterDef& definition = row.definition;
        definition.identifier = widened(name);
        definition.type = type;
        definition.kind = kind;
        definition.metric = true;
        definition.englishTitle = title;
        definition.englishDescription = description;
        definition.flags = m_flags;
        definition.enableExpression = m_condition;
        definition.disabledExpression = L"false";
        return RowEditor(row);
    }

    std::vector<ParameterRow>& m_rows;
    Strategy::Type m_strategy;
    std::wstring m_condition;
    // Every row starts with FLAG_TOOL_FORM; ofPresets adds to this list in its copy.
    std::vector<ParameterTable::ParameterFlag> m_flags{FLAG_TOOL_FORM};
};

using Rows = std::vector<ParameterRow>;
// An identifier can occur under both milling and turning with a different meaning: tool_diameter
// is the cutting diameter in one and the insert's inscribed circle in the other. So a row is told
// apart by strategy and identifier together. COMMON serves rows that tools of both kinds use, such
// as the thread data.
constexpr Strategy::Type COMMON = Strategy::TOOL_COMMON;
constexpr Strategy::Type MILLING = Strategy::TOOL_MILLING;
constexpr Strategy::Type TURNING = Strategy::TOOL_TURNING;

// The empty Enum{} passed to enumTexts only selects the table for the type. The table's order is
// kept, and its first entry becomes the default in Group::choice, so reordering a table can change
// a default.
template <class Enum>
Entries entriesOf()
{
    Entries entries;
    for (const EnumText<Enum>& entry : enumTexts(Enum{})) {
        entries.emplace_back(widened(entry.text), entry.title);
    }
    return entries;
}

Entries toolTypeEntries()
{
    // The lists end with INVALID as a stop mark. They are static so that they still exist after
    // the function returns, when the entries are in use.
    static constexpr Strategy::Type FOR_MILLING[] = {MILLING, Strategy::INVALID};
    static constexpr Strategy::Type FOR_TURNING[] = {TURNING, Strategy::INVALID};
    Entries entries;
    for (const auto& [type, text, title] : enumTexts(Type{})) {
        // A tool block has no shape but its 3D geometry.
        entries.emplace_back(widened(text), title, ToolGeometry::isTurning(type) ? FOR_TURNING : FOR_MILLING,
                             type == TOOL_BLOCK ? L"Util.featureFlagEnabled('tool-3D-geometry')" : L"");
    }
    return entries;
}

/// The condition, in brackets, that the tool has one of the types.
std::string typeIs(const std::vector<Type>& types)
{
    // Needs at least one type, because the opening bracket is written together with the first one.
    // Types with the texts 'a' and 'b' give "(tool_type == 'a' || tool_type == 'b')". The brackets
    // let callers put "!" in front or join the result with && and ||.
    std::string condition;
    for (const Type type : types) {
        condition += (condition.empty() ? "(tool_type == '" : " || tool_type == '") + enumToText(type) + "'";
    }
    return condition + ")";
}

// Turns a C++ predicate into an expression by testing every type in the text table once, while the
// rows are built. A type added to the table is picked up without a change here. The predicate must
// accept at least one type, as typeIs needs one.
std::string typeSatisfies(bool (*predicate)(Type))
{
    std::vector<Type> types;
    for (const EnumText<Type>& entry : enumTexts(Type{})) {
        if (predicate(entry.value)) {
            types.push_back(entry.value);
        }
    }
    return typeIs(types);
}

/// Lengths are stored with six decimals, so one that is meant to equal its limit may just exceed it.
std::string atMost(const std::string& length, const std::string& limit)
{
    // A diameter of 6.333333 has the half 3.1666665, but a radius stored as 3.166667 lies
    // 0.0000005 above it and passes only through the allowance. No brackets are added: a product
    // or quotient such as "tool_diameter / 2" works as a limit, while one with ?: would need its
    // own.
    return length + " <= " + limit + " + 0.00001";
}

void addToolKinds(Rows& rows)
{
    // These rows give names to sets of types, so that conditions elsewhere can say "tool_isDrill"
    // instead of listing the types. They are derived and hidden, and a change to one of them
    // shifts the condition of every row that names it.
    Group all(rows, COMMON);
    const auto kind = [&](const std::string& name, const std::string& condition, const char* title) {
        all.flag(name, title, "Follows from the type of the tool.").follows(condition).with(FLAG_HIDDEN);
    };
    // A tool without a type is converted as a mill, so it has the parameters of one.
    kind("tool_isMill", typeSatisfies(ToolGeometry::isMill) + " || " + typeIs({UNSPECIFIED}), "Milling tool");
    kind("tool_isDrill", typeSatisfies(ToolGeometry::isDrill), "Hole-making tool");
    // Built from the two names above it, so it also covers a tool without a type, which counts as
    // a mill.
    kind("tool_isSpinning", "tool_isMill || tool_isDrill", "Spinning tool");
    kind("tool_isCircleSegment", typeSatisfies(ToolGeometry::isCircleSegmentTool), "Circle segment tool");
    kind("tool_isTurning", typeSatisfies(ToolGeometry::isTurning), "Turning tool");
    kind("tool_isJetCutter", typeSatisfies(ToolGeometry::isJetCutter), "Jet cutter");
    kind("tool_isDepositing", typeSatisfies(ToolGeometry::isDepositing), "Depositing head");
    kind("tool_isProbe", typeIs({PROBE}), "Probe");
    kind("tool_isAdaptiveItem", typeIs({HOLDER, TOOL_BLOCK}), "Holder or tool block");
}

void addIdentity(Rows& rows)
{
    Group all(rows, COMMON);
    all.choice("tool_type", toolTypeEntries(), "Type", "The kind of tool.");
    all.choice("tool_unit", entriesOf<NCUnit::Unit>(), "Unit", "The unit of the tool's lengths and feeds.")
        .byDefault("'millimeters'", "'inches'");
    all.text("tool_description", "Description", "What the tool is called in lists.");
    all.text("tool_vendor", "Vendor", "Who makes or sells the tool.");
    all.text("tool_productId", "Product ID", "The vendor's number for the tool.");
    all.text("tool_productLink", "Product Link", "The address of the vendor's page for the tool.");
    all.choice("tool_material", entriesOf<NCTool::Material>(), "Material", "What the cutting edges are made of.")
        .when("!tool_isAdaptiveItem");
    // The default is true for every type but the left-hand tap, which has to turn the other way to
    // cut.
    all.flag("tool_clockwise", "Clockwise", "The spindle turns clockwise.")
        .byDefault("!" + typeIs({TAP_LEFT_HAND}))
        .when("tool_isSpinning || tool_isProbe || tool_isTurning");
}

void addPostProcessing(Rows& rows)
{
    // Leaves out only the holder, so a tool block has a comment too. The group below leaves out
    // both, because tool_isAdaptiveItem covers holders and tool blocks.
    Group(rows, COMMON, "!" + typeIs({HOLDER})).text("tool_comment", "Comment", "A comment for the NC program.");

    Group tools(rows, COMMON, "!tool_isAdaptiveItem");
    tools.integer("tool_number", "Number", "The number by which the machine calls the tool.");
    tools.integer("tool_turret", "Turret", "The turret that carries the tool.").when("!tool_isJetCutter");
    tools.flag("tool_breakControl", "Break Control", "The machine checks the tool for breakage.")
        .when("!tool_isJetCutter");
    tools.flag("tool_manualToolChange", "Manual Tool Change", "The operator changes the tool by hand.");

    Group milling(rows, MILLING, "!tool_isAdaptiveItem");
    // Both offset registers start out equal to the tool number: tool 7 gets diameter offset 7 and
    // length offset 7 unless other values are entered.
    milling.integer("tool_diameterOffset", "Diameter Offset", "The register of the diameter offset.")
        .byDefault("tool_number");
    milling.integer("tool_lengthOffset", "Length Offset", "The register of the length offset.")
        .byDefault("tool_number");
    // Holders are already excluded here, so the default is false only for a tool block and true
    // for the other tools.
    Group(rows, MILLING, "!tool_isJetCutter && !" + typeIs({HOLDER}))
        .flag("tool_live", "Live Tool", "The tool is driven when it sits in a turret.")
        .byDefault("!tool_isAdaptiveItem");
    Group(rows, TURNING)
        .integer("tool_compensationOffset", "Compensation Offset", "The register of the compensation offset.")
        .byDefault("tool_number");
}

void addCutter(Rows& rows)
{
    // The length defaults below build on each other. A diameter of 10 gives a flute, shoulder and
    // body length of 20, a shaft diameter of 10, an overall length of 20 + 3 * 10 = 50 and,
    // without a holder, a gauge length of 20. A change to one default carries on through those
    // after it.
    Group round(rows, MILLING, "tool_isSpinning || tool_isProbe");
    // An unfinished conditional: the callers append " : 10" or " : 0.375" for all other tools. A
    // tapered ball with a corner radius of 3 thus gets a diameter of 6.
    const std::string taperedBall =
        typeIs({TAPERED_MILL}) + " && tool_taperedType == 'tapered_ball' ? 2 * tool_cornerRadius";
    round.length("tool_diameter", "Diameter", "The cutting diameter.")
        .byDefault(taperedBall + " : 10", taperedBall + " : 0.375")
        .must("tool_diameter != 0", "The diameter must be greater than zero.");
    // The default reads the diameter only for types whose tip is a full ball. The tapered mill
    // must stay out of that list, because its diameter can default from this radius and the two
    // would then refer to each other. Circle segment tools, radius mills and face mills are exempt
    // from the limit of half the diameter.
    round.length("tool_cornerRadius", "Corner Radius", "The radius of the cutting corner.")
        .byDefault(typeIs({BALL_END_MILL, LOLLIPOP_MILL, PROBE}) + " ? tool_diameter / 2 : 0")
        .must(atMost("tool_cornerRadius", "tool_diameter / 2") + " || tool_isCircleSegment || " +
                  typeIs({RADIUS_MILL, FACE_MILL}),
              "The corner radius must not exceed half the diameter.");
    round.length("tool_tipDiameter", "Tip Diameter", "The diameter at the very tip.");
    round.length("tool_tipLength", "Tip Length", "The length of the tip, or of a center drill's pilot.");
    round.offset("tool_tipOffset", "Tip Offset", "The distance from the tip to the point that the program refers to.");
    // Negative angles are allowed, so the check bounds both sides, and the limits themselves are
    // excluded.
    round.angle("tool_taperAngle", "Taper Angle", "The angle between the flank and the axis.")
        .must("tool_taperAngle > -180 && tool_taperAngle < 180", "The taper angle must be less than 180 degrees.");
    round.length("tool_fluteLength", "Flute Length", "The length of the cutting edges.")
        .byDefault("2 * tool_diameter")
        .must(atMost("tool_fluteLength", "tool_overallLength"), "The flutes must not be longer than the tool.");
    round.length("tool_shoulderLength", "Shoulder Length", "The length from the tip to the end of the shoulder.")
        .byDefault("tool_fluteLength");
    round.length("tool_shaftDiameter", "Shaft Diameter", "The diameter of the shaft.").byDefault("tool_diameter");
    // Exceeding the overall length is only a warning here, whereas flutes longer than the tool are
    // an error.
    round.length("tool_bodyLength", "Body Length", "How far the tool sticks out of its holder.")
        .byDefault("tool_shoulderLength")
        .should(atMost("tool_bodyLength", "tool_overallLength"),
                "More of the tool sticks out of the holder than its overall length.");
    round.length("tool_overallLength", "Overall Length", "The length of the whole tool.")
        .byDefault("tool_bodyLength + 3 * tool_shaftDiameter");
    // The conditional stands in brackets because + binds tighter than ?:. Without them the sum
    // would become the condition. With a body length of 20 and an attached holder of gauge length
    // 60 the result is 80.
    round
        .length("tool_assemblyGaugeLength", "Assembly Gauge Length",
                "The length from the tip to the gauge line of the holder.")
        .byDefault("tool_bodyLength + (holder_attached ? tool_holderGaugeLength : 0)");
    // A probe has no cutting edges and may therefore state zero flutes. For other tools zero is an
    // error, and the feed per tooth divides by this number.
    round.integer("tool_numberOfFlutes", "Number of Flutes", "The number of cutting edges around the tool.")
        .byDefault("2")
        .must("tool_numberOfFlutes != 0 || tool_isProbe", "The tool must have at least one flute.");
    round.integer("tool_numberOfTeeth", "Number of Teeth", "The number of teeth along a cutting edge.").byDefault("1");
    round.choice("tool_coolantSupport", {{L"no", "No"}, {L"yes", "Yes"}}, "Coolant Support",
                 "Coolant can run through the tool.");
}

void addCutterVariants(Rows& rows)
{
    Group some(rows, MILLING);
    // The nested conditional is read from left to right: 118 for drills and center drills, 90 for
    // spot drills and countersinks, 0 for the rest. The check repeats the lower bound because
    // angle rows have none of their own.
    some.angle("tool_tipAngle", "Tip Angle", "The whole angle of the point.")
        .when("tool_isDrill")
        .byDefault(typeIs({DRILL, CENTER_DRILL}) + " ? 118 : " + typeIs({SPOT_DRILL, COUNTER_SINK}) + " ? 90 : 0")
        .must("tool_tipAngle >= 0 && tool_tipAngle <= 180", "The tip angle must lie between 0 and 180 degrees.");
    // The group has no condition, so this one replaces "true" as a whole and must exclude
    // everything that does not apply.
    some.length("tool_shoulderDiameter", "Shoulder Diameter", "The diameter of the shoulder.")
        .when("tool_isMill && !" + typeIs({FORM_MILL}))
        .byDefault("tool_diameter");
    some.choice("tool_taperedType", entriesOf<ToolGeometry::TaperedType>(), "Tapered Type",
                "The shape of a tapered mill's tip.")
        .when(typeIs({TAPERED_MILL}));
    some.length("tool_maximumCuttingDiameter", "Maximum Cutting Diameter",
                "The diameter at the top of the cutting edges.")
        .when(typeIs({FACE_MILL}))
        .byDefault("tool_diameter");
    some.length("tool_upperRadius", "Upper Radius", "The radius at the top of the cutting edges.")
        .when("tool_isCircleSegment || " + typeIs({FACE_MILL}));

    Group segment(rows, MILLING, "tool_isCircleSegment");
    segment.length("tool_lowerRadius", "Lower Radius", "The radius at the tip.");
    segment.length("tool_profileRadius", "Profile Radius", "The radius of the cutting arc.");
    // An offset and not a length, because the center of the arc may also lie below the tip.
    segment.offset("tool_axialDistance", "Axial Distance", "The height of the cutting arc's center above the tip.");

    Group chamfer(rows, MILLING, typeIs({CORNER_CHAMFER_END_MILL}));
    chamfer.length("tool_chamferWidth", "Chamfer Width", "The width of the corner chamfer.")
        .must(atMost("tool_chamferWidth", "tool_diameter / 2"),
              "The chamfer must not be wider than half the diameter.");
    // The default tests the type again although the group already does, so the expression itself
    // gives 0 for any other tool.
    chamfer.angle("tool_chamferAngle", "Chamfer Angle", "The angle of the corner chamfer.")
        .byDefault(typeIs({CORNER_CHAMFER_END_MILL}) + " ? 45 : 0");

    Group jet(rows, MILLING, "tool_isJetCutter");
    // The nozzle's default follows this width, so both start at 1 mm or 0.04 in.
    jet.length("tool_kerfWidth", "Kerf Width", "The width of the cut.").byDefault("1", "0.04");
    jet.length("tool_nozzleDiameter", "Nozzle Diameter", "The diameter of the nozzle.").byDefault("tool_kerfWidth");
    jet.length("tool_headClearance", "Head Clearance", "The room that the cutting head needs.");
}

void addThread(Rows& rows)
{
    const std::string cutsThreads = typeIs({THREAD_MILL, TURNING_THREADING});
    // Taps have a pitch but none of the settings for minimum and maximum pitch or tooth tip, hence
    // the two lists of types.
    const std::string hasPitch = typeIs({THREAD_MILL, TURNING_THREADING, TAP_RIGHT_HAND, TAP_LEFT_HAND});
    Group pitched(rows, COMMON, hasPitch);
    // The row is disabled for a thread mill, which states a range of pitches instead. Its default
    // expression still gives 1 or 0.05 for that type, and the minimum and maximum pitch default
    // from it.
    pitched.length("tool_threadPitch", "Thread Pitch", "The distance from one turn of the thread to the next.")
        .when("!" + typeIs({THREAD_MILL}))
        .byDefault(hasPitch + " ? 1 : 0", hasPitch + " ? 0.05 : 0")
        .must("tool_threadPitch != 0", "The pitch must be greater than zero.");
    pitched.angle("tool_threadProfileAngle", "Thread Profile Angle", "The angle between the flanks of the thread.")
        .byDefault("60");

    Group thread(rows, COMMON, cutsThreads);
    // Both ends of the range default to the same pitch, so the check holds at first and fails only
    // when the minimum is raised above the maximum or the maximum lowered below the minimum.
    thread.length("tool_minimumThreadPitch", "Minimum Thread Pitch", "The finest pitch that the tool cuts.")
        .byDefault("tool_threadPitch")
        .must(atMost("tool_minimumThreadPitch", "tool_maximumThreadPitch"),
              "The minimum pitch must not exceed the maximum pitch.");
    thread.length("tool_maximumThreadPitch", "Maximum Thread Pitch", "The coarsest pitch that the tool cuts.")
        .byDefault("tool_threadPitch");
    thread
        .choice("tool_threadTipType", entriesOf<ToolGeometry::ThreadTipType>(), "Thread Tip Type",
                "The shape of a tooth's tip.")
        .byDefault("'point'");
    // Width and radius belong to one tip type each, so neither is enabled for the default 'point'.
    // A pitch of 1 gives 0.125 for either.
    thread.length("tool_threadTipWidth", "Thread Tip Width", "The width of a flat tip.")
        .when("tool_threadTipType == 'flat'")
        .byDefault("tool_threadPitch / 8");
    thread.length("tool_threadTipRadius", "Thread Tip Radius", "The radius of a round tip.")
        .when("tool_threadTipType == 'round'")
        .byDefault("tool_threadPitch / 8");
}

void addHolder(Rows& rows)
{
    Group all(rows, MILLING);
    all.flag("holder_attached", "Holder Attached", "The tool sits in a holder.").with(FLAG_INTERNAL);
    // Needed in two cases: when the tool sits in a holder, and when the tool is itself a holder.
    // The first feeds the assembly gauge length of the cutter.
    all.length("tool_holderGaugeLength", "Holder Gauge Length",
               "The length from the end of the holder to its gauge line.")
        .when("holder_attached || " + typeIs({HOLDER}));

    // Describes the holder under another tool. An entry that is itself a holder uses the tool_
    // texts for its description, vendor and product, so it is excluded.
    Group holder(rows, MILLING, "holder_attached && !tool_isAdaptiveItem");
    holder.text("holder_description", "Holder Description", "What the holder is called in lists.");
    holder.text("holder_vendor", "Holder Vendor", "Who makes or sells the holder.");
    holder.text("holder_productId", "Holder Product ID", "The vendor's number for the holder.");
    holder.text("holder_productLink", "Holder Product Link", "The address of the vendor's page for the holder.");
}

/// What a tool block has, by itself or under a turning tool.
void addToolBlockValues(Group block, const std::string& prefix)
{
    // The prefix decides whose value a row holds: "tool_" gives tool_stationNumber for a block of
    // its own, "tool_block_" gives tool_block_stationNumber for one under a turning tool. The
    // group is passed by value, but its copy appends to the same vector.
    block.choice(prefix + "orientationType", entriesOf<ToolGeometry::OrientationType>(), "Block Orientation",
                 "The direction in which the block holds its tools.");
    block.text(prefix + "machineSideConnectionType", "Machine Side Connection",
               "How the block is fixed to the turret.");
    block.real(prefix + "adaptiveItemSize", KIND_NONE, "Connection Size",
               "The nominal size of the connection to the turret.");
    block
        .integer(prefix + "numberOfAttachmentPoints", "Number of Attachment Points",
                 "The number of places at which the block is fixed.")
        .byDefault("1");
    block.integer(prefix + "numberOfTools", "Number of Tools", "The number of tools that the block holds.")
        .byDefault("1");
    block.integer(prefix + "stationNumber", "Station Number", "The station of the turret that carries the block.");
    block.flag(prefix + "isHalfIndex", "Half Index", "The block is used between two stations.");
    block.real(prefix + "maximumRotationalSpeed", KIND_SPINDLE_SPEED, "Maximum Rotational Speed",
               "The highest speed of a driven block.");
}

void addToolBlock(Rows& rows)
{
    addToolBlockValues(Group(rows, MILLING, typeIs({TOOL_BLOCK})), "tool_");

    // Stands outside the group below, whose condition is this very flag; inside it the flag could
    // not be switched on.
    Group(rows, TURNING).flag("tool_block_attached", "Tool Block Attached", "The tool sits in a tool block.");
    Group block(rows, TURNING, "tool_block_attached");
    addToolBlockValues(block, "tool_block_");
    block.text("tool_block_description", "Block Description", "What the block is called in lists.");
    block.text("tool_block_vendor", "Block Vendor", "Who makes or sells the block.");
    block.text("tool_block_productId", "Block Product ID", "The vendor's number for the block.");
    block.text("tool_block_productLink", "Block Product Link", "The address of the vendor's page for the block.");
    block.text("tool_block_comment", "Block Comment", "A comment on the block for the NC program.");
    block.flag("tool_block_live", "Live Block", "The block drives its tools.");
}

/// The angle that the letter of the insert's shape stands for, and that of the common rhombus where it stands for none.
std::string cornerAngleOfShape()
{
    // Grows into a chain of conditionals that is tried from left to right. A shape 'X' with a
    // corner of 55 degrees adds "tool_insertType == 'X' ? 55 : ", and the closing 80 catches the
    // shapes that are passed over.
    std::string expression;
    for (const auto& shape : enumTexts(ToolGeometry::InsertType{})) {
        if (ToolGeometry::hasCuttingCorner(shape.value)) {
            // The cast drops any fraction, so the expression holds whole degrees.
            const auto degrees = static_cast<int>(ToolGeometry::insertTypeCorners(shape.value).first);
            expression += "tool_insertType == '" + enumToText(shape.value) + "' ? " + std::to_string(degrees) + " : ";
        }
    }
    return expression + "80";
}

void addInsert(Rows& rows)
{
    // Kept as bracketed conditions, so that the rows below can negate them with "!" or put them in
    // front of "?".
    const std::string standard = typeIs({TURNING_GENERAL, TURNING_BORING});
    const std::string grooving = typeIs({TURNING_GROOVING});
    Group insert(rows, TURNING);
    insert.choice("tool_insertType", entriesOf<ToolGeometry::InsertType>(), "Insert Shape", "The shape of the insert.")
        .byDefault(grooving + " ? 'groove square' : " + typeIs({TURNING_THREADING}) + " ? 'thread iso double' : 'C'");
    insert.text("tool_crossSection", "Cross Section", "The letter for the insert's hole and chip breakers.")
        .byDefault("'T'");
    insert.text("tool_tolerance", "Tolerance", "The letter of the insert's tolerance class.").byDefault("'M'");
    // The same identifier as the cutting diameter of a mill, under another strategy. Only general
    // and boring tools must have a diameter; grooving and threading inserts may leave it at zero.
    insert.length("tool_diameter", "Inscribed Circle", "The diameter of the insert's inscribed circle.")
        .byDefault("12.7", "0.5")
        .must("tool_diameter != 0 || !" + standard, "The diameter must be greater than zero.");
    insert
        .choice("tool_insertSizeSpecificationMode",
                {{L"IC", "Inscribed circle diameter"}, {L"CE", "Cutting edge length"}}, "Size Specified By",
                "How the size of the insert is stated.")
        .when(standard);
    // Follows the diameter as a derived value and carries FLAG_FORM_ONLY besides. Only general and
    // boring tools show it, together with the choice of how the size is stated.
    insert.length("tool_insertSize", "Size", "The size of the insert, as it is stated.")
        .when(standard)
        .follows("tool_diameter")
        .with(FLAG_FORM_ONLY);
    // The range is checked for custom inserts only; for the other shapes the first half of the
    // condition is already true.
    insert.angle("tool_insertAngle", "Insert Angle", "The angle of the insert's cutting corner.")
        .byDefault(cornerAngleOfShape())
        .must("tool_insertType != 'custom' || (tool_insertAngle > 0 && tool_insertAngle < 180)",
              "The insert angle must lie between 0 and 180 degrees.");
    insert.length("tool_lengthNonCuttingEdge", "Non-Cutting Edge Length", "The length of the edge that does not cut.")
        .when("tool_insertType == 'custom'");
    // For general and boring tools the default of 0.8 mm is well below the limit of 12.7 / 2 =
    // 6.35. For the others the radius starts at 0 and the limit does not apply.
    insert.length("tool_cornerRadius", "Corner Radius", "The radius of the cutting corner.")
        .byDefault(standard + " ? 0.8 : 0", standard + " ? 0.03125 : 0")
        .must(atMost("tool_cornerRadius", "tool_diameter / 2") + " || !" + standard,
              "The corner radius must not exceed half the diameter.");
    insert.length("tool_thickness", "Thickness", "The thickness of the insert.").byDefault("4.76", "0.1875");
    insert.angle("tool_reliefAngle", "Relief Angle", "The clearance angle below the cutting edge.");
    insert.length("tool_overallLength", "Overall Length", "The length of the insert.").byDefault("tool_diameter");
    insert.flag("tool_internalThread", "Internal Thread", "The insert cuts internal threads.")
        .when(typeIs({TURNING_THREADING}));

    Group blade(rows, TURNING, "!" + standard);
    // Takes its default from a row that is added after it, which works because expressions go by
    // identifier. A grooving tool thus starts with 3 mm or 0.125 in for the insert width, groove
    // width and head length; other types start with 0.
    blade.length("tool_insertWidth", "Insert Width", "The width of the insert's body.").byDefault("tool_grooveWidth");
    blade.length("tool_grooveWidth", "Groove Width", "The width of the cutting edge.")
        .byDefault(grooving + " ? 3 : 0", grooving + " ? 0.125 : 0");
    blade.length("tool_headLength", "Head Length", "The length of the insert's head.").byDefault("tool_grooveWidth");
}

void addTurningHolder(Rows& rows)
{
    Group all(rows, TURNING);
    all.choice("tool_holderType", entriesOf<ToolGeometry::HolderType>(), "Holder Style", "The shape of the holder.");
    all.choice("tool_compensation", entriesOf<ToolGeometry::CompensationMode>(), "Compensation",
               "The point of the insert that the program refers to.")
        .byDefault("'tip tangent'");
    all.angle("tool_angle", "Orientation", "The angle at which the tool is set up.");
    all.angle("tool_shaftAxisAngle", "Shaft Axis Angle", "How far the tool is turned about its shaft.");
    all.flag("tool_grooveCompOppositeEdge", "Use Opposite Edge",
             "The program refers to the other corner of the insert.")
        .when(typeIs({TURNING_GROOVING}));

    Group holder(rows, TURNING, "tool_holderType != ''");
    holder.choice("tool_hand", entriesOf<ToolGeometry::Hand>(), "Hand", "The hand of the holder.");
    holder.text("tool_clamping", "Clamping", "The letter for the way the insert is clamped.").byDefault("'D'");
    holder.flag("tool_sideCutting", "Side Cutting", "The tool cuts sideways.").byDefault("true");
    holder.flag("tool_endCutting", "End Cutting", "The tool cuts at its end.");
    holder.angle("tool_leadingAngle", "Leading Angle", "The angle of the leading edge.");
    holder.angle("tool_trailingAngle", "Trailing Angle", "The angle of the trailing edge.");
    holder.length("tool_holderOverallLength", "Holder Overall Length", "The length of the whole holder.")
        .byDefault("125", "5");
    // A quarter of the overall length gives 31.25 mm from 125, or 1.25 in from 5. A head longer
    // than the holder only draws a warning.
    holder.length("tool_holderHeadLength", "Holder Head Length", "The length of the holder's head.")
        .byDefault("tool_holderOverallLength / 4")
        .should(atMost("tool_holderHeadLength", "tool_holderOverallLength"),
                "The head is longer than the whole holder.");
    // Height and cutting width both default to this width, so the shank starts out square, 20 by
    // 20 mm.
    holder.length("tool_shankWidth", "Shank Width", "The width or diameter of the shank.").byDefault("20", "0.75");
    holder.length("tool_shankHeight", "Shank Height", "The height of the shank.").byDefault("tool_shankWidth");
    holder.length("tool_cuttingWidth", "Cutting Width", "The distance from the back of the shank to the cutting point.")
        .byDefault("tool_shankWidth");
    holder.flag("tool_roundShank", "Round Shank", "The shank is circular.");
}

void addSharedCuttingData(Rows& rows)
{
    // The rows from here on belong to the cutting data, so their groups are made with ofPresets.
    Group material = Group(rows, COMMON, "!tool_isAdaptiveItem && !tool_isProbe").ofPresets();
    material.choice("tool_presetMaterialCategory", entriesOf<CuttingData::PresetMaterialCategory>(),
                    "Preset Material Category", "The workpiece materials that the preset is for.");
    material.text("tool_presetMaterialQuery", "Preset Material Query",
                  "What the name of the workpiece material has to contain.");
    material.flag("tool_presetMaterialUseHardness", "Use Hardness", "The preset is for a range of hardness.");
    // A minimum above the maximum draws a warning and not an error. Both start at 0, which
    // satisfies the check.
    material
        .real("tool_presetMaterialMinimumHardness", KIND_NONE, "Minimum Hardness",
              "The softest material that the preset is for.")
        .when("tool_presetMaterialUseHardness")
        .should("tool_presetMaterialMinimumHardness <= tool_presetMaterialMaximumHardness",
                "No material lies in this range of hardness.");
    material
        .real("tool_presetMaterialMaximumHardness", KIND_NONE, "Maximum Hardness",
              "The hardest material that the preset is for.")
        .when("tool_presetMaterialUseHardness");

    Group chips = Group(rows, COMMON, "tool_isSpinning || tool_isTurning").ofPresets();
    chips.choice("tool_coolant", entriesOf<NCTool::Coolant>(), "Coolant", "How the cut is cooled.")
        .byDefault("'flood'");
    // Within this group "!tool_isMill" leaves drills and turning tools. For a drill the flag does
    // not remove the feeds per minute, because the condition below reads it for turning tools
    // only.
    chips.flag("tool_useFeedPerRevolution", "Use Feed per Revolution", "Feeds are stated per revolution.")
        .when("!tool_isMill");

    // Decides whether feeds per minute apply. The conditional binds weakest, so the part after ":"
    // is read as a whole: mills and drills always pass, a jet cutter passes only under 'manual'
    // quality control, and a turning tool passes only while feeds are not stated per revolution.
    const std::string perMinute =
        "tool_isTurning ? !tool_useFeedPerRevolution : !tool_isJetCutter || tool_machineQualityControl == 'manual'";
    // The brackets around the inserted text are needed, since without them && would take in only
    // the question of the conditional.
    Group feeds = Group(rows, COMMON, "!tool_isAdaptiveItem && (" + perMinute + ")").ofPresets();
    feeds.feed("tool_feedCutting", "Cutting Feedrate", "The feed while cutting.")
        .when("!tool_isProbe")
        .byDefault("1000", "40");
    // The one feed in this group that a probe has too; the cutting and lead-out feeds exclude it.
    feeds.feed("tool_feedEntry", "Lead-In Feedrate", "The feed when leading in.").byDefault("tool_feedCutting");
    feeds.feed("tool_feedExit", "Lead-Out Feedrate", "The feed when leading out.")
        .when("!tool_isProbe")
        .byDefault("tool_feedCutting");
}

void addSpinningCuttingData(Rows& rows)
{
    // Guards the division, because a spindle speed of zero passes the checks. The feed text is
    // inserted without brackets, so it may hold products and quotients but no sums.
    const auto perRevolution = [](const std::string& feed) {
        return "tool_spindleSpeed == 0 ? 0 : " + feed + " / tool_spindleSpeed";
    };
    Group spinning = Group(rows, MILLING, "tool_isSpinning").ofPresets();
    spinning.real("tool_spindleSpeed", KIND_SPINDLE_SPEED, "Spindle Speed", "The revolutions per minute.")
        .byDefault("5000");
    // Yields length units per minute without further conversion: a diameter of 10 mm at 5000
    // revolutions gives about 157080 mm per minute.
    spinning.real("tool_surfaceSpeed", KIND_SURFACE_SPEED, "Surface Speed", "The speed of the cutting edge.")
        .follows("3.141592653589793 * tool_diameter * tool_spindleSpeed");
    // Two guards in a row, one for the flutes and one for the spindle speed. The divisions run
    // from left to right, so the defaults give 1000 / 2 / 5000 = 0.1 mm per tooth.
    spinning.real("tool_feedPerTooth", KIND_FEED_LENGTH, "Feed per Tooth", "The cutting feed for each flute.")
        .follows("tool_numberOfFlutes == 0 ? 0 : " + perRevolution("tool_feedCutting / tool_numberOfFlutes"));
    // Based on the plunge feed and not the cutting feed: the defaults give 1000 / 4 = 250 and then
    // 250 / 5000 = 0.05 mm.
    spinning
        .real("tool_feedPerRevolution", KIND_FEED_LENGTH, "Plunge Feed per Revolution",
              "The plunge feed for each revolution.")
        .follows(perRevolution("tool_feedPlunge"));
    spinning.feed("tool_feedTransition", "Transition Feedrate", "The feed between passes.")
        .byDefault("tool_feedCutting");
    spinning.feed("tool_feedRamp", "Ramp Feedrate", "The feed on ramps and helices.").byDefault("tool_feedPlunge");

    Group drill = Group(rows, MILLING, "tool_isDrill").ofPresets();
    drill.feed("tool_feedRetract", "Retract Feedrate", "The feed out of the hole.").byDefault("tool_feedPlunge");
    drill
        .real("tool_feedRetractPerRevolution", KIND_FEED_LENGTH, "Retract Feed per Revolution",
              "The retract feed for each revolution.")
        .follows(perRevolution("tool_feedRetract"));

    Group mill = Group(rows, MILLING, "tool_isMill").ofPresets();
    mill.real("tool_rampSpindleSpeed", KIND_SPINDLE_SPEED, "Ramp Spindle Speed", "The revolutions per minute on ramps.")
        .byDefault("tool_spindleSpeed");
    mill.angle("tool_rampAngle", "Ramp Angle", "The steepest ramp.")
        .byDefault("2")
        .must("tool_rampAngle >= 0 && tool_rampAngle <= 90", "The ramp angle must lie between 0 and 90 degrees.");
    mill.flag("use_tool_stepdown", "Use Stepdown", "The preset has a stepdown.");
    // The group's condition stays in force beside the flag, so a flag left on has no effect once
    // the tool is no longer a mill.
    mill.length("tool_stepdown", "Stepdown", "The depth of one pass.").when("use_tool_stepdown");

    // Has no condition of its own, because plunge feed and stepover apply to different sets of
    // tools and depositing heads are in both.
    Group passes = Group(rows, MILLING).ofPresets();
    passes.feed("tool_feedPlunge", "Plunge Feedrate", "The feed along the axis.")
        .when("tool_isSpinning || tool_isDepositing")
        .byDefault("tool_feedCutting / 4");
    passes.flag("use_tool_stepover", "Use Stepover", "The preset has a stepover.")
        .when("tool_isMill || tool_isDepositing");
    // The types are repeated from the flag above. With the flag alone, a preset that has it set
    // would also enable the stepover for a tool of another type.
    passes.length("tool_stepover", "Stepover", "The distance between passes.")
        .when("use_tool_stepover && (tool_isMill || tool_isDepositing)");
}

void addTurningCuttingData(Rows& rows)
{
    Group all = Group(rows, TURNING).ofPresets();
    all.flag("tool_useConstantSurfaceSpeed", "Use Constant Surface Speed",
             "The spindle speed follows the diameter being cut.");
    // This lock and the one on the surface speed are opposites, so exactly one of the two speeds
    // can be edited at a time. The flag starts as false, which leaves the spindle speed open and
    // locks the surface speed. Both rows stay enabled either way.
    all.real("tool_spindleSpeed", KIND_SPINDLE_SPEED, "Spindle Speed", "The revolutions per minute.")
        .byDefault("500")
        .lockedWhen("tool_useConstantSurfaceSpeed");
    // In length units per minute, as for spinning tools: 200000 mm are 200 m per minute.
    all.real("tool_surfaceSpeed", KIND_SURFACE_SPEED, "Surface Speed",
             "The speed of the workpiece at the cutting edge.")
        .byDefault("200000", "7800")
        .lockedWhen("!tool_useConstantSurfaceSpeed");
    all.flag("use_tool_depthOfCut", "Use Depth of Cut", "The preset has a depth of cut.");
    all.length("tool_depthOfCut", "Depth of Cut", "The depth of one pass.").when("use_tool_depthOfCut");

    // The counterpart of the feeds per minute in addSharedCuttingData, whose condition is false
    // for a turning tool when this flag is true. So a turning tool has one of the two sets, never
    // both.
    Group relative = Group(rows, TURNING, "tool_useFeedPerRevolution").ofPresets();
    relative.real("tool_feedCuttingRel", KIND_FEED_LENGTH, "Cutting Feed per Revolution", "The feed while cutting.")
        .byDefault("0.2", "0.008");
    relative.real("tool_feedEntryRel", KIND_FEED_LENGTH, "Lead-In Feed per Revolution", "The feed when leading in.")
        .byDefault("tool_feedCuttingRel");
    relative.real("tool_feedExitRel", KIND_FEED_LENGTH, "Lead-Out Feed per Revolution", "The feed when leading out.")
        .byDefault("tool_feedCuttingRel");
}

void addProbingData(Rows& rows)
{
    Group probe = Group(rows, MILLING, "tool_isProbe").ofPresets();
    probe.feed("tool_feedProbeLink", "Link Feedrate", "The feed between measuring points.").byDefault("3000", "120");
    probe.feed("tool_feedProbeMeasure", "Measure Feedrate", "The feed while touching the workpiece.")
        .byDefault("100", "4");
}

void addDepositingData(Rows& rows)
{
    Group head = Group(rows, MILLING, "tool_isDepositing").ofPresets();
    head.length("tool_beadWidth", "Bead Width", "The width of the deposited bead.");
    head.length("tool_layerThickness", "Layer Thickness", "The height of one layer.");
    head.length("tool_standoffDistance", "Stand-Off Distance", "The distance from the nozzle to the workpiece.");
    head.real("tool_depositingShieldGasFlowRate", KIND_NONE, "Shield Gas Flow Rate",
              "The flow of the gas that shields the melt.");
    // The group covers all depositing heads; the powder laser is the one type named here as
    // working without wire.
    head.feed("tool_feedWire", "Wire Feed", "The speed of the wire.").when("!" + typeIs({DEPOSITING_LASER_POWDER}));

    // Power and auxiliary gas apply to both laser heads, while the powder group below narrows to
    // one of them. A new depositing type has to be added to each list that fits it.
    Group laser = Group(rows, MILLING, typeIs({DEPOSITING_LASER_POWDER, DEPOSITING_LASER_WIRE})).ofPresets();
    laser.real("tool_depositingPower", KIND_NONE, "Depositing Power", "The power of the laser.");
    laser.real("tool_depositingAuxiliaryGasFlowRate", KIND_NONE, "Auxiliary Gas Flow Rate",
               "The flow of the auxiliary gas.");

    Group powder = Group(rows, MILLING, typeIs({DEPOSITING_LASER_POWDER})).ofPresets();
    powder.real("tool_powderFlowRate", KIND_NONE, "Powder Flow Rate", "The flow of the powder.");
    powder.real("tool_depositingCarrierGasFlowRate", KIND_NONE, "Carrier Gas Flow Rate",
                "The flow of the gas that carries the powder.");

    Group arc = Group(rows, MILLING, typeIs({DEPOSITING_ELECTRIC_ARC_WIRE})).ofPresets();
    arc.real("tool_depositingCurrent", KIND_NONE, "Depositing Current", "The current of the arc.");
    arc.real("tool_depositingVoltage", KIND_NONE, "Depositing Voltage", "The voltage of the arc.");
    arc.flag("use_tool_presetProgram", "Use Preset Program", "The welder runs one of its stored programs.");
    arc.integer("tool_presetProgram", "Preset Program", "The number of the welder's program.")
        .when("use_tool_presetProgram");
}

void addJetCuttingData(Rows& rows)
{
    Group jet = Group(rows, MILLING, "tool_isJetCutter").ofPresets();
    // Also controls rows elsewhere: any value but 'manual' disables the cutting, lead-in and
    // lead-out feeds of a jet cutter in addSharedCuttingData. The default of 'manual' keeps them
    // available.
    jet.choice("tool_machineQualityControl", entriesOf<CuttingData::MachineQualityControl>(), "Quality Control",
               "Whether the feeds are set by hand or by the machine.")
        .byDefault("'manual'");
    jet.length("tool_cutHeight", "Cut Height", "The height of the nozzle while cutting.");
    jet.real("tool_pressure", KIND_NONE, "Pressure", "The pressure of the gas or water.");
    jet.real("tool_pierceTime", KIND_NONE, "Pierce Time", "How long piercing takes.");
    jet.real("tool_abrasiveFlowRate", KIND_NONE, "Abrasive Flow Rate", "The flow of the abrasive.")
        .when(typeIs({WATERJET}));

    // Leaves out the waterjet, which has the abrasive flow rate instead of power and assist gas.
    Group thermal = Group(rows, MILLING, typeIs({LASER_CUTTER, PLASMA_CUTTER})).ofPresets();
    thermal.real("tool_cutPower", KIND_NONE, "Cut Power", "The power while cutting.");
    thermal.length("tool_pierceHeight", "Pierce Height", "The height of the nozzle while piercing.");
    thermal.real("tool_piercePower", KIND_NONE, "Pierce Power", "The power while piercing.");
    thermal.text("tool_assistGas", "Assist Gas", "The gas that clears the cut.");
}

} // namespace

std::vector<ParameterRow> makeParameterRows()
{
    Rows rows;
    // The rows end up in the order of this list, starting with the tool's type. A new add function
    // takes effect only when it is named here, and all must have the same signature, or the type
    // of the list cannot be deduced. addToolBlockValues takes other arguments and is reached
    // through addToolBlock.
    for (const auto add :
         {addIdentity, addToolKinds, addPostProcessing, addCutter, addCutterVariants, addThread, addHolder, addInsert,
          addTurningHolder, addToolBlock, addSharedCuttingData, addSpinningCuttingData, addTurningCuttingData,
          addProbingData, addDepositingData, addJetCuttingData}) {
        add(rows);
    }
    return rows;
}

} // namespace Vorn
