/*
 * Chooses a reader by what the locator points at and turns the result into a tool source. Each
 * file reader hands its tools to a JsonConsumer, which fills one rapidjson document that
 * RapidjsonToolLibrary then takes over. Open documents skip the consumer: their tool table is read
 * on the main thread as a QJsonDocument, and a setup is that same library filtered by tool id.
 * Among the file readers, LibraryLoadError doubles as a signal, since for some formats
 * loadFromFile answers it by trying the file as plain JSON.
 */
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"

#include "Host/Core/FeatureFlag.h"
#include "Host/Core/ToolLibrary.h"
#include "Host/Core/ToolLibraryVersion.h"
#include "Host/Interface/Exception.h"
#include "Host/Utils/FileSystem.h"
#include "Host/Utils/Messages.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Documents/CamDocuments.h"
#include "ToolLibrary/Documents/DocumentDataStoreBuilder.h"
#include "ToolLibrary/IO/ConfirmedZipGTCFormat.h"
#include "ToolLibrary/IO/ZipToolFormat.h"
#include "ToolLibrary/Interface/Private/Cache/ToolLibraryCache.h"
#include "ToolLibrary/Interface/Private/Csv/CsvToolReader.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/FilteredToolSource.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/JsonConsumer.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolLibraryLocatorInterrogator.h"
#include "ToolLibrary/Util/TaskDispatcher.h"
#include "ToolLibrary/Util/ToolLibraryUtil.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::ToolLibraries {

using Tools::ToolLibraryUrl;

