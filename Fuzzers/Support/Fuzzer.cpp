/*
 * Connects the seeds and fuzz functions of a fuzzer to the entry points that libFuzzer calls. At
 * the start it points the home folders at the scratch folder and writes the seeds into the first
 * folder among the arguments. After that libFuzzer asks for mutated inputs and runs them; about
 * half of the mutations swap a number for an awkward one, and the rest are libFuzzer's own.
 */
#include "Fuzzers/Support/Fuzzer.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <stdexcept>

namespace Vorn::Fuzzing {

namespace {

constexpr std::string_view AWKWARD_VALUES[] = {
    "0",     "-0.0",   "-1",   "1",          "0.5",         "45",         "90",
    "180",   "360",    "1e-9", "5e-324",     "1e9",         "1e154",      "1.7e308",
    "1e999", "-1e308", "nan",  "2147483647", "-2147483648", "4294967296", "9223372036854775808",
    "inf",   "null",   "true", "[]",         "{}",          "\"\"",       "[{}]",
};

/// The numbers in a text, as far as they are not part of a name.
std::vector<std::string_view> numbersIn(std::string_view text)
{
    std::vector<std::string_view> numbers;
    // Starts at 1 because the test looks at the character in front. In "[12,3]" the 12 follows the
    // bracket and the 3 the comma, while the 2 follows a digit and starts no number of its own. A
    // number that runs to the end has the size npos, which substr cuts to what is left.
    for (std::size_t start = 1; start < text.size(); ++start) {
        const std::size_t size = text.substr(start).find_first_not_of("0123456789.-");
        if (size > 0 && std::string_view(" :,[(\"'").find(text[start - 1]) != text.npos) {
            numbers.push_back(text.substr(start, size));
        }
    }
    return numbers;
}

/// Changing single bytes of a text mostly breaks its syntax, and seldom reaches the arithmetic behind the parser.
std::string withAwkwardValue(std::string_view text, std::minstd_rand& random)
{
    std::string changed(text);
    if (const auto numbers = numbersIn(text); !numbers.empty()) {
        const std::string_view number = numbers[random() % numbers.size()];
        // The number is a view into text, so its distance from the start of text is its offset,
        // which also holds in the copy because that is still unchanged.
        changed.replace(number.data() - text.data(), number.size(),
                        AWKWARD_VALUES[random() % std::size(AWKWARD_VALUES)]);
    }
    return changed;
}

void writeSeeds(const std::filesystem::path& corpus)
{
    int number = 0;
    for (const std::string& seed : seeds()) {
        std::ofstream(corpus / ("seed-" + std::to_string(++number)), std::ios::binary) << seed;
    }
}

} // namespace

void require(bool condition, const char* promise)
{
    if (!condition) {
        throw std::logic_error(promise);
    }
}

const Testing::TemporaryFolder& scratchFolder()
{
    static const Testing::TemporaryFolder s_folder;
    return s_folder;
}

std::wstring writeScratchFile(const QString& name, std::string_view bytes)
{
    return scratchFolder().write(name, QByteArrayView(bytes).toByteArray());
}

std::string_view takeUntil(char separator, std::string_view& input)
{
    const std::string_view taken = input.substr(0, input.find(separator));
    // Drops the separator as well: "a=b" cut at the equals sign gives "a" and leaves "b". Without
    // a separator the size plus one would pass the end, so the minimum leaves the input empty.
    // Input that is not empty always shrinks, which ends the loops built on this.
    input.remove_prefix(std::min(taken.size() + 1, input.size()));
    return taken;
}

} // namespace Vorn::Fuzzing

using namespace Vorn::Fuzzing;

extern "C" {

std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t maxSize);

int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (const char* variable : {"HOME", "XDG_DATA_HOME"}) {
        qputenv(variable, scratchFolder().path().toUtf8());
    }
    const std::span arguments(*argv, *argc);
    const auto corpus = std::ranges::find_if(arguments, [](char* path) { return std::filesystem::is_directory(path); });
    if (corpus != arguments.end()) {
        writeSeeds(*corpus);
    }
    return 0;
}

std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    // Seeded from the argument, so that the same seed and text give the same awkward value again.
    std::minstd_rand random(seed);
    if (random() % 2 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    // The changed text may be longer than the buffer. At most maxSize bytes are copied, which cuts
    // off its end, and the number copied is the new size.
    return withAwkwardValue({data, size}, random).copy(data, maxSize);
}

int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    fuzz({data, size});
    return 0;
}

} // extern "C"
