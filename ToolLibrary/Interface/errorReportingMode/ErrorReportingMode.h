#pragma once

#include "ToolLibrary/Export.h"

#include <QString>

namespace Vorn::ToolLibraries {

/// Tells the host's dialog whether to ask the user before it reports an error.
class TOOLLIBRARY_EXPORT ErrorReportingMode {
public:
    enum Mode : int {
        USER_CONFIRM = 0,
        AUTOSEND = 1
    };

    explicit ErrorReportingMode(Mode mode) : m_mode(mode) {}

    QString toString() const;

private:
    Mode m_mode;
};

} // namespace Vorn::ToolLibraries