namespace {

QVariantMap convertLibraryToJson(const Vorn::ToolLibrary& library)
{
    QVariantList tools;
    for (const unsigned id : library.getToolIds()) {
        tools.append(Tools::ToolFormatConverter::convert(library.getTool(id)));
    }
    // The version goes along with the tools because RapidjsonToolLibrary decides by it whether
    // they must be migrated.
    return {{"data", tools}, {"version", library.version}};
}

void loadFromJson(const std::wstring& path, const JsonConsumer& consumer, const Abortable& abortable)
{
    if (!consumer.acceptJsonFile(path, abortable)) {
        throw LibraryFormatError("Failed to read or parse JSON file: " + Messages::fromWideUnicodeToUTF8(path));
    }
}

void loadFromZippedJson(const std::wstring& path, const JsonConsumer& consumer, const Abortable& abortable)
{
    const QString entry = Tools::ZipToolFormat::LIBRARY_ENTRY.toString();
    Tools::ZipToolFormat zip(QString::fromStdWString(path));
    // A missing or unreadable entry is reported as LibraryLoadError, which makes loadFromFile read
    // the same path as plain JSON.
    if (!zip.getFileNames().contains(entry)) {
        throw LibraryLoadError("No tools.json in zip file");
    }
    QByteArray json;
    if (!zip.getData(entry, json)) {
        throw LibraryLoadError("Couldn't read tools.json");
    }
    if (!consumer.acceptJsonBytes(json, abortable)) {
        throw LibraryFormatError("Failed to parse JSON from tools.json: " + Messages::fromWideUnicodeToUTF8(path));
    }
}

void loadFromCSV(const std::wstring& path, const JsonConsumer& consumer, const Abortable& abortable)
{
    try {
        // The stream is declared before the reader that draws from it, so it outlives the reader.
        // Binary mode keeps line endings as they are in the file.
        std::ifstream file(FileSystem::toPath(path), std::ios::binary);
        csv::CSVReader reader(file, CsvToolReader::options(','));
        std::vector<ToolSpecification> tools = CsvToolReader::readTools(reader, abortable).tools();
        // Holds the vector by reference, so it must not be called after this function returns.
        // Each index may be converted only once, since the exchange leaves an empty specification
        // in its place. Index 0 gets the text "1", so no tool is numbered 0, which stands for no
        // tool elsewhere.
        const auto convert = [&tools](qsizetype index) {
            // Numbered as a tool table numbers them, and each freed once converted.
            ToolSpecification& tool = tools[static_cast<std::size_t>(index)];
            tool.setIndexText(std::to_wstring(index + 1));
            return Tools::ToolFormatConverter::convert(std::exchange(tool, ToolSpecification()));
        };
        consumer.acceptQVariantTools(static_cast<qsizetype>(tools.size()), convert,
                                     ToolLibraryVersion::latestVersion());
    } catch (const InvalidInput& error) {
        // The text of an InvalidInput is kept for the caller, while other exceptions of the host
        // get a general message.
        throw LibraryLoadError(error.what());
    } catch (const Exception&) {
        throw LibraryLoadError("Unknown error reading CSV");
    }
}

void loadFromGTCPackage(const std::wstring& path, const JsonConsumer& consumer, const Abortable& abortable)
{
    // Tested before the package is opened. loadFromFile calls this reader outside its try block,
    // so the error reaches the caller without a second attempt as JSON.
    if (!FeatureFlag::enabled(FeatureFlag::GTC_IMPORT)) {
        throw UnknownError("tool-gtc-import Feature Flag is not enabled.");
    }
    const ToolLibraryUrl url(QString::fromStdWString(path), Tools::ProtocolType::ToolLibraryRoot);
    const QVariantList tools = Tools::ConfirmedZipGTCFormat::load(path, abortable)->readTools(abortable, url);
    consumer.acceptQVariantMap({{"data", tools}, {"version", ToolLibraryVersion::latestVersion()}});
}

void loadFromOtherKnownFormat(const std::wstring& path, const JsonConsumer& consumer, const Abortable& abortable)
{
    Vorn::ToolLibrary library;
    bool isImported = false;
    try {
        isImported = library.import(path, abortable);
    } catch (const DOM::SAXException&) {
        throw LibraryLoadError("Error parsing library");
    } catch (const Exception&) {
        // Whatever the import's reason, the file may still be plain JSON.
    }
    // False covers both an import that returned false and one that threw. The consumer has
    // received nothing yet, so loadFromFile can start again with it.
    if (!isImported) {
        throw LibraryLoadError("Unknown error loading library");
    }
    consumer.acceptQVariantMap(convertLibraryToJson(library));
}

void loadFromFile(const ToolLibraryLocatorInterrogator& locator, const JsonConsumer& consumer,
                  const Abortable& abortable)
{
    // Hub libraries need a test of their own, because a hub address that has a version also counts
    // as a local file.
    if (!locator.isValidLibraryLocator() || !locator.isLocalFile() || locator.isHub()) {
        throw InvalidInput("Invalid library locator.");
    }
    // Without this test a .tsv file would fall through to the general import at the end.
    if (locator.isLocalTsv()) {
        throw InvalidInput("Unsupported format.");
    }
    const std::wstring path = locator.filePath();
    // JSON, CSV and zip are dispatched outside the try block below, so their errors go straight to
    // the caller and no fallback runs.
    if (locator.isLocalJson()) {
        return loadFromJson(path, consumer, abortable);
    }
    if (locator.isLocalCsv()) {
        return loadFromCSV(path, consumer, abortable);
    }
    if (locator.isLocalZip()) {
        return loadFromGTCPackage(path, consumer, abortable);
    }
    // Only .tools files go to the zip reader; .qvrlib, .txt, .dat, .holderstxt and unknown
    // extensions go to the general import. For example, a .tools archive without the library entry
    // throws LibraryLoadError before the consumer is used, and the path is then read as JSON.
    try {
        (locator.isLocalZippedJson() ? loadFromZippedJson : loadFromOtherKnownFormat)(path, consumer, abortable);
    } catch (const LibraryLoadError&) {
        // It may be plain JSON under another name.
        loadFromJson(path, consumer, abortable);
    }
}

// To be called on the main thread, as both callers do through onMainThread. The result is never
// null.
SafePointer<VornDocument> openDocument(const ToolLibraryUrl& url)
{
    SafePointer<VornDocument> document = Tools::CamDocuments::document(url);
    if (!document) {
        throw LibraryMissing("No document with the given URL is open.");
    }
    return document;
}

/// The host changes its documents on the main thread, so the tool table is read there too; only the parse of what was
/// read runs on the caller's thread.
std::shared_ptr<DiskLibrary> loadFromDocument(const ToolLibraryUrl& url)
{
    // The document is looked up and read within a single visit to the main thread, and only the
    // finished JSON leaves it.
    const QJsonDocument json =
        onMainThread([&] { return Tools::DocumentDataStoreBuilder::createToolJsonDocument(openDocument(url)); });
    return RapidjsonToolLibrary::fromDocument(json, AbortableImpl());
}

std::vector<ToolId> findSetupToolIds(const SafePointer<VornDocument>& document, const std::wstring& name)
{
    const auto& setups = document->getSetupObjects();
    // Where several objects share the display name, the first in the document's order is taken.
    const auto setup =
        std::ranges::find_if(setups, [&](const auto& object) { return object->getDisplayName() == name; });
    if (setup == setups.end()) {
        throw LibraryMissing("No setup with the given name found in the document.");
    }
    // The search goes by name alone, so what it finds may be something other than a setup.
    if (!(*setup)->isSetup()) {
        throw LibraryMissing("Invalid setup object.");
    }
    return Tools::ToolLibraryUtil::getToolIdsUsedInSetup(document, *setup);
}

std::shared_ptr<ToolSource> loadFromSetup(const ToolLibraryUrl& url)
{
    // The ids come first, so a setup that is not there fails before the tool table is read. The
    // document address is derived from the setup's, and both steps use it.
    const std::vector<ToolId> toolIds =
        onMainThread([&] { return findSetupToolIds(openDocument(url.documentUrl()), url.setupName().toStdWString()); });
    const std::shared_ptr<const ToolSource> library = loadFromDocument(url.documentUrl());
    return std::make_shared<FilteredToolSource>(library, toolIds);
}

} // namespace

