/*
 * Creates, edits, deletes and merges tools in libraries, and syncs hub tools. Changes are first
 * applied tool by tool through updateToolsAsync, and saveChangedLibraries then saves each changed
 * library file once. An Exception raised for one tool becomes that tool's failed result, so the
 * rest of the batch goes on, whereas a failed save is thrown to the caller. Geometry files that
 * have fallen out of use are deleted only after the save.
 */
#include "Host/Platform/TaskInvoker.h"
#include "Host/Utils/Contract.h"
#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/RapidJsonConvert.h"
#include "ToolLibrary/Interface/Private/Service/ServiceErrors.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryInterfaceImpl.h"
#include "ToolLibrary/Interface/Private/Service/ToolLibraryMerger.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/LibrarySaver.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/ParsedTool.h"
#include "ToolLibrary/Interface/Private/ToolSourceSink/RapidJsonTool.h"
#include "ToolLibrary/Util/GuidUtil.h"
#include "ToolLibrary/Util/Tool3DGeometryMap.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"
#include "ToolLibrary/Util/WorkerPool.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace Vorn::ToolLibraries {

using enum UpdateToolsOperationType;

namespace {

// A template because both exceptions and ToolSinkError offer what() and translatedWhat(). The
// result carries the given tool beside the messages.
template <class Error>
UpdateToolResult failure(const LibraryTool& tool, const Error& error)
{
    return {tool, error.what(), error.translatedWhat()};
}

// Any type other than CREATE and EDIT removes, and `tool` is then ignored. A failure is logged and
// also returned, so the caller still has to handle it.
ToolSink::Outcome writeTool(ToolSink& sink, const ToolId& id, const Tool& tool, UpdateToolsOperationType type)
{
    ToolSink::Outcome outcome = type == CREATE ? sink.createTool(id, tool)
                                : type == EDIT ? sink.updateTool(id, tool)
                                               : sink.removeTool(id);
    if (!outcome) {
        const std::string verb = type == CREATE ? "create" : type == EDIT ? "update" : "remove";
        Jb::AppLogMgr::appLog(Jb::AppLogInforTypes::DETAIL, "ToolLibraryInterfaceImpl: Failed to " + verb +
                                                                " tool: " + id.guid().asString() +
                                                                ". Error: " + outcome.error().what());
    }
    return outcome;
}

using rapidjson::Value;

/// The edits of ToolVariantMapUtil, made on `tool` without the map: an import creates many tools, and reading and
/// writing each through a map costs more than the rest of the import. Gives the tool's GUID; none for a tool that needs
/// the map, such as one whose geometry may move.
std::optional<std::string> editWithoutMap(const Tool& sent, UpdateToolsOperationType type, rapidjson::Document& tool)
{
    // A tool of a library document is read without its text where that reads the same.
    const auto* stored = dynamic_cast<const RapidJsonTool*>(&sent);
    // The text is parsed only if the tool is not a RapidJsonTool or its stored value cannot be
    // taken over.
    const bool isRead = (stored && JsonConvert::toQtForm(stored->getRapidJsonValue(), tool)) ||
                        JsonConvert::toQtForm(sent.toJson(), tool);
    // Tools that cannot be read, are empty or name a geometry are left to the map path of
    // updateLibraryTool.
    if (!isRead || tool.ObjectEmpty() || names3DGeometry(tool) || Tool3DGeometryMap::has(L"")) {
        return std::nullopt;
    }
    if (type == CREATE) {
        auto& allocator = tool.GetAllocator();
        for (const char* documentKey :
             {Tools::DocumentToolVariantMapUtil::ID_KEY, Tools::DocumentToolVariantMapUtil::REFERENCE_GUID_KEY}) {
            // RemoveMember takes out one match per call, and JSON text may repeat a key, so it
            // runs until none is left.
            while (tool.RemoveMember(documentKey)) {
            }
        }
        // Must come before the new GUID is set, or the reference to the source tool would be lost.
        // A tool with guid "A" ends with reference_guid "A" and a fresh guid. The value is a deep
        // copy, so it does not depend on the member that is overwritten next.
        if (const Value* guid = findMember(tool, "guid")) {
            setMember(tool, "reference_guid", Value(*guid, allocator));
        }
        setMember(tool, "guid", Value(GuidUtil::createGuid().toStdString(), allocator));
        setMember(tool, "last_modified", Value(std::int64_t(QDateTime::currentMSecsSinceEpoch())));
    }
    const Value* guid = findMember(tool, "guid");
    // Reached only by edits, since a created tool has just been given a GUID as text.
    if (guid && !guid->IsString()) {
        return std::nullopt;
    }
    // A missing GUID gives empty text, not nullopt: nullopt would send the tool to the map path,
    // while empty text lets the caller go on with an empty id.
    return guid ? std::string(textOf(*guid)) : std::string();
}

/// The host gets the library's present copy of the tool beside the message, so that the user can compare the two.
UpdateToolResult conflict(const LibraryTool& sent, const ToolSource& library, const ToolSinkError& error)
{
    // If the tool has meanwhile gone from the library, there is nothing to compare, so the sent
    // tool is returned with ToolMissing in place of the conflict error.
    const std::optional<std::shared_ptr<Tool>> present = library.get(sent.tool().getToolId());
    return present ? failure(LibraryTool(sent.libraryId(), **present), error)
                   : failure(sent, ToolMissing("Tool not found"));
}

UpdateToolResult afterSync(const LibraryTool& sent, const ToolSource& library, const ToolSink::Outcome& outcome)
{
    if (!outcome) {
        return failure(sent, outcome.error());
    }
    // Read from the library after the sync, so that the result shows the tool as it is now and not
    // as it was sent.
    const std::optional<std::shared_ptr<Tool>> tool = library.get(sent.tool().getToolId());
    VORN_CHECK(tool.has_value());
    return UpdateToolResult(tool ? LibraryTool(sent.libraryId(), **tool) : sent);
}

} // namespace

