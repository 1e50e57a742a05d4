#include "drawing/CanvasPaintConversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "renderer/CanvasContext.h"
#include "renderer/CanvasGradientRamp.h"
#include "renderer/CanvasPaint.h"

using namespace ifx::canvas;

namespace ifx {
namespace igfx {

namespace {
// The toolkit's blend methods past the renderer's first eight operations.
constexpr int32_t kBlendAlphaProduct = 8;
constexpr int32_t kBlendXor = 9;
constexpr double kFloatMax = std::numeric_limits<float>::max();
} // namespace

void ApplyBlendToCanvas(CanvasContext* canvas, const IBlendMode* blend)
{
  if (!canvas)
    return;
  if (!blend)
  {
    canvas->SetCompositeOperation(kCanvasSourceOver);
    return;
  }
  const int32_t method = blend->method;
  if (method >= kCanvasSourceOver && method <= kCanvasDestinationAtop)
    canvas->SetCompositeOperation(method);
  else if (method == kBlendAlphaProduct)
  {
    CanvasComposite c;
    c.srcRGB = kCanvasSrcAlpha;
    c.dstRGB = kCanvasDstAlpha;
    c.srcAlpha = kCanvasSrcAlpha;
    c.dstAlpha = kCanvasDstAlpha;
    canvas->State().composite = c;
  }
  else if (method == kBlendXor)
    canvas->SetCompositeOperation(kCanvasXor);
}

CanvasColor CanvasColorOf(const IRgba& color, const IBlendMode* blend)
{
  return CanvasRGBAf(static_cast<float>(color.R) / 255.f, static_cast<float>(color.G) / 255.f,
                     static_cast<float>(color.B) / 255.f, static_cast<float>(color.A) * BlendWeight(blend) / 255.f);
}

namespace {
// Relative error within which a transform counts as exact: rounding leaves
// square axes a little off square.
constexpr double kSquareTolerance = 1e-6;

// The columns of the pattern's inverse: where gradient space's x and y axes
// go in user space.
struct Axes
{
  double xx, xy, yx, yy;
  double XLength() const { return std::hypot(xx, yx); }
  double YLength() const { return std::hypot(xy, yy); }
  // Bands of a linear gradient lie along x: square to its axis y?
  bool Square() const { return std::fabs(xx * xy + yx * yy) <= kSquareTolerance * XLength() * YLength(); }
  // Circles stay circles: square axes of one length.
  bool Conformal() const
  {
    const double lx = XLength(), ly = YLength();
    return Square() && std::fabs(lx - ly) <= kSquareTolerance * std::max(lx, ly);
  }
};

// True when the stops draw as a plain two-colour gradient: none or one, or
// two at 0 and 1.
bool TwoColour(const IPaintPattern& pattern, int n)
{
  if (n != 2)
    return n < 2;
  const float first = CanvasStopOffset(pattern.stops[0].offset, 0.f);
  return first == 0.f && CanvasStopOffset(pattern.stops[1].offset, first) == 1.f;
}

void RasteriseRamp(unsigned char* ramp, const IPaintPattern& pattern, int n, const IBlendMode* blend)
{
  CanvasRampBuilder builder(ramp);
  for (int i = 0; i < n; i++)
    builder.AddStop(pattern.stops[i].offset, CanvasColorOf(pattern.stops[i].color, blend));
  builder.Finish();
}
} // namespace

CanvasPaint MakeCanvasPaint(const IPaintPattern& pattern, const IBlendMode* blend, unsigned char* ramp)
{
  const int n = std::clamp(pattern.nStops, 0, IPaintPattern::kMaxStops);
  const IColorStop& first = pattern.stops[0];
  const IColorStop& last = pattern.stops[n > 1 ? n - 1 : 0];
  const CanvasColor inner = CanvasColorOf(first.color, blend);
  const CanvasColor outer = CanvasColorOf(last.color, blend);

  // The pattern maps user space to gradient space; the paint needs the way
  // back. A transform without one gives the gradient no direction or size:
  // it paints its last stop.
  ITransform2D inv;
  if (!pattern.transform.Inverse(inv))
    return CanvasColorPaint(outer);
  const Axes axes{inv.xx, inv.xy, inv.yx, inv.yy};
  const bool radial = pattern.kind == kPatternRadial;
  const bool plain = !ramp || (TwoColour(pattern, n) && (radial ? axes.Conformal() : axes.Square()));
  if (!plain)
  {
    RasteriseRamp(ramp, pattern, n, blend);
    // Beyond single precision the renderer paints the last colour.
    const float unitToUser[6] = {(float)inv.xx, (float)inv.yx, (float)inv.xy,
                                 (float)inv.yy, (float)inv.tx, (float)inv.ty};
    return CanvasRampGradient(radial ? kCanvasRampRadial : kCanvasRampLinear, unitToUser, ramp, outer);
  }
  if (radial)
  {
    // A radius near the float maximum comes back from its inverse (then a
    // subnormal float) a rounding step beyond it: held at the maximum, as any
    // larger one is, it paints as the radius it was.
    const float outerRadius = static_cast<float>(std::min(axes.XLength(), kFloatMax));
    return CanvasRadialGradient(static_cast<float>(inv.tx), static_cast<float>(inv.ty),
                                CanvasStopOffset(first.offset, 0.f) * outerRadius, outerRadius, inner, outer);
  }
  float sx = 0.f, sy = 0.f, ex = 0.f, ey = 0.f;
  if (!pattern.AxisEndPoints(sx, sy, ex, ey))
    return CanvasColorPaint(outer);
  return CanvasLinearGradient(sx, sy, ex, ey, inner, outer);
}

} // namespace igfx
} // namespace ifx
