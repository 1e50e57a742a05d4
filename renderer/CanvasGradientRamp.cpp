/*
 * Writes a gradient's row of premultiplied RGBA8 texels stop by stop. AddStop clamps and
 * premultiplies the colour, then fills each texel whose t lies before the stop's offset with a
 * blend from the previous stop. Finish pads the remaining texels with the last colour. mNext,
 * mOffset and mColor carry the position and previous stop between calls, so stops go in order and
 * Finish comes last.
 */
#include "renderer/CanvasGradientRamp.h"

#include <algorithm>
#include <cmath>

namespace ifx::canvas {

float CanvasStopOffset(float offset, float previous)
{
  if (std::isnan(offset))
    return previous;
  return std::clamp(std::max(offset, previous), 0.f, 1.f);
}

void CanvasRampBuilder::Put(int i, const float* color)
{
  for (int c = 0; c < 4; c++)
    mTexels[i * 4 + c] = (unsigned char)std::clamp((int)(color[c] * 255.f + 0.5f), 0, 255);
}

void CanvasRampBuilder::AddStop(float offset, CanvasColor color)
{
  const float a = std::isfinite(color.a) ? std::clamp(color.a, 0.f, 1.f) : 0.f;
  const float straight[3] = {color.r, color.g, color.b};
  float premultiplied[4];
  for (int c = 0; c < 3; c++)
    premultiplied[c] = std::isfinite(straight[c]) ? std::clamp(straight[c], 0.f, 1.f) * a : 0.f;
  premultiplied[3] = a;

  const float at = CanvasStopOffset(offset, mOffset);
  // Texels before this stop: the first stop's colour before it, else the
  // blend from the stop before.
  const float span = at - mOffset;
  // The loop stops at the first texel whose t is at or past this offset. A stop at 0.5 writes
  // texels 0 to 127 (127/255 ≈ 0.498), and texel 128 is left for the next stop or Finish.
  for (; mNext < kCanvasRampWidth && (float)mNext / (kCanvasRampWidth - 1) < at; mNext++)
  {
    if (mStops == 0)
    {
      Put(mNext, premultiplied);
      continue;
    }
    // span cannot be 0 here. mNext's t is at least mOffset, so the loop runs only when at is
    // greater than mOffset.
    const float w = ((float)mNext / (kCanvasRampWidth - 1) - mOffset) / span;
    float mixed[4];
    for (int c = 0; c < 4; c++)
      mixed[c] = mColor[c] + (premultiplied[c] - mColor[c]) * w;
    Put(mNext, mixed);
  }
  mOffset = at;
  std::copy(premultiplied, premultiplied + 4, mColor);
  mStops++;
}

void CanvasRampBuilder::Finish()
{
  for (; mNext < kCanvasRampWidth; mNext++)
    Put(mNext, mColor);
}

} // namespace ifx::canvas
