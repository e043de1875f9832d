/*
 * Answers the read requests on tool libraries: pages of tools, whole libraries, single tools, free
 * tool numbers, unused tools and renderings. getDocumentOrCacheLibrary picks the source for most
 * of them: a document library is built anew from the open document, and any other comes from
 * m_cachedLibraries. Pages instead go through getToolSource and the page aggregator. Requests that
 * hand library tools to the host also register the geometry files of that library. Open documents
 * are read inside onMainThread, while parsing and filtering run on the calling thread.
 */
#include "Host/Core/Options.h"
#include "Host/Core/ToolLibraryV4.h"
#include "Host/Interface/ToolRenderer.h"
#include "Host/Platform/MinifiedJsonCpp.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Conversion/ToolFormatConverter.h"
#include "ToolLibrary/Documents/DocumentDataStoreBuilder.h"
#include "ToolLibrary/Interface/Private/Browsing/ToolPageAggregator.h"
#include "ToolLibrary/Interface/Private/Browsing/WavefrontJsonToolRender.h"
#include "ToolLibrary/Interface/Private/Interaction/ToolLibraryAnalytics.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Interface/Private/Service/ServiceErrors.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidjsonToolLibrary.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolLibraryLocatorInterrogator.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ToolSourceLoader.h"
#include "ToolLibrary/Util/TaskDispatcher.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/Tool3DGeometryUtil.h"

#include <exception>
#include <mutex>
#include <set>

