/*
 * Reads the objects out of a JSON description and texts out of those objects, passing over values
 * of another type.
 */
#include "ToolLibrary/Interface/Private/Browsing/DescriptionElements.h"

#include "Host/Platform/MinifiedJsonCpp.h"

namespace Vorn::ToolLibraries {

std::vector<Json::Value> readDescriptionElements(std::string_view description)
{
    Json::Value parsed;
    MinifiedJsonCpp::read(description, parsed);

    std::vector<Json::Value> elements;
    for (Json::Value& element : parsed) {
        if (element.isObject()) {
            elements.push_back(std::move(element));
        }
    }
    return elements;
}

std::string textMember(const Json::Value& object, const char* name)
{
    // On a constant object a missing name gives a null value and adds no member.
    const Json::Value& member = object[name];
    return member.isString() ? member.asString() : std::string();
}

} // namespace Vorn::ToolLibraries
