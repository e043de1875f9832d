#pragma once

#include <string>

namespace Vorn::ToolLibraries {

class IndexedTool;

/// Composes the name under which a tool is shown, searched and sorted: its number, its main dimensions in the notation
/// of its trade, and its description. "12 - ∅10mm R0.5mm (Bull nose)", "3 - CNMT120408 - DCLN-R (Roughing)".
class ToolNameGenerator {
public:
    /// In the user's language.
    static std::wstring generateName(const IndexedTool& tool);
    static std::wstring generateLocalizedName(const IndexedTool& tool, const std::wstring& countryCode);

    /// A dimension of a name: the value rounded to the decimals, as QByteArray::number(value, 'f', decimals) writes
    /// it, with the trailing zeros of its decimals dropped, and the point when none is left. Decimals from 0.
    static std::wstring formatDecimals(double value, int decimals);
};

} // namespace Vorn::ToolLibraries
