/*
 * Works out which parameters become columns of the CSV tool format, and in which order. On first
 * use parameterColumns() goes through the tool strategies, leaves out the tool change, and merges
 * what parametersForStrategy() finds for each; the flags of a parameter decide whether it is
 * exported. The order defined here also decides what counts as a duplicate, since the set compares
 * keys and ignores title and number.
 */
#include "ToolLibrary/Interface/Private/Csv/CsvToolHelper.h"

#include "Host/Interface/Exception.h"
#include "Host/Parameters/VornParameters.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::ToolLibraries {
namespace {

constexpr std::array<std::wstring_view, 5> LEADING_KEYS{L"tool_type", L"tool_description", L"tool_diameter",
                                                        L"tool_number", L"tool_unit"};

auto sortKey(std::wstring_view key)
{
    // A leading key yields its position, 0 to 4, and any other key yields 5, the length of the
    // array, so the key itself breaks the tie. "tool_unit" gives (4, ...) and so comes before
    // every key that is not in the list.
    return std::pair(std::ranges::find(LEADING_KEYS, key) - LEADING_KEYS.begin(), key);
}

bool isExportedCsvParameter(const std::vector<ParameterTable::ParameterFlag>& flags)
{
    const auto has = [&flags](ParameterTable::ParameterFlag flag) { return std::ranges::count(flags, flag) > 0; };
    return has(ParameterTable::FLAG_TOOL_FORM) && !has(ParameterTable::FLAG_HIDDEN) &&
           !has(ParameterTable::FLAG_INTERNAL) && !has(ParameterTable::FLAG_FORM_ONLY);
}

} // namespace

bool CsvToolHelper::ParameterDetails::operator<(const ParameterDetails& other) const
{
    return sortKey(key) < sortKey(other.key);
}

const std::set<CsvToolHelper::ParameterDetails>& CsvToolHelper::parameterColumns()
{
    static const std::set<ParameterDetails> s_columns = [] {
        std::set<ParameterDetails> columns;
        for (const Strategy::Type strategy : Strategy::getToolStrategies()) {
            if (strategy != Strategy::TOOL_CHANGE) {
                // merge() takes over only keys that are not there yet, so the order of the
                // strategies matters.
                columns.merge(parametersForStrategy(strategy));
            }
        }
        return columns;
    }();
    return s_columns;
}

void CsvToolHelper::fatal(const std::string& message)
{
    throw InvalidInput(message);
}

std::set<CsvToolHelper::ParameterDetails> CsvToolHelper::parametersForStrategy(Strategy::Type strategy)
{
    std::set<ParameterDetails> columns;
    for (const int number : VornParameters::getParametersWithFlag(isExportedCsvParameter, strategy)) {
        columns.insert({VornParameters::getParamName(number), VornParameters::getTitle(number, strategy), number});
    }
    return columns;
}

} // namespace Vorn::ToolLibraries
