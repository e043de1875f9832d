/*
 * Measures memory by starting this same program again for each figure. In the parent, ofService()
 * and ofDocument() have peakOf() launch one child for the work and one that idles, and return the
 * difference. In the child, runAsChild() does the work and prints its peak, which the parent reads
 * from the child's standard output.
 */
#include "Benchmarks/PeakMemory.h"

#include "Benchmarks/GeneratedLibrary.h"
#include "Benchmarks/Workshop.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <iostream>

namespace Vorn::Benchmarks::PeakMemory {
namespace {

constexpr auto CHILD_OPTION = "--peak-memory-of";
constexpr auto IDLE = "idle";
constexpr auto SERVICE = "service";
constexpr auto DOCUMENT = "document";

/// Not from getrusage, whose figure a child inherits from its parent.
QString ownPeak()
{
    // VmHWM is the highest resident size so far, and doesn't fall when memory is freed. Without a
    // match the text is empty, which the parent reads as 0 and rejects.
    return QRegularExpression(R"(VmHWM:\s*(\d+) kB)").match(QString(readFile("/proc/self/status"))).captured(1);
}

double peakOf(const QString& work, const QString& libraryFile)
{
    QProcess child;
    // Error messages of the child reach the console, while its standard output stays readable
    // here.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The order is a contract with runAsChild(), which reads these as arguments 1 to 4. Both
    // libraries are generated by the parent, so the child's peak doesn't include that work.
    child.start(QCoreApplication::applicationFilePath(), {CHILD_OPTION, work, libraryFile, generatedLibrary(0)});
    child.waitForFinished(-1);

    const double peak = child.readAllStandardOutput().toDouble();
    require(peak > 0, "The peak memory could not be measured");
    return peak;
}

} // namespace

double ofService(const QString& libraryFile)
{
    return peakOf(SERVICE, libraryFile) - peakOf(IDLE, libraryFile);
}

double ofDocument(const QString& libraryFile)
{
    return peakOf(DOCUMENT, libraryFile) - peakOf(IDLE, libraryFile);
}

bool runAsChild(const QStringList& arguments)
{
    if (arguments.value(1) != CHILD_OPTION) {
        return false;
    }
    const QString work = arguments.value(2);
    const QString libraryFile = arguments.value(3);
    const QString emptyLibraryFile = arguments.value(4);

    // The document child also runs a service on the empty library, just as the idle one does. The
    // subtraction then leaves the parse alone.
    Workshop workshop(work == SERVICE ? libraryFile : emptyLibraryFile);
    workshop.start();
    if (work == SERVICE) {
        workshop.browse();
    } else if (work == DOCUMENT) {
        parseBare(libraryFile);
    }
    // Must remain the only standard output of the child, as the parent converts all of it to one
    // number.
    std::cout << ownPeak().toStdString();
    return true;
}

} // namespace Vorn::Benchmarks::PeakMemory
