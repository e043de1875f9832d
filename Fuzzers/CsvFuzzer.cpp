#include "Fuzzers/Support/Fuzzer.h"
#include "Fuzzers/Support/Libraries.h"
#include "Host/Core/ToolLibraryVersion.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolWriter.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"

#include <sstream>
#include <stdexcept>

namespace Vorn::Fuzzing {

using namespace ToolLibraries;

namespace {

std::string toCsv(const DiskLibrary& library)
{
    const auto table = std::make_shared<std::ostringstream>();
    CsvToolWriter(table, ',').writeToolLibrary(library);
    return table->str();
}

} // namespace

std::vector<std::string> seeds()
{
    std::vector<std::string> tables;
    for (const QVariant& tool : seedTools()) {
        const std::string text = libraryText({tool}, ToolLibraryVersion::latestVersion());
        tables.push_back(toCsv(*RapidjsonToolLibrary::fromString(text, AbortableImpl())));
    }
    return tables;
}

void fuzz(std::string_view input)
{
    std::shared_ptr<DiskLibrary> library;
    try {
        library = tryLoad(writeScratchFile("library.csv", input));
    } catch (const std::runtime_error&) {
        // The loader passes on what the parser says of a short row or of too large an integer.
    } catch (const std::out_of_range&) {
        // So it does for too large a CSV version.
    }
    if (library) {
        toCsv(*library);
    }
}

} // namespace Vorn::Fuzzing
