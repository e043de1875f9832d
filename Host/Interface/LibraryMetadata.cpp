/*
 * Reads a library node from JSON text and writes it back in such a way that keys without a field
 * of their own survive the round trip. fromJson moves the known keys out of the parsed object and
 * keeps the remainder; toJson starts from that remainder and lays the fields over it.
 */
#include "Host/Interface/LibraryMetadata.h"

#include "Host/Interface/Exception.h"
#include "Host/Platform/MinifiedJsonCpp.h"
#include "Host/Utils/Messages.h"

#include <algorithm>
#include <array>

namespace Vorn::ToolLibraries {

namespace {

/// In the order of LibraryMetadata::Type.
constexpr std::array TYPE_TEXTS{"document", "folder", "library"};

// Gives null for an absent key, which the callers' type checks treat as not set.
Json::Value take(Json::Value& object, const char* key)
{
    Json::Value value;
    object.removeMember(key, &value);
    return value;
}

std::wstring wideText(const Json::Value& value)
{
    return value.isString() ? Messages::fromUTF8ToWideUnicode(value.asString()) : std::wstring();
}

} // namespace

LibraryMetadata::LibraryMetadata(std::wstring_view name, Type type, ToolLibraryLocator url,
                                 std::optional<ToolLibraryLocator> parent, std::optional<bool> readOnly)
    : m_name(name), m_type(type), m_url(std::move(url)), m_parent(std::move(parent)), m_readOnly(readOnly)
{
}

std::unique_ptr<LibraryMetadata> LibraryMetadata::fromJson(std::string_view json)
{
    Json::Value object = MinifiedJsonCpp::parse(json);
    if (!object.isObject()) {
        throw InvalidInput("A library node must be a JSON object");
    }

    // Read but not taken out, so that a text outside TYPE_TEXTS stays in m_otherKeys and is
    // written again.
    const Json::Value typeText = object.get("type", {});
    const auto type = std::ranges::find_if(TYPE_TEXTS, [&](const char* text) { return typeText == text; });
    // The position in TYPE_TEXTS is the enum value: "folder" gives 1, FOLDER, and no match gives
    // the end, 3, which is UNKNOWN.
    auto node =
        std::make_unique<LibraryMetadata>(wideText(take(object, "name")), static_cast<Type>(type - TYPE_TEXTS.begin()),
                                          ToolLibraryLocator(wideText(take(object, "url"))));
    if (const Json::Value parent = take(object, "parent"); parent.isString()) {
        node->m_parent = ToolLibraryLocator(wideText(parent));
    }
    if (const Json::Value readOnly = take(object, "readonly"); readOnly.isBool()) {
        node->m_readOnly = readOnly.asBool();
    }
    if (const Json::Value id = take(object, "folderId"); id.isString()) {
        node->m_folderId = id.asString();
    }
    // Entries that are not unsigned integers are dropped: [3, -1, "x"] leaves 3.
    for (const Json::Value& code : take(object, "errors")) {
        if (code.isUInt()) {
            node->m_errors.push_back(code.asUInt());
        }
    }
    node->m_otherKeys = std::move(object);
    return node;
}

std::string LibraryMetadata::toJson() const
{
    Json::Value json = m_otherKeys;
    json["name"] = Messages::fromWideUnicodeToUTF8(m_name);
    // UNKNOWN has no entry in TYPE_TEXTS, where at() would throw.
    if (m_type != Type::UNKNOWN) {
        json["type"] = TYPE_TEXTS.at(static_cast<std::size_t>(m_type));
    }
    if (!m_url.url().empty()) {
        json["url"] = m_url.toUtf8();
    }
    if (m_parent) {
        json["parent"] = m_parent->toUtf8();
    }
    if (m_readOnly) {
        json["readonly"] = *m_readOnly;
    }
    if (m_folderId) {
        json["folderId"] = *m_folderId;
    }
    for (const unsigned code : m_errors) {
        json["errors"].append(code);
    }
    return MinifiedJsonCpp::write(json);
}

} // namespace Vorn::ToolLibraries
