#pragma once

#include "Host/Export.h"
#include "Host/NC/ToolSegmentStream.h"

#include <memory>

namespace Vorn {
class ToolSpecification;
}

namespace Vorn::Tools {

/// Turns a tool into the segments of its preview. The application supplies the tessellation (see ToolMeshRenderer).
class HOST_EXPORT ToolRenderer {
public:
    /// The stream of one rendering. It may be copied, but no copy may be used once that rendering has returned.
    class HOST_EXPORT StreamReference {
    public:
        explicit StreamReference(ToolSegmentStream& stream, std::shared_ptr<const int> lifetime)
            : m_stream(&stream), m_lifetime(std::move(lifetime))
        {
        }

        ToolSegmentStream* operator->() const { return m_stream; }

    private:
        ToolSegmentStream* m_stream;
        std::shared_ptr<const int> m_lifetime;
    };

    virtual void render(const ToolSpecification& tool, StreamReference stream) = 0;
    virtual void render(const ToolSpecification& tool, ToolSegmentStream& stream);
    virtual ~ToolRenderer() = default;
};

} // namespace Vorn::Tools
