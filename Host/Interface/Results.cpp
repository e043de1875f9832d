/*
 * Turns the outcomes of tool library requests into JSON text. Results that can fail start from
 * ErrorResult::toJsonValue, which supplies the error and the item, and then add their own members.
 * Batches join the finished texts of their items instead of building one large value.
 */
#include "Host/Interface/Results.h"

#include "Host/Platform/MinifiedJsonCpp.h"
#include "Host/Utils/Messages.h"

namespace Vorn::ToolLibraries {

namespace {

// This overload and the next let UpdateResult::toJson treat an item held by value and one held by
// pointer alike.
const JSONSerializable* addressOf(const LibraryTool& tool)
{
    return &tool;
}

const JSONSerializable* addressOf(const std::shared_ptr<LibraryMetadata>& node)
{
    return node.get();
}

Json::Value describe(const Confirmation& confirmation)
{
    Json::Value json;
    if (confirmation.disclaimer) {
        json["disclaimer"] = *confirmation.disclaimer;
    }
    json["name"] = confirmation.name;
    json["url"] = confirmation.url;
    json["filePath"] = confirmation.filePath;
    json["numberOfTools"] = confirmation.numberOfTools;
    return json;
}

} // namespace

Json::Value ErrorResult::createPayload(const std::string& developerText,
                                       const std::optional<std::wstring>& translatedText)
{
    Json::Value payload;
    payload["error"]["developerText"] = developerText;
    if (translatedText) {
        payload["error"]["translatedText"] = Messages::fromWideUnicodeToUTF8(*translatedText);
    }
    return payload;
}

Json::Value ErrorResult::toJsonValue(const JSONSerializable* item) const
{
    // The explicit empty object matters: a default Json::Value is null, and a result without error
    // or item would be written as null instead of {}.
    Json::Value json = m_error ? createPayload(m_error->what(), m_error->translatedWhat()) : Json::objectValue;
    if (item) {
        // Parsed again so that the item nests as an object; its text assigned directly would
        // become a quoted string.
        json["item"] = MinifiedJsonCpp::parse(item->toJson());
    }
    return json;
}

template <class Item>
std::string UpdateResult<Item>::toJson() const
{
    return MinifiedJsonCpp::write(toJsonValue(addressOf(m_item)));
}

// The header declares these instantiations extern and the template body is only here, so a result
// with another item type needs its own line.
template class UpdateResult<std::shared_ptr<LibraryMetadata>>;
template class UpdateResult<LibraryTool>;

template <class Item>
std::string ImportResult<Item>::toJson() const
{
    // The item is null for an error or a confirmation, and "item" is then left out.
    Json::Value json = toJsonValue(m_item.get());
    if (m_message) {
        json["message"] = *m_message;
    }
    if (m_confirmation) {
        json["confirmation"] = describe(*m_confirmation);
    }
    return MinifiedJsonCpp::write(json);
}

template class ImportResult<LibraryMetadata>;
template class ImportResult<LibraryTool>;

ExportLibraryResult::ExportLibraryResult(ToolLibraryLocator library, std::vector<unsigned> errorCodes)
    : m_library(std::move(library)), m_errorCodes(std::move(errorCodes))
{
}

// The base stores a plain Exception, so the texts are kept but the derived type is not.
ExportLibraryResult::ExportLibraryResult(ToolLibraryLocator library, const Exception& error)
    : ErrorResult(error), m_library(std::move(library))
{
}

std::string ExportLibraryResult::toJson() const
{
    Json::Value json = toJsonValue();
    json["libraryUrl"] = m_library.toUtf8();
    // Without codes the loop never touches the key, so "errorCodes" is absent rather than an empty
    // array.
    for (const unsigned code : m_errorCodes) {
        json["errorCodes"].append(code);
    }
    return MinifiedJsonCpp::write(json);
}

std::string UpdateMultipleImpl::convert(const std::vector<const JSONSerializable*>& items)
{
    std::string array = "[";
    for (const JSONSerializable* item : items) {
        // A size of 1 means that only the bracket is there. Two items {} give "[{}", then
        // "[{},{}", then the closing bracket; no items give "[]".
        array += array.size() > 1 ? "," : "";
        array += item->toJson();
    }
    return array + ']';
}

std::string Import3DToolResult::toJson() const
{
    Json::Value json = toJsonValue();
    // When no file was chosen there is neither error nor geometry, and the result is {}.
    if (m_geometry) {
        json["item"]["id"] = Messages::fromWideUnicodeToUTF8(m_geometry->id);
        if (m_geometry->fileName) {
            json["item"]["fileName"] = Messages::fromWideUnicodeToUTF8(*m_geometry->fileName);
        }
    }
    return MinifiedJsonCpp::write(json);
}

RefreshHubLibrariesResult::RefreshHubLibrariesResult(UpdateNodesResult nodes, double lastSyncTime)
    : m_nodes(std::move(nodes)), m_lastSyncTime(lastSyncTime)
{
}

std::string RefreshHubLibrariesResult::toJson() const
{
    Json::Value json;
    json["nodes"] = MinifiedJsonCpp::parse(m_nodes.toJson());
    json["lastSyncTime"] = m_lastSyncTime;
    return MinifiedJsonCpp::write(json);
}

std::string EditToolPageOnlyModeSettings::toJson() const
{
    Json::Value json;
    json["libraryUrl"] = m_library.toUtf8();
    return MinifiedJsonCpp::write(json);
}

} // namespace Vorn::ToolLibraries
