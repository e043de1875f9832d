#pragma once

#include "Host/Parameters/Strategy.h"

#include <set>
#include <string>

namespace Vorn::ToolLibraries {

/// The CSV tool format, for its reader and its writer: a header, then one row per tool and preset. A column is known
/// by the key in parentheses at the end of its header cell, never by its position.
class CsvToolHelper {
public:
    static constexpr int CSV_VERSION = 1;

    /// The column of one parameter. Columns order by key alone: those that identify a tool first, the rest by name.
    struct ParameterDetails {
        std::wstring key;
        std::wstring title;
        /// The parameter's number, by which a table finds it fastest.
        int number;

        bool operator<(const ParameterDetails& other) const;
    };

    static std::string csvVersionPrefix() { return "CSV_TOOLS_VERSION_"; }
    static std::string toolIndexKey() { return "tool_index"; }
    static std::string presetNameKey() { return "preset_name"; }
    static std::string shaftKey() { return "shaft_segments"; }
    static std::string holderKey() { return "holder_segments"; }
    static std::string tool3DGeometryKey() { return "tool_3d_geometry"; }
    static std::string toolLibraryVersionKey() { return "tool_library_version"; }

    /// The parameters of all kinds of tool, gathered once. The first strategy that has a parameter gives its title.
    static const std::set<ParameterDetails>& parameterColumns();

    /// Ends an import: throws `InvalidInput`.
    [[noreturn]] static void fatal(const std::string& message);

private:
    static std::set<ParameterDetails> parametersForStrategy(Strategy::Type strategy);
};

} // namespace Vorn::ToolLibraries