namespace Vorn::ToolLibraries {

using Tools::CamDocuments;
using Tools::ToolFormatConverter;
using Tools::ToolLibraryUrl;

namespace {

// Held by findParameterErrors from the conversion until the last message is collected, so tools
// are validated one at a time even when several requests run at once.
std::mutex s_validationMutex;

// Throws instead of giving null, so callers can use the document without a test of their own.
SafePointer<VornDocument> openDocument(const ToolLibraryUrl& url)
{
    SafePointer<VornDocument> document = CamDocuments::document(url);
    if (!document) {
        throw LibraryMissing("Document not found");
    }
    return document;
}

std::shared_ptr<DiskLibrary> getDocumentLibrary(const ToolLibraryUrl& url)
{
    // Only the JSON snapshot is taken on the main thread; turning it into a library happens on the
    // calling thread. Each call takes a new snapshot, so two calls can see different states of the
    // document.
    const QJsonDocument json =
        onMainThread([&] { return Tools::DocumentDataStoreBuilder::createToolJsonDocument(openDocument(url)); });
    return RapidjsonToolLibrary::fromDocument(json, AbortableImpl());
}

/// Whenever the host gets tools of a library, so that their geometries can follow them to wherever it puts them.
void registerGeometryFiles(const ToolLibraryUrl& url, Tool3DGeometryMap::FolderListings& listings)
{
    // The listings belong to the caller, so that one request can use the same object for several
    // libraries, as fetchTools does.
    if (Tools::Tool3DGeometryUtil::requiresLocal3DGeometry(url)) {
        Tool3DGeometryMap::populateFromLibraryUrl(url, listings);
    }
}

void registerGeometryFiles(const ToolLibraryUrl& url)
{
    Tool3DGeometryMap::FolderListings listings;
    registerGeometryFiles(url, listings);
}

void sendAnalyticsForGetLibraryEvent(const ToolLibraryLocator& locator, const ToolSource& source)
{
    const ToolLibraryUrl url(locator);
    // Libraries that are not local files, and system libraries, are not reported.
    if (ToolLibraryLocatorInterrogator(locator).isLocalFile() && !url.isSystemLibrary()) {
        // The cloud test comes first, so a url that passed both tests would be reported as
        // "cloud".
        const char* type = url.isCloudLibrary() ? "cloud" : url.isLocalLibrary() ? "local" : "other";
        // mid(1) drops the first character: an extension of ".json" is sent as "json".
        ToolLibraryAnalytics::sendReport(
            L"LOAD_TOOL_LIBRARY",
            {{"type", type}, {"extension", url.extension().mid(1)}, {"numberOfTools", source.numberOfTools()}});
    }
}

// Converts the tool into a temporary parameter table and reads the problems from that table. The
// tool itself is not changed; validateSingleTool writes the findings into it.
ToolErrors findParameterErrors(const QVariantMap& tool)
{
    const std::lock_guard lock(s_validationMutex);
    ParameterTable table;
    ToolFormatConverter::convert(tool, table, std::nullopt);

    ToolErrors errors;
    const auto collect = [&](const auto& parameters, ErrorCode code) {
        for (const auto& parameter : parameters) {
            // Disabled parameters and those without the tool form flag are passed over, so their
            // problems do not reach the result.
            if (parameter->isEnabled() && parameter->hasFlag(ParameterTable::FLAG_TOOL_FORM)) {
                errors.push_back(ToolErrorFactory::make(code, parameter->getName(), parameter->getAsWideMessage()));
            }
        }
    };
    // Errors are collected before warnings, and the list keeps that order.
    collect(table.getParametersWithErrors(), ErrorCode::PARAMETER_ERROR);
    collect(table.getParametersWithWarnings(), ErrorCode::PARAMETER_WARNING);
    return errors;
}

// Takes the tool through text into a map and back, because the error helpers work on maps, and
// then replaces the JSON value in place.
void validateSingleTool(Json::Value& json)
{
    QVariantMap tool = JsonConvert::toQVariantMap(MinifiedJsonCpp::write(json));
    // The old parameter codes go first. Otherwise a problem that has since been solved would stay
    // on the tool, and one that remains could be listed twice. Codes of other kinds are left
    // alone.
    ErrorCodeUtils::removeErrorCodeFromTool(tool, ErrorCode::PARAMETER_ERROR);
    ErrorCodeUtils::removeErrorCodeFromTool(tool, ErrorCode::PARAMETER_WARNING);
    ToolErrorConverter::convertErrors(findParameterErrors(tool), tool);
    json = MinifiedJsonCpp::parse(JsonConvert::fromQVariantMap(tool));
}

void validatePageTools(ToolPage& page)
{
    for (Json::Value& library : page.tools()) {
        // The entry of a library that failed is its error payload.
        if (library.isArray()) {
            std::for_each(library.begin(), library.end(), validateSingleTool);
        }
    }
}

// Never gives an empty list: an unknown folder and a folder without documents both end in
// InvalidInput, each with its own message.
std::vector<ToolLibraryLocator> documentsBelow(const LibraryMetadataTree& tree, const ToolLibraryLocator& folder)
{
    const LibraryMetadataTree::Node* top = tree.find(folder);
    if (!top) {
        throw InvalidInput("Folder not found");
    }
    std::vector<ToolLibraryLocator> documents;
    for (const LibraryMetadataTree::Node* node : LibraryMetadataTree::traverseNodes(*top)) {
        if (ToolLibraryUrl(node->metadata->url()).isDocumentLibrary()) {
            documents.push_back(node->metadata->url());
        }
    }
    if (documents.empty()) {
        throw InvalidInput("Provided url must contain a document");
    }
    return documents;
}

} // namespace

std::shared_ptr<ToolSource> ToolLibraryInterfaceImpl::getToolSource(const ToolLibraryLocator& locator) const
{
    return translatingHubErrors([&] { return loadWithCache(locator, AbortableImpl(), m_cachedLibraries); });
}

std::shared_ptr<DiskLibrary> ToolLibraryInterfaceImpl::getDocumentOrCacheLibrary(const ToolLibraryUrl& url) const
{
    // A document library does not come from the cache, so the caller gets the tools as the
    // document has them now.
    if (url.isDocumentLibrary()) {
        return getDocumentLibrary(url);
    }
    return translatingHubErrors([&] { return m_cachedLibraries->getLoadedLibrary(url); });
}

std::unique_ptr<ToolPage> ToolLibraryInterfaceImpl::fetchTools(const ToolPageRequest& request)
{
    // One set of listings serves all libraries of the request. It must outlive the aggregator,
    // whose callback holds it by reference.
    Tool3DGeometryMap::FolderListings listings;
    const ToolPageAggregator aggregator([&](const ToolLibraryLocator& locator) {
        std::shared_ptr<ToolSource> source = getToolSource(locator);
        // Comes after the load, so a library whose load throws registers no geometry.
        registerGeometryFiles(ToolLibraryUrl(locator), listings);
        return source;
    });
    std::unique_ptr<ToolPage> page = aggregator.fetchPage(request);
    // Validation converts every tool of the page, so it runs only when the option asks for it. It
    // works on the finished page and does not touch the loaded sources.
    if (Options::options().getRevalidateTools()) {
        validatePageTools(*page);
    }
    return page;
}

std::unique_ptr<ToolLibrary> ToolLibraryInterfaceImpl::library(const ToolLibraryLocator& locator)
{
    // Loaded first for its number of tools, which then serves as the page size from offset 0. A
    // library of 250 tools is thus asked for as one page of 250.
    const std::shared_ptr<ToolSource> source = getToolSource(locator);
    sendAnalyticsForGetLibraryEvent(locator, *source);

    const std::unique_ptr<ToolPage> page =
        fetchTools(ToolPageRequest({locator}, "[]", "", "", 0, static_cast<int>(source->numberOfTools())));
    // Must precede the access below, since operator[] on a JSON object adds a null member for a
    // missing key instead of failing.
    VORN_CHECK_THAT(page->tools().isMember(locator.toUtf8()), "Tool page should contain library url");
    Json::Value library;
    // Moves the tools out of the page, which is dropped at the end of the call; only its version
    // is still read.
    library["data"] = std::move(page->tools()[locator.toUtf8()]);
    library["version"] = page->version();
    return ToolLibrary::fromJson(MinifiedJsonCpp::write(library));
}

std::vector<LibraryTool> ToolLibraryInterfaceImpl::getToolsFromLibrary(ToolLibraryLocator locator) const
{
    const ToolLibraryUrl url(locator);
    const std::shared_ptr<DiskLibrary> library = getDocumentOrCacheLibrary(url);
    registerGeometryFiles(url);

    // Each tool of the list is a copy of its own.
    std::vector<LibraryTool> tools;
    forEachToolInPlace(*library, [&](std::unique_ptr<const Tool> tool) {
        // A null entry is skipped, so the list can be shorter than the number of entries visited.
        if (tool) {
            tools.emplace_back(locator, *tool);
        }
    });
    return tools;
}

// An absent tool gives nullopt, while a library that cannot be obtained throws. The search over
// all libraries depends on this difference.
std::optional<const LibraryTool> ToolLibraryInterfaceImpl::findToolById(ToolLibraryLocator locator, ToolId id)
{
    const ToolLibraryUrl url(locator);
    const std::shared_ptr<DiskLibrary> library = getDocumentOrCacheLibrary(url);
    const std::optional<std::shared_ptr<Tool>> tool = library->get(id);
    if (!tool) {
        return std::nullopt;
    }
    // Registered only once the tool is found, so a search through many libraries does not register
    // the geometry of those without it.
    registerGeometryFiles(url);
    return LibraryTool(std::move(locator), **tool);
}

// Searches the libraries in index order and stops at the first match. If library A cannot be read
// and B holds the tool, B's tool is returned; if B lacks it too, A's error is thrown.
std::optional<const LibraryTool> ToolLibraryInterfaceImpl::findToolById(ToolId id)
{
    // A library that cannot be read may be the one that holds the tool, so its error is kept for when no other has it.
    std::exception_ptr firstFailure;
    for (const auto& node : m_cachedLibraries->libraryIndex().traverse()) {
        // The tree only names vendor libraries: their tools are not here.
        if (node->type() == LibraryMetadata::Type::LIBRARY && !ToolLibraryUrl(node->url()).isVendorLibrary()) {
            try {
                if (std::optional<const LibraryTool> tool = findToolById(node->url(), id)) {
                    return tool;
                }
            } catch (const Exception&) {
                // Only the first error is kept; later ones are dropped. Exceptions not derived
                // from Exception end the search at once.
                if (!firstFailure) {
                    firstFailure = std::current_exception();
                }
            }
        }
    }
    // With an unread library, nullopt would wrongly claim that the tool exists nowhere.
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
    return std::nullopt;
}

std::vector<ToolLibraryLocator> ToolLibraryInterfaceImpl::getAllLibraryUrls() const
{
    std::vector<ToolLibraryLocator> urls;
    for (const auto& node : m_cachedLibraries->libraryIndex().traverse()) {
        // Unlike the search by tool id, this keeps vendor libraries and adds documents; other
        // nodes of the index are left out.
        if (node->type() == LibraryMetadata::Type::LIBRARY || node->type() == LibraryMetadata::Type::DOCUMENT) {
            urls.push_back(node->url());
        }
    }
    return urls;
}

// Gives the lowest free number from 1 up, filling gaps: with 1, 2 and 4 taken the result is 3, and
// an empty library gives 1.
int ToolLibraryInterfaceImpl::getNextAvailableToolNumber(const ToolLibraryLocator& locator) const
{
    std::set<int> taken;
    const std::shared_ptr<DiskLibrary> library = getDocumentOrCacheLibrary(ToolLibraryUrl(locator));
    forEachToolInPlace(*library, [&](std::unique_ptr<const Tool> tool) {
        if (tool) {
            // A tool without a number is entered as 0, which blocks nothing because the search
            // starts at 1. Duplicate numbers collapse in the set.
            taken.insert(tool->getToolNumber().value_or(0));
        }
    });
    int number = 1;
    while (taken.contains(number)) {
        ++number;
    }
    return number;
}

// Accepts a document or a folder above documents. For a folder, the unused tools of each document
// are joined in index order, and a tool unused in two documents appears once for each.
std::vector<LibraryTool> ToolLibraryInterfaceImpl::fetchUnusedTools(const ToolLibraryLocator& locator)
{
    if (ToolLibraryUrl(locator).isDocumentLibrary()) {
        return fetchUnusedToolsForDocument(locator);
    }
    std::vector<LibraryTool> tools;
    for (const ToolLibraryLocator& document : documentsBelow(m_cachedLibraries->libraryIndex(), locator)) {
        std::ranges::move(fetchUnusedToolsForDocument(document), std::back_inserter(tools));
    }
    return tools;
}

std::vector<LibraryTool> ToolLibraryInterfaceImpl::fetchUnusedToolsForDocument(const ToolLibraryLocator& locator) const
{
    // The host changes its operations on the main thread, so they are read there.
    const std::set<unsigned> used = onMainThread([&] {
        const SafePointer<VornDocument> document = openDocument(ToolLibraryUrl(locator));
        // Several operations may share a tool, so the indexes are gathered in a set.
        std::set<unsigned> indexes;
        for (const Reference<VornObject>& operation : document->getObjects(document->getOperationIds())) {
            if (operation->hasTool()) {
                indexes.insert(operation->getToolIndex());
            }
        }
        return indexes;
    });

    std::vector<LibraryTool> tools = getToolsFromLibrary(locator);
    // Operation tool indexes are matched against the tools' document ids: with 1 and 3 in use,
    // tools 1, 2 and 3 leave only 2. A tool without a document id counts as 0.
    std::erase_if(tools,
                  [&](const LibraryTool& tool) { return used.contains(tool.tool().getToolDocumentId().value_or(0)); });
    return tools;
}

std::optional<ToolLibraryLocator> ToolLibraryInterfaceImpl::getActiveDocumentUrl() const
{
    const SafePointer<VornDocument> document = m_camDocuments->active();
    return document ? std::optional(getDocumentUrl(*document)) : std::nullopt;
}

ToolLibraryLocator ToolLibraryInterfaceImpl::getDocumentUrl(const VornDocument& document) const
{
    return CamDocuments::urlOf(document);
}

void ToolLibraryInterfaceImpl::getToolSpecificationFromJson(const std::string& json, ToolSpecification& tool) const
{
    ToolFormatConverter::convert(JsonConvert::toQVariantMap(json), tool, std::nullopt);
}

// Wraps the tools in a map under "data", in the order of getToolIds().
QVariantMap ToolLibraryInterfaceImpl::convertLibrary(const Vorn::ToolLibrary& table) const
{
    QVariantList tools;
    for (const unsigned id : table.getToolIds()) {
        tools.append(ToolFormatConverter::convert(table.getTool(id)));
    }
    return {{"data", tools}};
}

// Takes the tool by value, because restoring its geometry changes it and the caller's copy should
// stay as it was.
gsl::not_null<std::unique_ptr<const ToolRender>> ToolLibraryInterfaceImpl::renderTool(ToolSpecification tool,
                                                                                      Tools::ToolRenderer& renderer)
{
    auto render = std::make_unique<WavefrontJsonToolRender>();
    try {
        restore3DGeometry(tool);
        // A placeholder that is still there after the restore means the real geometry was not put
        // in. This counts as an error only for tool types that have 3D geometry enabled.
        if (tool.getPlaceholder3DGeometry() && ToolLibraryV4::tool3DGeometryIsEnabled(tool.getType())) {
            throw GeometryLoadError("Failed to restore 3D holder geometry.");
        }
    } catch (const GeometryLoadError& error) {
        // A geometry failure is recorded in the result and does not end the call: the tool is
        // still rendered below, so the host gets both a picture and the error.
        render->setError(error);
    }
    renderer.render(tool, *render);
    return std::unique_ptr<const ToolRender>(std::move(render));
}

} // namespace Vorn::ToolLibraries
