/*
 * Checks the helpers that read and edit a tool held as a variant map in its JSON layout. The calls
 * that set an id change the map in place and renew "last_modified", which the tests take out
 * before they compare. Where a key is missing, a reader gives an empty or neutral value.
 */
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include "Tests/Support/Json.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace Vorn::Tools {
namespace {

using Testing::jsonMap;

/// The tool without its "last_modified", which must be the present time.
QVariantMap withoutFreshStamp(QVariantMap tool)
{
    // A missing stamp reads as 0 and fails too. The tolerance is one minute in milliseconds.
    EXPECT_NEAR(tool.take("last_modified").toLongLong(), QDateTime::currentMSecsSinceEpoch(), 60'000);
    return tool;
}

TEST(ToolVariantMapUtilTest, RenewedGuidRemembersThePreviousOne)
{
    QVariantMap tool = jsonMap(R"({"reference_guid": "origin"})");
    // The tool has no "guid" yet, so its reference stays; the second call moves "A" there in place
    // of "origin".
    ToolVariantMapUtil::applyGUID("A", tool);
    EXPECT_EQ(withoutFreshStamp(tool), jsonMap(R"({"guid": "A", "reference_guid": "origin"})"));
    ToolVariantMapUtil::applyGUID("B", tool);
    EXPECT_EQ(withoutFreshStamp(tool), jsonMap(R"({"guid": "B", "reference_guid": "A"})"));
}

TEST(ToolVariantMapUtilTest, GeometryIdsOfToolAndBlockAreKeptApart)
{
    QVariantMap tool = jsonMap(R"({"geometry": {"DC": 6, "3DGeometry": {"fileName": "a.stp"}}, "tool-block": {}})");
    // The section is there but holds no "id", which counts as having none.
    EXPECT_FALSE(ToolVariantMapUtil::get3DGeometryGuid(tool));

    ToolVariantMapUtil::applyNested3DGeometryGuid("block", tool);
    // Taking the stamp out here proves that the next call sets one of its own.
    tool = withoutFreshStamp(tool);
    ToolVariantMapUtil::apply3DGeometryGuid("tool", tool);
    EXPECT_EQ(withoutFreshStamp(tool),
              jsonMap(R"({"geometry": {"DC": 6, "3DGeometry": {"fileName": "a.stp", "id": "tool"}},
                          "tool-block": {"geometry": {"3DGeometry": {"id": "block"}}}})"));
    EXPECT_EQ(ToolVariantMapUtil::get3DGeometryGuid(tool), "tool");
    EXPECT_EQ(ToolVariantMapUtil::getNested3DGeometryGuid(tool), "block");
}

TEST(ToolVariantMapUtilTest, GeometryIdNeedsItsSection)
{
    QVariantMap tool;
    ToolVariantMapUtil::apply3DGeometryGuid("tool", tool);
    ToolVariantMapUtil::applyNested3DGeometryGuid("block", tool);
    // Without a "geometry" or "tool-block" section nothing is created, not even a time stamp. An
    // empty "tool-block" is enough, as the test above shows.
    EXPECT_TRUE(tool.isEmpty());
    EXPECT_FALSE(ToolVariantMapUtil::getNested3DGeometryGuid(tool));
}

TEST(ToolVariantMapUtilTest, ReadsKindUnitAndHand)
{
    EXPECT_TRUE(ToolVariantMapUtil::isAdaptiveItem({{"type", "tool block"}}));
    EXPECT_TRUE(ToolVariantMapUtil::isJetTool({{"type", "waterjet"}}));
    EXPECT_TRUE(ToolVariantMapUtil::isTurningTool({{"type", "turning boring"}}));
    // Sharing the word "boring" with a turning type does not make it one.
    EXPECT_FALSE(ToolVariantMapUtil::isTurningTool({{"type", "boring bar"}}));
    EXPECT_EQ(ToolVariantMapUtil::getToolGeometryType({{"type", "hammer"}}), ToolGeometry::Type::UNSPECIFIED);

    EXPECT_EQ(ToolVariantMapUtil::getToolUnits({{"unit", "millimeters"}}), Units::MILLIMETERS);
    // The text is compared with its case, so this one reads as inches; a missing unit is unknown
    // instead.
    EXPECT_EQ(ToolVariantMapUtil::getToolUnits({{"unit", "Millimeters"}}), Units::INCHES);
    EXPECT_EQ(ToolVariantMapUtil::getToolUnits({}), Units::UNKNOWN);

    EXPECT_EQ(ToolVariantMapUtil::getToolHand({{"HAND", "N"}}), ToolGeometry::HAND_NEUTRAL);
    EXPECT_FALSE(ToolVariantMapUtil::getToolHand({{"HAND", ""}}));
}

TEST(DocumentToolVariantMapUtilTest, DocumentToolNeedsBothKeys)
{
    QVariantMap tool{{"_document_tool_id", 7}};
    EXPECT_FALSE(DocumentToolVariantMapUtil::isDocumentTool(tool));
    // The id 7 is stored, but without the reference GUID it is not reported.
    EXPECT_EQ(DocumentToolVariantMapUtil::getDocumentToolId(tool), 0U);

    // The id is above 2,147,483,647, the largest signed 32-bit number, so it must stay unsigned on
    // its way through the map.
    DocumentToolVariantMapUtil::addDocumentToolInformation(tool, 4'000'000'000U, "A");
    EXPECT_EQ(DocumentToolVariantMapUtil::getDocumentToolId(tool), 4'000'000'000U);
    EXPECT_EQ(DocumentToolVariantMapUtil::getDocumentToolReferenceGuid(tool), "A");

    DocumentToolVariantMapUtil::removeDocumentToolInformation(tool);
    EXPECT_TRUE(tool.isEmpty());
}

} // namespace
} // namespace Vorn::Tools
