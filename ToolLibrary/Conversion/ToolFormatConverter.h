#pragma once

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "Host/Core/ToolSpecification.h"
#include "Host/NC/ToolGeometry.h"
#include "Host/Parameters/ParameterTable.h"
#include "ToolLibrary/Export.h"
#include "util/utility/SafePointer.h"

#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace Vorn::Tools {

/// Converts a tool between the host's model, its flat parameter table and the JSON tool object of the current format
/// version. A missing key is never an error: it leaves its value as it was. Lengths stay in the tool's own unit, which
/// `metric` names where it is asked for. Any thread may call.
class TOOLLIBRARY_EXPORT ToolFormatConverter {
public:
    static QVariantMap convert(const ToolSpecification& tool);

    /// Writes what a table holds, so no GUID, outlines, expressions or errors, and one preset.
    static QVariantMap convert(SafePointer<ParameterTable> table, bool metric);

    /// One model for every element; an element that is no tool object gives a default model.
    static std::vector<ToolSpecification> convert(const QVariantList& tools,
                                                  std::optional<ToolFeedsAndSpeedsPresetId> presetId);

    /// `presetId` picks the preset whose values enter the table: without it the first, and none if it is unknown.
    /// An object without "type" changes nothing.
    static void convert(const QVariantMap& tool, ParameterTable& table,
                        std::optional<ToolFeedsAndSpeedsPresetId> presetId);

    /// The model gets all presets, and the values of the one that `presetId` picks as its current ones.
    static void convert(const QVariantMap& tool, ToolSpecification& spec,
                        std::optional<ToolFeedsAndSpeedsPresetId> presetId);

    /// Builds the model from a filled table, and from the object for what a table cannot hold. The table knows its
    /// unit, so `metric` is not consulted.
    static void convert(ParameterTable* table, const QVariantMap& tool, ToolSpecification& spec, bool metric);

    // Holders and tool blocks, as a section of a tool or as library entries of their own. `type` is that of the entry.
    static QVariantMap convertAdaptiveItem(const ToolSpecification& tool);
    static void convertAdaptiveItem(const QVariantMap& item, ParameterTable& table, ToolGeometry::Type type);
    static void convertAdaptiveItem(SafePointer<ParameterTable> table, QVariantMap& item, ToolGeometry::Type type);
    static void transferHolder(const QVariantMap& holder, ToolSpecification& tool);
    static void transferToolBlock(const QVariantMap& block, ToolSpecification& tool);

    // Outlines and cutter profiles. `startDiameter` is the diameter in front of the first section.
    static std::vector<ToolSegment> convertToolSegments(const std::vector<ToolSection>& sections, double startDiameter);
    static std::vector<ToolSection> convertToolSegments(const std::vector<ToolSegment>& segments, double startDiameter);
    static QVariantList convertSegments(const std::vector<ToolSection>& sections, double startDiameter);
    static std::vector<ToolSection> convertSegments(const QVariantList& segments, double startDiameter, double scale);
    static QVariantMap convertShaft(const ToolSpecification& tool);
    static QVariantList convertProfile(const ToolProfile& profile);
    static ToolProfile convertProfile(const QVariantList& entities);
    static QVariantMap convertEntity(const ToolProfileEntity& entity);
    static ToolProfileEntity convertEntity(const QVariant& entity);
    static QVariantList convertVector(const Vector2D& vector);
    static Vector2D convertVector(const QVariant& vector);

    // "geometry". The table must already hold the tool's type.
    static QVariantMap convertMillGeometry(const ToolSpecification& tool);
    static QVariantMap convertJetGeometry(const ToolSpecification& tool);
    static QVariantMap convertTurningGeometry(const ToolSpecification& tool);
    static void transferGeometryVariantsToParameters(const QVariantMap& geometry, ParameterTable& table, bool metric);
    static void transferMillGeometryVariantsToParameters(const QVariantMap& geometry, ParameterTable& table,
                                                         bool metric);

    /// The diameter of a tapered ball mill follows from its other dimensions, whatever the object stores.
    static void resetTaperedBallDiameter(ToolGeometry::Type type, ParameterTable& table, const QVariantMap& tool);

    /// Sets "tool_diameter" to the insert's inscribed circle, also where the section states a cutting-edge length.
    static void storeInsertDiameter(const QVariantMap& geometry, ParameterTable& table, bool metric);

    /// Sets "tool_insertSize" from "tool_diameter", in the terms of the section's size mode.
    static void storeInsertSize(const QVariantMap& geometry, ParameterTable& table, bool metric);

    // "post-process". The `...Values` functions replace that section of the tool object.
    static QVariantMap convertPostProcessor(const ToolSpecification& tool);
    static QVariantMap convertJetPostProcessor(const ToolSpecification& tool);
    static QVariantMap convertTurningPostProcessor(const ToolSpecification& tool);
    static void convertPostProcessorValues(SafePointer<ParameterTable> table, QVariantMap& tool);
    static void convertJetPostProcessorValues(SafePointer<ParameterTable> table, QVariantMap& tool);
    static void convertTurningPostProcessorValues(SafePointer<ParameterTable> table, QVariantMap& tool);
    static void initPostProcessorValues(QVariantMap& section, bool turning);
    static void transferPostProcessor(const QVariantMap& section, ParameterTable& table, bool turning);
    static void transferMillingPostProcessor(const QVariantMap& section, ParameterTable& table);
    static void transferTurningPostProcessor(const QVariantMap& section, ParameterTable& table);

    // "holder" and "setup" of a turning tool.
    static QVariantMap convertTurningHolderGeometry(const ToolSpecification& tool);
    static void convertTurningHolderGeometryParametersToVariants(const ParameterTable& table, QVariantMap& holder,
                                                                 bool metric);
    static void convertTurningHolderGeometryVariantsToParameters(const QVariantMap& holder, ParameterTable& table,
                                                                 bool metric);
    static QVariantMap convertTurningSetup(const ToolSpecification& tool);
    static void convertTurningSetup(SafePointer<ParameterTable> table, QVariantMap& setup);
    static void transferTurningSetup(const QVariantMap& setup, ParameterTable& table);

private:
    static QVariantMap millGeometryParametersToVariants(const ParameterTable& table, bool metric);
    static QVariantMap jetGeometryParametersToVariants(const ParameterTable& table, bool metric);
    static void jetGeometryVariantsToParameters(const QVariantMap& geometry, ParameterTable& table, bool metric);
    static QVariantMap turningInsertParametersToVariants(const ParameterTable& table, bool metric);
    static void turningInsertVariantsToParameters(const QVariantMap& geometry, ParameterTable& table, bool metric);

    static void spinningParametersToVariants(SafePointer<ParameterTable> table, QVariantMap& tool, bool metric);
    static void turningParametersToVariants(SafePointer<ParameterTable> table, QVariantMap& tool, bool metric);
    static void jetParametersToVariants(SafePointer<ParameterTable> table, QVariantMap& tool, bool metric);
};

} // namespace Vorn::Tools
