#pragma once

#include "Host/Export.h"
#include "Host/Platform/Expected.h"

#include <gsl/pointers>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Jb::HubLibrariesCache {

/// An error of the hub platform. It is not of the tool library's own family of errors.
class HOST_EXPORT Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& developerText, std::optional<std::wstring> translatedText = std::nullopt)
        : std::runtime_error(developerText), m_translatedText(std::move(translatedText))
    {
    }

    const std::optional<std::wstring>& translatedWhat() const { return m_translatedText; }

private:
    std::optional<std::wstring> m_translatedText;
};

/// The hub no longer has the tool.
class HOST_EXPORT ContentItemMissing : public Exception {
    using Exception::Exception;
};

/// Someone else has changed the tool since this user last received it.
class HOST_EXPORT HubItemConflictError : public Exception {
    using Exception::Exception;
};

using Error = gsl::not_null<std::shared_ptr<Exception>>;

template <class T>
using Result = expected<T, Error>;

/// The value of a result. Throws a copy of its error.
template <class T>
T valueOrThrow(Result<T> result)
{
    if (!result) {
        throw Exception(*result.error());
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}

} // namespace Jb::HubLibrariesCache
