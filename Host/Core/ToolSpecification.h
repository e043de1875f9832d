#pragma once

#include "Host/Core/ToolError.h"
#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "Host/Export.h"
#include "Host/NC/CuttingData.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Parameters/ParameterValue.h"
#include "Host/Parameters/Strategy.h"
#include "Host/Platform/XMLDocument.h"
#include "Host/Utils/LocaleRegistry.h"
#include "util/utility/Validified.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

template <class Owner>
struct ModelField;

/// A whole tool: its shape, identity, numbers for the post processor, cutting data and presets. It is a plain value,
/// and most of it is set through a `ParameterTable`.
class HOST_EXPORT ToolSpecification : public ToolGeometry, public CuttingData {
public:
    /// What counts besides the shape, the descriptive texts and the expressions.
    struct ComparisonOptions {
        /// The presets with their identities; of tools without presets, the current values.
        bool comparePresets = true;
        bool compareGuid = false;
        bool compareErrors = false;
        /// The tool number, turret and offsets.
        bool compareNumbers = true;
    };

    static Strategy::Type getStrategyType(Type type);
    static std::vector<Type> getSupportedTypes();
    static std::vector<InsertType> getSupportedInsertTypes();
    static std::vector<HolderType> getSupportedHolderTypes();

    static std::wstring getToolTypeAsWideString(Type type);
    static LocalizedMessage getToolTypeAsLocalizedString(Type type);
    static Validified<Type> getToolTypeByString(std::wstring_view text);
    static std::string getTaperedTypeAsString(TaperedType type);
    static std::wstring getInsertTypeAsWideString(InsertType type);
    static LocalizedMessage getInsertTypeTitle(InsertType type);
    static Validified<InsertType> getInsertTypeByString(std::wstring_view text);
    static std::wstring getHolderTypeAsWideString(HolderType type);
    static LocalizedMessage getHolderTypeTitle(HolderType type);
    static Validified<HolderType> getHolderTypeByString(std::wstring_view text);
    static std::string getCompensationModeAsString(CompensationMode mode);
    static std::wstring getCompensationModeAsWideString(CompensationMode mode);
    static Validified<CompensationMode> getCompensationModeByString(std::wstring_view text);
    static std::wstring getPresetMaterialCategoryAsString(PresetMaterialCategory category);
    static PresetMaterialCategory getAsPresetMaterialCategory(std::wstring_view text, PresetMaterialCategory fallback);
    /// "1/2", "3/8", "1 1/4" for the halves, quarters and eighths; nothing for whole numbers and all other values.
    static std::optional<std::wstring> getFractionalString(double inches);

    /// Takes the table's measuring system and values. With expressions, the table's formulas replace the tool's.
    void syncFromParameters(const ParameterTable& table, bool withExpressions);
    /// With expressions, those are set over the values: one that fails leaves the stored value and an error.
    void syncToParameters(ParameterTable& table, bool withExpressions) const;
    ParameterTable createParameterTable(bool withExpressions) const;
    /// All that parameters say of a tool of this type, in its unit.
    ParameterValues getValues() const;
    void setValues(const ParameterValues& values);

    /// Numbers may differ by rounding noise. Tools of different units are never the same.
    bool isSame(const ToolSpecification& other, const ComparisonOptions& options) const;
    /// Converts lengths, feeds, outlines and presets. Expressions that were written for the old unit are dropped.
    void convertToUnit(NCUnit::Unit unit);
    /// Forgets the expressions and errors, before the tool takes other values.
    void invalidate();
    /// Replaces placeholders by the geometries that the installed `ITool3DGeometryMapAccessor` can load.
    void restore3DGeometry();
    /// The tool as the legacy library file holds it.
    Jb::XMLDocument exportTo() const;
    /// One line of tab-separated titles or values. The columns are the same for every tool.
    std::wstring getAsTabbedValues(bool titles) const;

    const std::wstring& getGUID() const { return m_guid; }
    void setGUID(std::wstring guid) { m_guid = std::move(guid); }
    /// Gives the tool a new GUID, without braces.
    void resetGUID();
    /// The tool's id in a core tool table, in digits; empty for a tool that comes from none.
    const std::wstring& getIndexText() const { return m_indexText; }
    void setIndexText(std::wstring text) { m_indexText = std::move(text); }

    const std::wstring& getDescription() const { return m_product.description; }
    const std::wstring& getVendor() const { return m_product.vendor; }
    const std::wstring& getProductId() const { return m_product.id; }
    const std::wstring& getProductLink() const { return m_product.link; }
    /// The text of an `NCTool::Material`, or whatever else the tool was stored with.
    const std::wstring& getMaterial() const { return m_material; }

    unsigned getNumber() const { return m_number; }
    unsigned getTurret() const { return m_turret; }
    unsigned getDiameterOffset() const { return m_diameterOffset; }
    unsigned getLengthOffset() const { return m_lengthOffset; }
    unsigned getCompensationOffset() const { return m_compensationOffset; }
    const std::wstring& getComment() const { return m_comment; }
    bool hasBreakControl() const { return m_breakControl; }
    bool hasManualToolChange() const { return m_manualToolChange; }
    bool isLive() const { return m_live; }