UpdateToolsResult ToolLibraryInterfaceImpl::createTools(const std::vector<LibraryTool>& tools)
{
    return updateTools(tools, CREATE);
}

UpdateToolsResult ToolLibraryInterfaceImpl::deleteTools(const std::vector<LibraryTool>& tools)
{
    UpdateToolsResult result = updateTools(tools, REMOVE);
    // Runs only when updateTools has returned, and so after the save. If the save throws, this is
    // skipped, and a library file that still names the old geometry does not lose it.
    deleteUnused3DToolFiles();
    return result;
}

UpdateToolsResult ToolLibraryInterfaceImpl::editTools(const std::vector<LibraryTool>& tools)
{
    // An edit can drop or replace a geometry, so the same cleanup follows as after a deletion,
    // again only once the save has succeeded.
    UpdateToolsResult result = updateTools(tools, EDIT);
    deleteUnused3DToolFiles();
    return result;
}

UpdateToolsResult ToolLibraryInterfaceImpl::mergeTools(const ToolLibraryLocator& library,
                                                       const std::vector<LibraryTool>& tools)
{
    // Compares with the tools the library holds now; the three lists are then applied as
    // deletions, creations and edits, in that order.
    const ToolMergeResult merge = ToolLibraryMerger::mergeTools(getToolsFromLibrary(library), tools);
    UpdateToolsResult result = updateToolsAsync(merge.toDelete, REMOVE);
    result.append(updateToolsAsync(merge.toCreate, CREATE));
    result.append(updateToolsAsync(merge.toEdit, EDIT));

    // One save for all three, or a full disk could keep the deletions and lose the tools that replace them.
    result = saveChangedLibraries(result);

    // Not before now: a created tool may use the geometry of a deleted one.
    if (!merge.toDelete.empty() || !merge.toEdit.empty()) {
        deleteUnused3DToolFiles();
    }
    return result;
}

UpdateToolsResult ToolLibraryInterfaceImpl::updateTools(const std::vector<LibraryTool>& tools,
                                                        UpdateToolsOperationType type)
{
    return saveChangedLibraries(updateToolsAsync(tools, type));
}

