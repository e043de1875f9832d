// Times the service on a large library. Machines differ and are noisy, so each time is given as a multiple of F, the
// time of a bare parse of the same file in the same run.

#include "Benchmarks/GeneratedLibrary.h"
#include "Benchmarks/Operations.h"
#include "Benchmarks/PeakMemory.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace Vorn::Benchmarks;

namespace {

constexpr int SMALL = 2'000;
constexpr int LARGE = 20'000;

/// How many times as long ten times the tools may take.
constexpr double GROWTH_LIMIT = 13;

/// How many times the memory of the bare document the service may take.
constexpr double MEMORY_LIMIT = 1.4;

/// In seconds.
struct Times {
    double elapsed = std::numeric_limits<double>::infinity();
    double processor = std::numeric_limits<double>::infinity();
};

/// Keeps the best times of each benchmark's repetitions, since noise only ever adds to them.
class BestTimes : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override
    {
        GetErrorStream() << "Measuring, which takes a few minutes...\n\n";
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                Times& best = m_times[{run.run_name.function_name, run.run_name.args}];
                best.elapsed = std::min(best.elapsed, run.real_accumulated_time);
                best.processor = std::min(best.processor, run.cpu_accumulated_time);
            }
        }
    }

    /// None for a benchmark that was filtered out.
    std::optional<Times> of(const Operation& operation, int size) const
    {
        const auto found = m_times.find({operation.name, std::to_string(size)});
        return found == m_times.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::map<std::pair<std::string, std::string>, Times> m_times;
};

/// A figure that is over its limit is marked.
QString figure(double value, const QString& unit, std::optional<double> limit = std::nullopt)
{
    return QString::number(value, 'f', 2) + unit + (limit && value > *limit ? " !" : "");
}

void printRow(const QString& title, const QStringList& cells)
{
    QString row = title.leftJustified(40);
    for (const QString& cell : cells) {
        row += cell.rightJustified(12);
    }
    std::cout << row.toStdString() << '\n';
}

void printTimes(const BestTimes& times)
{
    const std::optional<Times> f = times.of(operations().front(), LARGE);
    const qint64 megabytes = QFileInfo(generatedLibrary(LARGE)).size() / 1'000'000;
    printRow(QString("%1 tools, %2 MB").arg(LARGE).arg(megabytes),
             {"time", "measured", "at most", "processor", "growth"});

    for (const Operation& operation : operations()) {
        const std::optional<Times> small = times.of(operation, SMALL);
        if (const std::optional<Times> large = times.of(operation, LARGE)) {
            printRow(operation.title,
                     {figure(large->elapsed, " s"), f ? figure(large->elapsed / f->elapsed, " F", operation.limit) : "",
                      figure(operation.limit, " F"), f ? figure(large->processor / f->processor, " F") : "",
                      small ? figure(large->processor / small->processor, " x", GROWTH_LIMIT) : ""});
        }
    }
}

void printMemory()
{
    const double service = PeakMemory::ofService(generatedLibrary(LARGE));
    const double document = PeakMemory::ofDocument(generatedLibrary(LARGE));
    printRow("peak memory of loading and paging",
             {QString("%1 MiB").arg(qRound(service / 1024)), figure(service / document, " M", MEMORY_LIMIT),
              figure(MEMORY_LIMIT, " M"), "",
              figure(service / PeakMemory::ofService(generatedLibrary(SMALL)), " x", GROWTH_LIMIT)});
}

void runBenchmarks()
{
    // Free memory goes back to the system before each measurement, but only the main arena gives up all of it.
    mallopt(M_ARENA_MAX, 1);

    for (const Operation& operation : operations()) {
        // Libraries load on threads of their own.
        benchmark::RegisterBenchmark(operation.name, operation.run)
            ->Arg(SMALL)
            ->Arg(LARGE)
            ->Iterations(1)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    }
    BestTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);

    printTimes(times);
    if (benchmark::GetBenchmarkFilter().empty()) {
        printMemory();
    }
    std::cout << "\nM is the peak memory of the bare parse. Growth is from " << SMALL
              << " tools, in processor time, and may be " << GROWTH_LIMIT
              << " x.\nA ! marks a figure over its limit.\n";
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const QCoreApplication application(argc, argv);
    try {
        if (PeakMemory::runAsChild(QCoreApplication::arguments())) {
            return EXIT_SUCCESS;
        }
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            return EXIT_FAILURE;
        }
        runBenchmarks();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