std::shared_ptr<ToolSource> ToolSourceLoader::load(const ToolLibraryLocator& locator, const Abortable& abortable)
{
    const ToolLibraryLocatorInterrogator interrogator(locator);
    if (interrogator.isSetup()) {
        return loadFromSetup(interrogator.url());
    }
    // Everything that is neither setup nor document goes to the file loader, which refuses the
    // addresses that it cannot serve.
    return interrogator.isDocument() ? loadFromDocument(interrogator.url()) : loadFromNonDocument(locator, abortable);
}

std::shared_ptr<DiskLibrary> ToolSourceLoader::loadFromNonDocument(const ToolLibraryLocator& locator,
                                                                   const Abortable& abortable)
{
    rapidjson::Document document;
    // The temporary writer fills the document and is gone by the next line, where the document is
    // moved into the library. The library's constructor then checks the tools and migrates old
    // ones.
    loadFromFile(ToolLibraryLocatorInterrogator(locator), RapidJsonLibraryWriter(document), abortable);
    return std::make_shared<RapidjsonToolLibrary>(std::move(document));
}

std::shared_ptr<ToolSource> loadToolSource(const ToolLibraryLocator& locator, const Abortable& abortable)
{
    return ToolSourceLoader::load(locator, abortable);
}

std::shared_ptr<ToolSource> loadWithCache(const ToolLibraryLocator& locator, const Abortable& abortable,
                                          const std::shared_ptr<ToolLibraryCache>& cache)
{
    const ToolLibraryUrl url(locator);
    // A library loaded here is not added to the cache by this function. The cache pointer must not
    // be null.
    return cache->hasLibrary(url) ? cache->getLoadedLibrary(url) : ToolSourceLoader::load(locator, abortable);
}

} // namespace Vorn::ToolLibraries
