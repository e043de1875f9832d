#pragma once

#include "Host/Core/PresetDetails.h"
#include "Host/Core/ToolFeedsAndSpeedsPresetId.h"
#include "Host/Export.h"
#include "Host/NC/NCUnit.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Parameters/ParameterTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vorn {

class ToolSpecification;
class ToolFeedsAndSpeedsPreset;

using ToolFeedsAndSpeedsPresets = std::vector<std::shared_ptr<ToolFeedsAndSpeedsPreset>>;

/// A named set of cutting data. A preset never changes, so the copies of a tool share it.
class HOST_EXPORT ToolFeedsAndSpeedsPreset {
public:
    class HOST_EXPORT Metadata {
    public:
        Metadata(ToolFeedsAndSpeedsPresetId id, std::wstring name, std::wstring description);
        /// With a new identity.
        Metadata(std::wstring name, std::wstring description);

        /// A new identity, the name "Default preset" and no description.
        static Metadata createDefault();
        /// The base name when no preset has it, else the first free of "base (2)", "base (3)" and so on.
        static std::wstring createUniquePresetName(const ToolFeedsAndSpeedsPresets& presets, const std::wstring& base);

        const ToolFeedsAndSpeedsPresetId& id() const { return m_id; }
        const std::wstring& name() const { return m_name; }
        const std::wstring& description() const { return m_description; }

    private:
        ToolFeedsAndSpeedsPresetId m_id;
        std::wstring m_name;
        std::wstring m_description;
    };

    /// The process of the presets that a type of tool takes; none for a holder or tool block.
    static std::optional<PresetProcess> processOf(ToolGeometry::Type type);
    /// A preset of the process whose default details the function has filled.
    static std::unique_ptr<ToolFeedsAndSpeedsPreset>
    make(PresetProcess process, Metadata metadata, NCUnit::Unit unit,
         const std::function<void(ToolFeedsAndSpeedsPresetDetailsBase&)>& fill);
    /// Both give a preset of the kind that the tool's type takes, and null for a holder or tool block.
    static std::unique_ptr<ToolFeedsAndSpeedsPreset> fromCurrentValues(Metadata metadata,
                                                                       const ToolSpecification& tool);
    static std::unique_ptr<ToolFeedsAndSpeedsPreset> fromParameterTable(Metadata metadata, const ParameterTable& table,
                                                                        NCUnit::Unit unit);

    virtual ~ToolFeedsAndSpeedsPreset() = default;
    virtual const ToolFeedsAndSpeedsPresetDetailsBase& details() const = 0;

    const ToolFeedsAndSpeedsPresetId& id() const { return m_metadata.id(); }
    const std::wstring& name() const { return m_metadata.name(); }
    const std::wstring& description() const { return m_metadata.description(); }
    NCUnit::Unit unit() const { return m_unit; }

    /// Writes the values, not the expressions, and leaves nothing of an earlier preset of this kind in the table.
    void writeToParameters(ParameterTable& table) const { details().writeTo(table, m_unit); }
    /// A copy of the tool whose current values are the preset's.
    ToolSpecification toolWithPresetApplied(const ToolSpecification& tool) const;
    std::unique_ptr<ToolFeedsAndSpeedsPreset> convertedTo(NCUnit::Unit unit) const;
    /// The same identity, texts, unit, values and expressions.
    bool isSame(const ToolFeedsAndSpeedsPreset& other) const;

protected:
    ToolFeedsAndSpeedsPreset(Metadata metadata, NCUnit::Unit unit) : m_metadata(std::move(metadata)), m_unit(unit) {}

private:
    Metadata m_metadata;
    NCUnit::Unit m_unit;
};

template <class Values>
class HOST_EXPORT ProcessPreset final : public ToolFeedsAndSpeedsPreset {
public:
    using Details = ToolFeedsAndSpeedsPresetDetails<Values>;

    ProcessPreset(Metadata metadata, NCUnit::Unit unit, Details details)
        : ToolFeedsAndSpeedsPreset(std::move(metadata), unit), m_details(std::move(details))
    {
    }

    const Details& details() const override { return m_details; }

private:
    Details m_details;
};

using MillingToolFeedsAndSpeedsPreset = ProcessPreset<MillingPresetValues>;
using GeneralHoleMakingToolFeedsAndSpeedsPreset = ProcessPreset<GeneralHoleMakingPresetValues>;
using BoringHoleMakingToolFeedsAndSpeedsPreset = ProcessPreset<BoringHoleMakingPresetValues>;
using TurningToolFeedsAndSpeedsPreset = ProcessPreset<TurningPresetValues>;
using ProbeToolFeedsAndSpeedsPreset = ProcessPreset<ProbePresetValues>;
using DepositingToolFeedsAndSpeedsPreset = ProcessPreset<DepositingPresetValues>;
using CuttingToolFeedsAndSpeedsPreset = ProcessPreset<CuttingPresetValues>;

} // namespace Vorn
