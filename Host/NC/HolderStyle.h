#pragma once

#include "Host/NC/ToolGeometry.h"

namespace Vorn {

/// How a turning holder of ISO 5608, or a boring bar of ISO 6261, presents its insert.
struct HolderStyle {
    /// Null for a holder that is none of the standard styles.
    static const HolderStyle* find(ToolGeometry::HolderType type);

    ToolGeometry::HolderType type;
    /// The angle between the main edge and the feed, which runs along the shank for an end-cutting style.
    double approachAngle;
    bool endCutting;
};

} // namespace Vorn
