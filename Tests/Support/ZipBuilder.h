#pragma once

#include <string>
#include <vector>

namespace Vorn::Testing {

struct ZipEntry {
    std::string name; ///< Stored as it is, however hostile.
    std::string bytes = {};
    bool isLink = false;
};

/// Writes an archive. Entries below 1 MiB are not compressed, so that a test can find and damage their bytes.
void writeZip(const std::wstring& path, const std::vector<ZipEntry>& entries);

} // namespace Vorn::Testing