    /// A tool that is itself a holder answers with its own texts and GUID.
    const std::wstring& getHolderDescription() const { return holderProduct().description; }
    const std::wstring& getHolderVendor() const { return holderProduct().vendor; }
    const std::wstring& getHolderProductId() const { return holderProduct().id; }
    const std::wstring& getHolderProductLink() const { return holderProduct().link; }
    const std::wstring& getHolderGUID() const { return isHolderOnly(m_type) ? m_guid : m_holderGuid; }
    void setHolderGUID(std::wstring guid) { m_holderGuid = std::move(guid); }

    /// Only a turning tool sits in a tool block. A tool that is itself a block answers with its own values.
    bool hasAttachedToolBlock() const { return m_toolBlockAttached && isTurning(m_type); }
    void attachToolBlock() { m_toolBlockAttached = true; }
    const std::wstring& getToolBlockDescription() const { return toolBlockProduct().description; }
    const std::wstring& getToolBlockVendor() const { return toolBlockProduct().vendor; }
    const std::wstring& getToolBlockProductId() const { return toolBlockProduct().id; }
    const std::wstring& getToolBlockProductLink() const { return toolBlockProduct().link; }
    const std::wstring& getToolBlockGUID() const { return isToolBlockOnly(m_type) ? m_guid : m_toolBlockGuid; }
    void setToolBlockGUID(std::wstring guid) { m_toolBlockGuid = std::move(guid); }
    const std::wstring& getToolBlockComment() const { return isToolBlockOnly(m_type) ? m_comment : m_toolBlockComment; }
    bool getToolBlockLive() const { return isToolBlockOnly(m_type) ? m_live : m_toolBlockLive; }
    bool getToolBlockHalfIndex() const { return m_toolBlockHalfIndex; }
    int getToolBlockStationNumber() const { return m_toolBlockStationNumber; }
    double getToolBlockMaximumRotationalSpeed() const { return m_toolBlockMaximumRotationalSpeed; }

    bool hasPresets() const { return !m_presets.empty(); }
    const ToolFeedsAndSpeedsPresets& getPresets() const { return m_presets; }
    void setPresets(ToolFeedsAndSpeedsPresets presets) { m_presets = std::move(presets); }
    void addPreset(std::shared_ptr<ToolFeedsAndSpeedsPreset> preset) { m_presets.push_back(std::move(preset)); }
    /// Null when the tool has no preset of that identity.
    std::shared_ptr<ToolFeedsAndSpeedsPreset> getPreset(const ToolFeedsAndSpeedsPresetId& id) const;
    /// That of the first preset.
    std::optional<ToolFeedsAndSpeedsPresetId> getDefaultPresetId() const;

    /// Expressions are kept as they are written, whatever they name. Setting one changes no value.
    const ParameterExpressions& getExpressions() const { return m_expressions; }
    /// No text removes the expression.
    void setExpression(const std::wstring& name, const std::optional<std::wstring>& expression);

    const std::vector<ToolError>& getErrors() const { return m_errors; }
    void setErrors(std::vector<ToolError> errors) { m_errors = std::move(errors); }

private:
    struct Product {
        std::wstring description;
        std::wstring vendor;
        std::wstring id;
        std::wstring link;
    };

    static const std::vector<ModelField<ToolSpecification>>& fields();
    const Product& holderProduct() const { return isHolderOnly(m_type) ? m_product : m_holderProduct; }
    const Product& toolBlockProduct() const { return isToolBlockOnly(m_type) ? m_product : m_toolBlockProduct; }

    std::wstring m_guid;
    std::wstring m_indexText;
    Product m_product;
    std::wstring m_material = L"unspecified";

    unsigned m_number = 0;
    unsigned m_turret = 0;
    unsigned m_diameterOffset = 0;
    unsigned m_lengthOffset = 0;
    unsigned m_compensationOffset = 0;
    std::wstring m_comment;
    bool m_breakControl = false;
    bool m_manualToolChange = false;
    bool m_live = true;

    std::wstring m_holderGuid;
    Product m_holderProduct;

    bool m_toolBlockAttached = false;
    std::wstring m_toolBlockGuid;
    Product m_toolBlockProduct;
    std::wstring m_toolBlockComment;
    bool m_toolBlockLive = false;
    bool m_toolBlockHalfIndex = false;
    int m_toolBlockStationNumber = 0;
    double m_toolBlockMaximumRotationalSpeed = 0;

    /// The current feeds and speeds. A parameter without an entry is at its default.
    ParameterValues m_cuttingValues;
    ToolFeedsAndSpeedsPresets m_presets;
    ParameterExpressions m_expressions;
    std::vector<ToolError> m_errors;
};

} // namespace Vorn
