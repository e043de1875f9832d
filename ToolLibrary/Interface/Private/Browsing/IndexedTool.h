#pragma once

#include "Host/Interface/Tool.h"
#include "Host/NC/NCUnit.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Utils/Guid.h"
#include "ToolLibrary/Export.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn::ToolLibraries {

/// A tool while a page is filtered, sorted and named. It remembers the answers that are asked for again and again,
/// without a lock: even a constant one belongs to one thread.
class TOOLLIBRARY_EXPORT IndexedTool {
public:
    explicit IndexedTool(std::unique_ptr<const Tool> tool);

    const Tool& getTool() const { return *m_tool; }
    const Guid& getGuid() const;
    const std::wstring& getName() const;
    std::wstring getComment() const { return getText("tool_comment"); }
    std::wstring getProductId() const { return getText("tool_productId"); }
    std::wstring getVendor() const { return getText("tool_vendor"); }

    /// What is missing or unknown counts as an unspecified type, as millimetres and as a custom insert.
    ToolGeometry::Type getType() const;
    NCUnit::Unit getUnit() const;
    ToolGeometry::InsertType getInsertType() const;

    std::optional<Tool::Property> getRawProperty(std::string_view key) const { return m_tool->getRawProperty(key); }

    /// A parameter in the tool's unit or, with the suffix ".normValue", in millimetres. It is rounded to the precision
    /// of its kind, so that the noise of a unit conversion does not tell equal tools apart.
    std::optional<double> getRoundedDouble(std::string_view key) const;

    std::optional<double> getNumericFilterValue(std::string_view browsingKey) const;
    std::optional<std::string> getStringFilterValue(std::string_view browsingKey) const;

    /// The rounded value of a key with the suffix ".normValue", and the raw value of any other.
    const std::optional<Tool::Property>& getSortValue(std::string_view key) const;

private:
    std::wstring getText(std::string_view key) const { return m_tool->getWString(key).value_or(L""); }

    std::unique_ptr<const Tool> m_tool;
    mutable std::optional<std::wstring> m_name;
    mutable std::optional<ToolGeometry::Type> m_type;
    mutable std::optional<NCUnit::Unit> m_unit;
    mutable std::optional<ToolGeometry::InsertType> m_insertType;
    mutable std::optional<Guid> m_guid;
    mutable std::map<std::string, std::optional<Tool::Property>, std::less<>> m_sortValues;
};

} // namespace Vorn::ToolLibraries
