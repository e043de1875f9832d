/*
 * Builds the missing "start-values" with the host's own defaults: a temporary specification of the
 * tool's type and unit gets one default preset, which the transferrer writes out as a map. Step 3
 * then fills in the coolant. A type without a transferrer or a default preset stays without
 * "start-values".
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "Host/Core/ToolSpecification.h"
#include "Host/Utils/Contract.h"
#include "ToolLibrary/FeedSpeeds/FeedSpeedsTransferrer.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"

#include <utility>

namespace Vorn::Tools {

using namespace Migration;

void ToolFormatMigratorV04::fixMap(QVariantMap& toolMap)
{
    // A null value also counts as present and is left for step 10, which recognizes it.
    if (toolMap.contains(startValuesKey())) {
        return;
    }
    const Type type = typeOf(toolMap);
    const auto transferrer = FeedSpeedsTransferrer::make(type);
    if (!transferrer) {
        return;
    }

    ToolSpecification specification;
    specification.setType(type);
    specification.setUnit(isInInches(toolMap) ? NCUnit::INCHES : NCUnit::MILLIMETERS);
    auto preset =
        ToolFeedsAndSpeedsPreset::fromCurrentValues(ToolFeedsAndSpeedsPreset::Metadata::createDefault(), specification);
    if (!preset) {
        return;
    }
    // A tool without a stored diameter passes 0 here.
    specification.setCutterDiameter(number(section(toolMap, geometryKey()), CUTTING_DIAMETER));
    specification.setPresets({std::move(preset)});

    const QVariantMap startValues = transferrer->transferToolSpecificationToFeedSpeeds(specification);
    VORN_CHECK(startValues.contains("presets"));
    VORN_CHECK(startValues["presets"].toList().length() == 1);
    toolMap.insert(startValuesKey(), startValues);

    // The host's default coolant must not displace the one that the tool has stored.
    changePresets(toolMap, [](QVariantMap& created) { created.remove(toolCoolantKey()); });
    // Step 3 does nothing while "start-values" are missing, so it has to run now that they exist.
    // It moves the stored coolant into the new preset, or uses the default of the tool's type.
    ToolFormatMigratorV03::fixMap(toolMap);
}

} // namespace Vorn::Tools
