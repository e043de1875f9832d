/*
 * Turns measured dimensions of a turning insert into the codes of its designation, and supplies
 * the tables of codes to choose from. Each table is a static local handed out as a span, so spans
 * and the records referred to stay valid until the program ends. The closest-match lookups for
 * size, thickness and corner radius pick the record at the least distance in the caller's unit,
 * then accept it only within the tolerance plus a rounding allowance. Otherwise they return a
 * placeholder record that carries UNKNOWN_CODE, so a miss shows in the code and not as an error.
 */
#include "Host/NC/ToolInsert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace Vorn {
namespace {

constexpr double MILLIMETERS_PER_INCH = 25.4;
// The distance of a record that must not be chosen. It loses to every real distance, and if no
// record qualifies it also exceeds any finite tolerance, so the lookup ends in the placeholder.
constexpr double NO_MATCH = std::numeric_limits<double>::infinity();

/// The inscribed circles of the inch series, from which most metric sizes derive too, in 32nds of an inch.
constexpr std::array INSCRIBED_CIRCLES = {5, 6, 7, 8, 10, 12, 16, 20, 24, 28, 32, 40};

/// The size codes of some shapes, one for each inscribed circle; empty where there is no such insert.
struct SizeSeries {
    bool metric;
    // Each character is one shape letter that the row serves; an empty string serves every shape.
    const wchar_t* insertTypes;
    // Entry i belongs to INSCRIBED_CIRCLES[i], so both arrays must change together. Entry 5, for
    // example, is 12/32 in or 9.525 mm: "3" in inches, "09" for a metric C insert, "11" for D and
    // "16" for T.
    std::array<std::wstring_view, INSCRIBED_CIRCLES.size()> codes;
};

// An inch code counts the eighths of the inscribed circle. A metric code is the edge length, which depends on the
// shape.
// clang-format off
constexpr SizeSeries SIZE_SERIES[] = {
    {false, L"",    {L"1.2", L"1.5", L"1.8", L"2",  L"2.5", L"3",  L"4",  L"5",  L"6",  L"7",  L"8",  L"10"}},
    {true,  L"C",   {L"03",  L"04",  L"05",  L"06", L"08",  L"09", L"12", L"16", L"19", L"22", L"25", L"32"}},
    {true,  L"D",   {L"04",  L"05",  L"06",  L"07", L"09",  L"11", L"15", L"19", L"23", L"27", L"31", L"38"}},
    {true,  L"E",   {L"",    L"04",  L"05",  L"06", L"08",  L"09", L"13", L"16", L"19", L"23", L"26", L"32"}},
    {true,  L"H",   {L"",    L"",    L"",    L"03", L"04",  L"05", L"07", L"09", L"11", L"12", L"14", L"18"}},
    {true,  L"K",   {L"",    L"",    L"",    L"",   L"",    L"16", L"",   L"",   L"",   L"",   L"",   L""}},
    {true,  L"MRS", {L"03",  L"04",  L"05",  L"06", L"07",  L"09", L"12", L"15", L"19", L"22", L"25", L"31"}},
    {true,  L"O",   {L"",    L"",    L"",    L"02", L"03",  L"04", L"05", L"06", L"07", L"09", L"10", L"13"}},
    {true,  L"P",   {L"",    L"",    L"",    L"04", L"05",  L"07", L"09", L"11", L"13", L"16", L"18", L"23"}},
    {true,  L"TV",  {L"06",  L"08",  L"09",  L"11", L"13",  L"16", L"22", L"27", L"33", L"38", L"44", L"54"}},
    {true,  L"W",   {L"02",  L"L3",  L"03",  L"04", L"05",  L"06", L"08", L"10", L"13", L"15", L"17", L"21"}},
};
// clang-format on

/// Round inserts are also made in whole millimetres.
constexpr std::array METRIC_ROUND_DIAMETERS = {5, 6, 8, 10, 12, 16, 20, 25, 32};

// Tables keep their values in inches; this brings them into the unit of the request, so that
// distances compare like with like.
double fromInches(double inches, bool metric)
{
    return metric ? inches * MILLIMETERS_PER_INCH : inches;
}

std::vector<ToolInsert::Size> makeInsertSizes()
{
    std::vector<ToolInsert::Size> sizes;
    for (const SizeSeries& series : SIZE_SERIES) {
        for (std::size_t i = 0; i < INSCRIBED_CIRCLES.size(); ++i) {
            if (!series.codes[i].empty()) {
                // The divisor must be a floating-point number: integer division would make every
                // circle below 32 zero.
                sizes.push_back({series.metric, series.insertTypes, std::wstring(series.codes[i]),
                                 fromInches(INSCRIBED_CIRCLES[i] / 32.0, series.metric)});
            }
        }
    }
    for (const int diameter : METRIC_ROUND_DIAMETERS) {
        // Metric codes have two digits, so 5 becomes "05". Some codes then occur twice for R: "12"
        // stands for both 12.7 mm from the inch series and 12 mm from this one, and only the size
        // tells them apart.
        const std::wstring code = (diameter < 10 ? L"0" : L"") + std::to_wstring(diameter);
        sizes.push_back({true, L"R", code, static_cast<double>(diameter)});
    }
    return sizes;
}

/// The record at the least distance, or `unknown` when even that one is too far away.
template <typename Record, typename Distance>
const Record& closest(std::span<const Record> records, const Record& unknown, double tolerance, bool metric,
                      Distance distance)
{
    // Catalogues print hundredths of a millimetre and thousandths of an inch.
    const double rounding = metric ? 0.005 : 0.0005;
    // The records must not be empty, as the result is dereferenced at once. On a tie the earlier
    // record wins, so table order matters.
    const Record& nearest = *std::ranges::min_element(records, {}, distance);
    // With a tolerance of 0, a thickness stated as 4.76 mm still finds 3/16 in, which is 4.7625
    // mm. The result refers to the caller's data, so both the records and `unknown` must outlive
    // the call.
    return distance(nearest) <= tolerance + rounding ? nearest : unknown;
}

} // namespace

