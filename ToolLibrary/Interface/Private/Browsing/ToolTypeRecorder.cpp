/*
 * Lists the distinct types gathered so far as a JSON array of their names.
 */
#include "ToolLibrary/Interface/Private/Browsing/ToolTypeRecorder.h"

#include <string>

namespace Vorn::ToolLibraries {

Json::Value ToolTypeRecorder::getRecordedToolTypes() const
{
    std::set<std::string> names;
    for (const ToolGeometry::Type type : m_types) {
        names.insert(ToolGeometry::getToolTypeAsString(type));
    }
    // Made an array at once, so that no types give [] and not null.
    Json::Value array(Json::arrayValue);
    for (const std::string& name : names) {
        array.append(name);
    }
    return array;
}

} // namespace Vorn::ToolLibraries
