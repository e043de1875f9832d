#pragma once

#include "Host/NC/ToolGeometry.h"

#include <json/value.h>

#include <set>

namespace Vorn::ToolLibraries {

/// Collects the types of the tools that match a page request.
class ToolTypeRecorder {
public:
    void addToolType(ToolGeometry::Type type) { m_types.insert(type); }

    /// The array of their names, in byte order.
    Json::Value getRecordedToolTypes() const;

private:
    std::set<ToolGeometry::Type> m_types;
};

} // namespace Vorn::ToolLibraries
