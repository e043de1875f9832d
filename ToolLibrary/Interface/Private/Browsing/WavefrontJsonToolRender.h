#pragma once

#include "Host/Interface/Results.h"
#include "Host/NC/ToolSegmentStream.h"
#include "Host/Utils/MemoryOutputStream.h"

#include <map>
#include <string>

namespace Vorn::ToolLibraries {

/// Collects the segments of one rendering as Wavefront OBJ text, one text for each kind of segment.
class WavefrontJsonToolRender : public ToolRender, public ToolSegmentStream {
public:
    WavefrontJsonToolRender();

    // The splitter's streams write into this object's buffers.
    WavefrontJsonToolRender(const WavefrontJsonToolRender&) = delete;
    WavefrontJsonToolRender& operator=(const WavefrontJsonToolRender&) = delete;

    /// {"error": as in every result, "obj": {segment name: [lines]}}
    std::string toJson() const override;
    void receiveSegment(const ToolRenderSegment& segment) override;

private:
    static ToolSegmentStreamSplitByType::StreamFactory makeCallback(WavefrontJsonToolRender* self);

    std::map<std::string, MemoryOutputStream> m_buffers;
    ToolSegmentStreamSplitByType m_splitter;
};

} // namespace Vorn::ToolLibraries
