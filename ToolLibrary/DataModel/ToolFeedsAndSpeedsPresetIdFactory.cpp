/*
 * Turns a stored or newly created GUID into a preset identity, with both overloads ending in the
 * same text form.
 */
#include "ToolLibrary/DataModel/ToolFeedsAndSpeedsPresetIdFactory.h"

#include "Host/Utils/Contract.h"

namespace Vorn::Tools {

ToolFeedsAndSpeedsPresetId ToolFeedsAndSpeedsPresetIdFactory::makeId(const QVariantMap& preset)
{
    // A missing or unreadable "guid" becomes a null QUuid here.
    const QUuid stored = preset.value("guid").toUuid();
    return makeId(stored.isNull() ? QUuid::createUuid() : stored);
}

ToolFeedsAndSpeedsPresetId ToolFeedsAndSpeedsPresetIdFactory::makeId(const QUuid& uuid)
{
    VORN_EXPECTS(!uuid.isNull());
    return ToolFeedsAndSpeedsPresetId(uuid.toString(QUuid::WithBraces).toStdWString());
}

} // namespace Vorn::Tools
