/*
 * Joins the tools' rows under one heading, with line breaks between them and none at the end.
 */
#include "ToolLibrary/Util/MimeText.h"

namespace Vorn::Tools {

QString MimeText::text() const
{
    if (m_tools.empty()) {
        return {};
    }
    // The heading is asked of the first tool, so there has to be one.
    std::wstring text = m_tools.front().getAsTabbedValues(true);
    for (const ToolSpecification& tool : m_tools) {
        text += L'\n' + tool.getAsTabbedValues(false);
    }
    return QString::fromStdWString(text);
}

} // namespace Vorn::Tools
