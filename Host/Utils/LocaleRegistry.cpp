/*
 * Turns texts into numbered handles, and handles into the text of the current language.
 * localizable registers a text and getMessage looks it up, both in the one registry that get
 * creates on first use. A mutex guards the tables, but the references handed out outlive the lock,
 * so stored texts are never erased or moved.
 */
#include "Host/Utils/LocaleRegistry.h"

#include "Host/Utils/Messages.h"

namespace Vorn {

const std::wstring& LocalizedMessage::getMessage() const
{
    const LocaleRegistry* registry = LocaleRegistry::get();
    return registry->getLocalizedMessage(*this, registry->getCurrentCountryCode());
}

LocaleRegistry::LocaleRegistry()
{
    // Takes index 0, which a default LocalizedMessage holds, so this must be the first
    // registration.
    registerMessage("", "");
}

LocaleRegistry* LocaleRegistry::get()
{
    static LocaleRegistry s_registry;
    return &s_registry;
}

LocalizedMessage LocaleRegistry::registerMessage(std::string_view key, std::string_view defaultText)
{
    const std::lock_guard lock(m_mutex);
    auto known = m_indexOfKey.find(key);
    if (known == m_indexOfKey.end()) {
        // A deque's push_back leaves references to its other elements valid, which a vector's may
        // not.
        m_messages.push_back({std::string(key), Messages::fromUTF8ToWideUnicode(defaultText)});
        known = m_indexOfKey.emplace(key, static_cast<std::uint32_t>(m_messages.size() - 1)).first;
    }
    return LocalizedMessage(known->second);
}

void LocaleRegistry::addTranslation(const std::wstring& countryCode, std::string_view key, std::wstring text)
{
    const std::lock_guard lock(m_mutex);
    // Translating a key again redirects its pointer; the earlier text stays in the set for those
    // who hold it.
    m_languages[countryCode][std::string(key)] = &*m_translatedTexts.insert(std::move(text)).first;
}

const std::wstring& LocaleRegistry::getLocalizedMessage(LocalizedMessage message, const std::wstring& countryCode) const
{
    const std::lock_guard lock(m_mutex);
    const Message& registered = m_messages[message.m_index];
    if (const auto language = m_languages.find(countryCode); language != m_languages.end()) {
        if (const auto translation = language->second.find(registered.key); translation != language->second.end()) {
            return *translation->second;
        }
    }
    return registered.defaultText;
}

std::wstring LocaleRegistry::getCurrentCountryCode() const
{
    const std::lock_guard lock(m_mutex);
    return m_countryCode;
}

void LocaleRegistry::setCurrentCountryCode(std::wstring countryCode)
{
    const std::lock_guard lock(m_mutex);
    m_countryCode = std::move(countryCode);
}

LocalizedMessage localizable(std::string_view english)
{
    return LocaleRegistry::get()->registerMessage(english, english);
}

const std::wstring& localized(std::string_view english)
{
    return localizable(english).getMessage();
}

} // namespace Vorn
