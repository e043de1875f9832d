#pragma once

#include "Host/NC/NCUnit.h"
#include "Host/NC/ToolGeometry.h"
#include "ToolLibrary/Interface/Private/Browsing/TextArena.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Vorn::ToolLibraries {

class RapidjsonToolLibrary;

/// Facts that the first of several threads to ask computes and the others wait for, with two bits of state each in one
/// word, where small values may lie too. When a computation throws, the next to ask tries again. Unlike std::call_once
/// it costs no system call when nobody waits, which counts for thousands of tools; and the facts that a computation
/// asks for never ask for it, so none waits for itself.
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

    /// Bits of the word above those of the states, which hold a value.
    struct Field {
        unsigned shift;
        unsigned mask;
    };

    /// Runs `compute` unless the fact is done, and gives the state that it ends in. `compute` stores the fact's value,
    /// where the threads that see it done read it, and gives DONE or DONE_WITHOUT_VALUE.
    template <class Compute>
    State ensure(unsigned fact, Compute compute)
    {
        return run(fact, [&] { return std::pair(compute(), Word(0)); });
    }

    /// The value of a fact that the field holds, which `compute` gives when it is not known yet.
    template <class Compute>
    unsigned ensure(unsigned fact, Field field, Compute compute)
    {
        run(fact, [&] {
            const auto value = static_cast<Word>(compute());
            return std::pair(DONE, static_cast<Word>((value & field.mask) << field.shift));
        });
        return (m_states.load(std::memory_order_acquire) >> field.shift) & field.mask;
    }

    bool isDone(unsigned fact) const
    {
        return ((m_states.load(std::memory_order_relaxed) >> (BITS * fact)) & MASK) >= DONE;
    }

private:
    static constexpr unsigned BITS = 2;
    static constexpr unsigned MASK = 3;

    /// `compute` gives the state and the bits of the value.
    template <class Compute>
    State run(unsigned fact, Compute compute)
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

    template <class Compute>
    State finish(unsigned shift, Compute& compute)
    {
        std::pair<State, Word> done(EMPTY, 0);
        try {
            done = compute();
        } catch (...) {
            m_states.fetch_and(static_cast<Word>(~(MASK << shift)), std::memory_order_release);
            m_states.notify_all();
            throw;
        }
        // Only this thread changes the fact's bits and those of its value while it is busy, and the others change
        // only their own.
        m_states.fetch_xor(static_cast<Word>(((BUSY ^ done.first) << shift) | done.second), std::memory_order_release);
        m_states.notify_all();
        return done.first;
    }

    std::atomic<Word> m_states = 0;
};

/// What browsing derives from one tool whatever the request: the enumerations in the word of states, and the texts in
/// the arena of their library.
struct ToolFacts {
    enum Fact : unsigned {
        TYPE,
        UNIT,
        INSERT_TYPE,
        NAME,
        SEARCH_TEXT
    };
    using States = OnceStates<std::uint32_t>;

    static constexpr States::Field TYPE_FIELD{10, 0x3F};
    static constexpr States::Field UNIT_FIELD{16, 0x1};
    static constexpr States::Field INSERT_TYPE_FIELD{17, 0x1F};

    /// The text of a fact, which `compute` keeps when it is not known yet.
    template <class Compute>
    TextArena::Ref get(Fact fact, TextArena::Ref ToolFacts::*ref, Compute compute)
    {
        states.ensure(fact, [&] {
            this->*ref = compute();
            return States::DONE;
        });
        return this->*ref;
    }

    States states;
    TextArena::Ref name = 0;       // In the form of WideText
    TextArena::Ref searchText = 0; // A block of SearchText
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
