#pragma once

#include "Host/Export.h"
#include "Host/NC/CuttingData.h"
#include "Host/NC/NCTool.h"
#include "Host/NC/NCUnit.h"
#include "Host/Parameters/ParameterTable.h"
#include "Host/Parameters/ParameterValue.h"

#include <optional>
#include <string>
#include <vector>

namespace Vorn {

class ToolSpecification;

enum class PresetProcess {
    MILLING,
    GENERAL_HOLE_MAKING,
    BORING_HOLE_MAKING,
    TURNING,
    PROBING,
    DEPOSITING,
    CUTTING
};

/// The cutting data of a preset. Lengths are in the preset's unit, and feeds and surface speeds in that unit per
/// minute.
class HOST_EXPORT ToolFeedsAndSpeedsPresetDetailsBase {
public:
    virtual ~ToolFeedsAndSpeedsPresetDetailsBase() = default;
    virtual PresetProcess process() const = 0;

    /// Expressions are kept for the form. They change no value.
    const ParameterExpressions& getExpressions() const { return m_expressions; }
    void setExpression(const std::wstring& name, const std::wstring& expression) { m_expressions[name] = expression; }

    /// Notes which values the table's tool has no use for with this preset. `writeTo` then leaves those at their
    /// defaults.
    void updateEnabledKeys(const ParameterTable& table);
    void writeTo(ParameterTable& table, NCUnit::Unit unit) const;
    void readFrom(const ParameterTable& table, NCUnit::Unit unit);

    ParameterValues getValues() const;
    void setValues(const ParameterValues& values);

protected:
    void readFrom(const ToolSpecification& tool);

private:
    ParameterExpressions m_expressions;
    std::vector<int> m_disabledKeys;
};

/// The workpiece materials that a preset is meant for.
struct HOST_EXPORT MaterialAwarePresetDetails : ToolFeedsAndSpeedsPresetDetailsBase {
    CuttingData::PresetMaterialCategory presetMaterialCategory = CuttingData::PRESET_MATERIAL_ALL;
    std::wstring presetMaterialQuery;
    std::optional<double> presetMaterialMinimumHardness;
    std::optional<double> presetMaterialMaximumHardness;
};

struct HOST_EXPORT SpinningPresetDetails : MaterialAwarePresetDetails {
    NCTool::Coolant coolant = NCTool::COOLANT_NOT_SET;
    double spindleSpeed = 0;
    double feedCutting = 0;
    double feedEntry = 0;
    double feedExit = 0;
    double feedTransition = 0;
    double feedRamp = 0;
    double feedPlunge = 0;
};

struct HOST_EXPORT MillingPresetValues : SpinningPresetDetails {
    static constexpr PresetProcess PROCESS = PresetProcess::MILLING;

    double rampSpindleSpeed = 0;
    double rampAngle = 0;
    std::optional<double> stepdown;
    std::optional<double> stepover;
};

struct HOST_EXPORT HoleMakingPresetDetails : SpinningPresetDetails {
    /// How the user states the plunge and retract feeds. They are held per minute either way.
    CuttingData::FeedMode feedMode = CuttingData::FEED_PER_MINUTE;
    double feedRetract = 0;
};

struct HOST_EXPORT GeneralHoleMakingPresetValues : HoleMakingPresetDetails {
    static constexpr PresetProcess PROCESS = PresetProcess::GENERAL_HOLE_MAKING;
};

struct HOST_EXPORT BoringHoleMakingPresetValues : HoleMakingPresetDetails {
    static constexpr PresetProcess PROCESS = PresetProcess::BORING_HOLE_MAKING;
};

struct HOST_EXPORT TurningPresetValues : MaterialAwarePresetDetails {
    static constexpr PresetProcess PROCESS = PresetProcess::TURNING;

    /// Whether the three feeds are held per minute or per revolution.
    CuttingData::FeedMode feedMode = CuttingData::FEED_PER_MINUTE;
    double feedCutting = 0;
    double feedEntry = 0;
    double feedExit = 0;
    bool constantSurfaceSpeed = false;
    double spindleSpeed = 0;
    double surfaceSpeed = 0;
    std::optional<double> depthOfCut;
    NCTool::Coolant coolant = NCTool::COOLANT_NOT_SET;
};

struct HOST_EXPORT ProbePresetValues : ToolFeedsAndSpeedsPresetDetailsBase {
    static constexpr PresetProcess PROCESS = PresetProcess::PROBING;

    double feedEntry = 0;
    double feedProbeLink = 0;
    double feedProbeMeasure = 0;
};

struct HOST_EXPORT DepositingPresetValues : MaterialAwarePresetDetails {
    static constexpr PresetProcess PROCESS = PresetProcess::DEPOSITING;

    double feedCutting = 0;
    double feedPlunge = 0;
    double feedEntry = 0;
    double feedExit = 0;
    double beadWidth = 0;
    double layerThickness = 0;
    std::optional<double> stepover;
    double standoffDistance = 0;
    double depositingShieldGasFlowRate = 0;
    double powderFlowRate = 0;
    double depositingCarrierGasFlowRate = 0;
    double depositingAuxiliaryGasFlowRate = 0;
    double depositingPower = 0;
    double feedWire = 0;
    double depositingCurrent = 0;
    double depositingVoltage = 0;
    std::optional<int> presetProgram;
};

/// Of laser cutters, plasma cutters and waterjets.
struct HOST_EXPORT CuttingPresetValues : MaterialAwarePresetDetails {
    static constexpr PresetProcess PROCESS = PresetProcess::CUTTING;

    /// An unknown or empty text means manual, so that the feeds stored with it are kept.
    void setMachineQualityControl(const std::wstring& text);
    std::wstring machineQualityControlAsString() const;

    CuttingData::MachineQualityControl machineQualityControl = CuttingData::QUALITY_MANUAL;
    double feedCutting = 0;
    double feedEntry = 0;
    double feedExit = 0;
    double cutHeight = 0;
    double pressure = 0;
    double pierceTime = 0;
    double cutPower = 0;
    double pierceHeight = 0;
    double piercePower = 0;
    std::wstring assistGas;
    double abrasiveFlowRate = 0;
};

/// The `Details` of a kind of preset: its values and the ways to make them.
template <class Values>
class HOST_EXPORT ToolFeedsAndSpeedsPresetDetails final : public Values {
public:
    ToolFeedsAndSpeedsPresetDetails() = default;
    ToolFeedsAndSpeedsPresetDetails(const ParameterTable& table, NCUnit::Unit unit) { this->readFrom(table, unit); }
    /// The tool's current values, in its unit.
    explicit ToolFeedsAndSpeedsPresetDetails(const ToolSpecification& tool) { this->readFrom(tool); }

    PresetProcess process() const override { return Values::PROCESS; }
};

} // namespace Vorn
