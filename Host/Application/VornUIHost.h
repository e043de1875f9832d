#pragma once

#include "Host/Application/FileDialogs.h"
#include "Host/Export.h"
#include "Host/Platform/Setting.h"

#include <memory>
#include <string>

class QWindow;

namespace Vorn {

/// Shows modal dialogs, on the main thread only.
class HOST_EXPORT VornUIHost {
public:
    enum class Buttons {
        YES_NO_CANCEL = 2,
    };

    enum class Answer {
        CANCEL = 2,
        YES = 5,
        NO = 6,
    };

    virtual ~VornUIHost() = default;

    /// Qt's own dialogs until the application installs others. Without a QApplication they all count as cancelled.
    static Setting<std::shared_ptr<VornUIHost>>& installed();
    static std::shared_ptr<VornUIHost> getVornUIHost();

    virtual Answer showMessageBox(QWindow* parent, const std::wstring& title, const std::wstring& text,
                                  Buttons buttons) = 0;

    /// True when the user chose; the dialog then holds the files and the file type.
    virtual bool runOpenDialog(OpenFileDialog& dialog) = 0;
    virtual bool runSaveDialog(SaveFileDialog& dialog) = 0;
};

} // namespace Vorn
