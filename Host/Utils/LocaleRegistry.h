#pragma once

#include "Host/Export.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace Vorn {

/// The handle of a registered text; by default that of the empty text.
class HOST_EXPORT LocalizedMessage {
public:
    LocalizedMessage() = default;

    /// The text in the current language. It stays valid for the life of the process.
    const std::wstring& getMessage() const;
    const wchar_t* c_str() const { return getMessage().c_str(); }

private:
    friend class LocaleRegistry;
    explicit LocalizedMessage(std::uint32_t index) : m_index(index) {}

    std::uint32_t m_index = 0;
};

/// The texts shown to the user, and their translations. Any thread may call it.
class HOST_EXPORT LocaleRegistry {
public:
    static LocaleRegistry* get();

    /// A key that is registered again keeps its handle and its first default text.
    LocalizedMessage registerMessage(std::string_view key, std::string_view defaultText);

    /// Gives a key its text in one language, before or after the key is registered.
    void addTranslation(const std::wstring& countryCode, std::string_view key, std::wstring text);

    /// The translation of a message, or its default text when the language has none.
    const std::wstring& getLocalizedMessage(LocalizedMessage message, const std::wstring& countryCode) const;

    /// The user's language, such as "de-DE"; "en-US" until the application sets another.
    std::wstring getCurrentCountryCode() const;
    void setCurrentCountryCode(std::wstring countryCode);

private:
    struct Message {
        std::string key;
        std::wstring defaultText;
    };
    using Translations = std::map<std::string, const std::wstring*, std::less<>>;

    LocaleRegistry();

    mutable std::mutex m_mutex;
    std::deque<Message> m_messages;
    std::map<std::string, std::uint32_t, std::less<>> m_indexOfKey;
    std::set<std::wstring> m_translatedTexts; // Never shrinks: callers hold references into it.
    std::map<std::wstring, Translations> m_languages;
    std::wstring m_countryCode = L"en-US";
};

/// Registers an English text as its own key and default.
HOST_EXPORT LocalizedMessage localizable(std::string_view english);

/// An English text in the user's language.
HOST_EXPORT const std::wstring& localized(std::string_view english);

} // namespace Vorn
