/*
 * Defines the errors of the tool library as one family under a common base, so that a handler for
 * the base catches them all and a handler for one kind must stand before it. The kinds differ by
 * type alone, except for the geometry export error, which adds a number.
 */
#pragma once

#include "Host/Export.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Vorn::ToolLibraries {

/// An error of the tool library: a UTF-8 text for developers and, sometimes, a translated one for the user.
class HOST_EXPORT Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& developerText, std::optional<std::wstring> translatedText = std::nullopt)
        : std::runtime_error(developerText), m_translatedText(std::move(translatedText))
    {
    }

    const std::optional<std::wstring>& translatedWhat() const { return m_translatedText; }

private:
    // Empty when the thrower gave none; ErrorResult::createPayload then leaves out
    // "translatedText".
    std::optional<std::wstring> m_translatedText;
};

// Inherited constructors keep the access they have in Exception, so they are public here without a
// label.
class HOST_EXPORT InvalidInput : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT IOError : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT AccessError : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT FolderMissing : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT LibraryMissing : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT ToolMissing : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT LibraryLoadError : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT LibraryFormatError : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT UserCancellation : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT NotSupportedError : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT UnknownError : public Exception {
    using Exception::Exception;
};

class HOST_EXPORT GeometryLoadError : public Exception {
    using Exception::Exception;
};

// The code lives in this type only: a copy made as a plain Exception, such as ErrorResult keeps,
// loses it.
class HOST_EXPORT GeometryExportError : public Exception {
public:
    GeometryExportError(unsigned code, const std::string& developerText) : Exception(developerText), m_code(code) {}

    unsigned code() const { return m_code; }

private:
    unsigned m_code;
};

} // namespace Vorn::ToolLibraries
