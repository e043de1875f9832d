#pragma once

#include "Host/Core/ToolSpecification.h"
#include "Host/Parameters/Strategy.h"
#include "util/utility/Reference.h"
#include "util/utility/SafePointer.h"

#include <gsl/util>

#include <optional>
#include <utility>
#include <vector>

namespace Vorn {

class VornDocument;

/// A setup, a folder or an operation of a CAM document, which makes it.
class HOST_EXPORT VornObject {
public:
    enum class Kind {
        SETUP,
        FOLDER,
        OPERATION
    };

    int getId() const { return m_id; }
    const std::wstring& getDisplayName() const { return m_name; }
    bool isSetup() const { return m_kind == Kind::SETUP; }
    bool isOperation() const { return m_kind == Kind::OPERATION; }

    /// Null once the document is gone.
    SafePointer<VornDocument> getDocument() const { return m_document; }

    /// The setup that the object lies in, or is.
    Reference<VornObject> getSetup() const;

    /// In document order, an object before those below it.
    std::vector<int> getChildrenIds(bool recursive) const;

    Strategy::Type getStrategyType() const { return m_strategy; }

    /// The strategy that made a finished toolpath.
    Strategy::Type getSourceStrategyType() const { return m_sourceStrategy.value_or(m_strategy); }
    void setSourceStrategyType(Strategy::Type type) { m_sourceStrategy = type; }

    bool hasTool() const { return m_toolIndex != 0; }

    /// The tool's index in the document's tool table, or 0.
    unsigned getToolIndex() const { return m_toolIndex; }

    /// The operation's own copy of its tool, with the feeds and speeds that it cuts at.
    const ToolSpecification& getTool() const { return m_tool; }
    const std::optional<ToolFeedsAndSpeedsPresetId>& getToolPresetId() const { return m_presetId; }
    void setTool(unsigned index, ToolSpecification tool, std::optional<ToolFeedsAndSpeedsPresetId> presetId);
    void clearTool() { setTool(0, {}, std::nullopt); }

    /// The tool whose leftovers the operation removes.
    bool hasReferenceTool() const { return m_referenceToolIndex != 0; }
    unsigned getReferenceToolIndex() const { return m_referenceToolIndex; }
    void setReferenceTool(unsigned index) { m_referenceToolIndex = index; }

    /// Whether the user, or the program on their behalf, is working on the object.
    bool isEditing() const { return m_isEditing; }

    /// Raises that flag until the returned guard ends.
    [[nodiscard]] auto beginEditing()
    {
        return gsl::finally([this, former = std::exchange(m_isEditing, true)] { m_isEditing = former; });
    }

    /// Marks results as stale.
    void invalidate(ParameterTable::InvalidationLevel level) { m_invalidation = std::max(m_invalidation, level); }
    ParameterTable::InvalidationLevel getInvalidation() const { return m_invalidation; }

private:
    friend class VornDocument;
    VornObject() = default;

    SafePointer<VornDocument> m_document;
    int m_id = 0;
    int m_setupId = 0;
    Kind m_kind = Kind::OPERATION;
    std::wstring m_name;
    std::vector<Reference<VornObject>> m_children;

    Strategy::Type m_strategy = Strategy::FACE;
    std::optional<Strategy::Type> m_sourceStrategy;
    unsigned m_toolIndex = 0;
    ToolSpecification m_tool;
    std::optional<ToolFeedsAndSpeedsPresetId> m_presetId;
    unsigned m_referenceToolIndex = 0;
    bool m_isEditing = false;
    ParameterTable::InvalidationLevel m_invalidation = ParameterTable::INVALIDATE_NONE;
};

} // namespace Vorn
