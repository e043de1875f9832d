/*
 * Checks how tool errors move between error objects and the JSON maps of tools and libraries:
 * merging them into a tool, telling failures from lesser errors, and removing one code throughout
 * a library.
 */
#include "Host/Core/ToolError.h"

#include "Tests/Support/Json.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

TEST(ToolErrorConverter, AddsOnlyTheErrorsThatTheToolDoesNotHoldYet)
{
    const ToolErrors errors = {ToolErrorFactory::make(ErrorCode::PARAMETER_ERROR, L"tool_diameter", L"0"),
                               ToolErrorFactory::make(ErrorCode::GEOMETRY_NOT_IMPORTED)};
    QVariantMap tool = jsonMap(R"({"errors": [{"code": 2999, "note": "kept"}]})");

    ToolErrorConverter::convertErrors(errors, tool);
    // The second pass finds 3201 and 3104 already stored and must add nothing. The entry 2999 with
    // its extra note stays untouched in front.
    ToolErrorConverter::convertErrors(errors, tool);

    EXPECT_TRUE(sameJson(tool, jsonMap(R"({"errors": [{"code": 2999, "note": "kept"},
        {"code": 3201, "parameter": "tool_diameter", "value": "0"}, {"code": 3104}]})")));
    EXPECT_EQ(errors.front()->getAsWString(), L"A value is not valid. (Diameter: 0)");
}

TEST(ToolErrorFactory, OnlyCodesInTheFourThousandsAreFailures)
{
    // 3999 sits just below the failing range, and a map with no code at all must not fail either.
    for (const char* stored : {R"({"code": 3999})", R"({"code": 2103})", R"({"code": -1})", "{}"}) {
        EXPECT_FALSE(ToolErrorFactory::make(jsonMap(stored))->isFail()) << stored;
    }
    const auto unknown = ToolErrorFactory::make(jsonMap(R"({"code": 4999})"));
    EXPECT_TRUE(unknown->isFail());
    EXPECT_EQ(unknown->getAsWString(), L"Tool error 4999.");
}

TEST(ErrorCodeUtils, RemovesOneCodeFromALibraryAndItsTools)
{
    QVariantMap library = jsonMap(R"({"errors": [{"code": 2103}], "data": [
        {"errors": [{"code": 2103}, {"code": 3104}]}, {"errors": [{"code": 2103}]}, {"errors": []}, 5]})");

    ErrorCodeUtils::removeErrorCodeFromLibrary(library, ErrorCode::NEWER_LIBRARY_VERSION);

    // A list that the removal empties goes away with its key, while one that was empty before
    // stays. The entry 5 is no tool and passes through unchanged.
    EXPECT_TRUE(sameJson(library, jsonMap(R"({"data": [{"errors": [{"code": 3104}]}, {}, {"errors": []}, 5]})")));
}

} // namespace
} // namespace Vorn::Testing
