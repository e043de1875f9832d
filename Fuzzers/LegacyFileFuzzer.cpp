/*
 * Loads inputs as qvrlib files and hands each library that is accepted to use, which browses,
 * saves and opens it.
 */
#include "Fuzzers/Support/Fuzzer.h"
#include "Fuzzers/Support/Libraries.h"
#include "Host/Core/ToolLibrary.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"

namespace Vorn::Fuzzing {

std::vector<std::string> seeds()
{
    std::vector<std::string> files;
    for (const ToolSpecification& tool : Tools::ToolFormatConverter::convert(seedTools(), std::nullopt)) {
        ToolLibrary table;
        table.setTool(table.allocateId(), tool);
        // Each tool goes through the same scratch file, so it is read back before the next one is
        // saved.
        table.saveTo(scratchFolder().widePath("seed.qvrlib"));
        files.push_back(scratchFolder().read("seed.qvrlib").toStdString());
    }
    return files;
}

void fuzz(std::string_view input)
{
    if (const auto library = tryLoad(writeScratchFile("library.qvrlib", input))) {
        use(library);
    }
}

} // namespace Vorn::Fuzzing
