#pragma once

#include "Host/Interface/JSONSerializable.h"
#include "Host/Interface/ToolLibraryLocator.h"

#include <json/value.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Vorn::ToolLibraries {

/// One node of the library tree.
///
/// In JSON: "name", "type", "url" and, where they are set, "parent", "readonly", "folderId" and "errors".
/// Any other key of the text that a node was read from is written again as it was.
class HOST_EXPORT LibraryMetadata : public JSONSerializable {
public:
    enum class Type {
        DOCUMENT = 0,
        FOLDER = 1,
        LIBRARY = 2,
        UNKNOWN = 3
    };

    LibraryMetadata(std::wstring_view name, Type type, ToolLibraryLocator url,
                    std::optional<ToolLibraryLocator> parent = std::nullopt,
                    std::optional<bool> readOnly = std::nullopt);

    /// Throws InvalidInput unless the text is a JSON object.
    static std::unique_ptr<LibraryMetadata> fromJson(std::string_view json);
    std::string toJson() const override;

    const std::wstring& name() const { return m_name; }
    Type type() const { return m_type; }
    const ToolLibraryLocator& url() const { return m_url; }
    const std::optional<ToolLibraryLocator>& parent() const { return m_parent; }
    bool isReadOnly() const { return m_readOnly.value_or(false); }

    /// The hub platform's id of the node.
    const std::optional<std::string>& folderId() const { return m_folderId; }
    const std::vector<unsigned>& errors() const { return m_errors; }

    void setParent(std::optional<ToolLibraryLocator> parent) { m_parent = std::move(parent); }
    void setFolderId(std::optional<std::string> id) { m_folderId = std::move(id); }
    void setErrors(std::vector<unsigned> codes) { m_errors = std::move(codes); }

private:
    std::wstring m_name;
    Type m_type;
    ToolLibraryLocator m_url;
    std::optional<ToolLibraryLocator> m_parent;
    std::optional<bool> m_readOnly;
    std::optional<std::string> m_folderId;
    std::vector<unsigned> m_errors;
    Json::Value m_otherKeys;
};

} // namespace Vorn::ToolLibraries
