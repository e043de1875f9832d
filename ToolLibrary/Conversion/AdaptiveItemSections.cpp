/*
 * Carries holders and tool blocks, the adaptive items, between JSON, a ToolSpecification and a
 * ParameterTable. An item made from a tool takes its values from the tool's getters, and a tool
 * block goes before a holder. Through the table, both directions run over the same field lists,
 * whose parameter names get a prefix chosen from the tool type, so one direction finds what the
 * other wrote. The two transfer methods bring the outline of a holder, or the solid of a block and
 * its placement, from JSON into a tool.
 */
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

#include "Host/Parameters/ToolBlock.h"
#include "Host/Utils/Matrix.h"
#include "ToolLibrary/Conversion/SectionFields.h"
#include "ToolLibrary/Conversion/SectionValues.h"

#include <string>
#include <utility>
#include <vector>

namespace Vorn::Tools {
namespace {

using namespace SectionValues;
using enum SectionField::Transfer;

const SectionField GAUGE_LENGTH[] = {{"gaugeLength", L"tool_holderGaugeLength", REAL}};

/// A block's size is nominal and its speed has no length in it: neither follows the unit of the tool.
constexpr bool BLOCK_VALUES_ARE_METRIC = true;

// Picks the layout in both table overloads: true means nested "geometry" and "post-process"
// sections, false a flat holder object with a gauge length.
bool concernsToolBlock(ToolGeometry::Type type)
{
    return ToolGeometry::isToolBlockOnly(type) || ToolGeometry::isTurning(type);
}

/// An item that is a library entry of its own has the tool's parameters; one that a tool carries has separate ones.
std::wstring prefixOf(ToolGeometry::Type type)
{
    if (isAdaptiveItem(type)) {
        return L"tool_";
    }
    return ToolGeometry::isTurning(type) ? L"tool_block_" : L"holder_";
}

// The prefix selects the set of parameters: with "tool_block_" the size is in
// tool_block_adaptiveItemSize, with "tool_" in tool_adaptiveItemSize.
std::vector<SectionField> blockGeometryFields(const std::wstring& prefix)
{
    return {
        {"numberOfAttachmentPoints", prefix + L"numberOfAttachmentPoints", INTEGER},
        {"numberOfTools", prefix + L"numberOfTools", INTEGER},
        {"orientationType", prefix + L"orientationType", TEXT},
        {"machineSideConnectionType", prefix + L"machineSideConnectionType", TEXT},
        {"adaptiveItemSize", prefix + L"adaptiveItemSize", REAL},
    };
}

std::vector<SectionField> blockPostProcessFields(const std::wstring& prefix)
{
    return {
        {"maximumRotationalSpeed", prefix + L"maximumRotationalSpeed", REAL},
        {"stationNumber", prefix + L"stationNumber", INTEGER},
        {"halfIndex", prefix + L"isHalfIndex", BOOLEAN},
        {"live", prefix + L"live", BOOLEAN},
        {"comment", prefix + L"comment", TEXT},
    };
}

QVariantMap vectorToJson(const Vector3D& vector)
{
    return {{"x", vector.x}, {"y", vector.y}, {"z", vector.z}};
}

// A missing component reads as 0, and so does each component of a value that is no map. An absent
// "rotation" thus gives three zero angles, an absent "translation" no shift.
Vector3D vectorFromJson(const QVariant& value)
{
    const QVariantMap vector = value.toMap();
    return {vector["x"].toDouble(), vector["y"].toDouble(), vector["z"].toDouble()};
}

QVariantMap placementToJson(const Transform3D& transform)
{
    const Matrix4x4 matrix(transform);
    return {{"rotation", vectorToJson(matrix.getRotation().getEulerXYZAngles())},
            {"translation", vectorToJson(matrix.getTranslation())}};
}

// Inverse of placementToJson. Both use Euler XYZ angles; changing the convention in only one of
// them would turn the solid on the way back.
Transform3D placementFromJson(const QVariantMap& placement)
{
    const Vector3D angles = vectorFromJson(placement["rotation"]);
    const Matrix3x3 rotation = Matrix3x3::getEulerXYZRotation(angles.x, angles.y, angles.z);
    return Matrix4x4(rotation, vectorFromJson(placement["translation"])).toTransform3D();
}

QVariantMap blockGeometryOf(const ToolSpecification& tool)
{
    QVariantMap geometry{
        {"orientationType", text(ToolBlock::getAsString(tool.getOrientationType()))},
        {"machineSideConnectionType", text(tool.getMachineSideConnection())},
        {"numberOfAttachmentPoints", tool.getNumberOfAttachmentPoints()},
        {"numberOfTools", tool.getNumberOfToolAttachmentPoints()},
        {"adaptiveItemSize", tool.getAdaptiveItemSize()},
    };
    const bool attached = tool.hasAttachedToolBlock();
    // An attached block has its solid in the tool's nested geometry, while a tool that is itself a
    // block has it as its own geometry. Only the attached one gets a "transformOverride", since
    // its placement comes from the turning parameterization. Without a solid, "3DGeometry" is left
    // out.
    if (const auto& solid = attached ? tool.getRawNested3DGeometry() : tool.getRaw3DGeometry()) {
        QVariantMap reference = geometryReference(*solid);
        if (attached) {
            reference["transformOverride"] = placementToJson(tool.getTurningParameterization().transform);
        }
        geometry["3DGeometry"] = reference;
    }
    return geometry;
}

QVariantMap toolBlockOf(const ToolSpecification& tool)
{
    const QVariantMap postProcess{
        {"halfIndex", tool.getToolBlockHalfIndex()},
        {"stationNumber", tool.getToolBlockStationNumber()},
        {"live", tool.getToolBlockLive()},
        {"maximumRotationalSpeed", tool.getToolBlockMaximumRotationalSpeed()},
        {"comment", text(tool.getToolBlockComment())},
    };
    return {
        {"type", text(ToolGeometry::getToolTypeAsString(ToolGeometry::TOOL_BLOCK))},
        {"description", text(tool.getToolBlockDescription())},
        {"vendor", text(tool.getToolBlockVendor())},
        {"product-id", text(tool.getToolBlockProductId())},
        {"product-link", text(tool.getToolBlockProductLink())},
        {"guid", text(tool.getToolBlockGUID())},
        {"geometry", blockGeometryOf(tool)},
        {"post-process", postProcess},
    };
}

QVariantMap holderOf(const ToolSpecification& tool)
{
    QVariantMap holder{
        {"type", text(ToolGeometry::getToolTypeAsString(ToolGeometry::HOLDER))},
        {"description", text(tool.getHolderDescription())},
        {"vendor", text(tool.getHolderVendor())},
        {"product-id", text(tool.getHolderProductId())},
        {"product-link", text(tool.getHolderProductLink())},
        {"guid", text(tool.getHolderGUID())},
        {"gaugeLength", tool.getHolderGaugeLength()},
    };
    // Without a holder the key "segments" is absent, not an empty list.
    if (tool.hasHolder()) {
        holder["segments"] = ToolFormatConverter::convertSegments(tool.getHolderSections(), tool.getHolderDiameter());
    }
    return holder;
}

} // namespace

QVariantMap ToolFormatConverter::convertAdaptiveItem(const ToolSpecification& tool)
{
    QVariantMap item{{"unit", text(NCUnit::getUnitAsString(tool.getUnit()))}};
    // The order matters for a tool that has both: the block wins and the holder is not written.
    // With neither, the item holds nothing but "unit".
    if (ToolGeometry::isToolBlockOnly(tool.getType()) || tool.hasAttachedToolBlock()) {
        item.insert(toolBlockOf(tool));
    } else if (ToolGeometry::isHolderOnly(tool.getType()) || tool.hasHolder()) {
        item.insert(holderOf(tool));
    }
    return item;
}

void ToolFormatConverter::convertAdaptiveItem(const QVariantMap& item, ParameterTable& table, ToolGeometry::Type type)
{
    const std::wstring prefix = prefixOf(type);
    if (!isAdaptiveItem(type)) {
        sectionToTable(item, productFields(prefix), table, table.metric);
    }
    if (concernsToolBlock(type)) {
        // The field list is a temporary that the span only views; it lives to the end of this
        // statement, which covers the call.
        sectionToTable(item["geometry"].toMap(), blockGeometryFields(prefix), table, BLOCK_VALUES_ARE_METRIC);
        sectionToTable(item["post-process"].toMap(), blockPostProcessFields(prefix), table, BLOCK_VALUES_ARE_METRIC);
    } else {
        // The gauge length goes by the unit of the item, while the product fields above go by that
        // of the table. Its parameter name is fixed, so the prefix plays no part here.
        sectionToTable(item, GAUGE_LENGTH, table, isMetric(item));
    }
}

void ToolFormatConverter::convertAdaptiveItem(SafePointer<ParameterTable> table, QVariantMap& item,
                                              ToolGeometry::Type type)
{
    const std::wstring prefix = prefixOf(type);
    if (!isAdaptiveItem(type)) {
        tableToSection(*table, productFields(prefix), item, table->metric);
    }
    if (concernsToolBlock(type)) {
        // Both sections are built afresh and replace what the item had under these keys, whereas
        // the holder branch only sets its one key and keeps the rest.
        item["geometry"] = sectionFromTable(*table, blockGeometryFields(prefix), BLOCK_VALUES_ARE_METRIC);
        item["post-process"] = sectionFromTable(*table, blockPostProcessFields(prefix), BLOCK_VALUES_ARE_METRIC);
    } else {
        tableToSection(*table, GAUGE_LENGTH, item, table->metric);
    }
}

void ToolFormatConverter::transferHolder(const QVariantMap& holder, ToolSpecification& tool)
{
    // Unlike everything else, the segments of a holder without "unit" are in inches.
    const Units::Unit source = lengthUnit(holder["unit"].toString() == u"millimeters");
    const Units::Unit target = lengthUnit(tool.getUnit() == NCUnit::MILLIMETERS);
    // The start diameter is already in the tool's unit and is not scaled, so the factor must bring
    // the segments to that unit before the two are compared. From inches to millimeters it is
    // 25.4: a height of 2 becomes 50.8.
    tool.setHolder(convertSegments(holder["segments"].toList(), tool.getHolderDiameter(),
                                   Units::getUnitConversionFactorNoThrow(source, target)));
}

void ToolFormatConverter::transferToolBlock(const QVariantMap& block, ToolSpecification& tool)
{
    const QVariantMap reference = geometryReferenceOf(block);
    // The solid has to be set first, because the placement below is taken over only if the tool
    // then has a nested geometry.
    tool.setNested3DGeometry(placeholderFor(reference));
    if (tool.getRawNested3DGeometry() && reference.contains("transformOverride")) {
        // Works on a copy and sets it back whole, so the other turning values survive and only the
        // transform changes.
        TurningToolParameterization turning = tool.getTurningParameterization();
        turning.transform = placementFromJson(reference["transformOverride"].toMap());
        tool.setTurningParameterization(std::move(turning));
    }
}

} // namespace Vorn::Tools
