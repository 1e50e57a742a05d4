#pragma once
// The editor window's span in pixels, and the spans a host may give it.
//
// A span is computed as the graphics asks the host for its size: the size in
// editor units times the user's zoom, in whole units, times the window's
// scale factor, truncated. At a fractional factor not every pixel count is
// such a span (at 1.5 there is none of 800), so a host's size is checked
// against the spans rather than divided and truncated.

namespace ifx {
namespace igfx {

// int(factor * int(units * drawScale)), saturated to the int range (0 for
// anything that is not a number).
int WindowSpan(int units, float drawScale, float factor) noexcept;

// Units whose span at zoom 1 is exactly pixels when there are some; else the
// truncated quotient.
int UnitsForSpan(int pixels, float factor) noexcept;

// Moves pixels to the nearest span at zoom 1 that lies within lo..hi; true
// when pixels was such a span already. False, with pixels clamped to the
// limits, when no span lies within them.
bool NearestSpanWithin(int& pixels, float factor, int lo, int hi) noexcept;

// Moves pixels to the largest span at zoom 1 that is not larger and lies
// within lo..hi: the window an editor makes inside a host's window of that
// size. Below the limits it is the smallest span within them. True when
// pixels was such a span already; false, with pixels clamped to the limits,
// when no span lies within them.
bool LargestSpanWithin(int& pixels, float factor, int lo, int hi) noexcept;

// Moves drawScale to where units span lo..hi at factor, when it is not there
// and some zoom is; false when none is.
bool FitDrawScale(float& drawScale, int units, float factor, int lo, int hi) noexcept;

// The limits a window's spans keep, and the user's zoom range.
struct SpanLimits
{
  int minWidth, maxWidth, minHeight, maxHeight;
  float minDrawScale, maxDrawScale;
};

// Brings an editor of width x height units at drawScale within the limits
// at factor: by its zoom when one within the zoom range does, else (sizes no
// zoom can bring within) at zoom 1 by its units. True when it was within.
bool FitEditorWithin(int& width, int& height, float& drawScale, float factor, const SpanLimits& limits) noexcept;

} // namespace igfx
} // namespace ifx
