#pragma once

#include "Host/Interface/Tool.h"
#include "Host/NC/NCUnit.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Utils/Guid.h"
#include "ToolLibrary/Export.h"
#include "ToolLibrary/Interface/Private/Browsing/LibraryFacts.h"
#include "ToolLibrary/Interface/Private/Browsing/SearchText.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn::ToolLibraries {

/// A tool while a page is filtered, sorted and named. It remembers the answers that are asked for again and again:
/// on its own for a page, or with the facts that its library keeps for every page. Apart from those facts, even a
/// constant one belongs to one thread.
class TOOLLIBRARY_EXPORT IndexedTool {
public:
    explicit IndexedTool(std::unique_ptr<const Tool> tool);

    /// The tool at a position of a library and the facts that the library keeps. The tool is read in place, and only
    /// when a fact or its value is not known yet, so the page must hold the library unchanged meanwhile.
    IndexedTool(const RapidjsonToolLibrary& library, std::shared_ptr<LibraryFacts> facts, unsigned position);

    const Tool& getTool() const;
    /// Lets go of what a tool that a page keeps for ordering, among thousands, need not hold: a tool that is read in
    /// place, which is read again when needed, and a name that it has composed, which goes into the facts.
    void keepForOrdering();
    Guid getGuid() const;
    std::wstring getName() const;
    /// The name in the form of WideText, as it is kept.
    std::string_view getNameBytes() const;
    std::wstring getComment() const { return getText("tool_comment"); }
    std::wstring getProductId() const { return getText("tool_productId"); }
    std::wstring getVendor() const { return getText("tool_vendor"); }

    /// The comment, product id, vendor and name, as a search looks into them.
    SearchText getSearchText() const;

    /// What is missing or unknown counts as an unspecified type, as millimetres and as a custom insert.
    ToolGeometry::Type getType() const;
    NCUnit::Unit getUnit() const;
    ToolGeometry::InsertType getInsertType() const;

    std::optional<Tool::Property> getRawProperty(std::string_view key) const { return getTool().getRawProperty(key); }

    /// A parameter in the tool's unit or, with the suffix ".normValue", in millimetres. It is rounded to the precision
    /// of its kind, so that the noise of a unit conversion does not tell equal tools apart.
    std::optional<double> getRoundedDouble(std::string_view key) const;

    std::optional<double> getNumericFilterValue(std::string_view browsingKey) const;
    std::optional<std::string> getStringFilterValue(std::string_view browsingKey) const;

    /// The rounded value of a key with the suffix ".normValue", and the raw value of any other.
    const std::optional<Tool::Property>& getSortValue(std::string_view key) const;

private:
    std::wstring getText(std::string_view key) const { return getTool().getWString(key).value_or(L""); }
    std::wstring generateName() const;

    mutable std::unique_ptr<const Tool> m_tool;
    const RapidjsonToolLibrary* m_document = nullptr;
    std::shared_ptr<LibraryFacts> m_library; // None for a tool on its own
    unsigned m_position = 0;
    struct Own {
        ToolFacts facts;
        TextArena texts;
    };
    /// What a tool remembers for one page beyond the facts, made when first needed.
    struct Scratch {
        std::optional<Guid> guid;
        std::map<std::string, std::optional<Tool::Property>, std::less<>> sortValues;
    };

    ToolFacts& facts() const { return m_own ? m_own->facts : m_library->tool(m_position); }
    TextArena& texts() const { return m_own ? m_own->texts : m_library->texts(); }

    std::unique_ptr<Own> m_own;
    mutable std::unique_ptr<std::wstring> m_unkeptName; // Composed for the search text, and kept by no fact yet
    mutable std::unique_ptr<Scratch> m_scratch;
};

} // namespace Vorn::ToolLibraries
