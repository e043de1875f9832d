/*
 * Replaces settings of grooving and threading tools: compensation at the insert center and the
 * neutral hand. Grooving tools go through both corrections, threading tools only through the one
 * for the hand.
 */
#include "ToolLibrary/Migrators/ToolFormatMigratorSteps.h"

#include "Host/Core/ToolSpecification.h"
#include "ToolLibrary/Migrators/MigrationUtil.h"
#include "ToolLibrary/Util/ToolVariantMapUtil.h"

namespace Vorn::Tools {

using namespace Migration;

namespace {

// Only insert center is replaced, by tip tangent; other modes stay as stored. The mode is written
// as the text that ToolSpecification gives for it.
void fixCompensation(QVariantMap& toolMap)
{
    if (ToolVariantMapUtil::getTurningToolCompensationMode(section(toolMap, setupKey())) ==
        ToolGeometry::COMPENSATION_INSERT_CENTER) {
        set(editSection(toolMap, setupKey()), COMPENSATION,
            QString::fromStdString(
                ToolSpecification::getCompensationModeAsString(ToolGeometry::COMPENSATION_TIP_TANGENT)));
    }
}

// Narrows the change of hand for grooving tools to the plain external and internal groove holders.
bool isStraightGrooveHolder(const QVariantMap& holder)
{
    const ToolGeometry::HolderType type = ToolVariantMapUtil::getTurningToolHolderType(holder);
    return type == ToolGeometry::HOLDER_GROOVE_EXTERNAL || type == ToolGeometry::HOLDER_GROOVE_INTERNAL;
}

// Turns a neutral hand into a right one. Threading tools need no particular holder type for this,
// while a grooving tool with another holder type stays neutral.
void fixNeutralHand(QVariantMap& toolMap, Type type)
{
    // The tests run on a copy, and the holder is opened for editing only once it is certain to
    // change.
    const QVariantMap stored = section(toolMap, holderKey());
    const bool isGrooving = type == Type::TURNING_GROOVING;
    if (ToolVariantMapUtil::getToolHand(stored) != ToolGeometry::HAND_NEUTRAL ||
        (isGrooving && !isStraightGrooveHolder(stored))) {
        return;
    }
    QVariantMap& holder = editSection(toolMap, holderKey());
    const char rightHand = TurningToolParameterization::getHandAsChar(ToolGeometry::HAND_RIGHT);
    set(holder, HAND, QString(QLatin1Char(rightHand)));
    // A grooving holder that changes hand also takes its cutting width from its "W" entry,
    // replacing a stored width.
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
