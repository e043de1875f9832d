/*
 * Keeps a map from tool GUIDs to the platform's tool ids and turns each operation on a tool into a
 * request for that id. An edit looks the id up, calls the platform without holding the lock, and
 * changes the map only when the answer calls for it. Reads fetch the tools anew as JSON nodes,
 * which are wrapped as JbJsonTool or joined into the text of a library. The ids lie in a vector of
 * slots and the map holds slot numbers, so that access by index needs no walk through the map.
 */
#include "ToolLibrary/Interface/Private/Hub/HubToolLibrary.h"

#include "Host/Core/ToolLibraryVersion.h"
#include "Host/Hub/ToolLibraryWrappers.h"
#include "Host/Interface/Exception.h"
#include "Host/Platform/AppLog.h"
#include "Host/Platform/TaskInvoker.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/Interface/Private/Hub/JbJsonTool.h"
#include "ToolLibrary/Interface/Private/JsonManipulation/JsonConvert.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"
#include "ToolLibrary/Util/WorkerPool.h"

namespace Vorn::ToolLibraries {

namespace Hub = Jb::HubLibrariesCache;

namespace {

using Platform = SafePointer<IPlatformLibrariesInterface>;
using ToolNode = std::shared_ptr<const Jb::JSONNode>;

void log(const std::string& text)
{
    Jb::AppLogMgr::appLog(Jb::AppLogInforTypes::DETAIL, "HubToolLibrary: " + text);
}

/// The result of a request to the platform, or the reason why there is no platform.
template <class Request>
auto askPlatform(Request request)
{
    // and_then skips the request when there is no platform, and map_error turns either failure
    // into a ToolSinkError. The platform's error stays inside it, where syncTool looks for
    // ContentItemMissing.
    return ToolLibraryWrappers::getPlatformLibrariesInterface().and_then(request).map_error(
        [](const Hub::Error& error) { return ToolSinkError(error.get()); });
}

ToolSink::Outcome notInLibrary(const ToolId& id)
{
    return Jb::make_unexpected(
        ToolSinkError(std::make_shared<AccessError>("Tool " + id.guid().asString() + " does not exist!")));
}

/// The nodes of those tools that the platform can give.
std::vector<ToolNode> readTools(const std::vector<std::string>& hubToolIds)
{
    const auto platform = ToolLibraryWrappers::getPlatformLibrariesInterface();
    if (!platform) {
        log(std::string("Failed to get platform libraries interface. Error: ") + platform.error()->what());
        return {};
    }
    std::vector<ToolNode> nodes;
    for (const std::string& id : hubToolIds) {
        // A tool that cannot be read is logged and left out, so the result may be shorter than the
        // list of ids. toQVariantMap counts on this to find out how many are missing.
        if (const auto node = (*platform)->getTool(id)) {
            nodes.push_back(*node);
        } else {
            log("Failed to find tool in cache: " + id + ". Error: " + node.error()->what());
        }
    }
    return nodes;
}

std::unique_ptr<Tool> readTool(const std::string& hubToolId)
{
    const std::vector<ToolNode> nodes = readTools({hubToolId});
    // Null stands for both a missing platform and a tool that it could not give.
    return nodes.empty() ? nullptr : std::make_unique<JbJsonTool>(nodes.front());
}

std::string libraryText(const std::vector<ToolNode>& tools, int version)
{
    std::string text = R"({"data":[)";
    // The separator is empty before the first tool only. Tools A and B with version 3 give
    // {"data":[A,B], "version":3}, and no tools give an empty array.
    const char* separator = "";
    for (const ToolNode& tool : tools) {
        text.append(separator).append(tool->stringify());
        separator = ",";
    }
    return text.append(R"(], "version":)").append(std::to_string(version)).append("}");
}

std::string textWithGuid(const Tool& tool, const Guid& guid)
{
    QVariantMap map = JsonConvert::toQVariantMap(tool.toJson());
    // Puts the GUID into the JSON itself, so that the tool on the platform carries the same
    // identity as its entry in the map.
    Tools::ToolVariantMapUtil::applyGUID(QString::fromStdString(guid.asString()), map);
    return JsonConvert::fromQVariantMap(map);
}

} // namespace

HubToolLibrary::HubToolLibrary(const std::string& libraryId, const QList<QVariant>& tools) : m_libraryId(libraryId)
{
    for (const QVariant& element : tools) {
        const QVariantMap tool = element.toMap();
        VORN_CHECK_THAT(tool.contains("toolId"), "Expected Hub tool to contain ID.");
        VORN_CHECK_THAT(tool.contains("guid"), "Expected Hub tool to contain Guid.");
        const Guid guid = Guid::fromString(tool.value("guid").toString().toStdString());
        // The first tool with a GUID wins. Remembering a later one would replace the platform id
        // of the first.
        if (hubToolIdOf(guid)) {
            log("Tools with duplicate GUIDs found: " + guid.asString());
        } else {
            remember(guid, tool.value("toolId").toString().toStdString());
        }
    }
}

HubToolLibrary::HubToolLibrary(const std::string& libraryId, const QVariantMap& library) : m_libraryId(libraryId)
{
    // Runs in the constructor's body, when the map and the mutex that the tasks use already exist.
    processToolsAsync(library.value("data").toList());
}

ToolSink::Outcome HubToolLibrary::createTool(ToolId id, const Tool& tool)
{
    const bool isTaken = hubToolIdOf(id.guid()).has_value();
    VORN_CHECK_THAT(!isTaken, "Tool already exists!");
    // If the check lets the call go on, a taken GUID is replaced by a new one, in the JSON as well
    // as in the map, so the existing entry is not overwritten.
    const Guid guid = isTaken ? Guid::create() : id.guid();
    const std::string json = isTaken ? textWithGuid(tool, guid) : tool.toJson();
    return askPlatform([&](const Platform& platform) { return platform->createTool(m_libraryId, json); })
        .map([&](const std::string& hubToolId) { remember(guid, hubToolId); });
}

ToolSink::Outcome HubToolLibrary::updateTool(ToolId id, const Tool& tool)
{
    const std::optional<std::string> hubToolId = hubToolIdOf(id.guid());
    if (!hubToolId) {
        return notInLibrary(id);
    }
    // The GUID of the id replaces whatever GUID the passed tool has. The map needs no change,
    // since the platform's id stays the same.
    const std::string json = textWithGuid(tool, id.guid());
    return askPlatform([&](const Platform& platform) { return platform->updateTool(*hubToolId, m_libraryId, json); });
}

ToolSink::Outcome HubToolLibrary::removeTool(ToolId id)
{
    const std::optional<std::string> hubToolId = hubToolIdOf(id.guid());
    if (!hubToolId) {
        return notInLibrary(id);
    }
    Outcome outcome = askPlatform([&](const Platform& platform) { return platform->removeTool(*hubToolId); });
    // Forgotten only after the platform has removed it, so that a failed removal can be tried
    // again.
    if (outcome) {
        forget(id.guid());
    }
    return outcome;
}

ToolSink::Outcome HubToolLibrary::syncTool(const ToolId& id)
{
    const std::optional<std::string> hubToolId = hubToolIdOf(id.guid());
    if (!hubToolId) {
        return notInLibrary(id);
    }
    Outcome outcome = askPlatform([&](const Platform& platform) { return platform->syncTool(*hubToolId); });
    // Only the error that the item is missing drops the entry. After another failure the tool may
    // still exist on the hub, so it stays in the library.
    if (!outcome && std::dynamic_pointer_cast<Hub::ContentItemMissing>(outcome.error().innerException())) {
        forget(id.guid());
    }
    return outcome;
}

void HubToolLibrary::sanitise()
{
    throw Exception("Not implemented yet!");
}

std::string HubToolLibrary::toJson() const
{
    return libraryText(readTools(hubToolIdsByGuid()), getVersion());
}

QVariantMap HubToolLibrary::toQVariantMap() const
{
    const std::vector<std::string> hubToolIds = hubToolIdsByGuid();
    const std::vector<ToolNode> tools = readTools(hubToolIds);
    // readTools can leave tools out but adds none, so the subtraction cannot wrap. With 5 ids and
    // 3 nodes, 2 are missing and the whole conversion fails.
    if (const std::size_t missing = hubToolIds.size() - tools.size(); missing > 0) {
        throw IOError("Failed to read " + std::to_string(missing) + " tools from the hub");
    }
    return JsonConvert::toQVariantMap(libraryText(tools, getVersion()));
}

std::optional<std::shared_ptr<Tool>> HubToolLibrary::get(ToolId id) const
{
    const std::optional<std::string> hubToolId = hubToolIdOf(id.guid());
    std::shared_ptr<Tool> tool = hubToolId ? readTool(*hubToolId) : nullptr;
    return tool ? std::optional(std::move(tool)) : std::nullopt;
}

std::unique_ptr<const Tool> HubToolLibrary::at(unsigned index) const
{
    VORN_EXPECTS(index < numberOfTools());
    // The index counts slots in the order in which the tools were remembered, which need not be
    // the GUID order of getToolIds.
    return readTool(hubToolIdAt(index));
}

int HubToolLibrary::getVersion() const
{
    return ToolLibraryVersion::latestVersion();
}

ToolSink::Outcome HubToolLibrary::processSingleTool(const QVariant& tool)
{
    const QVariantMap map = tool.toMap();
    // The id is taken from the same map as the JSON, so both name one GUID.
    return createTool(ToolId(map.value("guid").toString().toStdString()), Tool(JsonConvert::fromQVariantMap(map)));
}

void HubToolLibrary::processToolsAsync(const QList<QVariant>& tools)
{
    WorkerPool pool;
    std::vector<std::future<Outcome>> tasks;
    for (const QVariant& tool : tools) {
        // A task refers to an element of the caller's list and to this object, so both must
        // outlive it. The loop below waits for the tasks through their futures.
        tasks.push_back(pool.run(
            Jb::TaskInvoker("Process tools asynchronously", [this, &tool] { return processSingleTool(tool); })));
    }
    for (std::future<Outcome>& task : tasks) {
        if (const Outcome outcome = task.get(); !outcome) {
            // One refused tool is only logged; the results of the others are still collected.
            log(std::string("Failed to create tool. Error: ") + outcome.error().what());
        }
    }
}

unsigned HubToolLibrary::numberOfTools() const
{
    const std::lock_guard lock(m_mutex);
    // Counts the map, not the slots, because the slots may include those of forgotten tools.
    return static_cast<unsigned>(m_positions.size());
}

std::vector<ToolId> HubToolLibrary::getToolIds() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<ToolId> ids;
    for (const auto& [guid, position] : m_positions) {
        ids.emplace_back(guid);
    }
    return ids;
}

