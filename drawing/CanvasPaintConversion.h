#pragma once
// How the toolkit's blends, colours and paint patterns become the vector
// renderer's composites and paints.
#include "toolkit/IPaint.h"
#include "renderer/CanvasTypes.h"

namespace ifx::canvas {
struct CanvasContext;
} // namespace ifx::canvas

namespace ifx {
namespace igfx {

// Sets the composite of the canvas's current state: null is source-over; a
// method the renderer has no match for leaves the composite as it is.
void ApplyBlendToCanvas(canvas::CanvasContext* canvas, const IBlendMode* blend);

// The colour with the blend's weight in its alpha.
canvas::CanvasColor CanvasColorOf(const IRgba& color, const IBlendMode* blend);

// A linear or radial gradient with every stop at its offset (see
// CanvasGradientRamp.h for how offsets are held), through the pattern's whole
// transform; the extend mode is not used (pad). A gradient of two stops at 0
// and 1 that the renderer draws as a plain gradient (linear bands square to
// its axis, radial circles) is one; any other is a ramp rasterised into
// `ramp` (kCanvasRampBytes, kept by the caller until the fill or stroke is
// queued), or without one, a plain gradient from the first stop to the last.
// A gradient without a direction or size (IPaintPattern::SolidWhenDegenerate)
// is a colour paint of its last stop.
canvas::CanvasPaint MakeCanvasPaint(const IPaintPattern& pattern, const IBlendMode* blend,
                                    unsigned char* ramp = nullptr);

} // namespace igfx
} // namespace ifx
