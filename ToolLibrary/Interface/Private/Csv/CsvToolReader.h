#pragma once

#include "Host/Csv/CSVReader.h"
#include "Host/Utils/Abortable.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolReaderResult.h"

namespace Vorn::ToolLibraries {

/// Reads a CSV tool library by the format version that its header names. Input that cannot be used ends the import
/// with `InvalidInput`; the errors of the CSV reader pass through.
class TOOLLIBRARY_EXPORT CsvToolReader {
public:
    static csv::CSVFormat options(char delimiter);
    static int getCsvVersion(const csv::CSVReader& reader);

    /// `abortable` is tested after every row.
    static CsvToolReaderResult readTools(csv::CSVReader& reader, const Abortable& abortable);
};

} // namespace Vorn::ToolLibraries
