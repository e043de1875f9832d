/*
 * Evaluates lines of the form name=expression in the parameter table of a flat end mill. One table
 * serves all the lines of an input, so a later line can refer to a parameter that an earlier one
 * set, or close a cycle. The errors and warnings are gathered after the last line, when every
 * expression is in place.
 */
#include "Fuzzers/Support/Fuzzer.h"
#include "Host/Core/ToolSpecification.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Utils/Messages.h"

namespace Vorn::Fuzzing {

std::vector<std::string> seeds()
{
    return {"tool_diameter=(2.5e1 + -3) * 4 / .5\ntool_fluteLength=tool_diameter * 2",
            "tool_diameter=tool_fluteLength\ntool_fluteLength=tool_diameter\ntool_numberOfFlutes=7 / 2",
            "tool_type='drill'\ntool_description=tool_type == 'drill' ? 'it\\'s' + \"a\" : ''",
            "tool_clockwise=!(1 < 2 && 3 >= 4 || true != false)\ntool_spindleSpeed=tool_surfaceSpeed / 3"};
}

/// Each line gives a parameter an expression, so that the expressions can refer to each other.
void fuzz(std::string_view input)
{
    ParameterTable table(ToolSpecification::getStrategyType(ToolGeometry::getToolTypeFromString(L"flat end mill")));
    while (!input.empty()) {
        std::string_view line = takeUntil('\n', input);
        // This cut must come before the text is read, as it leaves in line just what follows the
        // first equals sign. So "a=b == c" gives the name "a" and the expression "b == c".
        const auto parameter = table.getParameterNoThrow(Messages::fromUTF8ToWideUnicode(takeUntil('=', line)));
        const std::wstring text = Messages::fromUTF8ToWideUnicode(line);

        table.setParameterExpression(L"tool_comment", ParameterTable::getStringAsExpression(text));
        require(table.getWideMessage(L"tool_comment") == text, "A quoted text evaluates to itself");

        if (parameter) {
            parameter->setExpression(text);
            parameter->getAsInt();
            parameter->getAsMessage();
            parameter->getExpression();
        }
    }
    table.getParametersWithErrors();
    table.getParametersWithWarnings();
}

} // namespace Vorn::Fuzzing
