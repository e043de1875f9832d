/*
 * Checks the calculations and small data holders behind a tool's shape: insert edge lengths, which
 * insert goes into which holder, the holder's outline, loaded geometry bytes, speeds and feeds,
 * and rotations. Most cases sit where a formula would divide by zero or lose information, or where
 * replacing one part must leave another alone.
 */
#include "Host/NC/ToolGeometry.h"

#include "Host/NC/LinkedParameter.h"

#include <gmock/gmock.h>

#include <numbers>
#include <sstream>

namespace Vorn::Testing {
namespace {

TEST(ToolGeometry, InsertEdgesHaveTheLengthsOfTheCatalogues)
{
    // Edge lengths in millimeters for an inscribed circle of 12.7. A rhombus has the edge circle /
    // sin(angle): for D with 55 degrees, 12.7 / 0.819 = 15.5. A triangle has circle * sqrt(3),
    // which gives 22.0.
    const std::pair<wchar_t, double> halfInchInserts[] = {{L'C', 12.9}, {L'D', 15.5}, {L'S', 12.7}, {L'T', 22.0},
                                                          {L'V', 22.1}, {L'W', 8.7},  {L'R', 12.7}};
    for (const auto& [letter, edge] : halfInchInserts) {
        EXPECT_NEAR(12.7 * ToolGeometry::insertTypeCuttingLengthToICFactor(ToolGeometry::insertTypeFromChar(letter)),
                    edge, 0.05);
    }
    EXPECT_NEAR(12.7 * ToolGeometry::insertDiamondInsertCuttingLengthToICFactor(55), 15.5, 0.05);
    // The sine of 0 is 0, so the formula has no finite result here, and the factor falls back to
    // 1.
    EXPECT_EQ(ToolGeometry::insertDiamondInsertCuttingLengthToICFactor(0), 1);
}

TEST(ToolGeometry, AHolderTakesOnlyInsertsWhoseCornerItsStyleLeavesRoomFor)
{
    using enum ToolGeometry::Type;
    using enum ToolGeometry::InsertType;
    using enum ToolGeometry::HolderType;
    // The insert alone does not decide: INSERT_C goes into HOLDER_L, but not into
    // HOLDER_BORING_BAR_L or HOLDER_BORING_BAR_Q.
    const struct {
        ToolGeometry::Type type;
        ToolGeometry::InsertType insert;
        ToolGeometry::HolderType holder;
        bool fits;
    } cases[] = {
        {TURNING_GENERAL, INSERT_C, HOLDER_L, true},
        {TURNING_GENERAL, INSERT_S, HOLDER_L, false},
        {TURNING_GENERAL, INSERT_R, HOLDER_P, true},
        {TURNING_GENERAL, INSERT_C, HOLDER_BORING_BAR_L, false},
        {TURNING_BORING, INSERT_D, HOLDER_BORING_BAR_Q, true},
        {TURNING_BORING, INSERT_C, HOLDER_BORING_BAR_Q, false},
        {TURNING_GROOVING, INSERT_GROOVE_SQUARE, HOLDER_GROOVE_FACE, true},
        {TURNING_GROOVING, INSERT_C, HOLDER_GROOVE_FACE, false},
    };
    for (const auto& [type, insert, holder, fits] : cases) {
        EXPECT_EQ(ToolGeometry::doesSupportHolder(type, insert, holder), fits) << insert << " in " << holder;
    }
}

TEST(ToolGeometry, AHolderKeepsItsFirstDiameterWhenItsOutlineIsReplaced)
{
    ToolGeometry tool;
    tool.setHolder({{0, 28}, {25, 34}});
    // The new outline starts with 40, but the diameter stays at 28, taken from the first section
    // of the first outline. Only `removeHolder` sets it back to 0.
    tool.setHolder({{30, 40}});
    EXPECT_TRUE(tool.hasHolder());
    EXPECT_EQ(tool.getHolderDiameter(), 28);
    EXPECT_THAT(tool.getHolderSections(), ::testing::ElementsAre(ToolSection(30, 40)));

    tool.removeHolder();
    EXPECT_FALSE(tool.hasHolder());
    EXPECT_EQ(tool.getHolderDiameter(), 0);
}

TEST(ToolQELGeometry, LoadsEveryByteAndNothingFromAnEmptyStream)
{
    // The explicit length 3 keeps the NUL, at which a plain literal would end. The line break
    // shows whether the bytes pass untranslated.
    const std::string bytes = std::string(40000, 'x') + std::string("\0\r\n", 3);
    std::istringstream stream(bytes);
    EXPECT_TRUE(ToolQELGeometry::load(L"id", stream)->bytes() == bytes);
    // The first load has read the stream to its end, so the second finds nothing and gives null
    // instead of an empty geometry.
    EXPECT_EQ(ToolQELGeometry::load(L"id", stream), nullptr);
}

TEST(LinkedParameter, ADivisorOfZeroGivesZero)
{
    // The surface speed over the circumference: 200000 / (pi * 10) = 6366.2.
    EXPECT_NEAR(LinkedParameter::calculateSpindleSpeed(200000, 10), 6366.2, 0.05);
    EXPECT_EQ(LinkedParameter::calculateSpindleSpeed(200000, 0), 0);
    EXPECT_EQ(LinkedParameter::calculateFeedPerTooth(1600, 0, 8000), 0);
    // Zero over zero would otherwise be NaN, which spreads through whatever is calculated from it.
    EXPECT_EQ(LinkedParameter::calculateFeedPerRevolution(0, 0), 0);
}

TEST(Matrix3x3, EulerAnglesGiveTheSameRotationEvenWhereTwoAxesCoincide)
{
    constexpr double QUARTER = std::numbers::pi / 2;
    // Pins the order of the turns. About x first, y goes to z, and the turn about z leaves it
    // there. The other way round y would end on the x axis, and this entry would be 0.
    EXPECT_NEAR(Matrix3x3::getEulerXYZRotation(QUARTER, 0, QUARTER).rows[2][1], 1, 1e-12)
        << "y turns to z, which stays";

    // With the middle angle at a quarter turn, x and z turn about the same line, and only their
    // sum or difference is fixed. Many triples then give one rotation, as they do for angles like
    // 3, 2, -3, so the matrices are compared and not the angles.
    for (const auto& [x, y, z] : {Vector3D{0.25, -0.5, 1.5}, {3, 2, -3}, {0.3, QUARTER, 0.7}, {0.3, -QUARTER, 0.7}}) {
        const Matrix3x3 rotation = Matrix3x3::getEulerXYZRotation(x, y, z);
        const Vector3D angles = rotation.getEulerXYZAngles();
        const Matrix3x3 again = Matrix3x3::getEulerXYZRotation(angles.x, angles.y, angles.z);
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_THAT(again.rows[row], ::testing::Pointwise(::testing::DoubleNear(1e-12), rotation.rows[row]));
        }
    }
}

} // namespace
} // namespace Vorn::Testing
