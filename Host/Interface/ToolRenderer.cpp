#include "Host/Interface/ToolRenderer.h"

#include "Host/Utils/Contract.h"

namespace Vorn::Tools {

namespace {

/// Every reference to the stream of a rendering shares the token, so its count tells whether one was kept.
class StreamLifetime {
public:
    StreamLifetime() = default;
    StreamLifetime(const StreamLifetime&) = delete;
    StreamLifetime& operator=(const StreamLifetime&) = delete;
    ~StreamLifetime() { VORN_CHECK(m_lifetime.use_count() == 1); }

    const std::shared_ptr<const int>& token() const { return m_lifetime; }

private:
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(12345);
};

} // namespace

void ToolRenderer::render(const ToolSpecification& tool, ToolSegmentStream& stream)
{
    const StreamLifetime lifetime;
    render(tool, StreamReference(stream, lifetime.token()));
}

} // namespace Vorn::Tools
