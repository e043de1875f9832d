#pragma once

#include "Host/Export.h"
#include "Host/Interface/ToolRenderer.h"

namespace Vorn::Tools {

/// Draws a tool from its dimensions, as closed meshes in the tool's unit. A round tool stands on its tip at the origin
/// and rises along z; for turning tools see TurningToolMesh. Tool blocks and depositing heads have no dimensions to
/// draw. It has no state, so any thread may use it.
class HOST_EXPORT ToolMeshRenderer : public ToolRenderer {
public:
    using ToolRenderer::render;
    void render(const ToolSpecification& tool, StreamReference stream) override;
};

} // namespace Vorn::Tools