std::span<const ToolInsert::CrossSection> ToolInsert::crossSections()
{
    static const CrossSection table[] = {
        {L"A", localizable("A = Cylindrical hole, no chip breaker")},
        {L"B", localizable("B = 70-90 deg countersink, no chip breaker")},
        {L"C", localizable("C = 70-90 deg double countersink, no chip breaker")},
        {L"F", localizable("F = No hole, chip breakers on both faces")},
        {L"G", localizable("G = Cylindrical hole, chip breakers on both faces")},
        {L"H", localizable("H = 70-90 deg countersink, chip breaker on one face")},
        {L"J", localizable("J = 70-90 deg double countersink, chip breakers on both faces")},
        {L"M", localizable("M = Cylindrical hole, chip breaker on one face")},
        {L"N", localizable("N = No hole, no chip breaker")},
        {L"Q", localizable("Q = 40-60 deg double countersink, no chip breaker")},
        {L"R", localizable("R = No hole, chip breaker on one face")},
        {L"T", localizable("T = 40-60 deg countersink, chip breaker on one face")},
        {L"U", localizable("U = 40-60 deg double countersink, chip breakers on both faces")},
        {L"W", localizable("W = 40-60 deg countersink, no chip breaker")},
        {L"X", localizable("X = Special design")},
    };
    return table;
}

std::span<const char> ToolInsert::tolerances()
{
    // Going through a string view leaves out the literal's terminating NUL, which a span made from
    // the array itself would count as a thirteenth tolerance.
    return std::string_view("ACEFGHJKLMNU");
}

std::span<const ToolInsert::ReliefAngle> ToolInsert::reliefAngles()
{
    static const ReliefAngle table[] = {{L"N", 0},  {L"A", 3},  {L"B", 5},  {L"C", 7}, {L"P", 11},
                                        {L"D", 15}, {L"E", 20}, {L"F", 25}, {L"G", 30}};
    return table;
}

std::span<const ToolInsert::Size> ToolInsert::insertSizes()
{
    // Built on the first call and unchanged afterwards, which keeps references from
    // `getClosestSize` valid.
    static const std::vector<Size> table = makeInsertSizes();
    return table;
}

std::span<const ToolInsert::Thickness> ToolInsert::thicknesses()
{
    static const Thickness table[] = {
        {L"1", L"01", 1.0 / 16}, {L"1.2", L"T1", 5.0 / 64}, {L"1.5", L"02", 3.0 / 32}, {L"", L"T2", 7.0 / 64},
        {L"2", L"03", 1.0 / 8},  {L"2.5", L"T3", 5.0 / 32}, {L"3", L"04", 3.0 / 16},   {L"3.5", L"05", 7.0 / 32},
        {L"4", L"06", 1.0 / 4},  {L"5", L"07", 5.0 / 16},   {L"6", L"09", 3.0 / 8},    {L"7", L"11", 7.0 / 16},
        {L"8", L"12", 1.0 / 2},
    };
    return table;
}

