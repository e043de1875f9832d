#pragma once

#include "Host/Export.h"
#include "Host/Parameters/ParameterEnum.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Parameters/Strategy.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

/// The registry of parameter definitions; built on first use and constant afterwards, so any thread may ask.
/// Each name has one number. A strategy has parameters of its own and those of `Strategy::TOOL_COMMON`.
class HOST_EXPORT VornParameters {
public:
    using FlagFilter = std::function<bool(const std::vector<ParameterTable::ParameterFlag>&)>;

    /// Both replace all that the table held; the first keeps its measuring system.
    static void initToolParameters(ParameterTable& table, Strategy::Type strategy);
    static void initOperationParameters(ParameterTable& table, Strategy::Type strategy, bool metric);

    /// The numbers of the strategy's own parameters, without the shared ones.
    static std::set<int> getParametersWithFlag(ParameterTable::ParameterFlag flag, Strategy::Type strategy);
    static std::set<int> getParametersWithFlag(const FlagFilter& filter, Strategy::Type strategy);

    /// Null when the strategy has no such parameter.
    static const ParameterTable::ParameterDef* getDefinition(int number, Strategy::Type strategy, bool metric);
    /// The definition in the first strategy that has one. Strategies agree on a parameter's type and kind.
    static const ParameterTable::ParameterDef& getAnyDefinition(int number);
    static int getParameterCount();
    static std::optional<int> getParamNumber(std::wstring_view name);
    static const std::wstring& getParamName(int number);
    static std::wstring getTitle(int number, Strategy::Type strategy);
    /// "BooleanParameter", "IntegerParameter", "FloatParameter", "StringParameter" or "EnumParameter".
    static std::wstring getParameterTypeName(int number);
    /// KIND_NONE when the strategy has no such parameter.
    static ParameterTable::Kind getParameterKind(std::wstring_view name, Strategy::Type strategy);
    static bool isFeedSpeedParameter(std::wstring_view name);

    /// The entries for all strategies; none for a parameter that is no enumeration.
    static const std::vector<ParameterEnumStaticDescription>& getParameterEnum(std::wstring_view name);
    static std::vector<ParameterEnumStaticDescription> getParameterEnum(Strategy::Type strategy,
                                                                        std::wstring_view name);
};

} // namespace Vorn
