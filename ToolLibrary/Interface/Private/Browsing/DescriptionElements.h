#pragma once

#include <json/value.h>

#include <string>
#include <string_view>
#include <vector>

namespace Vorn::ToolLibraries {

/// The objects that a filter or sort description lists. Of a text that breaks off, those before the break.
std::vector<Json::Value> readDescriptionElements(std::string_view description);

/// The member of an object, or the empty text when it is no text.
std::string textMember(const Json::Value& object, const char* name);

} // namespace Vorn::ToolLibraries
