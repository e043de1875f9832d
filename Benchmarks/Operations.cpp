/*
 * Holds the operations to be timed and the table that describes them. An operation prepares its
 * input, usually a Workshop on a copy of a generated library, then hands only the work of interest
 * to timed(). Checks with require() throw if the work was not really done, so a fast failure can't
 * pass for a good time. Both imports share importFile(), and the CSV import first makes its own
 * input with the export. The runner gets all of this through operations().
 */
#include "Benchmarks/Operations.h"

#include "Benchmarks/GeneratedLibrary.h"
#include "Benchmarks/Workshop.h"
#include "Host/Platform/MinifiedJsonCpp.h"

#include <QFile>

#include <malloc.h>

#include <algorithm>
#include <functional>

namespace Vorn::Benchmarks {
namespace {

using namespace ToolLibraries;

// The argument that the benchmark was registered with, which is the number of tools.
int sizeOf(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

void timed(benchmark::State& state, const std::function<void()>& work)
{
    // Fresh memory costs page faults. Without this, only the work that finds none left over would pay for them.
    malloc_trim(0);

    // The clock starts as this loop is entered and stops as it ends. What a caller does before or
    // after timed() is therefore not measured.
    for ([[maybe_unused]] const auto iteration : state) {
        work();
    }
}

int toolsIn(const rapidjson::Document& library)
{
    return static_cast<int>(library["data"].Size());
}

// Returned by value, since the page is destroyed at the end of this expression.
Json::Value firstToolOfPage(Workshop& workshop)
{
    return workshop.browse()->tools()[Workshop::library().toUtf8()][0];
}

void parse(benchmark::State& state)
{
    const QString file = generatedLibrary(sizeOf(state));
    // Declared outside the timed work so that the tools can be counted afterwards, and so that
    // freeing the parsed document is not part of the time.
    rapidjson::Document document;
    timed(state, [&] { document = parseBare(file); });
    require(toolsIn(document) == sizeOf(state), "The parse lost tools");
}

void load(benchmark::State& state)
{
    Workshop workshop(generatedLibrary(sizeOf(state)));
    timed(state, [&] { workshop.start(); });
    require(workshop.numberOfTools() == sizeOf(state), "The load lost tools");
}

void firstPage(benchmark::State& state)
{
    Workshop workshop(generatedLibrary(sizeOf(state)));
    // Loading happens before the clock starts. browse() itself throws if the page is not full or
    // not filtered.
    workshop.start();
    timed(state, [&] { workshop.browse(); });
}

/// The library keeps what it has derived from its tools for the pages that follow the first.
void page(benchmark::State& state)
{
    Workshop workshop(generatedLibrary(sizeOf(state)));
    workshop.start();
    // Untimed, so that the measured page finds the derived data already there.
    workshop.browse();
    int step = 0;
    // Incremented before use: the first timed request is for step 1, the tools from offset 50, and
    // not for the page that was just fetched.
    timed(state, [&] { workshop.browse(++step); });
}

void edit(benchmark::State& state)
{
    // Must not occur in any generated tool, as the check below expects to find it exactly once in
    // the file.
    constexpr auto DESCRIPTION = "Reground on Tuesday";

    Workshop workshop(generatedLibrary(sizeOf(state)));
    workshop.start();
    // Only the description of an existing tool is changed. Its identity stays, so the number of
    // tools must be the same after the edit.
    Json::Value json = firstToolOfPage(workshop);
    json["description"] = DESCRIPTION;
    const LibraryTool tool(Workshop::library(), Tool(MinifiedJsonCpp::write(json)));

    timed(state, [&] { require(!workshop.service().editTools({tool}).at(0).hasError(), "The edit failed"); });
    require(readFile(workshop.libraryPath()).count(DESCRIPTION) == 1, "The edit did not reach the file");
    require(toolsIn(parseBare(workshop.libraryPath())) == sizeOf(state), "The edit lost tools");
}

void loadVersion1(benchmark::State& state)
{
    Workshop workshop(generatedLibrary(sizeOf(state), Format::VERSION_1));
    timed(state, [&] { workshop.start(); });
    require(workshop.numberOfTools() == sizeOf(state), "The migration lost tools");

    const Json::Value tool = firstToolOfPage(workshop);
    // Looks at three things that inVersion1() had changed: BMC was wrapped in an object, one
    // preset was stored under "*", and the ramp angle was removed.
    require(tool["BMC"].isString() && !tool["start-values"].isMember("*") &&
                tool["start-values"]["presets"][0].isMember("ramp-angle"),
            "The tools were not migrated");
}

void importFile(benchmark::State& state, const QString& file)
{
    // Starts from a library without tools, so the count at the end is the number of tools
    // imported.
    Workshop workshop(generatedLibrary(0));
    workshop.start();
    // The answer to the question for a file has to be in place before the import asks it.
    workshop.user().setWhichToolToImport(file.toStdWString());

    timed(state, [&] {
        const ImportToolsResult results = workshop.service().importTools(Workshop::library());
        // An empty list of results would pass this test as well. The count after the timing
        // catches an import that did nothing.
        require(std::ranges::none_of(results, &ImportToolResult::hasError), "The import failed");
    });
    require(toolsIn(parseBare(workshop.libraryPath())) == sizeOf(state), "The import lost tools");
}

void importJson(benchmark::State& state)
{
    importFile(state, generatedLibrary(sizeOf(state)));
}

void exportTo(Workshop& workshop, const QString& file)
{
    workshop.user().setWhereToExportToolLibrary(file.toStdWString());
    require(!workshop.service().exportLibraries({Workshop::library()}).at(0).hasError(), "The export failed");
}

void exportCsv(benchmark::State& state)
{
    Workshop workshop(generatedLibrary(sizeOf(state)));
    workshop.start();
    const QString file = workshop.path("Export.csv");
    timed(state, [&] { exportTo(workshop, file); });
    // A lower bound, not an exact count: 2000 tools need at least 2001 line feeds.
    require(readFile(file).count('\n') > sizeOf(state), "The export lost tools");
}

void importCsv(benchmark::State& state)
{
    const QString library = generatedLibrary(sizeOf(state));
    // Lies beside the cached library, as in "20000-0.json.csv", and so is made once per size and
    // removed with the same temporary folder.
    const QString file = library + ".csv";
    if (!QFile::exists(file)) {
        // The block ends this workshop before importFile() makes its own, since only one may live
        // at a time.
        Workshop workshop(library);
        workshop.start();
        exportTo(workshop, file);
    }
    importFile(state, file);
}

// The parse has to stay first, because its time is the unit of the limits: at 0.2 s for the parse,
// a limit of 1.5 allows 0.3 s. The names also serve as keys when the times are looked up, so they
// must be unique.
constexpr Operation OPERATIONS[] = {
    {"parse", "F: a bare RapidJSON parse of the file", parse, 1},
    {"load", "starting, until the library is loaded", load, 1.5},
    {"page", "a searched, filtered and sorted page", page, 0.15},
    {"firstPage", "the first such page after the load", firstPage, 0.5},
    {"edit", "editing one tool, saved to disk", edit, 2},
    {"loadVersion1", "starting, with the tools in version 1", loadVersion1, 25},
    {"importJson", "importing into an empty library", importJson, 25},
    {"exportCsv", "CSV export", exportCsv, 25},
    {"importCsv", "CSV import", importCsv, 25},
};

} // namespace

std::span<const Operation> operations()
{
    return OPERATIONS;
}

} // namespace Vorn::Benchmarks
