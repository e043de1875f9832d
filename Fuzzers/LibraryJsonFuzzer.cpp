/*
 * Loads inputs as JSON libraries and hands each one that is accepted to use, which browses, saves
 * and opens it. The seeds are a handwritten tool and the sample tools.
 */
#include "Fuzzers/Support/Fuzzer.h"
#include "Fuzzers/Support/Libraries.h"
#include "Host/Core/ToolLibraryVersion.h"

namespace Vorn::Fuzzing {

std::vector<std::string> seeds()
{
    std::vector<std::string> texts{R"({"version": 1, "data": [{
        "guid": "5e1f0000-0000-4000-8000-000000000001", "type": "tapered mill", "unit": "millimeters",
        "description": "\u00d8 6 \"old\"\n", "BMC": {"description": "hss"}, "expressions": {"tool_diameter": "2 * 3"},
        "geometry": {"DC": 6, "RE": 1, "TA": 10, "LCF": 20, "LB": 30, "OAL": 60, "NOF": 2},
        "start-values": {"*": {"n": 5000, "v_f": 1000}}, "post-process": {"number": 1, "coolant": "flood"}}]})"};
    for (const QVariant& tool : seedTools()) {
        // The two texts hold the same tool and differ in the version number alone, so the same
        // data is read under the first version and the latest.
        texts.push_back(libraryText({tool}, 1));
        texts.push_back(libraryText({tool}, ToolLibraryVersion::latestVersion()));
    }
    return texts;
}

void fuzz(std::string_view input)
{
    if (const auto library = tryLoad(writeScratchFile("library.json", input))) {
        use(library);
    }
}

} // namespace Vorn::Fuzzing
