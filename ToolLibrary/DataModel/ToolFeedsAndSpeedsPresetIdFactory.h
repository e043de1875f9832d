#pragma once

#include "Host/Core/ToolFeedsAndSpeedsPreset.h"
#include "ToolLibrary/Export.h"

#include <QUuid>
#include <QVariantMap>

namespace Vorn::Tools {

/// Makes preset identities in one spelling (braced, lower case), so that they compare equal however they were stored.
class TOOLLIBRARY_EXPORT ToolFeedsAndSpeedsPresetIdFactory {
public:
    /// A preset without a usable "guid" gets a new identity at every call.
    static ToolFeedsAndSpeedsPresetId makeId(const QVariantMap& preset);
    static ToolFeedsAndSpeedsPresetId makeId(const QUuid& uuid);
};

} // namespace Vorn::Tools
