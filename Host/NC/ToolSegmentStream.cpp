/*
 * Routes tool segments to one lazily made stream per type, kept for later segments, or passes
 * their meshes on as bare facets.
 */
#include "Host/NC/ToolSegmentStream.h"

namespace Vorn {

void ToolSegmentStreamSplitByType::receiveSegment(const ToolRenderSegment& segment)
{
    std::shared_ptr<ToolSegmentStream>& stream = m_streams[segment.type];
    if (!stream) {
        stream = m_makeStream(segment.type);
    }
    stream->receiveSegment(segment);
}

void ToolSegmentFacetStream::receiveSegment(const ToolRenderSegment& segment)
{
    m_facets->receiveFacets(segment.mesh);
}

} // namespace Vorn
