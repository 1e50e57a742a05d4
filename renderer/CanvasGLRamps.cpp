// GL back end: gradient ramps as rows of one RGBA texture on unit 1, so that
// batches, which group calls by the texture on unit 0, are not split by them.

#include <cstdlib>
#include <cstring>

#include "renderer/CanvasGLBackend.h"
#include "renderer/CanvasGradientRamp.h"

namespace ifx::canvas {

namespace {
unsigned HashRamp(const unsigned char* texels)
{
  unsigned h = 2166136261u;
  for (int i = 0; i < kCanvasRampBytes; i++)
    h = (h ^ texels[i]) * 16777619u;
  return h;
}
} // namespace

int CanvasGLBackend::RampRow(const unsigned char* texels)
{
  if (rampImage == 0)
  {
    // Made with the first ramp, so a failure draws it in two colours.
    if (!rampTexels)
      rampTexels = static_cast<unsigned char*>(std::malloc((size_t)kRampRows * kCanvasRampBytes));
    if (!rampTexels)
      return -1;
    rampImage = MakeTexture(this, kCanvasTextureRGBA, kCanvasRampWidth, kRampRows, kCanvasImagePremultiplied, nullptr);
    if (rampImage == 0)
      return -1;
  }
  const unsigned hash = HashRamp(texels);
  int spare = -1; // the row unused longest, not used this frame
  for (int i = 0; i < nrampRows; i++)
  {
    CanvasGLRampRow& row = rampRows[i];
    if (row.hash == hash && std::memcmp(&rampTexels[(size_t)i * kCanvasRampBytes], texels, kCanvasRampBytes) == 0)
    {
      row.frame = frame;
      rampsInFrame = true;
      return i;
    }
    if (row.frame != frame && (spare < 0 || frame - row.frame > frame - rampRows[spare].frame))
      spare = i;
  }
  const int at = nrampRows < kRampRows ? nrampRows++ : spare;
  if (at < 0)
    return -1;
  std::memcpy(&rampTexels[(size_t)at * kCanvasRampBytes], texels, kCanvasRampBytes);
  rampRows[at] = CanvasGLRampRow{hash, frame};
  if (rampDirtyFirst >= rampDirtyEnd)
  {
    rampDirtyFirst = at;
    rampDirtyEnd = at + 1;
  }
  else
  {
    rampDirtyFirst = at < rampDirtyFirst ? at : rampDirtyFirst;
    rampDirtyEnd = at + 1 > rampDirtyEnd ? at + 1 : rampDirtyEnd;
  }
  rampsInFrame = true;
  return at;
}

void CanvasGLBackend::BindRamps()
{
  if (!rampsInFrame)
    return;
  if (rampDirtyFirst < rampDirtyEnd)
  {
    WriteTexture(this, rampImage, 0, rampDirtyFirst, kCanvasRampWidth, rampDirtyEnd - rampDirtyFirst, rampTexels);
    rampDirtyFirst = rampDirtyEnd = 0;
  }
  const CanvasGLTexture* tex = FindTexture(rampImage);
  gl.activeTexture(cgl::kTexture1);
  gl.bindTexture(cgl::kTexture2D, tex ? tex->tex : 0);
  gl.activeTexture(cgl::kTexture0);
}

} // namespace ifx::canvas
