/*
 * Loads an input as a zipped tool package, first directly through the package format and then
 * through the general loader. An input that is empty or starts with PK becomes the file as it
 * stands, and any other is read as a listing from which an archive is built. Exceptions of the
 * library's own type end the loading quietly, and the geometry map is then synchronised with an
 * empty list.
 */
#include "Fuzzers/Support/Fuzzer.h"
#include "Fuzzers/Support/Libraries.h"
#include "Host/Interface/Exception.h"
#include "Tests/Support/P21Builder.h"
#include "Tests/Support/ZipBuilder.h"
#include "ToolLibrary/IO/UnconfirmedZipGTCFormat.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"

#include <algorithm>

namespace Vorn::Fuzzing {

namespace {

/// Checksums keep changed content out of a real archive. So an input may also be a listing of entries, each a name, a
/// line feed, the content and a form feed.
std::wstring packageOf(std::string_view input)
{
    if (input.empty() || input.starts_with("PK")) {
        return writeScratchFile("package.zip", input);
    }
    std::vector<Testing::ZipEntry> entries;
    while (!input.empty()) {
        // The form feed ends an entry and its first line feed ends the name, so "a\nX\fb\nY" gives
        // an entry a with X and an entry b with Y.
        std::string_view content = takeUntil('\f', input);
        std::string_view name = takeUntil('\n', content);
        // The name ends at a null character too. The cut comes before the search for duplicates,
        // so "a\0b" counts as a second "a" and is dropped.
        name = takeUntil('\0', name);
        if (std::ranges::count(entries, name, &Testing::ZipEntry::name) == 0) {
            entries.push_back({std::string(name), std::string(content)});
        }
    }
    const std::wstring path = scratchFolder().widePath("package.zip");
    Testing::writeZip(path, entries);
    return path;
}

} // namespace

std::vector<std::string> seeds()
{
    const std::string product = Testing::P21Builder({"71E01A0E85121"}, {{"IC", "9.525"}, {"SC", "D", "text"}})
                                    .ordered("SDJCL 1212K 11")
                                    .document("product_3d_model_basic", "a.stp")
                                    .bytes();
    const std::string products =
        "product_data_files/a.p21\n" + product + "\fproduct_3d_models_basic/a.stp\n" + Testing::stepModel();
    const std::string listed =
        "package_assortment.xml\n<package_assortment><item><p21_file_url>/product_data_files/a.p21</p21_file_url>"
        "<unit_system>imperial</unit_system></item></package_assortment>\f"
        "package_meta_data.xml\n<package_meta_data><language><language_code>eng</language_code>"
        "<disclaimer_url>/disclaimer/eng.txt</disclaimer_url></language></package_meta_data>\f"
        "disclaimer/eng.txt\nAt your own risk\f" +
        products;
    // Called for the file it leaves behind: the last seed is that archive read back, the same
    // package as real zip bytes.
    packageOf(listed);
    return {products, listed, scratchFolder().read("package.zip").toStdString()};
}

void fuzz(std::string_view input)
{
    const std::wstring path = packageOf(input);
    try {
        Tools::UnconfirmedZipGTCFormat::load(path, AbortableImpl())->getNumberOfTools();
        // Reached only if the direct load did not throw, since both share the try block.
        tryLoad(path);
    } catch (const ToolLibraries::Exception&) {
        // A refusal is no finding.
    }
    ToolLibraries::Tool3DGeometryMap::syncLibraries({});
}

} // namespace Vorn::Fuzzing
