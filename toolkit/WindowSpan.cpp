#include "toolkit/WindowSpan.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ifx {
namespace igfx {

namespace {

int Saturate(float v) noexcept
{
  if (!(v > 0.f))
    return 0;
  return v >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

bool Within(int v, int lo, int hi) noexcept { return v >= lo && v <= hi; }

float UsableFactor(float factor) noexcept { return factor > 0.f && std::isfinite(factor) ? factor : 1.f; }

} // namespace

int WindowSpan(int units, float drawScale, float factor) noexcept
{
  const int zoomed = Saturate(static_cast<float>(units) * drawScale);
  return Saturate(factor * static_cast<float>(zoomed));
}

int UnitsForSpan(int pixels, float factor) noexcept
{
  factor = UsableFactor(factor);
  const int quotient = Saturate(static_cast<float>(pixels) / factor);
  // The quotient's rounding can land a unit off the one that gives pixels.
  for (long long u : {0ll, 1ll, -1ll})
  {
    u += quotient;
    if (u >= 0 && u <= INT_MAX && WindowSpan(static_cast<int>(u), 1.f, factor) == pixels)
      return static_cast<int>(u);
  }
  return quotient;
}

namespace {

// The spans at zoom 1 of the few units either side of the quotient of
// pixels and factor, within lo..hi, passed to visit. The quotient lies
// within a unit of the units whose span is nearest to pixels at any factor,
// so these hold the nearest spans on both sides.
template <typename Visit>
void VisitSpansNear(int pixels, float factor, int lo, int hi, Visit visit) noexcept
{
  const long long centre = Saturate(static_cast<float>(pixels) / factor);
  constexpr long long kReach = 3;
  for (long long u = std::max(0ll, centre - kReach); u <= std::min<long long>(INT_MAX, centre + kReach); ++u)
  {
    const int span = WindowSpan(static_cast<int>(u), 1.f, factor);
    if (Within(span, lo, hi))
      visit(span);
  }
}

// pixels moved to best (true when it was that already); without one,
// clamped to the limits (false).
bool MoveTo(int& pixels, int best, int clamped) noexcept
{
  if (best < 0)
  {
    pixels = clamped;
    return false;
  }
  const bool exact = best == pixels;
  pixels = best;
  return exact;
}

} // namespace

bool NearestSpanWithin(int& pixels, float factor, int lo, int hi) noexcept
{
  factor = UsableFactor(factor);
  const int wanted = std::clamp(pixels, lo, hi);
  int best = -1;
  VisitSpansNear(wanted, factor, lo, hi, [&](int span) {
    if (best < 0 ||
        std::llabs(static_cast<long long>(span) - wanted) < std::llabs(static_cast<long long>(best) - wanted))
      best = span;
  });
  return MoveTo(pixels, best, wanted);
}

bool LargestSpanWithin(int& pixels, float factor, int lo, int hi) noexcept
{
  factor = UsableFactor(factor);
  const int room = std::clamp(pixels, lo, hi);
  // The largest within the room, else (at the minimum) the smallest above it.
  int largest = -1, smallest = -1;
  VisitSpansNear(room, factor, lo, hi, [&](int span) {
    if (span <= room && span > largest)
      largest = span;
    if (smallest < 0 || span < smallest)
      smallest = span;
  });
  return MoveTo(pixels, largest >= 0 ? largest : smallest, room);
}

bool FitDrawScale(float& drawScale, int units, float factor, int lo, int hi) noexcept
{
  if (units <= 0 || !(factor > 0.f) || !std::isfinite(factor))
    return false;
  int span = WindowSpan(units, drawScale, factor);
  if (Within(span, lo, hi))
    return true;
  if (!NearestSpanWithin(span, factor, lo, hi) && !Within(span, lo, hi))
    return false;
  // The zoom whose whole units give that span: their quotient, then a few
  // representable steps for what its rounding left a unit off.
  const int zoomed = UnitsForSpan(span, factor);
  float d = static_cast<float>(zoomed) / static_cast<float>(units);
  for (int step = 0; step < 8 && Saturate(static_cast<float>(units) * d) < zoomed; ++step)
    d = std::nextafter(d, std::numeric_limits<float>::infinity());
  for (int step = 0; step < 8 && Saturate(static_cast<float>(units) * d) > zoomed; ++step)
    d = std::nextafter(d, 0.f);
  if (!Within(WindowSpan(units, d, factor), lo, hi))
    return false;
  drawScale = d;
  return true;
}

bool FitEditorWithin(int& width, int& height, float& drawScale, float factor, const SpanLimits& limits) noexcept
{
  auto within = [&](int w, int h, float d) {
    return Within(WindowSpan(w, d, factor), limits.minWidth, limits.maxWidth) &&
           Within(WindowSpan(h, d, factor), limits.minHeight, limits.maxHeight);
  };
  if (within(width, height, drawScale))
    return true;
  float d = drawScale;
  if (FitDrawScale(d, width, factor, limits.minWidth, limits.maxWidth) &&
      FitDrawScale(d, height, factor, limits.minHeight, limits.maxHeight) && d >= limits.minDrawScale &&
      d <= limits.maxDrawScale && within(width, height, d))
  {
    drawScale = d;
    return false;
  }
  const float one = std::clamp(1.f, limits.minDrawScale, limits.maxDrawScale);
  int w = std::max(0, width), h = std::max(0, height);
  int spanW = WindowSpan(w, one, factor), spanH = WindowSpan(h, one, factor);
  NearestSpanWithin(spanW, factor, limits.minWidth, limits.maxWidth);
  NearestSpanWithin(spanH, factor, limits.minHeight, limits.maxHeight);
  width = UnitsForSpan(spanW, factor);
  height = UnitsForSpan(spanH, factor);
  drawScale = one;
  return false;
}

} // namespace igfx
} // namespace ifx
