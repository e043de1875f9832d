#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/Core/ToolSpecification.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

void fixCompensation(QVariantMap& toolMap)
{
    using Mode = ToolGeometry::CompensationMode;
    if (ToolVariantMapUtil::getTurningToolCompensationMode(section(toolMap, setupKey())) == Mode::MODE3) {
        set(editSection(toolMap, setupKey()), COMPENSATION,
            QString::fromStdString(ToolSpecification::getCompensationModeAsString(Mode::MODE1)));
    }
}

bool isStraightGrooveHolder(const QVariantMap& holder)
{
    const ToolGeometry::HolderType type = ToolVariantMapUtil::getTurningToolHolderType(holder);
    return type == ToolGeometry::HolderType::HOLDER_GROOVE_EXTERNAL ||
           type == ToolGeometry::HolderType::HOLDER_GROOVE_INTERNAL;
}

void fixNeutralHand(QVariantMap& toolMap, Type type)
{
    const QVariantMap stored = section(toolMap, holderKey());
    const bool isGrooving = type == Type::TURNING_GROOVING;
    if (ToolVariantMapUtil::getToolHand(stored) != ToolGeometry::Hand::NEUTRAL ||
        (isGrooving && !isStraightGrooveHolder(stored))) {
        return;
    }
    QVariantMap& holder = editSection(toolMap, holderKey());
    const char rightHand = ToolGeometry::TurningToolParameterization::getHandAsChar(ToolGeometry::Hand::RIGHT);
    set(holder, HAND, QString(QLatin1Char(rightHand)));
    if (isGrooving) {
        set(holder, CUTTING_WIDTH, holder.value(QStringLiteral("W")));
    }
}

} // namespace

void ToolFormatMigratorV28::fixMap(QVariantMap& toolMap)
{
    const Type type = typeOf(toolMap);
    if (type == Type::TURNING_GROOVING) {
        fixCompensation(toolMap);
    }
    if (type == Type::TURNING_GROOVING || type == Type::TURNING_THREADING) {
        fixNeutralHand(toolMap, type);
    }
}

} // namespace Vorn::Tools