std::optional<std::string> HubToolLibrary::hubToolIdOf(const Guid& guid) const
{
    const std::lock_guard lock(m_mutex);
    const auto position = m_positions.find(guid);
    return position == m_positions.end() ? std::nullopt : std::optional(m_hubToolIds[position->second]);
}

std::string HubToolLibrary::hubToolIdAt(unsigned index) const
{
    const std::lock_guard lock(m_mutex);
    // Each GUID has a slot of its own, so the sizes differ exactly when there are gaps. An index
    // is a valid slot number only once they are closed.
    if (m_hubToolIds.size() != m_positions.size()) {
        closeGaps();
    }
    return m_hubToolIds.at(index);
}

std::vector<std::string> HubToolLibrary::hubToolIdsByGuid() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> ids;
    for (const auto& [guid, position] : m_positions) {
        ids.push_back(m_hubToolIds[position]);
    }
    return ids;
}

void HubToolLibrary::remember(const Guid& guid, std::string hubToolId)
{
    const std::lock_guard lock(m_mutex);
    // A new GUID gets the slot after the last one, gaps included. With slots 0 to 2 and slot 1
    // forgotten, the next tool goes to slot 3; the size of the map, 2, would point at a slot in
    // use. A known GUID keeps its slot and gets the new id.
    const auto [position, isNew] = m_positions.try_emplace(guid, m_hubToolIds.size());
    (isNew ? m_hubToolIds.emplace_back() : m_hubToolIds[position->second]) = std::move(hubToolId);
}

void HubToolLibrary::forget(const Guid& guid)
{
    const std::lock_guard lock(m_mutex);
    // The slot stays, so the positions of the other tools remain right without being touched.
    m_positions.erase(guid);
}

void HubToolLibrary::closeGaps() const
{
    // The caller must hold the lock. This table leads from a slot back to its entry in the map and
    // stays null for a gap. With a, b, c in slots 0 to 2 and b forgotten, it is set for 0 and 2; a
    // and c are kept, and the position of c becomes 1.
    std::vector<std::size_t*> positionOfSlot(m_hubToolIds.size());
    for (auto& [guid, position] : m_positions) {
        positionOfSlot[position] = &position;
    }
    std::vector<std::string> keptIds;
    for (std::size_t* position : positionOfSlot) {
        if (position) {
            // The id must be moved out before the next line overwrites the old position. Going by
            // slot keeps the tools in their order.
            keptIds.push_back(std::move(m_hubToolIds[*position]));
            *position = keptIds.size() - 1;
        }
    }
    m_hubToolIds = std::move(keptIds);
}

} // namespace Vorn::ToolLibraries
