#pragma once

#include "Host/Interface/JSONSerializable.h"
#include "Host/Interface/ToolId.h"
#include "Host/Interface/ToolLibraryLocator.h"

#include <json/value.h>

#include <memory>
#include <optional>
#include <string_view>
#include <variant>

namespace Vorn::ToolLibraries {

/// One JSON tool object. It never changes, and its text is parsed only when a value is asked for.
///
/// A subclass may read a tool in place inside its library; a copy or clone of it holds the text and outlives the
/// library.
class HOST_EXPORT Tool : public JSONSerializable {
public:
    using Property = std::variant<std::string, double, int, bool>;

    explicit Tool(std::string json);
    Tool(const Tool& other);
    Tool& operator=(const Tool& other);

    static std::unique_ptr<Tool> fromJson(std::string json);
    std::unique_ptr<Tool> clone() const;

    std::string toJson() const override;
    ~Tool() override = default;

    Json::Value getToolValue() const;

    /// A value by its parameter name (see ToolParameterJSONKeyPaths); none when it is absent or of another type.
    std::optional<Property> getRawProperty(std::string_view key) const { return getRawPropertyImpl(key); }
    std::optional<std::string> getString(std::string_view key) const;
    std::optional<std::wstring> getWString(std::string_view key) const;
    std::optional<double> getDouble(std::string_view key) const;
    std::optional<int> getInt(std::string_view key) const;

    ToolId getToolId() const { return ToolId(getString("tool_guid").value_or("")); }
    std::string getDescription() const { return getString("tool_description").value_or(""); }
    std::optional<int> getToolNumber() const { return getInt("tool_number"); }
    std::optional<int> getToolDocumentId() const { return getInt("tool_documentId"); }
    std::optional<std::wstring> get3DGeometryId() const { return getWString("tool_3DGeometryId"); }
    std::optional<std::wstring> getNested3DGeometryId() const { return getWString("tool_block_3DGeometryId"); }

    // Turning tools
    std::optional<double> getInsertAngle() const { return getDouble("tool_insertAngle"); }
    std::optional<double> getCornerRadiusIndexed() const { return getDouble("tool_cornerRadius"); }
    std::optional<double> getInsertSize() const { return getDouble("tool_insertSize"); }
    std::optional<double> getThickness() const { return getDouble("tool_thickness"); }
    std::optional<double> getLeadingAngle() const { return getDouble("tool_leadingAngle"); }
    std::optional<double> getTrailingAngle() const { return getDouble("tool_trailingAngle"); }
    std::optional<std::string> getInsertSizeSpecificationMode() const
    {
        return getString("tool_insertSizeSpecificationMode");
    }
    std::optional<std::string> getTolerance() const { return getString("tool_tolerance"); }
    std::optional<std::string> getCrossSection() const { return getString("tool_crossSection"); }
    std::optional<std::string> getHandString() const { return getString("tool_hand"); }
    std::optional<std::string> getHolderTypeString() const { return getString("tool_holderType"); }
    std::optional<std::string> getClamping() const { return getString("tool_clamping"); }

protected:
    /// For a subclass that keeps the tool elsewhere: it overrides both toJson and getRawPropertyImpl.
    Tool() = default;

    virtual std::optional<Property> getRawPropertyImpl(std::string_view key) const;

    /// A whole number that fits is an int, however it was written.
    static Property numberProperty(double number);

private:
    class Content;
    std::shared_ptr<const Content> content() const;

    std::shared_ptr<const Content> m_content;
};

/// A tool together with the library that holds it.
class HOST_EXPORT LibraryTool : public JSONSerializable {
public:
    LibraryTool(ToolLibraryLocator library, const Tool& tool) : m_library(std::move(library)), m_tool(tool) {}

    const ToolLibraryLocator& libraryId() const { return m_library; }
    const Tool& tool() const { return m_tool; }

    /// {"libraryUrl": address, "tool": tool object}
    std::string toJson() const override;

private:
    ToolLibraryLocator m_library;
    Tool m_tool;
};

} // namespace Vorn::ToolLibraries
