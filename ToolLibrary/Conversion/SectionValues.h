#pragma once

#include "Host/NC/Tool3DGeometry.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/NC/Units.h"
#include "Host/Parameters/ParameterTable.h"
#include "ToolLibrary/Conversion/SectionFields.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <string>
#include <vector>

/// What several sections of the tool object read or write in the same way.
namespace Vorn::Tools::SectionValues {

inline QString text(const std::wstring& value)
{
    return QString::fromStdWString(value);
}

inline QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

/// A code letter of ISO 1832 or ISO 5608.
inline QString text(char letter)
{
    return QChar::fromLatin1(letter);
}

inline std::wstring wideText(const QVariantMap& section, const QString& key)
{
    return section.value(key).toString().toStdWString();
}

/// Only exactly "inches" means inches.
inline bool isMetric(const QVariantMap& object)
{
    return object.value("unit").toString() != u"inches";
}

inline Units::Unit lengthUnit(bool metric)
{
    return metric ? Units::MILLIMETERS : Units::INCHES;
}

inline ToolGeometry::Type typeOf(const ParameterTable& table)
{
    return ToolGeometry::getToolTypeFromString(table.getWideMessage(L"tool_type"));
}

inline ToolGeometry::Type typeOf(const QVariantMap& tool)
{
    return ToolGeometry::getToolTypeFromString(wideText(tool, "type"));
}

/// A holder or tool block that is a library entry of its own.
inline bool isAdaptiveItem(ToolGeometry::Type type)
{
    return getToolTypeCategory(type) == ToolTypeCategory::ADAPTIVE_ITEM;
}

/// The texts that tell what a tool, holder or tool block is and where to buy it.
std::vector<SectionField> productFields(const std::wstring& prefix);

/// The range of pitches and the tip of a thread mill or threading insert.
inline const SectionField THREAD_FORM[] = {
    {"TPX", L"tool_maximumThreadPitch", SectionField::REAL},
    {"TPN", L"tool_minimumThreadPitch", SectionField::REAL},
    {"thread-tip-type", L"tool_threadTipType", SectionField::TEXT},
    {"thread-tip-width", L"tool_threadTipWidth", SectionField::OPTIONAL_REAL},
    {"thread-tip-radius", L"tool_threadTipRadius", SectionField::OPTIONAL_REAL},
};

/// The same keys from the model.
QVariantMap threadForm(const ToolGeometry& tool);

/// The "3DGeometry" object that refers to the geometry.
QVariantMap geometryReference(const Tool3DGeometryBase& geometry);

/// The "3DGeometry" object in the "geometry" of a tool or tool block; empty without one.
QVariantMap geometryReferenceOf(const QVariantMap& object);

/// Null for a reference without an id.
std::shared_ptr<const Tool3DGeometryBase> placeholderFor(const QVariantMap& reference);

} // namespace Vorn::Tools::SectionValues
