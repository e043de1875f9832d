/*
 * Finds or makes the facts of a library for the current language, and the columns that hold its
 * numeric values. One set of facts is held at a time and is replaced when the language changes.
 * Columns are searched without a lock and added under one, in an order that lets readers see only
 * finished columns.
 */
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
        // Asking for language A, then B, then A again makes three sets, the last one empty at
        // first.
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

LibraryFacts::Column* LibraryFacts::findColumn(std::string_view key)
{
    const auto find = [&](std::size_t numberOfColumns) -> Column* {
        for (std::size_t index = 0; index < numberOfColumns; ++index) {
            if (m_columns[index].key == key) {
                return &m_columns[index];
            }
        }
        return nullptr;
    };
    // Acquire pairs with the release below, so a column within the count is seen complete.
    if (Column* const column = find(m_numberOfColumns.load(std::memory_order_acquire))) {
        return column;
    }
    const std::lock_guard lock(m_addingColumn);
    const std::size_t numberOfColumns = m_numberOfColumns.load(std::memory_order_relaxed);
    // Another thread may have added the key between the first search and the lock; without this
    // second look the key could get two columns.
    if (Column* const column = find(numberOfColumns)) {
        return column;
    }
    if (numberOfColumns == MOST_NUMERIC_KEYS) {
        return nullptr;
    }
    // A value is read only once its state says that it is done.
    m_columns[numberOfColumns] = {std::string(key), std::make_unique<OnceStates<std::uint8_t>[]>(m_numberOfTools),
                                  std::make_unique_for_overwrite<double[]>(m_numberOfTools)};
    // Raised last: with 3 columns the new one is filled at index 3, which no reader searches until
    // the count is 4.
    m_numberOfColumns.store(numberOfColumns + 1, std::memory_order_release);
    return &m_columns[numberOfColumns];
}

} // namespace Vorn::ToolLibraries
