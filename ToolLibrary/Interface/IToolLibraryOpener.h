#pragma once

#include "ToolLibrary/Export.h"

#include <string>

namespace Vorn::Tools {

/// Base of the host's objects that open the tool library, one operation for each way of opening it.
/// The component calls none of them: it supplies the name and the usage event.
class TOOLLIBRARY_EXPORT IToolLibraryOpener {
public:
    virtual ~IToolLibraryOpener() = default;

    virtual void openToManage() = 0;
    virtual void openToManageForTemplate() = 0;
    virtual void openToSelectTool() = 0;
    virtual void openToSelectReferenceTool() = 0;
    virtual void openToSelectTemplateTool() = 0;
    virtual void openToEditTool() = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

protected:
    explicit IToolLibraryOpener(const std::wstring& name);

    void logAnalyticsEvent(const std::wstring& description) const;

private:
    std::wstring m_name;
};

} // namespace Vorn::Tools