std::span<const ToolInsert::CornerRadius> ToolInsert::cornerRadiuses()
{
    // The first row stands for round inserts, which have no corner.
    static const CornerRadius table[] = {
        {L"M0", L"00", 0, 0},         {L"00", L"X0", 0, 0},         {L"01", L"0", 0.1, 0.004},
        {L"02", L"0.5", 0.2, 0.008},  {L"04", L"1", 0.4, 1.0 / 64}, {L"08", L"2", 0.8, 1.0 / 32},
        {L"12", L"3", 1.2, 3.0 / 64}, {L"16", L"4", 1.6, 1.0 / 16}, {L"20", L"5", 2.0, 5.0 / 64},
        {L"24", L"6", 2.4, 3.0 / 32}, {L"28", L"7", 2.8, 7.0 / 64}, {L"32", L"8", 3.2, 1.0 / 8},
    };
    return table;
}

// The standard angles lie far more than 0.001 degrees apart, so at most one matches: 7 gives "C",
// while 7.5 gives "O", the letter for any other angle.
std::wstring ToolInsert::getReliefAngleChar(double angle)
{
    const auto angles = reliefAngles();
    const auto found = std::ranges::find_if(
        angles, [angle](const ReliefAngle& standard) { return std::abs(standard.angle - angle) < 0.001; });
    return found != angles.end() ? found->code : L"O";
}

const ToolInsert::Size& ToolInsert::getClosestSize(double size, double tolerance, ToolGeometry::InsertType type,
                                                   bool metric)
{
    // Its `metric` is false even when a metric size was asked for, so a miss is to be recognized
    // by the code.
    static const Size unknown{false, L"", UNKNOWN_CODE, 0};
    const auto shape = static_cast<wchar_t>(ToolGeometry::insertTypeChar(type));
    return closest(insertSizes(), unknown, tolerance, metric, [=](const Size& standard) {
        // An insert without a shape letter yields NUL, which no row contains. It can therefore
        // match inch sizes, but never a metric one, whose code depends on the shape.
        const bool fitsShape = standard.insertTypes.empty() || standard.insertTypes.find(shape) != std::wstring::npos;
        return standard.metric == metric && fitsShape ? std::abs(standard.size - size) : NO_MATCH;
    });
}

const ToolInsert::Thickness& ToolInsert::getClosestThickness(double thickness, double tolerance, bool metric)
{
    static const Thickness unknown{UNKNOWN_CODE, UNKNOWN_CODE, 0};
    return closest(thicknesses(), unknown, tolerance, metric, [=](const Thickness& standard) {
        // The 7/64 in row has only a metric code, so an inch request must pass over it even when
        // it is nearest.
        const bool hasCode = metric || !standard.inchCode.empty();
        return hasCode ? std::abs(fromInches(standard.inches, metric) - thickness) : NO_MATCH;
    });
}

const ToolInsert::CornerRadius& ToolInsert::getClosestCornerRadius(double radius, double tolerance,
                                                                   ToolGeometry::InsertType type, bool metric)
{
    static const CornerRadius unknown{UNKNOWN_CODE, UNKNOWN_CODE, 0, 0};
    // A round insert takes the first row whatever the radius and tolerance. The search below
    // leaves that row out, since its zero radius would tie with the sharp corner "00" and win by
    // coming first.
    if (ToolGeometry::insertTypeChar(type) == 'R') {
        return cornerRadiuses().front();
    }
    // The two series differ slightly (0.8 mm and 1/32 in), and makers state either value in either unit.
    return closest(cornerRadiuses().subspan(1), unknown, tolerance, metric, [=](const CornerRadius& standard) {
        // The nearer of the two nominal values counts. A radius of 0.79 mm is 0.01 from 0.8 mm but
        // only 0.00375 from 1/32 in, so it gets "08" even with a tolerance of 0. Dividing by 25.4
        // first lets `fromInches` serve the millimetre value in either unit.
        return std::min(std::abs(fromInches(standard.inches, metric) - radius),
                        std::abs(fromInches(standard.millimeters / MILLIMETERS_PER_INCH, metric) - radius));
    });
}

} // namespace Vorn
