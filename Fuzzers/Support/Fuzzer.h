#pragma once

#include "Tests/Support/Environment.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Fuzzing {

/// Each fuzzer defines these two. The seeds are written into its corpus folder when it starts.
std::vector<std::string> seeds();

/// Every exception that leaves it is a finding, as are a crash, a hang, a leak and undefined behaviour.
void fuzz(std::string_view input);

/// Makes a finding of a promise that is not kept.
void require(bool condition, const char* promise);

/// For the readers that want a file.
const Testing::TemporaryFolder& scratchFolder();
std::wstring writeScratchFile(const QString& name, std::string_view bytes);

/// Takes the text in front of the next separator, or else all of it, off the input.
std::string_view takeUntil(char separator, std::string_view& input);

} // namespace Vorn::Fuzzing
