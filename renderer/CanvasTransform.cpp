/*
 * Implements affine transforms held as six floats. The builders overwrite all six entries, and
 * concatenation updates t in place. Inversion works in double precision and reports failure by
 * writing the identity. Helpers map points and estimate how much a transform scales widths.
 */
#include "renderer/CanvasTransform.h"

#include <cmath>

namespace ifx::canvas {

void CanvasTransformIdentity(float* t)
{
  t[0] = 1.f;
  t[1] = 0.f;
  t[2] = 0.f;
  t[3] = 1.f;
  t[4] = 0.f;
  t[5] = 0.f;
}

void CanvasTransformTranslate(float* t, float tx, float ty)
{
  CanvasTransformIdentity(t);
  t[4] = tx;
  t[5] = ty;
}

void CanvasTransformScale(float* t, float sx, float sy)
{
  CanvasTransformIdentity(t);
  t[0] = sx;
  t[3] = sy;
}

void CanvasTransformRotate(float* t, float angle)
{
  const float cs = std::cos(angle), sn = std::sin(angle);
  t[0] = cs;
  t[1] = sn;
  t[2] = -sn;
  t[3] = cs;
  t[4] = 0.f;
  t[5] = 0.f;
}

void CanvasConcatTransform(float* t, const float* s)
{
  // The new t[0], t[2] and t[4] are held in temporaries, because the lines below still read the
  // old values.
  const float t0 = t[0] * s[0] + t[1] * s[2];
  const float t2 = t[2] * s[0] + t[3] * s[2];
  const float t4 = t[4] * s[0] + t[5] * s[2] + s[4];
  t[1] = t[0] * s[1] + t[1] * s[3];
  t[3] = t[2] * s[1] + t[3] * s[3];
  t[5] = t[4] * s[1] + t[5] * s[3] + s[5];
  t[0] = t0;
  t[2] = t2;
  t[4] = t4;
}

int CanvasInvertTransform(float* out, const float* t)
{
  // Exactly: a transform that shrinks a great deal (a document drawn at a
  // thousandth of its size) has an inverse all the same. Only one that is
  // singular, or whose inverse single precision cannot hold, has none.
  const double det = (double)t[0] * t[3] - (double)t[2] * t[1];
  // A zero or non-finite determinant, for example from an infinite entry, has no inverse.
  if (det == 0.0 || !std::isfinite(det))
  {
    CanvasTransformIdentity(out);
    return 0;
  }
  const double invdet = 1.0 / det;
  float r[6];
  r[0] = (float)(t[3] * invdet);
  r[2] = (float)(-t[2] * invdet);
  r[4] = (float)(((double)t[2] * t[5] - (double)t[3] * t[4]) * invdet);
  r[1] = (float)(-t[1] * invdet);
  r[3] = (float)(t[0] * invdet);
  r[5] = (float)(((double)t[1] * t[4] - (double)t[0] * t[5]) * invdet);
  // Each entry is checked after narrowing to float. A scale of 1e-40 inverts to 1e40, which single
  // precision holds only as infinity.
  for (float v : r)
    if (!std::isfinite(v))
    {
      CanvasTransformIdentity(out);
      return 0;
    }
  // out is written only after all of t has been read, so out may be the same array as t.
  for (int i = 0; i < 6; i++)
    out[i] = r[i];
  return 1;
}

void CanvasTransformPoint(float* dx, float* dy, const float* t, float sx, float sy)
{
  *dx = sx * t[0] + sy * t[2] + t[4];
  *dy = sx * t[1] + sy * t[3] + t[5];
}

float CanvasAverageScale(const float* t)
{
  // The result is the mean of the two lengths. A scale of (2, 4) gives 3.
  const float sx = std::sqrt(t[0] * t[0] + t[2] * t[2]);
  const float sy = std::sqrt(t[1] * t[1] + t[3] * t[3]);
  return (sx + sy) * 0.5f;
}

} // namespace ifx::canvas