/// Saves no file. The results come library by library.
UpdateToolsResult ToolLibraryInterfaceImpl::updateToolsAsync(const std::vector<LibraryTool>& tools,
                                                             UpdateToolsOperationType type)
{
    // Grouping by url changes the order: tools A1, B1, A2 of libraries A and B come back as A1,
    // A2, B1. Within one library the order of the input is kept, but callers cannot match results
    // to tools by index.
    std::map<ToolLibraryUrl, std::vector<UpdateToolResult>> byLibrary;
    WorkerPool workers;
    std::vector<std::pair<ToolLibraryUrl, std::future<UpdateToolResult>>> pending;
    for (const LibraryTool& tool : tools) {
        const ToolLibraryUrl url(tool.libraryId());
        // Holds the tool by reference, so `tools` must stay alive until every task is done. The
        // get() calls below wait for the tasks.
        const auto update = [this, url, &tool, type] { return updateTool(url, tool, type); };
        // Hub updates run on the worker pool and may overlap, even within one library, so
        // updateTool must bear concurrent calls for them. All other updates run here, one after
        // another.
        if (url.isHubLibrary()) {
            pending.emplace_back(url, workers.run(Jb::TaskInvoker("Update WZN Tool", update)));
        } else {
            byLibrary[url].push_back(update());
        }
    }
    for (auto& [url, result] : pending) {
        // Waits in the order of submission, whatever order the tasks finish in. An exception that
        // updateTool did not catch comes out here.
        byLibrary[url].push_back(result.get());
    }

    UpdateToolsResult all;
    for (auto& [url, results] : byLibrary) {
        for (UpdateToolResult& result : results) {
            all.append(std::move(result));
        }
    }
    return all;
}

/// Tries every library before it throws the first failure. A JSON library holds each tool as the parse of the text
/// that its result hands back; a legacy one holds what its file gives, which is what the tool model keeps of the tool,
/// and so its results hand that back.
UpdateToolsResult ToolLibraryInterfaceImpl::saveChangedLibraries(const UpdateToolsResult& results)
{
    // A set, so a library with a hundred changed tools is still saved once. Libraries in which
    // every update failed are not saved.
    std::set<ToolLibraryUrl> changed;
    for (const UpdateToolResult& result : results) {
        if (const ToolLibraryUrl url(result.item().libraryId()); url.isLibraryFile() && !result.hasError()) {
            changed.insert(url);
        }
    }
    std::exception_ptr firstFailure;
    for (const ToolLibraryUrl& url : changed) {
        try {
            m_cachedLibraries->saveLibrary(url);
        } catch (...) {
            // Catches everything, so that no kind of error keeps the remaining libraries from
            // being saved. The first one is kept and later ones are dropped.
            firstFailure = firstFailure ? firstFailure : std::current_exception();
        }
    }
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
    const auto isLegacy = [](const ToolLibraryUrl& url) { return url.version() == ToolLibraryUrl::LEGACY_VERSION; };
    // Without a legacy library among the saved ones, the results already match what is held, and
    // the second lookup is spared.
    if (std::ranges::none_of(changed, isLegacy)) {
        return results;
    }
    UpdateToolsResult held;
    // Rebuilds the list in the same order and length, and swaps in the held copy only where a
    // legacy library has one.
    for (const UpdateToolResult& result : results) {
        const LibraryTool& sent = result.item();
        const ToolLibraryUrl url(sent.libraryId());
        // A refused tool comes back as it was sent, and so does a deleted one, which is no longer held.
        const auto present = !result.hasError() && changed.contains(url) && isLegacy(url)
                                 ? m_cachedLibraries->getLoadedLibrary(url)->get(sent.tool().getToolId())
                                 : std::nullopt;
        held.append(present ? UpdateToolResult(LibraryTool(sent.libraryId(), **present)) : result);
    }
    return held;
}

// Turns each Exception into a failed result, so that one bad tool does not stop its batch.
// Exceptions of other types pass through.
UpdateToolResult ToolLibraryInterfaceImpl::updateTool(const ToolLibraryUrl& url, const LibraryTool& libraryTool,
                                                      UpdateToolsOperationType type)
{
    try {
        if (!url.isDocumentLibrary()) {
            return updateCachedTool(url, libraryTool.libraryId(), libraryTool.tool(), type);
        }
        // A value is the tool as the document now has it; nullopt means that the edit was
        // cancelled.
        if (const std::optional<QVariantMap> written = updateDocumentTool(libraryTool.tool(), url, type)) {
            return UpdateToolResult({libraryTool.libraryId(), Tool(JsonConvert::fromQVariantMap(*written))});
        }
        VORN_CHECK_THAT(type == EDIT, "Only Edit should be cancellable");
        // A cancelled edit is no error: the result carries the tool as the document still holds
        // it, in place of the edited one that was sent.
        if (const std::optional<const LibraryTool> unchanged = findToolById(url, libraryTool.tool().getToolId())) {
            return UpdateToolResult(*unchanged);
        }
        // Caught just below, so the caller sees a failed result and not an exception.
        throw ToolMissing("Tool to (not) update not found.");
    } catch (const Exception& error) {
        return failure(libraryTool, error);
    }
}

