#include "ToolLibrary/Interface/Private/Browsing/LibraryFacts.h"

#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Interface/Private/Browsing/PackedSize.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

#include <bit>
#include <cstring>
#include <stdexcept>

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
    if (Column* const column = find(m_numberOfColumns.load(std::memory_order_acquire))) {
        return column;
    }
    const std::lock_guard lock(m_addingColumn);
    const std::size_t numberOfColumns = m_numberOfColumns.load(std::memory_order_relaxed);
    if (Column* const column = find(numberOfColumns)) {
        return column;
    }
    if (numberOfColumns == MOST_NUMERIC_KEYS) {
        return nullptr;
    }
    // A value is read only once its state says that it is done.
    m_columns[numberOfColumns] = {std::string(key), std::make_unique<OnceStates<std::uint8_t>[]>(m_numberOfTools),
                                  std::make_unique_for_overwrite<double[]>(m_numberOfTools)};
    m_numberOfColumns.store(numberOfColumns + 1, std::memory_order_release);
    return &m_columns[numberOfColumns];
}

std::size_t TextArena::blockOf(std::uint64_t ref)
{
    return static_cast<std::size_t>(std::bit_width((ref >> FIRST_BLOCK_BITS) + 1)) - 1;
}

TextArena::Ref TextArena::keep(std::string_view bytes)
{
    std::string size;
    PackedSize::append(size, bytes.size());
    const std::size_t needed = size.size() + bytes.size();

    const std::lock_guard lock(m_mutex);
    std::size_t block = blockOf(m_next);
    // A text that does not fit into the rest of its block goes into the first later one that it fits into. The memory
    // that it leaves is never touched, and so costs no page.
    if (block >= MOST_BLOCKS || m_next + needed > startOf(block + 1)) {
        ++block;
        while (block < MOST_BLOCKS && needed > startOf(block + 1) - startOf(block)) {
            ++block;
        }
        if (block >= MOST_BLOCKS) {
            throw std::length_error("The texts of the tools take too much memory");
        }
        m_next = startOf(block);
    }
    if (!m_blocks[block]) {
        m_blocks[block] = std::make_unique_for_overwrite<char[]>(startOf(block + 1) - startOf(block));
    }
    char* const kept = m_blocks[block].get() + (m_next - startOf(block));
    std::memcpy(kept, size.data(), size.size());
    std::memcpy(kept + size.size(), bytes.data(), bytes.size());
    const auto ref = static_cast<Ref>(m_next);
    m_next += needed;
    return ref;
}

std::string_view TextArena::read(Ref ref) const
{
    const std::size_t block = blockOf(ref);
    const char* kept = m_blocks[block].get() + (ref - startOf(block));
    const std::size_t size = PackedSize::take(kept);
    return {kept, size};
}

} // namespace Vorn::ToolLibraries
