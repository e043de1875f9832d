#pragma once

#include "Host/Core/PresetDetails.h"
#include "ToolLibrary/Export.h"

#include <QString>
#include <QVariantMap>

namespace Vorn::Tools {

/// The "material" of a preset: the workpiece materials that it is meant for. Both hardness limits share one flag in
/// stored files, which tells whether there is a maximum; a minimum alone is written, but does not read back.
class TOOLLIBRARY_EXPORT MaterialAwarenessTransferrer {
public:
    static QString presetMaterialKey() { return QStringLiteral("material"); }

    static void jsonFromPresetMaterial(const MaterialAwarePresetDetails& details, bool metric, QVariantMap& preset);

    /// A preset without "material" leaves the details as they are.
    static void presetMaterialFromJson(const QVariantMap& preset, bool metric, MaterialAwarePresetDetails& details);
};

} // namespace Vorn::Tools
