/*
 * Turns a list of entries into a zip file through libzip, replacing what the path held; a failed
 * step fails the running test but returns only from here.
 */
#include "Tests/Support/ZipBuilder.h"

#include "Host/Utils/Messages.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace Vorn::Testing {

void writeZip(const std::wstring& path, const std::vector<ZipEntry>& entries)
{
    constexpr zip_uint32_t LINK_MODE = 0120777;
    constexpr std::size_t LARGE = 1 << 20;

    zip_t* archive = zip_open(Messages::fromWideUnicodeToUTF8(path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry& entry : entries) {
        // The 0 leaves the bytes with the entry: libzip reads them in zip_close, so the entries
        // must live until then.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_GUESS);
        ASSERT_GE(index, 0) << entry.name;
        zip_set_file_compression(archive, index, entry.bytes.size() < LARGE ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        if (entry.isLink) {
            // For Unix the file mode sits in the upper 16 bits of the attributes, hence the shift.
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, LINK_MODE << 16);
        }
    }
    ASSERT_EQ(zip_close(archive), 0);
}

} // namespace Vorn::Testing
