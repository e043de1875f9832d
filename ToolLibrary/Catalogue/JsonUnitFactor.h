#pragma once

#include "ToolLibrary/Catalogue/ToolLibraryParameter.h"

namespace Vorn::Tools {

/// What a value stored in JSON is multiplied by to give the tool model's. Only the surface speed differs: it is stored
/// in metres or feet per minute, and held in millimetres or inches per minute.
double jsonUnitFactor(const ToolLibraryParameter& row, bool metric);

} // namespace Vorn::Tools
