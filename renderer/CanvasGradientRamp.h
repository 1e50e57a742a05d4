#pragma once
// Colour ramps of gradients with any number of stops: a row of premultiplied
// RGBA8 texels the back end samples at the gradient's parameter t (texel i
// holds t = i / 255). Stops are taken in order; each offset is held to 0..1
// and raised to the largest before it (a NaN offset is the one before), so a
// stop never moves in front of an earlier one. Colours between stops are
// interpolated premultiplied; stops at one offset make a hard step to the
// last of them.

#include "renderer/CanvasTypes.h"

namespace ifx::canvas {

constexpr int kCanvasRampWidth = 256;
constexpr int kCanvasRampBytes = kCanvasRampWidth * 4;

// The offset a stop is drawn at, after a stop drawn at `previous` (0 for
// the first).
float CanvasStopOffset(float offset, float previous);

// Fills a ramp stop by stop; nothing is allocated.
class CanvasRampBuilder
{
public:
  explicit CanvasRampBuilder(unsigned char* texels) : mTexels(texels) {}

  // A straight (not premultiplied) colour, 0..1.
  void AddStop(float offset, CanvasColor color);
  // The texels past the last stop take its colour; transparent without
  // stops.
  void Finish();

private:
  void Put(int i, const float* color);

  unsigned char* mTexels;
  int mNext = 0; // the first texel not yet written
  int mStops = 0;
  float mOffset = 0.f;
  float mColor[4] = {};
};

} // namespace ifx::canvas
