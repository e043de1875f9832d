#pragma once

#include "Host/Export.h"
#include "Host/Geometry/Facet.h"
#include "Host/Utils/MemoryOutputStream.h"

namespace Vorn {

/// Writes meshes as Wavefront OBJ text. Faces count their vertices backwards from the last one written, so several
/// writers may append to one stream. The stream must outlive the writer.
class HOST_EXPORT WavefrontObjectWriter : public FacetStream {
public:
    explicit WavefrontObjectWriter(MemoryOutputStream& stream) : m_stream(&stream) {}

    void setIncludeNormals(bool include) { m_includeNormals = include; }
    void setFilterDegenerateFacets(bool filter) { m_filterDegenerateFacets = filter; }

    void receiveFacets(const Mesh& mesh) override;

private:
    MemoryOutputStream* m_stream;
    bool m_includeNormals = false;
    bool m_filterDegenerateFacets = false;
};

} // namespace Vorn
