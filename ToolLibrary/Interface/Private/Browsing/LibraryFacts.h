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
#include <vector>

namespace Vorn::ToolLibraries {

class RapidjsonToolLibrary;

/// Facts that the first of several threads to ask computes and the others wait for, with two bits of state each in one
/// word. When a computation throws, the next to ask tries again. Unlike std::call_once it costs no system call when
/// nobody waits, which counts for thousands of tools; and the facts that a computation asks for never ask for it, so
/// none waits for itself.
template <class Word>
class OnceStates {
public:
    /// A fact that is done has a value, or has none when its computation says so.
    enum State : unsigned {
        EMPTY,
        BUSY,
        DONE,
        DONE_WITHOUT_VALUE
    };

    /// Runs `compute` unless the fact is done, and gives the state that it ends in. `compute` stores the fact's value,
    /// where the threads that see it done read it, and gives DONE or DONE_WITHOUT_VALUE.
    template <class Compute>
    State ensure(unsigned fact, Compute compute)
    {
        const unsigned shift = BITS * fact;
        Word states = m_states.load(std::memory_order_acquire);
        for (;;) {
            const auto state = static_cast<State>((states >> shift) & MASK);
            if (state >= DONE) {
                return state;
            }
            if (state == BUSY) {
                // Another fact of the word may change meanwhile, which only wakes this thread to look again.
                m_states.wait(states, std::memory_order_acquire);
                states = m_states.load(std::memory_order_acquire);
            } else if (m_states.compare_exchange_weak(states, states | static_cast<Word>(BUSY << shift),
                                                      std::memory_order_acquire)) {
                return finish(shift, compute);
            }
        }
    }

    bool isDone(unsigned fact) const
    {
        return ((m_states.load(std::memory_order_relaxed) >> (BITS * fact)) & MASK) >= DONE;
    }

private:
    static constexpr unsigned BITS = 2;
    static constexpr unsigned MASK = 3;

    template <class Compute>
    State finish(unsigned shift, Compute& compute)
    {
        State done = EMPTY;
        try {
            done = compute();
        } catch (...) {
            m_states.fetch_and(static_cast<Word>(~(MASK << shift)), std::memory_order_release);
            m_states.notify_all();
            throw;
        }
        // Only this thread changes the fact's bits while it is busy, and the others change only their own.
        m_states.fetch_xor(static_cast<Word>((BUSY ^ done) << shift), std::memory_order_release);
        m_states.notify_all();
        return done;
    }

    std::atomic<Word> m_states = 0;
};

/// Texts that live as long as their owner, in a few blocks rather than in an allocation each. A text never moves, so it
/// may be read while others are added.
class TextArena {
public:
    /// A copy of the bytes, which `read` gives back.
    const char* keep(std::string_view bytes);
    static std::string_view read(const char* kept);

private:
    static constexpr std::size_t FIRST_BLOCK_SIZE = 256;
    static constexpr std::size_t LAST_BLOCK_SIZE = 64 * 1024;

    std::mutex m_mutex;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextBlockSize = FIRST_BLOCK_SIZE;
};

/// What browsing derives from one tool whatever the request. The enumerations fit in a byte, and the texts lie in the
/// arena of their library.
struct ToolFacts {
    enum Fact : unsigned {
        TYPE,
        UNIT,
        INSERT_TYPE,
        GUID,
        NAME,
        SEARCH_TEXT
    };

    /// The value of a fact, which `compute` gives when it is not known yet.
    template <class T, class Compute>
    const T& get(Fact fact, T ToolFacts::*value, Compute compute)
    {
        states.ensure(fact, [&] {
            this->*value = compute();
            return OnceStates<std::uint32_t>::DONE;
        });
        return this->*value;
    }

    OnceStates<std::uint32_t> states;
    std::uint8_t type = 0;
    std::uint8_t unit = 0;
    std::uint8_t insertType = 0;
    Guid guid;
    const char* name = nullptr;       // In the form of WideText
    const char* searchText = nullptr; // A block of SearchText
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

    TextArena& texts() { return m_texts; }

    /// The rounded value of a parameter of the tool at a position, which `compute` gives when it is not known yet.
    template <class Compute>
    std::optional<double> numericValue(std::string_view key, unsigned position, Compute compute)
    {
        Column* const column = findColumn(key);
        if (!column) {
            return compute();
        }
        double& value = column->values[position];
        const auto state = column->states[position].ensure(0, [&] {
            const std::optional<double> computed = compute();
            value = computed.value_or(0);
            return computed ? OnceStates<std::uint8_t>::DONE : OnceStates<std::uint8_t>::DONE_WITHOUT_VALUE;
        });
        return state == OnceStates<std::uint8_t>::DONE ? std::optional(value) : std::nullopt;
    }

private:
    /// The values of one key. Columns are only added while the facts live, so that finding one takes no lock.
    struct Column {
        std::string key;
        std::unique_ptr<OnceStates<std::uint8_t>[]> states;
        std::unique_ptr<double[]> values;
    };

    /// Null once enough keys are kept.
    Column* findColumn(std::string_view key);

    unsigned m_numberOfTools;
    std::wstring m_countryCode;
    std::unique_ptr<ToolFacts[]> m_tools;
    TextArena m_texts;
    std::mutex m_addingColumn;
    std::array<Column, MOST_NUMERIC_KEYS> m_columns;
    std::atomic<std::size_t> m_numberOfColumns = 0;
};

} // namespace Vorn::ToolLibraries