// Takes pointers, so that tools bound for a file library need no copy first. The pointers must not
// be null.
UpdateToolsResult ToolLibraryInterfaceImpl::createTools(const ToolLibraryLocator& library,
                                                        const std::vector<const Tool*>& tools)
{
    const ToolLibraryUrl url(library);
    // These go the common way: a document has its own update routine, and hub updates are spread
    // over the worker pool. Both need LibraryTool objects, hence the copies.
    if (url.isDocumentLibrary() || url.isHubLibrary()) {
        std::vector<LibraryTool> copies;
        copies.reserve(tools.size());
        for (const Tool* tool : tools) {
            copies.emplace_back(library, *tool);
        }
        return updateTools(copies, CREATE);
    }

    UpdateToolsResult results;
    for (const Tool* tool : tools) {
        // Plays the part of the handler in updateTool, which this shorter way skips. The tool is
        // copied for a failed result only when it is needed.
        try {
            results.append(updateCachedTool(url, library, *tool, CREATE));
        } catch (const Exception& error) {
            results.append(failure(LibraryTool(library, *tool), error));
        }
    }
    return saveChangedLibraries(results);
}

UpdateToolResult ToolLibraryInterfaceImpl::updateCachedTool(const ToolLibraryUrl& url,
                                                            const ToolLibraryLocator& libraryId, const Tool& tool,
                                                            UpdateToolsOperationType type) const
{
    // An unknown url is refused before anything is loaded for it.
    if (!m_cachedLibraries->hasLibrary(url)) {
        throw InvalidInput("Invalid library.");
    }
    // No result is looked at, so only an exception from this call stops the write. It comes before
    // the library is fetched and changed.
    m_cachedLibraries->checkWritable(url);
    const std::shared_ptr<DiskLibrary> library = getDocumentOrCacheLibrary(url);

    const Jb::expected<Tool, ToolSinkError> written = updateLibraryTool(tool, url, *library, type);
    if (written) {
        return UpdateToolResult({libraryId, *written});
    }
    const ToolSinkError& error = written.error();
    // Matches the text that updateLibraryTool gives for a tool it cannot read. The two strings
    // must stay the same, or this case would fall through to the plain failure below.
    if (error.what() == std::string_view("Invalid tool")) {
        throw InvalidInput(error.what());
    }
    // A hub conflict is told by the type of the inner exception, and gets a result with the
    // library's copy instead of the sent tool.
    if (std::dynamic_pointer_cast<Jb::HubLibrariesCache::HubItemConflictError>(error.innerException())) {
        return conflict(LibraryTool(libraryId, tool), *library, error);
    }
    return failure(LibraryTool(libraryId, tool), error);
}

