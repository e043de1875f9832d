#include "ToolLibrary/Interface/Private/ToolSourceSink/LibrarySaver.h"

#include "Host/Application/CloudLibraries.h"
#include "Host/Core/ToolLibrary.h"
#include "Host/Interface/Exception.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/IO/FilePaths.h"
#include "ToolLibrary/IO/ToolLibraryJsonStorage.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolWriter.h"

#include <QDir>

#include <algorithm>
#include <functional>
#include <sstream>

namespace Vorn::ToolLibraries {

using Tools::ToolLibraryJsonStorage;
using Tools::ToolLibraryUrl;

namespace {

bool isInCloudFolder(const QString& fileName)
{
    // Without cloud libraries there is no cloud folder to ask for.
    if (!CloudLibraries::EnableCloudLibraries()) {
        return false;
    }
    const QString inside =
        QDir(QString::fromStdWString(Tools::FilePaths::get().cloudLibrariesFolder())).relativeFilePath(fileName);
    return !QDir::isAbsolutePath(inside) && inside != ".." && !inside.startsWith("../");
}

/// The address of the file written. Whatever library the tools come from, the file is one of the cloud's only when it
/// lies in the cloud folder: an export elsewhere is a plain file, of which the cloud must not be told.
ToolLibraryUrl addressOfFile(const QString& fileName)
{
    return {fileName, isInCloudFolder(fileName) ? Tools::ProtocolType::Cloud : Tools::ProtocolType::Custom};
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

bool saveLibraryAsCSV(const QString& fileName, const ExportableLibrary& library)
{
    const auto table = std::make_shared<std::ostringstream>();
    return CsvToolWriter(table, ',').writeToolLibrary(library) &&
           FileSystem::saveAtomically(fileName.toStdWString(), QByteArrayView(table->view())) ==
               FileSystem::SaveResult::SAVED;
}

/// The legacy file keeps a tool as one of the host's tool types: one without a type reads back as nothing, one of
/// another type as a tool of no particular type.
bool hasKnownType(const QVariant& tool)
{
    const QVariant type = tool.toMap().value("type");
    return type.typeId() == QMetaType::QString &&
           ToolGeometry::getToolTypeFromStringNoThrow(type.toString().toStdWString()).has_value();
}

struct Written {
    bool isWritten;
    qsizetype leftOut = 0;
};

Written saveLibraryAsQvrlib(const QString& fileName, const ExportableLibrary& library)
{
    const std::wstring path = fileName.toStdWString();
    if (!FileSystem::exists(path) && !FileSystem::isValidFileName(FileSystem::getFileNameFromPath(path))) {
        return {false};
    }
    const QVariantList tools = library.toQVariantMap().value("data").toList();
    const auto leftOut = static_cast<qsizetype>(std::ranges::count_if(tools, std::not_fn(hasKnownType)));
    Vorn::ToolLibrary table;
    for (const ToolSpecification& tool : Tools::ToolFormatConverter::convert(tools, std::nullopt)) {
        table.setTool(table.allocateId(), tool);
    }
    return {table.saveTo(path), leftOut};
}

Written saveByFileName(const ToolLibraryUrl& url, const QString& fileName, const ExportableLibrary& library)
{
    if (fileName.endsWith(ToolLibraryUrl::libraryJsonExtension) ||
        fileName.endsWith(ToolLibraryUrl::libraryToolsExtension)) {
        return {saveLibraryAsJson(url, fileName, library)};
    }
    if (fileName.endsWith(ToolLibraryUrl::libraryQvrLibExtension)) {
        return saveLibraryAsQvrlib(fileName, library);
    }
    if (fileName.endsWith(ToolLibraryUrl::libraryCsvExtension)) {
        return {saveLibraryAsCSV(fileName, library)};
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

} // namespace Vorn::ToolLibraries
