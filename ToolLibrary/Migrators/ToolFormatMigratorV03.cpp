#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "ToolLibrary/Migrators/MigrationUtil.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

QString defaultCoolant(Type type)
{
    return ToolGeometry::isJetCutter(type) || ToolGeometry::isProbe(type) ? QStringLiteral("disabled")
                                                                          : QStringLiteral("flood");
}

} // namespace

void ToolFormatMigratorV03::fixMap(QVariantMap& toolMap)
{
    // Missing or null "start-values" are created later; until then the coolant stays where it is.
    if (toolMap.value(startValuesKey()).isNull()) {
        return;
    }
    QVariant coolant = defaultCoolant(typeOf(toolMap));
    if (section(toolMap, postProcessKey()).contains(toolCoolantKey())) {
        coolant = editSection(toolMap, postProcessKey()).take(toolCoolantKey());
    }
    changePresets(toolMap, [&](QVariantMap& preset) { addIfMissing(preset, TOOL_COOLANT, coolant); });
}

} // namespace Vorn::Tools
