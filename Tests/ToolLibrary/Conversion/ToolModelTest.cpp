#include "Host/Core/ToolLibrary.h"
#include "Tests/Support/Environment.h"
#include "Tests/Support/Json.h"
#include "Tests/Support/SampleTools.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include <QSet>

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

using Tools::ToolFormatConverter;

std::vector<ToolSpecification> everyKindOfTool()
{
    return ToolFormatConverter::convert(sampleTools(true) + sampleTools(false), std::nullopt);
}

/// What a real of an inch tool becomes in millimetres: lengths and feeds grow by 25.4, the surface speed goes from
/// feet to metres, and the rest stays, the Euler angles of a tool block's placement among them.
double millimetresPerInch(const QString& key)
{
    static const QSet<QString> s_kept{
        // Angles
        "EPSR", "RA", "SIG", "TA", "chamfer-angle", "thread-profile-angle", "tool_leadingAngle", "tool_trailingAngle",
        "angle", "tool_shaftAxisAngle", "ramp-angle",
        // Sizes that name a standard, and speeds of rotation
        "adaptiveItemSize", "maximumRotationalSpeed", "n", "n_ramp",
        // What a jet or a depositing head works with
        "cutPower", "piercePower", "pierceTime", "pressure", "abrasiveFlowRate", "POWDER_FLOW_RATE",
        "DEPOSITING_CARRIER_GAS_FLOW_RATE", "DEPOSITING_SHIELD_GAS_FLOW_RATE", "DEPOSITING_AUXILIARY_GAS_FLOW_RATE",
        "DEPOSITING_POWER", "DEPOSITING_CURRENT", "DEPOSITING_VOLTAGE",
        // The workpiece
        "minimum-hardness", "maximum-hardness"};
    if (key == u"v_c") {
        return 0.3048;
    }
    return s_kept.contains(key) ? 1 : 25.4;
}

/// The tool object of an inch tool as it must read in millimetres. Its integers are counts and numbers. Every
/// expression of the samples holds a length or a feed, which would mean something else in the other unit.
QVariant inMillimetres(const QVariant& value, const QString& key = {})
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        if (key == u"rotation") {
            return map;
        }
        map.remove("expressions");
        for (auto [name, member] : map.asKeyValueRange()) {
            member = name == u"unit" ? QVariant("millimeters") : inMillimetres(member, name);
        }
        return map;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& element : list) {
            element = inMillimetres(element, key);
        }
        return list;
    }
    case QMetaType::Double:
        return value.toDouble() * millimetresPerInch(key);
    default:
        return value;
    }
}

TEST(ToolModel, EveryKindOfToolSurvivesTheLegacyFile)
{
    Vorn::ToolLibrary library;
    for (const ToolSpecification& tool : everyKindOfTool()) {
        library.setTool(library.allocateId(), tool);
    }
    const TemporaryFolder folder;
    Vorn::ToolLibrary read;
    ASSERT_TRUE(library.saveTo(folder.widePath("all.qvrlib")));
    ASSERT_TRUE(read.import(folder.widePath("all.qvrlib"), AbortableImpl()));

    ASSERT_EQ(read.getToolIds(), library.getToolIds());
    for (const unsigned id : library.getToolIds()) {
        EXPECT_TRUE(sameJson(ToolFormatConverter::convert(read.getTool(id)),
                             ToolFormatConverter::convert(library.getTool(id))));
        EXPECT_TRUE(read.getTool(id).isSame(library.getTool(id), {.compareGuid = true}));
    }
}

TEST(ToolModel, EveryKindOfToolAndPresetTakesItsLengthsAndFeedsIntoAnotherUnit)
{
    for (const ToolSpecification& inches : ToolFormatConverter::convert(sampleTools(false), std::nullopt)) {
        ToolSpecification millimetres = inches;
        millimetres.convertToUnit(NCUnit::MILLIMETERS);
        EXPECT_TRUE(sameJson(ToolFormatConverter::convert(millimetres),
                             inMillimetres(ToolFormatConverter::convert(inches)), 1e-12))
            << ToolGeometry::getToolTypeAsString(inches.getType());
    }
}

TEST(ToolModel, SoundToolsOfEveryKindHaveNoErrorsOrWarnings)
{
    for (const ToolSpecification& tool : everyKindOfTool()) {
        for (const auto& parameter : tool.createParameterTable(true).getParameters()) {
            EXPECT_FALSE(parameter->isEnabled() && (parameter->getError() || parameter->getWarning()))
                << ToolGeometry::getToolTypeAsString(tool.getType()) << ": " << parameter->getName();
        }
    }
}

} // namespace
} // namespace Vorn::Testing
