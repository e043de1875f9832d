#pragma once

#include "Host/Export.h"

#include <string>
#include <vector>

namespace Jb {

/// One thing that went wrong, or that a caller should be warned of.
class HOST_EXPORT StatusCode {
public:
    enum class Severity {
        WARNING,
        FAILURE
    };

    StatusCode(Severity severity, std::string code, std::wstring message);

    bool isWarning() const { return m_severity == Severity::WARNING; }
    const std::string& code() const { return m_code; }
    const std::wstring& message() const { return m_message; }

private:
    Severity m_severity;
    std::string m_code;
    std::wstring m_message;
};

/// The outcome of an operation: a success unless it holds a code that is more than a warning.
class HOST_EXPORT Status {
public:
    void add(StatusCode code);

    bool isOk() const;
    const std::vector<StatusCode>& getTopLevelStatusCodes() const { return m_codes; }

    /// The messages of all codes, one to a line, in UTF-8.
    std::string getValidDescription() const;

private:
    std::vector<StatusCode> m_codes;
};

} // namespace Jb
