#pragma once

#include <QString>

namespace Vorn::Benchmarks {

enum class Format {
    CURRENT,
    VERSION_1
};

/// The path of an indented JSON library of mills, drills and turning tools, each with a holder and one to three
/// presets. The tools are the same in every run. The file is written on first use and lasts as long as the process.
QString generatedLibrary(int numberOfTools, Format format = Format::CURRENT);

} // namespace Vorn::Benchmarks
