#pragma once

#include "Host/Core/ToolSpecification.h"
#include "ToolLibrary/Export.h"

#include <QString>

#include <vector>

namespace Vorn::Tools {

/// Tools as tab-separated text for the clipboard. The vector must outlive the object.
class TOOLLIBRARY_EXPORT MimeText {
public:
    explicit MimeText(const std::vector<ToolSpecification>& tools) : m_tools(tools) {}

    /// A heading and a line for each tool; empty without tools.
    QString text() const;

private:
    const std::vector<ToolSpecification>& m_tools;
};

} // namespace Vorn::Tools
