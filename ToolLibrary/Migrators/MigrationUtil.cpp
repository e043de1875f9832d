/*
 * Reads and changes the nested variant maps of a tool for the migration steps. Reading goes
 * through copies and leaves the tool as it is, while the edit functions return references into the
 * stored variants and create what they do not find. A step therefore checks with has() or
 * section() first, and asks for an editable section only when it means to change something.
 */
#include "ToolLibrary/Migrators/MigrationUtil.h"

#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include <QMetaType>

#include <algorithm>

namespace Vorn::Tools::Migration {
namespace {

// Gives access to the container inside the variant, first replacing a value of another type by its
// conversion, which is empty if there is none.
template <typename Container>
Container& edit(QVariant& value)
{
    // The cast below is valid only for exactly this type. A key just created by `parent[key]`
    // holds an invalid variant, which becomes an empty container here.
    if (value.metaType() != QMetaType::fromType<Container>()) {
        value = value.value<Container>();
    }
    return *static_cast<Container*>(value.data());
}

} // namespace

// Looks at the key alone, so a stored null counts as present.
bool has(const QVariantMap& map, Row row)
{
    return map.contains(parameterKey(row));
}

QVariant get(const QVariantMap& map, Row row)
{
    return map.value(parameterKey(row));
}

// Text that parses as a number counts too. Use has() where a missing value must be told from a
// real 0.
double number(const QVariantMap& map, Row row)
{
    return get(map, row).toDouble();
}

void set(QVariantMap& map, Row row, const QVariant& value)
{
    map.insert(parameterKey(row), value);
}

void addIfMissing(QVariantMap& map, Row row, const QVariant& value)
{
    addIfMissing(map, parameterKey(row), value);
}

void addIfMissing(QVariantMap& map, const QString& key, const QVariant& value)
{
    if (!map.contains(key)) {
        map.insert(key, value);
    }
}

// Overwrites a value already stored under `to`, so callers that must keep it check first.
void rename(QVariantMap& map, Row from, Row to)
{
    set(map, to, map.take(parameterKey(from)));
}

QVariantMap section(const QVariantMap& parent, const QString& key)
{
    return parent.value(key).toMap();
}

QVariantMap& editMap(QVariant& value)
{
    return edit<QVariantMap>(value);
}

// The index operator inserts a missing key, so the mere call adds an empty section to the parent.
QVariantMap& editSection(QVariantMap& parent, const QString& key)
{
    return editMap(parent[key]);
}

QVariantList& editList(QVariantMap& parent, const QString& key)
{
    return edit<QVariantList>(parent[key]);
}

void addMissingPresetKeys(QVariantMap& toolMap, std::initializer_list<Row> rows, const QVariant& value)
{
    changePresets(toolMap, [&](QVariantMap& preset) {
        for (const Row row : rows) {
            addIfMissing(preset, row, value);
        }
    });
}

Type typeOf(const QVariantMap& toolMap)
{
    return ToolVariantMapUtil::getToolGeometryType(toolMap);
}

bool isOneOf(const QVariantMap& toolMap, std::initializer_list<Type> types)
{
    return std::ranges::find(types, typeOf(toolMap)) != types.end();
}

bool isDrillOrMill(Type type)
{
    return ToolGeometry::isDrill(type) || ToolGeometry::isMill(type);
}

bool hasShoulder(Type type)
{
    return ToolGeometry::isMill(type) && !ToolGeometry::isFormMill(type);
}

// Needs the exact text "inches"; with any other unit, or none, the steps calculate in millimeters.
bool isInInches(const QVariantMap& toolMap)
{
    return get(toolMap, UNIT).toString() == u"inches";
}

bool hasPresetMaterials(const QVariantMap& toolMap)
{
    const Type type = typeOf(toolMap);
    return has(toolMap, TYPE) && !ToolGeometry::isProbe(type) && !ToolGeometry::isHolderOnly(type) &&
           !ToolGeometry::isToolBlockOnly(type);
}

bool isDimensionedFaceMill(const QVariantMap& toolMap)
{
    const QVariantMap geometry = section(toolMap, geometryKey());
    return typeOf(toolMap) == Type::FACE_MILL && has(geometry, CUTTING_DIAMETER) && has(geometry, TAPER_ANGLE) &&
           has(geometry, FLUTE_LENGTH) && has(geometry, CORNER_RADIUS);
}

// A shaft of 10 and a cutting diameter of 12 give 10; without the shaft diameter the result is 12,
// and without both it is 0.
double shaftOrCuttingDiameter(const QVariantMap& geometry)
{
    return number(geometry, has(geometry, SHAFT_DIAMETER) ? SHAFT_DIAMETER : CUTTING_DIAMETER);
}

// A segment without a height adds 0: heights of 20, 15 and none give 35. No segments at all also
// give 0.
double sumSegmentHeights(const QVariantMap& holder)
{
    const QVariantList segments = holder.value(segmentsKey()).toList();
    double total = 0.0;
    for (const QVariant& segment : segments) {
        total += number(segment.toMap(), HEIGHT);
    }
    return total;
}

} // namespace Vorn::Tools::Migration
