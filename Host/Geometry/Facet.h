#pragma once

#include "Host/Export.h"
#include "Host/Utils/Vector.h"

#include <array>
#include <vector>

namespace Vorn {

/// A triangle whose corners run counter-clockwise when it is seen from outside.
struct HOST_EXPORT Facet {
    struct Corner {
        Vector3D position;
        /// That of the surface which the facet approximates; of length 1.
        Vector3D normal;
    };

    std::array<Corner, 3> corners;

    /// Whether it has no area, or a coordinate that is not finite.
    bool isDegenerate() const;
};

using Mesh = std::vector<Facet>;

class HOST_EXPORT FacetStream {
public:
    virtual void receiveFacets(const Mesh& mesh) = 0;
    virtual ~FacetStream() = default;
};

} // namespace Vorn
