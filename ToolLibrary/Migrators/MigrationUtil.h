#pragma once

#include "Host/NC/ToolGeometry.h"
#include "ToolLibrary/Catalogue/ParameterKey.h"
#include "ToolLibrary/Catalogue/ToolLibraryParametersEnum.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>

/// The vocabulary in which the migration steps are written.
namespace Vorn::Tools::Migration {

using Row = ToolLibraryParametersEnum;
using Type = ToolGeometry::Type;
using enum ToolLibraryParametersEnum;

// clang-format off
inline QString expressionsKey() { return QStringLiteral("expressions"); }
inline QString geometryKey() { return QStringLiteral("geometry"); }
inline QString holderKey() { return QStringLiteral("holder"); }
inline QString materialKey() { return QStringLiteral("material"); }
inline QString postProcessKey() { return QStringLiteral("post-process"); }
inline QString presetsKey() { return QStringLiteral("presets"); }
inline QString segmentsKey() { return QStringLiteral("segments"); }
inline QString setupKey() { return QStringLiteral("setup"); }
inline QString shaftKey() { return QStringLiteral("shaft"); }
inline QString startValuesKey() { return QStringLiteral("start-values"); }
inline QString toolCoolantKey() { return QStringLiteral("tool-coolant"); }
inline QString upperDiameterKey() { return QStringLiteral("upper-diameter"); }
inline QString useFeedPerRevolutionKey() { return QStringLiteral("use-feed-per-revolution"); }

// Keys that only older versions of the format have.
inline QString defaultValuesKey() { return QStringLiteral("*"); }
inline QString oldMaximumPitchKey() { return QStringLiteral("maximum-thread-pitch"); }
inline QString oldMinimumPitchKey() { return QStringLiteral("minimum-thread-pitch"); }
// clang-format on

// Values, by the key of a catalogue row. A missing one reads as an invalid variant, or as 0.

bool has(const QVariantMap& map, Row row);
QVariant get(const QVariantMap& map, Row row);
double number(const QVariantMap& map, Row row);
void set(QVariantMap& map, Row row, const QVariant& value);
void addIfMissing(QVariantMap& map, Row row, const QVariant& value);
void addIfMissing(QVariantMap& map, const QString& key, const QVariant& value);
/// A missing value leaves a null under the new key.
void rename(QVariantMap& map, Row from, Row to);

// Sections. One that is missing or of the wrong kind reads as empty.

QVariantMap section(const QVariantMap& parent, const QString& key);

/// These give the container inside the variant itself, making it if need be, because changing a copy would duplicate
/// the section in every step. The reference must not be used once its parent has been copied.
QVariantMap& editMap(QVariant& value);
QVariantMap& editSection(QVariantMap& parent, const QString& key);
QVariantList& editList(QVariantMap& parent, const QString& key);

/// Calls `change` with the section, if the parent has it.
template <typename Change>
void changeSection(QVariantMap& parent, const QString& key, Change change)
{
    if (parent.contains(key)) {
        change(editSection(parent, key));
    }
}

/// Calls `change` with every preset of the tool, in order.
template <typename Change>
void changePresets(QVariantMap& toolMap, Change change)
{
    if (!section(toolMap, startValuesKey()).contains(presetsKey())) {
        return;
    }
    for (QVariant& preset : editList(editSection(toolMap, startValuesKey()), presetsKey())) {
        change(editMap(preset));
    }
}

void addMissingPresetKeys(QVariantMap& toolMap, std::initializer_list<Row> rows, const QVariant& value);

// What several steps need to know of a tool.

Type typeOf(const QVariantMap& toolMap);
bool isOneOf(const QVariantMap& toolMap, std::initializer_list<Type> types);
bool isDrillOrMill(Type type);
bool hasShoulder(Type type);
bool isInInches(const QVariantMap& toolMap);
bool hasPresetMaterials(const QVariantMap& toolMap);
/// A face mill whose geometry has its diameter, taper angle, flute length and corner radius.
bool isDimensionedFaceMill(const QVariantMap& toolMap);
double shaftOrCuttingDiameter(const QVariantMap& geometry);
double sumSegmentHeights(const QVariantMap& holder);

} // namespace Vorn::Tools::Migration
