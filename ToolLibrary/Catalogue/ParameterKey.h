#pragma once

#include "ToolLibrary/Catalogue/ToolLibraryParametersEnum.h"

#include <QString>

namespace Vorn::Tools {

/// The JSON key of a catalogue row, made once so that looking it up in a tool map costs no allocation.
const QString& parameterKey(ToolLibraryParametersEnum parameter);

} // namespace Vorn::Tools
