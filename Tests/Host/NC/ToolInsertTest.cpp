/*
 * Looks up the code of an insert from its measured dimensions, in the metric and in the inch
 * system. Each row goes through `codesOf`, which asks `ToolInsert` for the nearest standard size,
 * thickness and corner radius and joins their codes behind the letter of the relief angle.
 */
#include "Host/NC/ToolInsert.h"

#include <gtest/gtest.h>

#include <string>

namespace Vorn {
namespace {

constexpr double TOLERANCE = 0.0001;

// Lengths are in millimeters when `metric` is set and in inches otherwise, so 12.7 and 0.5 are the
// same circle.
struct Insert {
    const wchar_t* codes;
    ToolGeometry::InsertType type;
    bool metric;
    double reliefAngle;
    double inscribedCircle;
    double thickness;
    double cornerRadius;
};

// Joins relief letter, size, thickness and radius in that order: N, 12, 04, 08 become N120408. The
// size already comes in the system asked for, while thickness and radius carry a code for both, of
// which one is picked here.
std::wstring codesOf(const Insert& insert)
{
    const auto& size = ToolInsert::getClosestSize(insert.inscribedCircle, TOLERANCE, insert.type, insert.metric);
    const auto& thickness = ToolInsert::getClosestThickness(insert.thickness, TOLERANCE, insert.metric);
    const auto& radius = ToolInsert::getClosestCornerRadius(insert.cornerRadius, TOLERANCE, insert.type, insert.metric);
    return ToolInsert::getReliefAngleChar(insert.reliefAngle) + size.code +
           (insert.metric ? thickness.metricCode + radius.metricCode : thickness.inchCode + radius.inchCode);
}

TEST(ToolInsertTest, RealInsertsGetTheirCodes)
{
    // Inch codes count in eighths, sixteenths and sixty-fourths: 0.5, 0.1875 and 0.03125 are 4/8,
    // 3/16 and 2/64, so 432. Rounded input must give the same code, as 4.76 does for 4.7625. The
    // metric size follows the edge and not the circle, so 12.7 is 12 for INSERT_C but 08 for
    // INSERT_W.
    const Insert inserts[] = {
        {L"N120408", ToolGeometry::INSERT_C, true, 0, 12.7, 4.7625, 0.8},
        {L"N120408", ToolGeometry::INSERT_C, true, 0, 12.7, 4.76, 0.794},
        {L"N432", ToolGeometry::INSERT_C, false, 0, 0.5, 0.1875, 0.03125},
        {L"N432", ToolGeometry::INSERT_C, false, 0, 0.5, 0.187, 0.031},
        {L"C11T304", ToolGeometry::INSERT_D, true, 7, 9.525, 3.97, 0.4},
        {L"C21.51", ToolGeometry::INSERT_D, false, 7, 0.25, 0.094, 0.016},
        {L"B160402", ToolGeometry::INSERT_V, true, 5, 9.52, 4.76, 0.2},
        {L"P110304", ToolGeometry::INSERT_T, true, 11, 6.35, 3.18, 0.4},
        {L"N080412", ToolGeometry::INSERT_W, true, 0, 12.7, 4.76, 1.2},
        {L"N190616", ToolGeometry::INSERT_S, true, 0, 19.05, 6.35, 1.6},
        {L"C10T3M0", ToolGeometry::INSERT_R, true, 7, 10, 3.97, 5},
        {L"N4300", ToolGeometry::INSERT_R, false, 0, 0.5, 0.1875, 0},
        // Near misses are not passed off as standard values, nor is a metric thickness that has no inch code.
        {L"O???", ToolGeometry::INSERT_C, true, 6, 12, 4.7, 0.75},
        {L"N4?2", ToolGeometry::INSERT_C, false, 0, 0.5, 7.0 / 64, 0.03125},
    };
    for (const Insert& insert : inserts) {
        EXPECT_EQ(codesOf(insert), insert.codes);
    }
}

} // namespace
} // namespace Vorn
