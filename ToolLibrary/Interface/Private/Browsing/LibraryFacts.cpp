#include "ToolLibrary/Interface/Private/Browsing/LibraryFacts.h"

#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

namespace Vorn::ToolLibraries {

namespace {

/// The facts of the language last asked for. A page that still holds those of another language keeps them alive.
class FactsOfLanguage {
public:
    std::shared_ptr<LibraryFacts> in(const std::wstring& countryCode, unsigned numberOfTools)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_facts || m_facts->countryCode() != countryCode) {
            m_facts = std::make_shared<LibraryFacts>(numberOfTools, countryCode);
        }
        return m_facts;
    }

private:
    std::mutex m_mutex;
    std::shared_ptr<LibraryFacts> m_facts;
};

} // namespace

LibraryFacts::LibraryFacts(unsigned numberOfTools, std::wstring countryCode)
    : m_numberOfTools(numberOfTools),
      m_countryCode(std::move(countryCode)),
      m_tools(std::make_unique<ToolFacts[]>(numberOfTools))
{
}

std::shared_ptr<LibraryFacts> LibraryFacts::of(const RapidjsonToolLibrary& library)
{
    const auto facts = library.derived<FactsOfLanguage>([] { return std::make_shared<FactsOfLanguage>(); });
    return facts->in(LocaleRegistry::get()->getCurrentCountryCode(), library.numberOfTools());
}

Once<std::optional<double>>* LibraryFacts::numericValue(std::string_view key, unsigned position)
{
    const auto find = [&](std::size_t numberOfColumns) -> Once<std::optional<double>>* {
        for (std::size_t index = 0; index < numberOfColumns; ++index) {
            if (m_columns[index].key == key) {
                return &m_columns[index].values[position];
            }
        }
        return nullptr;
    };
    if (auto* const value = find(m_numberOfColumns.load(std::memory_order_acquire))) {
        return value;
    }
    const std::lock_guard lock(m_addingColumn);
    const std::size_t numberOfColumns = m_numberOfColumns.load(std::memory_order_relaxed);
    if (auto* const value = find(numberOfColumns)) {
        return value;
    }
    if (numberOfColumns == MOST_NUMERIC_KEYS) {
        return nullptr;
    }
    m_columns[numberOfColumns] = {std::string(key), std::make_unique<Once<std::optional<double>>[]>(m_numberOfTools)};
    m_numberOfColumns.store(numberOfColumns + 1, std::memory_order_release);
    return &m_columns[numberOfColumns].values[position];
}

} // namespace Vorn::ToolLibraries
