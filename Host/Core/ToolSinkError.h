#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Vorn {

/// Why a tool could not be written: an error of the tool library or of the hub platform.
class ToolSinkError {
public:
    template <class Error>
    explicit ToolSinkError(std::shared_ptr<Error> error)
        : m_translatedText(error->translatedWhat()), m_error(std::move(error))
    {
    }

    const char* what() const { return m_error->what(); }
    const std::optional<std::wstring>& translatedWhat() const { return m_translatedText; }
    const std::shared_ptr<std::exception>& innerException() const { return m_error; }

private:
    std::optional<std::wstring> m_translatedText;
    std::shared_ptr<std::exception> m_error;
};

} // namespace Vorn
