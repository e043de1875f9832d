/*
 * Keeps the workpiece material of a preset as a map nested in the preset's own JSON map, and reads
 * it back from there. Both directions pass the nested map to the shared optional-number helpers,
 * so the hardness rows end up beside the category and the query.
 */
#include "ToolLibrary/FeedSpeeds/MaterialAwarenessTransferrer.h"

#include "Host/Core/ToolSpecification.h"
#include "ToolLibrary/FeedSpeeds/FeedSpeedsTransferrer.h"

namespace Vorn::Tools {

using Row = ToolLibraryParametersEnum;

void MaterialAwarenessTransferrer::jsonFromPresetMaterial(const MaterialAwarePresetDetails& details, bool metric,
                                                          QVariantMap& preset)
{
    const std::wstring category = ToolSpecification::getPresetMaterialCategoryAsString(details.presetMaterialCategory);
    QVariantMap material{{"category", QString::fromStdWString(category)},
                         {"query", QString::fromStdWString(details.presetMaterialQuery)}};
    FeedSpeedsTransferrer::writeOptionalDoubleParameterToJson(Row::MINIMUM_HARDNESS, Row::USE_HARDNESS,
                                                              details.presetMaterialMinimumHardness, metric, material);
    // Has to follow the minimum. Both calls name the USE_HARDNESS row, so the flag that stays in
    // the map is that of the maximum.
    FeedSpeedsTransferrer::writeOptionalDoubleParameterToJson(Row::MAXIMUM_HARDNESS, Row::USE_HARDNESS,
                                                              details.presetMaterialMaximumHardness, metric, material);
    // Stores a copy, so the material must be complete by now.
    preset[presetMaterialKey()] = material;
}

void MaterialAwarenessTransferrer::presetMaterialFromJson(const QVariantMap& preset, bool metric,
                                                          MaterialAwarePresetDetails& details)
{
    if (!preset.contains(presetMaterialKey())) {
        return;
    }
    const QVariantMap material = preset.value(presetMaterialKey()).toMap();
    // A missing category or query keeps what the details held before, while both hardness limits
    // are assigned whenever there is a material at all.
    if (material.contains("category")) {
        details.presetMaterialCategory = ToolSpecification::getAsPresetMaterialCategory(
            material.value("category").toString().toStdWString(), CuttingData::PRESET_MATERIAL_ALL);
    }
    if (material.contains("query")) {
        details.presetMaterialQuery = material.value("query").toString().toStdWString();
    }
    details.presetMaterialMinimumHardness = FeedSpeedsTransferrer::readOptionalDoubleParameterFromJson(
        Row::MINIMUM_HARDNESS, Row::USE_HARDNESS, material, metric);
    details.presetMaterialMaximumHardness = FeedSpeedsTransferrer::readOptionalDoubleParameterFromJson(
        Row::MAXIMUM_HARDNESS, Row::USE_HARDNESS, material, metric);
}

} // namespace Vorn::Tools