/// Gives the tool as it was written: a new one has its new identity and its own geometry.
Jb::expected<Tool, ToolSinkError> ToolLibraryInterfaceImpl::updateLibraryTool(const Tool& tool,
                                                                              const ToolLibraryUrl& url, ToolSink& sink,
                                                                              UpdateToolsOperationType type) const
{
    // Document libraries do not belong here; updateTool sends them to updateDocumentTool.
    VORN_CHECK(url.isLocalLibrary() || url.isCloudLibrary() || url.isCustomFolder() || url.isHubLibrary());
    // The quick way without a map. Removals and legacy libraries always take the map path below.
    if (type != REMOVE && url.version() != ToolLibraryUrl::LEGACY_VERSION) {
        // Most tools fit, which spares the pool's first chunk from the heap.
        std::array<char, 32 * 1024> buffer;
        // Serves the first 32768 bytes from the stack and takes further chunks from the heap when
        // they are used up. Buffer, pool and document must be declared in this order, because each
        // uses the one before it and is destroyed ahead of it.
        rapidjson::MemoryPoolAllocator<> pool(buffer.data(), buffer.size());
        rapidjson::Document edited(&pool);
        const std::optional<std::string> guid = editWithoutMap(tool, type, edited);
        // If the edit or the writing gives nothing, `edited` is dropped, even if partly changed,
        // and the map path starts afresh from `tool`.
        if (std::optional<std::string> written = guid ? JsonConvert::fromQtForm(edited) : std::nullopt) {
            // A tool that names no geometry keeps its text here; only the imported solid may need its file.
            QVariantMap noGeometry;
            prepareNewTool3DGeometry(noGeometry, url);
            // Done after the text was written, so the rearrangement affects the parsed values and
            // not the order in that text.
            JsonConvert::arrangeQtForm(edited, edited.GetAllocator());
            const ParsedTool parsed(std::move(*written), edited);
            const ToolSink::Outcome outcome = writeTool(sink, ToolId(*guid), parsed, type);
            if (!outcome) {
                return Jb::make_unexpected(outcome.error());
            }
            return Tool(parsed);
        }
    }

    QVariantMap map = JsonConvert::toQVariantMap(tool.toJson());
    // Unreadable text and an empty tool both end here, for removals too.
    if (map.isEmpty()) {
        return Jb::make_unexpected(ToolSinkError(std::make_shared<InvalidInput>("Invalid tool")));
    }
    if (type != REMOVE && url.version() == ToolLibraryUrl::LEGACY_VERSION && !LibrarySaver::canHold(map)) {
        // Its file would leave it out, so it would be gone at the next start.
        constexpr char TEXT[] = "A legacy library holds only tools of a type that it knows";
        return Jb::make_unexpected(ToolSinkError(std::make_shared<InvalidInput>(TEXT, localized(TEXT))));
    }
    // The tool loses its ties to a document before it gets its own GUID, so a copy is not taken
    // for the tool it came from.
    if (type == CREATE) {
        Tools::DocumentToolVariantMapUtil::removeDocumentToolInformation(map);
        Tools::ToolVariantMapUtil::applyGUID(GuidUtil::createGuid(), map);
    }
    if (type != REMOVE) {
        // Follows the new GUID, so the geometry step sees the tool under its final identity. A
        // removal needs no geometry.
        prepareNewTool3DGeometry(map, url);
    }

    const Tool newTool(JsonConvert::fromQVariantMap(map));
    // The id is read from the map after the edits: a new tool is stored under its new GUID, an
    // edited or removed one under the GUID it came with.
    const ToolSink::Outcome outcome =
        writeTool(sink, ToolId(map.value("guid").toString().toStdString()), newTool, type);
    if (!outcome) {
        return Jb::make_unexpected(outcome.error());
    }
    return newTool;
}

// Syncs hub tools only. Others get no result, so five tools of which two are in a hub library give
// two results, in the order of the input.
UpdateToolsResult ToolLibraryInterfaceImpl::getLatestTools(const std::vector<LibraryTool>& tools)
{
    struct Pending {
        // Refers to the caller's list, which must outlive the tasks; the library is shared, so it
        // stays alive until its result has been read.
        const LibraryTool& tool;
        std::shared_ptr<DiskLibrary> library;
        std::future<ToolSink::Outcome> outcome;
    };

    WorkerPool workers;
    std::vector<Pending> pending;
    for (const LibraryTool& tool : tools) {
        if (const ToolLibraryUrl url(tool.libraryId()); url.isHubLibrary()) {
            const std::shared_ptr<DiskLibrary> library = getDocumentOrCacheLibrary(url);
            // The task owns its share of the library and a copy of the id, so it does not depend
            // on the loop variables.
            const auto sync = [library, id = tool.tool().getToolId()] { return library->syncTool(id); };
            pending.push_back({tool, library, workers.run(Jb::TaskInvoker("Sync Tool", sync))});
        }
    }

    UpdateToolsResult result;
    for (auto& [tool, library, outcome] : pending) {
        // get() waits for the sync, and only then does afterSync read the tool from the library.
        result.append(afterSync(tool, *library, outcome.get()));
    }
    return result;
}

} // namespace Vorn::ToolLibraries
