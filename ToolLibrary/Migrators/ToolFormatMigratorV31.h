#pragma once

#include "ToolLibrary/Export.h"

#include <QVariantMap>

namespace Vorn::Tools {

/// Turns the diameter of a face mill, stored as if its corner were sharp, into the diameter of its flat bottom and its
/// largest cutting diameter. The migration chain does not run this step; it is there for the host.
class TOOLLIBRARY_EXPORT ToolFormatMigratorV31 {
public:
    static void fixMap(QVariantMap& toolMap);
};

} // namespace Vorn::Tools
