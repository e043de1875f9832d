#pragma once

#include <benchmark/benchmark.h>

#include <span>

namespace Vorn::Benchmarks {

/// One piece of timed work. `run` takes the number of tools as its argument, and must be given a single iteration.
struct Operation {
    const char* name;
    const char* title;
    void (*run)(benchmark::State& state);

    /// The time that it may take, as a multiple of the first operation's.
    double limit;
};

/// The first is the bare parse of the library file.
std::span<const Operation> operations();

} // namespace Vorn::Benchmarks
