/*
 * Reads and edits tools held as JSON-like maps, without state of its own beyond the key names. A
 * nested map comes out of a QVariant as a copy, so each nested edit takes the copy, changes it and
 * inserts it again. Readers do not fail on missing entries: they give an empty optional or a
 * fallback value. The category tests all go through the tool's type text, and the document
 * functions treat their two keys as a pair.
 */
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Catalogue/ParameterKey.h"

#include <QDateTime>

#include <string>

namespace Vorn::Tools {
namespace {

const QString GUID_KEY = QStringLiteral("guid");
const QString GEOMETRY_KEY = QStringLiteral("geometry");
const QString GEOMETRY_3D_KEY = QStringLiteral("3DGeometry");
const QString ID_KEY = QStringLiteral("id");
const QString TOOL_BLOCK_KEY = QStringLiteral("tool-block");
// Built from the header's constants, so that each spelling exists only once.
const QString DOCUMENT_TOOL_ID_KEY = QString::fromLatin1(DocumentToolVariantMapUtil::ID_KEY);
const QString DOCUMENT_TOOL_GUID_KEY = QString::fromLatin1(DocumentToolVariantMapUtil::REFERENCE_GUID_KEY);

void stampLastModified(QVariantMap& tool)
{
    // Milliseconds since the Unix epoch in UTC; an earlier stamp is overwritten.
    tool.insert(QStringLiteral("last_modified"), QDateTime::currentMSecsSinceEpoch());
}

// Missing levels read as empty maps and are thereby created, while other entries stay. With guid
// "a", an empty item becomes {"geometry": {"3DGeometry": {"id": "a"}}}.
void set3DGeometryGuid(const QString& guid, QVariantMap& item)
{
    QVariantMap geometry = item.value(GEOMETRY_KEY).toMap();
    QVariantMap geometry3D = geometry.value(GEOMETRY_3D_KEY).toMap();
    geometry3D.insert(ID_KEY, guid);
    geometry.insert(GEOMETRY_3D_KEY, geometry3D);
    item.insert(GEOMETRY_KEY, geometry);
}

// A missing entry gives an empty text, which is then left to the caller's parser.
std::wstring text(const QVariantMap& map, ToolLibraryParametersEnum parameter)
{
    return map.value(parameterKey(parameter)).toString().toStdWString();
}

} // namespace

void ToolVariantMapUtil::applyGUID(const QString& guid, QVariantMap& tool)
{
    // The old GUID must be saved before it is overwritten. Only the latest one is kept: applying
    // "b" and then "c" to a tool with "a" leaves "c" with reference "b".
    if (tool.contains(GUID_KEY)) {
        tool.insert(QStringLiteral("reference_guid"), tool.value(GUID_KEY));
    }
    tool.insert(GUID_KEY, guid);
    stampLastModified(tool);
}

void ToolVariantMapUtil::apply3DGeometryGuid(const QString& guid, QVariantMap& tool)
{
    // Without this test set3DGeometryGuid() would create a geometry for a tool that has none.
    if (tool.contains(GEOMETRY_KEY)) {
        set3DGeometryGuid(guid, tool);
        stampLastModified(tool);
    }
}

void ToolVariantMapUtil::applyNested3DGeometryGuid(const QString& guid, QVariantMap& tool)
{
    // Only the block itself must exist; a block without geometry gets one here. The time stamp
    // goes on the tool, not on the block.
    if (tool.contains(TOOL_BLOCK_KEY)) {
        QVariantMap block = tool.value(TOOL_BLOCK_KEY).toMap();
        set3DGeometryGuid(guid, block);
        tool.insert(TOOL_BLOCK_KEY, block);
        stampLastModified(tool);
    }
}

std::optional<QString> ToolVariantMapUtil::get3DGeometryGuid(const QVariantMap& tool)
{
    const QVariantMap geometry3D = tool.value(GEOMETRY_KEY).toMap().value(GEOMETRY_3D_KEY).toMap();
    // Tells a missing id from an empty one: the latter is returned as an empty string.
    if (!geometry3D.contains(ID_KEY)) {
        return std::nullopt;
    }
    return geometry3D.value(ID_KEY).toString();
}

std::optional<QString> ToolVariantMapUtil::getNested3DGeometryGuid(const QVariantMap& tool)
{
    // A tool without a block passes an empty map on, which gives nullopt.
    return get3DGeometryGuid(tool.value(TOOL_BLOCK_KEY).toMap());
}

ToolGeometry::Type ToolVariantMapUtil::getToolGeometryType(const QVariantMap& tool)
{
    // A type text that the parser does not know gives UNSPECIFIED, and the category functions
    // below then work from that.
    return ToolSpecification::getToolTypeByString(text(tool, ToolLibraryParametersEnum::TYPE))
        .valueOr(ToolGeometry::UNSPECIFIED);
}

ToolTypeCategory ToolVariantMapUtil::getToolTypeCategory(const QVariantMap& tool)
{
    // The qualifier is needed because the member of the same name hides the free function.
    return Vorn::getToolTypeCategory(getToolGeometryType(tool));
}

bool ToolVariantMapUtil::isAdaptiveItem(const QVariantMap& tool)
{
    return getToolTypeCategory(tool) == ToolTypeCategory::ADAPTIVE_ITEM;
}

bool ToolVariantMapUtil::isJetTool(const QVariantMap& tool)
{
    return getToolTypeCategory(tool) == ToolTypeCategory::JET_CUTTER;
}

bool ToolVariantMapUtil::isTurningTool(const QVariantMap& tool)
{
    return getToolTypeCategory(tool) == ToolTypeCategory::TURNING;
}

Units::Unit ToolVariantMapUtil::getToolUnits(const QVariantMap& tool)
{
    const auto unit = tool.find(parameterKey(ToolLibraryParametersEnum::UNIT));
    if (unit == tool.end()) {
        return Units::UNKNOWN;
    }
    // The comparison is exact and case-sensitive, so even an empty text counts as inches.
    return unit->toString() == u"millimeters" ? Units::MILLIMETERS : Units::INCHES;
}

std::optional<ToolGeometry::Hand> ToolVariantMapUtil::getToolHand(const QVariantMap& holder)
{
    const QByteArray hand = holder.value(parameterKey(ToolLibraryParametersEnum::HAND)).toString().toUtf8();
    // front() must not be called on an empty array. Beyond that only the first byte counts:
    // "right" is judged by its 'r'.
    if (hand.isEmpty()) {
        return std::nullopt;
    }
    return TurningToolParameterization::getHandFromChar(hand.front());
}

ToolGeometry::CompensationMode ToolVariantMapUtil::getTurningToolCompensationMode(const QVariantMap& setup)
{
    // A missing or unknown mode counts as compensation at the tip.
    return ToolSpecification::getCompensationModeByString(text(setup, ToolLibraryParametersEnum::COMPENSATION))
        .valueOr(ToolGeometry::COMPENSATION_TIP);
}

ToolGeometry::HolderType ToolVariantMapUtil::getTurningToolHolderType(const QVariantMap& holder)
{
    return ToolSpecification::getHolderTypeByString(text(holder, ToolLibraryParametersEnum::TOOL_HOLDER_SHAPE_CODE))
        .valueOr(ToolGeometry::HOLDER_NONE);
}

bool DocumentToolVariantMapUtil::isDocumentTool(const QVariantMap& toolVariantMap)
{
    // Tests for the keys only, not their values; a tool with just one of them is no document tool.
    return toolVariantMap.contains(DOCUMENT_TOOL_ID_KEY) && toolVariantMap.contains(DOCUMENT_TOOL_GUID_KEY);
}

void DocumentToolVariantMapUtil::addDocumentToolInformation(QVariantMap& toolVariantMap, unsigned documentToolId,
                                                            const QString& referenceGuid)
{
    // Existing information is never overwritten here; to change the row, remove the old
    // information first.
    VORN_EXPECTS(!isDocumentTool(toolVariantMap));
    toolVariantMap.insert(DOCUMENT_TOOL_ID_KEY, documentToolId);
    toolVariantMap.insert(DOCUMENT_TOOL_GUID_KEY, referenceGuid);
}

void DocumentToolVariantMapUtil::removeDocumentToolInformation(QVariantMap& toolVariantMap)
{
    // Removing an absent key does nothing, so this also accepts a tool of no document.
    toolVariantMap.remove(DOCUMENT_TOOL_ID_KEY);
    toolVariantMap.remove(DOCUMENT_TOOL_GUID_KEY);
}

unsigned DocumentToolVariantMapUtil::getDocumentToolId(const QVariantMap& toolVariantMap)
{
    // A stored value that is not a number also gives 0.
    return isDocumentTool(toolVariantMap) ? toolVariantMap.value(DOCUMENT_TOOL_ID_KEY).toUInt() : 0;
}

QString DocumentToolVariantMapUtil::getDocumentToolReferenceGuid(const QVariantMap& toolVariantMap)
{
    // Unlike the index, a missing GUID has no neutral value here, so the caller must ask
    // isDocumentTool() first.
    VORN_EXPECTS(isDocumentTool(toolVariantMap));
    return toolVariantMap.value(DOCUMENT_TOOL_GUID_KEY).toString();
}

} // namespace Vorn::Tools
