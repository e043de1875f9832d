#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/Utils/Contract.h"
#include "Host/Utils/LocaleRegistry.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"
#include "ToolLibrary/Migrators/ToolFormatMigrator.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

constexpr int VERSION_THAT_CREATES_START_VALUES = 4;

bool canHavePresets(Type type)
{
    return type != Type::UNSPECIFIED && !ToolGeometry::isHolderOnly(type) && !ToolGeometry::isToolBlockOnly(type);
}

void namePresetsAndNormaliseCoolant(QVariantMap& toolMap)
{
    // An empty list of presets makes a whole library unreadable, so a tool without cutting data is not given one.
    if (section(toolMap, startValuesKey()).isEmpty()) {
        toolMap.remove(startValuesKey());
        return;
    }
    VORN_CHECK_THAT(section(toolMap, startValuesKey()).contains(presetsKey()), "startValues.contains(presetsKey)");

    int counter = 1;
    changePresets(toolMap, [&counter](QVariantMap& preset) {
        if (!has(preset, NAME)) {
            set(preset, NAME, QString::fromStdWString(localized("Preset %1")).arg(counter));
        }
        if (has(preset, TOOL_COOLANT)) {
            set(preset, TOOL_COOLANT, get(preset, TOOL_COOLANT).toString().toLower());
            ++counter;
        }
    });
}

void fixTaperedType(QVariantMap& toolMap)
{
    const QString key = QStringLiteral("tapered-type");
    if (typeOf(toolMap) == Type::TAPERED_MILL && toolMap.value(key).toString() != u"tapered_ball") {
        toolMap.insert(key, QStringLiteral("tapered_bull_nose"));
    }
}

} // namespace

void ToolFormatMigratorV10::fixMap(QVariantMap& toolMap)
{
    if (restartsChain(toolMap)) {
        toolMap.remove(startValuesKey());
        ToolFormatMigrator::fixMap(toolMap, VERSION_THAT_CREATES_START_VALUES);
    } else if (canHavePresets(typeOf(toolMap))) {
        namePresetsAndNormaliseCoolant(toolMap);
        fixTaperedType(toolMap);
    } else if (const QVariant cuttingData = toolMap.value(startValuesKey());
               cuttingData.isNull() ||
               (cuttingData.typeId() == QMetaType::QVariantMap && cuttingData.toMap().isEmpty())) {
        // A kind without cutting data of its own would only make the library unreadable with a null or empty one.
        // Anything else it holds is left for the library's rules to judge.
        toolMap.remove(startValuesKey());
    }
}

bool ToolFormatMigratorV10::restartsChain(const QVariantMap& toolMap)
{
    return toolMap.contains(startValuesKey()) && toolMap.value(startValuesKey()).isNull() &&
           canHavePresets(typeOf(toolMap));
}

} // namespace Vorn::Tools
