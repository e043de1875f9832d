#pragma once

#include <rapidjson/document.h>

class QIODevice;

namespace Vorn::ToolLibraries {

/// Writes the bytes that `QJsonDocument::toJson` gives for an object or array, without making a copy of it in Qt's
/// form. False when the device fails. `hasWholeDoubles`, where given, tells whether the root holds a whole double, the
/// only kind whose text may read back as another number: a document holds no double that is not finite, as each comes
/// from a parsed text or from a map, which gives such a one as null.
bool writeIndented(const rapidjson::Value& root, QIODevice& device, bool* hasWholeDoubles = nullptr);

} // namespace Vorn::ToolLibraries
