/*
 * Saves a tool library in the format that its address calls for and tells the cloud about it. The
 * overload for a map only turns it into text and hands that on as a writer. A legacy address goes
 * through upgrade(), which writes a new file before it retires the old one, while other addresses
 * are written in place. Failures travel up as false, and the cloud hears of a file only after it
 * was written.
 */
#include "ToolLibrary/IO/ToolLibraryJsonStorage.h"

#include "Host/Application/CloudLibraries.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/FileSystem.h"
#include "ToolLibrary/IO/CloudFolder.h"
#include "ToolLibrary/IO/FilePaths.h"
#include "ToolLibrary/IO/ZipToolFormat.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

#include <QBuffer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace Vorn::Tools {

namespace {

using JsonWriter = ToolLibraryJsonStorage::JsonWriter;

QVariantMap withoutDocumentKeys(QVariantMap library)
{
    QVariantList tools = library.value("data").toList();
    // toMap() and toList() return copies, so each changed tool has to be put back into the list,
    // and the list into the library.
    for (QVariant& element : tools) {
        QVariantMap tool = element.toMap();
        // The reference GUID is read before the next call strips the document information from the
        // tool.
        tool["guid"] = DocumentToolVariantMapUtil::getDocumentToolReferenceGuid(tool);
        DocumentToolVariantMapUtil::removeDocumentToolInformation(tool);
        element = tool;
    }
    library["data"] = tools;
    return library;
}

bool prepareForWriting(const std::wstring& path)
{
    // Only a new file has its name checked. An existing one loses its read-only flag, so that it
    // can be replaced.
    if (!FileSystem::exists(path)) {
        return FileSystem::isValidFileName(FileSystem::getFileNameFromPath(path));
    }
    FileSystem::setFileReadOnlyFlag(path, false);
    return true;
}

bool saveAsJsonFile(const std::wstring& path, const JsonWriter& writeJson)
{
    return prepareForWriting(path) && FileSystem::saveAtomically(path, writeJson) == FileSystem::SaveResult::SAVED;
}

bool saveAsToolsFile(const std::wstring& path, const JsonWriter& writeJson)
{
    QBuffer json;
    ZipToolFormat zip(QString::fromStdWString(path));
    // The chain stops at the first failure. The zip is written last, so a writer that fails
    // halfway never gets that far.
    return prepareForWriting(path) && json.open(QIODevice::WriteOnly) && writeJson(json) &&
           zip.addFile(ZipToolFormat::LIBRARY_ENTRY.toString(), json.data()) && zip.write();
}

std::wstring pathOf(const ToolLibraryUrl& url)
{
    return url.fullFilePath().toStdWString();
}

bool saveByVersion(const ToolLibraryUrl& url, const JsonWriter& writeJson)
{
    switch (url.version()) {
    case ToolLibraryUrl::JSON_VERSION:
        return saveAsJsonFile(pathOf(url), writeJson);
    case ToolLibraryUrl::ZIPPED_VERSION:
        return saveAsToolsFile(pathOf(url), writeJson);
    // Hub addresses and those without a version end here, as does a legacy one that was not
    // converted first.
    default:
        VORN_UNEXPECTED("Restricted flow");
        return false;
    }
}

bool upgrade(const ToolLibraryUrl& legacyUrl, const JsonWriter& writeJson)
{
    const ToolLibraryUrl url(legacyUrl.convertToCurrentVersion());
    const std::wstring legacyPath = pathOf(legacyUrl);
    // With both files present, the new name belongs to another library, and saving would overwrite
    // it. If "Mill.qvrlib" is gone and "Mill.json" exists, the move has already happened, and a
    // save to the old address updates "Mill.json".
    const bool isNameTaken = FileSystem::exists(legacyPath) && FileSystem::exists(pathOf(url));
    if (isNameTaken || !saveByVersion(url, writeJson)) {
        return false;
    }
    if (const std::optional<std::wstring> legacyInCloud = CloudFolder::pathOf(legacyPath)) {
        // The other machines learn of the new file only through its notice; without it they would lose the library.
        CloudFolder::announceUpload(pathOf(url));
        CloudLibraries::markFileAsDeleted(*legacyInCloud);
    } else {
        // The old file goes only after the new one was saved, so a failed save leaves it in place.
        FileSystem::remove(legacyPath);
    }
    return true;
}

} // namespace

bool ToolLibraryJsonStorage::saveLibrary(const ToolLibraryUrl& url, const QVariantMap& library, bool fromDocument)
{
    const QJsonObject object = QJsonObject::fromVariantMap(fromDocument ? withoutDocumentKeys(library) : library);
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // A short write counts as a failure. The references stay valid because the writer is used
    // before this call returns.
    return saveLibrary(url, [&](QIODevice& file) { return file.write(json) == json.size(); });
}

bool ToolLibraryJsonStorage::saveLibrary(const ToolLibraryUrl& url, const JsonWriter& writeJson)
{
    if (url.needsUpgrade()) {
        return upgrade(url, writeJson);
    }
    const bool isSaved = saveByVersion(url, writeJson);
    if (isSaved) {
        CloudFolder::announceUpload(pathOf(url));
    }
    return isSaved;
}

void ToolLibraryJsonStorage::makeDefaultLocalLibrary()
{
    const QDir localDir(QDir(QString::fromStdWString(FilePaths::get().userLibrariesFolder())).filePath("Local"));
    // An existing folder is enough, even an empty one: a default library that was deleted does not
    // come back.
    if (localDir.exists()) {
        return;
    }
    if (!localDir.mkpath(".")) {
        VORN_UNEXPECTED("localDir.mkpath(\".\")");
        return;
    }
    const ToolLibraryUrl url("Local/Library.json", ProtocolType::ToolLibraryRoot);
    if (!FileSystem::exists(pathOf(url))) {
        saveLibrary(url, {{"data", QVariantList()}}, false);
    }
}

} // namespace Vorn::Tools
