#include "ToolLibrary/Interface/Private/ToolSourceSink/LibrarySaver.h"

#include "Host/Core/ToolLibrary.h"
#include "Host/Interface/Exception.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/IO/CloudFolder.h"
#include "ToolLibrary/IO/ToolLibraryJsonStorage.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolWriter.h"

#include <sstream>
#include <vector>

namespace Vorn::ToolLibraries {

using Tools::ToolLibraryJsonStorage;
using Tools::ToolLibraryUrl;

namespace {

/// The address of the file written. Whatever library the tools come from, the JSON storage tells the cloud of the file
/// only where it lies in the cloud folder: an export elsewhere is a plain file, of which the cloud must not be told.
ToolLibraryUrl addressOfFile(const QString& fileName)
{
    return {fileName, Tools::ProtocolType::Custom};
}

bool saveLibraryAsJson(const ToolLibraryUrl& url, const QString& fileName, const ExportableLibrary& library)
{
    const ToolLibraryUrl target = addressOfFile(fileName);
    if (url.isDocumentLibrary() || url.isSetup()) {
        return ToolLibraryJsonStorage::saveLibrary(target, library.toQVariantMap(), true);
    }
    return ToolLibraryJsonStorage::saveLibrary(target,
                                               [&](QIODevice& file) { return library.writeIndentedJson(file); });
}

bool saveLibraryAsCSV(const QString& fileName, const std::vector<ToolSpecification>& tools, unsigned version)
{
    const auto table = std::make_shared<std::ostringstream>();
    return CsvToolWriter(table, ',').writeTools(tools, version) &&
           FileSystem::saveAtomically(fileName.toStdWString(), QByteArrayView(table->view())) ==
               FileSystem::SaveResult::SAVED;
}

bool saveLibraryAsQvrlib(const QString& fileName, const std::vector<ToolSpecification>& tools)
{
    const std::wstring path = fileName.toStdWString();
    if (!FileSystem::exists(path) && !FileSystem::isValidFileName(FileSystem::getFileNameFromPath(path))) {
        return false;
    }
    Vorn::ToolLibrary table;
    for (const ToolSpecification& tool : tools) {
        table.setTool(table.allocateId(), tool);
    }
    return table.saveTo(path);
}

struct Written {
    bool isWritten;
    qsizetype leftOut = 0;
};

/// The formats that hold a tool as the host's tool model does.
Written saveThroughToolModel(const QString& fileName, const ExportableLibrary& library, bool isLegacy)
{
    // Each tool object is converted as it comes, so that the objects of a large library never lie in memory at once.
    // A tool that the format cannot hold is left out, not written as a stand-in that an import would take for it.
    std::vector<ToolSpecification> tools;
    qsizetype leftOut = 0;
    const unsigned version = library
                                 .forEachTool([&](const QVariantMap& tool) {
                                     if (!LibrarySaver::canHold(tool)) {
                                         ++leftOut;
                                         return;
                                     }
                                     Tools::ToolFormatConverter::convert(tool, tools.emplace_back(), std::nullopt);
                                 })
                                 .toUInt();
    const Written written{isLegacy ? saveLibraryAsQvrlib(fileName, tools) : saveLibraryAsCSV(fileName, tools, version),
                          leftOut};
    // The JSON storage tells the cloud of the files that it writes; of these files nobody else does.
    if (written.isWritten) {
        Tools::CloudFolder::announceUpload(fileName.toStdWString());
    }
    return written;
}

Written saveByFileName(const ToolLibraryUrl& url, const QString& fileName, const ExportableLibrary& library)
{
    if (fileName.endsWith(ToolLibraryUrl::libraryJsonExtension) ||
        fileName.endsWith(ToolLibraryUrl::libraryToolsExtension)) {
        return {saveLibraryAsJson(url, fileName, library)};
    }
    if (fileName.endsWith(ToolLibraryUrl::libraryQvrLibExtension)) {
        return saveThroughToolModel(fileName, library, true);
    }
    if (fileName.endsWith(ToolLibraryUrl::libraryCsvExtension)) {
        return saveThroughToolModel(fileName, library, false);
    }
    throw UnknownError("Invalid file format");
}

} // namespace

qsizetype LibrarySaver::saveLibrary(const ToolLibraryUrl& url, const QString& fileName,
                                    const ExportableLibrary& library)
{
    VORN_EXPECTS(!fileName.endsWith(ToolLibraryUrl::libraryHubExtension));
    const Written written = saveByFileName(url, fileName, library);
    if (!written.isWritten) {
        throw IOError("Failed to export library");
    }
    return written.leftOut;
}

/// The legacy file and CSV keep a tool as one of the host's tool types: one without a type would read back as nothing
/// much, one of another type as a tool of no particular type.
bool LibrarySaver::canHold(const QVariantMap& tool)
{
    const QVariant type = tool.value("type");
    return type.typeId() == QMetaType::QString &&
           ToolGeometry::getToolTypeFromStringNoThrow(type.toString().toStdWString()).has_value();
}

} // namespace Vorn::ToolLibraries
