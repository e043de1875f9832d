#pragma once

#include "Host/Export.h"
#include "Host/Geometry/Facet.h"

#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <variant>

namespace Vorn {

/// Which part of a tool a segment shows.
class ToolRenderSegmentType {
public:
    enum class Milling {
        PROBE_TIP = 0,
        FLUTE = 1,
        SHOULDER = 2,
        SHAFT = 3,
        HOLDER = 4
    };
    enum class Turning {
        INSERT = 0,
        HOLDER = 1,
        TOOL_BLOCK = 2
    };
    /// The axes of a coordinate system.
    enum class Generic {
        X_AXIS = 0,
        Y_AXIS = 1,
        Z_AXIS = 2
    };

    ToolRenderSegmentType(Milling segment) : m_segment(segment) {}
    ToolRenderSegmentType(Turning segment) : m_segment(segment) {}
    ToolRenderSegmentType(Generic segment) : m_segment(segment) {}

    bool isTurning() const { return std::holds_alternative<Turning>(m_segment); }
    bool isGeneric() const { return std::holds_alternative<Generic>(m_segment); }

    /// Each throws std::bad_variant_access for a segment of another kind.
    Milling millingSegment() const { return std::get<Milling>(m_segment); }
    Turning turningSegment() const { return std::get<Turning>(m_segment); }
    Generic genericSegment() const { return std::get<Generic>(m_segment); }

    auto operator<=>(const ToolRenderSegmentType&) const = default;

private:
    std::variant<Milling, Turning, Generic> m_segment;
};

/// One part of a rendered tool, in the tool's unit.
struct ToolRenderSegment {
    ToolRenderSegmentType type;
    Mesh mesh;
};

class HOST_EXPORT ToolSegmentStream {
public:
    virtual void receiveSegment(const ToolRenderSegment& segment) = 0;
    virtual ~ToolSegmentStream() = default;
};

/// Hands each segment to a stream of its type, which it has made when the first such segment arrives.
class HOST_EXPORT ToolSegmentStreamSplitByType : public ToolSegmentStream {
public:
    using StreamFactory = std::function<std::shared_ptr<ToolSegmentStream>(ToolRenderSegmentType)>;

    explicit ToolSegmentStreamSplitByType(StreamFactory makeStream) : m_makeStream(std::move(makeStream)) {}

    void receiveSegment(const ToolRenderSegment& segment) override;

private:
    StreamFactory m_makeStream;
    std::map<ToolRenderSegmentType, std::shared_ptr<ToolSegmentStream>> m_streams;
};

/// Passes on the facets of every segment.
class HOST_EXPORT ToolSegmentFacetStream : public ToolSegmentStream {
public:
    explicit ToolSegmentFacetStream(std::shared_ptr<FacetStream> facets) : m_facets(std::move(facets)) {}

    void receiveSegment(const ToolRenderSegment& segment) override;

private:
    std::shared_ptr<FacetStream> m_facets;
};

} // namespace Vorn
