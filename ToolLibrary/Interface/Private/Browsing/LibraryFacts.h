#pragma once

#include "Host/NC/NCUnit.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Utils/Guid.h"
#include "ToolLibrary/Interface/Private/Browsing/SearchText.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn::ToolLibraries {

class RapidjsonToolLibrary;

/// A value that the first of several threads to ask computes, and that the others wait for. When the computation
/// throws, the next to ask tries again. Unlike std::call_once it costs no system call when nobody waits, which counts
/// for thousands of tools; and the values that a computation asks for never ask for it, so none waits for itself.
template <class T>
class Once {
public:
    template <class Compute>
    const T& get(Compute compute)
    {
        for (;;) {
            std::uint8_t state = m_state.load(std::memory_order_acquire);
            if (state == DONE) {
                return m_value;
            }
            if (state == BUSY) {
                m_state.wait(BUSY, std::memory_order_acquire);
            } else if (m_state.compare_exchange_strong(state, BUSY, std::memory_order_acquire)) {
                finish(compute);
            }
        }
    }

private:
    enum : std::uint8_t {
        EMPTY,
        BUSY,
        DONE
    };

    template <class Compute>
    void finish(Compute& compute)
    {
        try {
            m_value = compute();
            m_state.store(DONE, std::memory_order_release);
        } catch (...) {
            m_state.store(EMPTY, std::memory_order_release);
            m_state.notify_all();
            throw;
        }
        m_state.notify_all();
    }

    std::atomic<std::uint8_t> m_state = EMPTY;
    T m_value{};
};

/// What browsing derives from one tool whatever the request.
struct ToolFacts {
    Once<ToolGeometry::Type> type;
    Once<NCUnit::Unit> unit;
    Once<ToolGeometry::InsertType> insertType;
    Once<Guid> guid;
    Once<std::wstring> name;
    Once<SearchText> searchText;
};

/// What browsing derives from the tools of one library in one language. The library keeps it while it is unchanged,
/// so that each tool is named and read once and not at every page; pages that overlap share it, and each fact is
/// computed when a page first needs it.
class LibraryFacts {
public:
    /// How many numeric keys are kept. Each costs a value for every tool, and a dialog filters and sorts by few.
    static constexpr std::size_t MOST_NUMERIC_KEYS = 16;

    LibraryFacts(unsigned numberOfTools, std::wstring countryCode);

    /// Those of a library in the current language.
    static std::shared_ptr<LibraryFacts> of(const RapidjsonToolLibrary& library);

    /// The language of the names.
    const std::wstring& countryCode() const { return m_countryCode; }

    ToolFacts& tool(unsigned position) { return m_tools[position]; }

    /// The rounded value of a parameter of the tool at a position; null once enough keys are kept.
    Once<std::optional<double>>* numericValue(std::string_view key, unsigned position);

private:
    /// The values of one key. Columns are only added while the facts live, so that finding one takes no lock.
    struct Column {
        std::string key;
        std::unique_ptr<Once<std::optional<double>>[]> values;
    };

    unsigned m_numberOfTools;
    std::wstring m_countryCode;
    std::unique_ptr<ToolFacts[]> m_tools;
    std::mutex m_addingColumn;
    std::array<Column, MOST_NUMERIC_KEYS> m_columns;
    std::atomic<std::size_t> m_numberOfColumns = 0;
};

} // namespace Vorn::ToolLibraries
