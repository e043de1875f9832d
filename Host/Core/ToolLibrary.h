#pragma once

#include "Host/Core/ToolLibraryVersion.h"
#include "Host/Core/ToolSpecification.h"
#include "Host/Export.h"
#include "Host/Utils/Abortable.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vorn {

namespace DOM {

/// A legacy library file is not well-formed, or does not hold what such a file must.
class HOST_EXPORT SAXException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace DOM

/// The core tool table: the tools of a CAM document or of a legacy library file, by ids that start at 1.
class HOST_EXPORT ToolLibrary {
public:
    /// The format version that the tools were last migrated to.
    int version = ToolLibraryVersion::latestVersion();

    /// An id that the table has never used.
    unsigned allocateId() { return ++m_lastId; }
    /// Adds or replaces a tool, and writes the id into its index text. References to other tools stay valid.
    void setTool(unsigned id, const ToolSpecification& tool);
    void removeTool(unsigned id) { m_tools.erase(id); }

    bool hasTool(unsigned id) const { return m_tools.contains(id); }
    /// Throws `std::out_of_range` for an id without a tool.
    ToolSpecification& getTool(unsigned id) { return m_tools.at(id); }
    const ToolSpecification& getTool(unsigned id) const { return m_tools.at(id); }
    /// In ascending order.
    std::vector<unsigned> getToolIds() const;
    /// The lowest id of a tool that is the same, or 0.
    unsigned findSame(const ToolSpecification& tool, const ToolSpecification::ComparisonOptions& options) const;

    /// Replaces tools and version by those of a ".qvrlib" file. False for another kind of file, for one that cannot be
    /// read and when aborted; throws `DOM::SAXException` for a damaged one. A failure leaves the table as it was.
    bool import(const std::wstring& path, const Abortable& abortable);
    /// Writes a ".qvrlib" file, all or nothing.
    bool saveTo(const std::wstring& path) const;

private:
    std::map<unsigned, ToolSpecification> m_tools;
    unsigned m_lastId = 0;
};

} // namespace Vorn
