#pragma once

#include "Host/Parameters/ParameterEnum.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Parameters/Strategy.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vorn {

/// A parameter of one strategy as it is written down, for both measuring systems.
struct ParameterRow {
    Strategy::Type strategy;
    /// The metric definition, not yet numbered or parsed.
    ParameterTable::ParameterDef definition;
    std::wstring inchDefault;
    std::vector<ParameterEnumStaticDescription> entries;
};

std::vector<ParameterRow> makeParameterRows();

/// The parameters of a table, the shared ones included. Both measuring systems have the same order.
struct ParameterSet {
    static constexpr auto NO_POSITION = static_cast<std::size_t>(-1);

    std::vector<const ParameterTable::ParameterDef*> definitions;
    std::unordered_map<std::wstring_view, std::size_t> positions;
    /// The same by parameter number, NO_POSITION for a parameter that the set lacks.
    std::vector<std::size_t> positionsByNumber;

    std::size_t positionOf(int number) const
    {
        const auto index = static_cast<std::size_t>(number);
        return index < positionsByNumber.size() ? positionsByNumber[index] : NO_POSITION;
    }
};

/// Empty for a strategy without parameters.
const ParameterSet& parameterSet(Strategy::Type strategy, bool metric);

} // namespace Vorn
