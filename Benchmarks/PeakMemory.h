#pragma once

#include <QString>
#include <QStringList>

/// A process remembers only one peak of its memory, so each is measured in a child process of its own.
namespace Vorn::Benchmarks::PeakMemory {

/// In kilobytes: the peak of loading and paging the library, above that of an idle service.
double ofService(const QString& libraryFile);

/// In kilobytes: the peak of a bare parse of the library, above that of an idle service.
double ofDocument(const QString& libraryFile);

/// If the arguments are those of such a child process, does its work, prints its peak, and returns true.
bool runAsChild(const QStringList& arguments);

} // namespace Vorn::Benchmarks::PeakMemory
