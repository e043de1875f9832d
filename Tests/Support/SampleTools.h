#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace Vorn::Testing {

/// The text of every tool type but "unspecified".
QStringList sampleToolTypes();

/// A fully filled, hand-written tool object of the current format version, as the converter is expected to write it.
/// Each type and unit has its own "guid".
QVariantMap sampleTool(const QString& type, bool metric = true);

/// One tool of every type.
QVariantList sampleTools(bool metric = true);

/// The object with the changes merged in, section by section. A null removes its key.
QVariantMap patched(QVariantMap object, const QVariantMap& changes);

} // namespace Vorn::Testing
