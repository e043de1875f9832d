/*
 * Builds the display meshes of a tool and streams them segment by segment. The tool's category
 * picks the builder. Round tools and jet cutters are stacked along the axis from the tip upwards,
 * each part starting at the height where the one below ends, and their outlines of radius and
 * height are revolved into meshes. Turning tools get ready-made meshes instead.
 */
#include "Host/Rendering/ToolMeshRenderer.h"

#include "Host/Core/ToolSpecification.h"
#include "Host/Geometry/Solids.h"
#include "Host/Rendering/CutterOutline.h"
#include "Host/Rendering/TurningToolMesh.h"

#include <algorithm>

namespace Vorn::Tools {

namespace {

using Milling = ToolRenderSegmentType::Milling;
using Turning = ToolRenderSegmentType::Turning;
using Segments = std::vector<ToolRenderSegment>;

Polyline cylinder(double diameter, double bottom, double top)
{
    // Without height there is no outline, so callers need not check whether a part has any length
    // left.
    return top > bottom ? Polyline{{diameter / 2, bottom}, {diameter / 2, top}} : Polyline();
}

// Each offset counts from the section before, and an offset of 0 makes a step. From diameter 10 at
// height 20, sections of diameter 10 at offset 5 and 16 at offset 0 give (5, 20), (5, 25), (8,
// 25).
Polyline outlineOf(const std::vector<ToolSection>& sections, double startDiameter, double bottom)
{
    Polyline outline;
    if (!sections.empty() && sections.front().getOffset() != 0) {
        outline.push_back({startDiameter / 2, bottom});
    }
    for (const ToolSection& section : sections) {
        bottom += section.getOffset();
        outline.push_back({section.getDiameter() / 2, bottom});
    }
    return outline;
}

ToolRenderSegment holderSegment(const ToolGeometry& tool, double bottom)
{
    return {Milling::HOLDER, revolve(outlineOf(tool.getHolderSections(), tool.getHolderDiameter(), bottom))};
}

/// Its own sections, and above them the shaft diameter as far as the tool is to be seen.
Polyline shaftOutline(const ToolGeometry& tool, double bottom)
{
    Polyline outline = outlineOf(tool.getShaftSections(), tool.getShaftDiameter(), bottom);
    const double top = tool.getHolderSections().empty() ? tool.getOverallLength() : tool.getBodyLength();
    // Starts where the sections end, and is empty when they already reach the top.
    const Polyline rest = cylinder(tool.getShaftDiameter(), outline.empty() ? bottom : outline.back().y, top);
    outline.insert(outline.end(), rest.begin(), rest.end());
    return outline;
}

double shoulderDiameter(const ToolGeometry& tool, const Polyline& cutter)
{
    const bool stated = ToolGeometry::isMill(tool.getType()) && !ToolGeometry::isFormMill(tool.getType());
    if (stated && tool.getShoulderDiameter() > 0) {
        return tool.getShoulderDiameter();
    }
    // The cutter outline is never empty, so back() is valid. Its last radius is 0 when it closes
    // on the axis, as a full ball does; then the shaft diameter serves.
    return cutter.back().x > 0 ? 2 * cutter.back().x : tool.getShaftDiameter();
}

Segments roundToolSegments(const ToolGeometry& tool)
{
    const bool probe = ToolGeometry::isProbe(tool.getType());
    const Polyline cutter = getCutterOutline(tool);
    const double cutterTop = cutter.back().y;
    // A probe gets a shoulder of no height, so its shaft begins right at the tip.
    const double shoulderTop = probe ? cutterTop : std::max(cutterTop, tool.getShoulderLength());
    return {{probe ? Milling::PROBE_TIP : Milling::FLUTE, revolve(cutter)},
            {Milling::SHOULDER, revolve(cylinder(shoulderDiameter(tool, cutter), cutterTop, shoulderTop))},
            {Milling::SHAFT, revolve(shaftOutline(tool, shoulderTop))},
            holderSegment(tool, std::max(shoulderTop, tool.getBodyLength()))};
}

/// The jet is as wide as its kerf. Of the nozzle only the mouth is known, so the rest is in proportion to that.
Segments jetCutterSegments(const ToolGeometry& tool)
{
    // With a nozzle of 2, a kerf of 1 and no clearance, the mouth is 2, the gap 4 and the top 24.
    // The nozzle widens from radius 1 at height 4 to radius 4 at height 12.
    const double mouth = std::max(tool.getNozzleDiameter(), tool.getKerfWidth());
    const double gap = tool.getHeadClearance() > 0 ? tool.getHeadClearance() : 2 * mouth;
    const double top = gap + 10 * mouth;
    return {{Milling::FLUTE, revolve(cylinder(tool.getKerfWidth(), 0, gap))},
            {Milling::SHAFT, revolve({{mouth / 2, gap}, {2 * mouth, gap + 4 * mouth}, {2 * mouth, top}})},
            holderSegment(tool, top)};
}

Segments segmentsOf(const ToolGeometry& tool)
{
    switch (getToolTypeCategory(tool.getType())) {
    case ToolTypeCategory::TURNING: {
        TurningToolMesh mesh = makeTurningToolMesh(tool);
        return {{Turning::INSERT, std::move(mesh.insert)}, {Turning::HOLDER, std::move(mesh.holder)}};
    }
    case ToolTypeCategory::JET_CUTTER:
        return jetCutterSegments(tool);
    case ToolTypeCategory::ADAPTIVE_ITEM:
    case ToolTypeCategory::DEPOSITING:
        // Only the holder is drawn, starting at the origin.
        return {holderSegment(tool, 0)};
    default:
        return roundToolSegments(tool);
    }
}

} // namespace

void ToolMeshRenderer::render(const ToolSpecification& tool, StreamReference stream)
{
    for (const ToolRenderSegment& segment : segmentsOf(tool)) {
        // Also true for an empty mesh, so parts without extent are left out. One proper facet is
        // enough to send the whole segment.
        if (!std::ranges::all_of(segment.mesh, &Facet::isDegenerate)) {
            stream->receiveSegment(segment);
        }
    }
}

} // namespace Vorn::Tools
