#pragma once

#include <rapidjson/document.h>

class QIODevice;

namespace Vorn::ToolLibraries {

/// Writes the bytes that `QJsonDocument::toJson` gives for an object or array, without making a copy of it in Qt's
/// form. False when the device fails.
bool writeIndented(const rapidjson::Value& root, QIODevice& device);

} // namespace Vorn::ToolLibraries
