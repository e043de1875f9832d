/*
 * Loads inputs as zipped libraries, and then opens the same file as a plain archive, reads each
 * entry that it lists and replaces tools.json. The second part does not depend on the first, so it
 * also runs on archives that hold no acceptable library.
 */
#include "Fuzzers/Support/Fuzzer.h"
#include "Fuzzers/Support/Libraries.h"
#include "Tests/Support/P21Builder.h"
#include "Tests/Support/ZipBuilder.h"
#include "ToolLibrary/IO/ZipToolFormat.h"

namespace Vorn::Fuzzing {

std::vector<std::string> seeds()
{
    const std::string library =
        R"({"version": 1, "data": [{"guid": "5e1f0000-0000-4000-8000-000000000001", "type": "drill"}]})";

    Testing::writeZip(scratchFolder().widePath("stored.tools"), {{"tools.json", library}, {"a/"}, {"link", "a", true}});

    Tools::ZipToolFormat deflated(scratchFolder().path("deflated.tools"));
    deflated.addFile("tools.json", QByteArray::fromStdString(library));
    deflated.addFile("geometry", QByteArray::fromStdString(Testing::stepModel()));
    // The archive has to be written before its bytes are read back for the seed.
    deflated.write();

    return {scratchFolder().read("stored.tools").toStdString(), scratchFolder().read("deflated.tools").toStdString()};
}

void fuzz(std::string_view input)
{
    const std::wstring path = writeScratchFile("library.tools", input);
    tryLoad(path);

    Tools::ZipToolFormat archive(QString::fromStdWString(path));
    // The entries are read before tools.json is replaced, so this loop meets the content that came
    // with the input.
    for (const QString& name : archive.getFileNames()) {
        QByteArray content;
        archive.getData(name, content);
    }
    archive.removeFile("tools.json");
    archive.addFile("tools.json", "{}");
}

} // namespace Vorn::Fuzzing
