// GL back end: uniform blocks from paints and the per-frame queues of
// calls, path ranges, vertices and uniforms.

#include <cmath>
#include <cstring>

#include "renderer/CanvasGLArrays.h"
#include "renderer/CanvasGLBackend.h"
#include "renderer/CanvasGradientRamp.h"
#include "renderer/CanvasTransform.h"

namespace ifx::canvas {

using canvasgl::Reserve;

namespace {
// Widens a 2x3 affine transform t (pairs a,b / c,d / e,f) into three vec4 columns, which the
// shader reads as mat3(P(0).xyz, P(1).xyz, P(2).xyz); e.g. a translation by (10, 20) gives m[8] =
// 10, m[9] = 20, m[10] = 1. The .w of each column is left 0 here, and PaintToUniforms later stores
// the ramp row in m[3].
void TransformToMat3x4(float* m, const float* t)
{
  m[0] = t[0];
  m[1] = t[1];
  m[2] = 0.f;
  m[3] = 0.f;
  m[4] = t[2];
  m[5] = t[3];
  m[6] = 0.f;
  m[7] = 0.f;
  m[8] = t[4];
  m[9] = t[5];
  m[10] = 1.f;
  m[11] = 0.f;
}

// Colour times alpha, as the kOne / kOneMinusSrcAlpha blends expect; e.g. (1, 0.5, 0, 0.5) becomes
// (0.5, 0.25, 0, 0.5).
void Premultiply(float* out, const CanvasColor& c)
{
  out[0] = c.r * c.a;
  out[1] = c.g * c.a;
  out[2] = c.b * c.a;
  out[3] = c.a;
}
} // namespace

bool CanvasGLBackend::PaintToUniforms(CanvasGLFragUniforms* frag, const CanvasPaint* paint, const CanvasClip* scissor,
                                      float width, float fringe, float strokeThr)
{
  // Zeroed first, so fields that a paint kind does not set (radius, feather, texType, and
  // scissorMat when there is no scissor) are 0 in the shader.
  std::memset(frag, 0, sizeof(*frag));
  Premultiply(frag->innerCol, paint->innerColor);
  Premultiply(frag->outerCol, paint->outerColor);

  // Negative extents mean no scissor: with scissorMat all zero, the shader's mask is 0.5 - (0 - 1)
  // * 1 = 1.5, which clamps to 1 at every point.
  if (scissor->extent[0] < -0.5f || scissor->extent[1] < -0.5f)
  {
    frag->scissorExt[0] = 1.f;
    frag->scissorExt[1] = 1.f;
    frag->scissorScale[0] = 1.f;
    frag->scissorScale[1] = 1.f;
  }
  else
  {
    // The inverse takes view points into the scissor's own space, where the box is centred on the
    // origin with half-sizes scissorExt.
    float inv[6];
    CanvasInvertTransform(inv, scissor->xform);
    TransformToMat3x4(frag->scissorMat, inv);
    frag->scissorExt[0] = scissor->extent[0];
    frag->scissorExt[1] = scissor->extent[1];
    const float* t = scissor->xform;
    // This is the length of the scissor's axis divided by the fringe, so the mask fades over about
    // one fringe; e.g. with the identity and fringe 1, a point 0.5 outside the extent gets 0.5 -
    // 0.5 = 0.
    frag->scissorScale[0] = std::sqrt(t[0] * t[0] + t[2] * t[2]) / fringe;
    frag->scissorScale[1] = std::sqrt(t[1] * t[1] + t[3] * t[3]) / fringe;
  }

  frag->extent[0] = paint->extent[0];
  frag->extent[1] = paint->extent[1];
  // This scales the fringe ramp across a stroke; e.g. width 2 and fringe 1 give 1.5, and width
  // equal to fringe gives 1.
  frag->strokeMult = (width * 0.5f + fringe * 0.5f) / fringe;
  // At -1 nothing is discarded, since strokeAlpha is never below 0.
  frag->strokeThr = strokeThr;

  float inv[6];
  if (paint->image != 0)
  {
    const CanvasGLTexture* tex = FindTexture(paint->image);
    // A missing texture fails the block; each caller then rolls its call back.
    if (!tex)
      return false;
    if (tex->flags & kCanvasImageFlipY)
    {
      // Flip the pattern about its middle: rows of render targets run
      // bottom-up.
      float m1[6], m2[6];
      CanvasTransformTranslate(m1, 0.f, frag->extent[1] * 0.5f);
      CanvasConcatTransform(m1, paint->xform);
      CanvasTransformScale(m2, 1.f, -1.f);
      CanvasConcatTransform(m2, m1);
      CanvasTransformTranslate(m1, 0.f, -frag->extent[1] * 0.5f);
      CanvasConcatTransform(m1, m2);
      // The inverse of the flipped composite maps view points back into pattern space.
      CanvasInvertTransform(inv, m1);
    }
    else
    {
      CanvasInvertTransform(inv, paint->xform);
    }
    frag->type = 1.f;
    // Alpha textures spread their one channel to all four, texType 1 premultiplies in the shader,
    // and texType 0 is used as stored.
    if (tex->type == kCanvasTextureAlpha)
      frag->texType = 2.f;
    else
      frag->texType = (tex->flags & kCanvasImagePremultiplied) ? 0.f : 1.f;
  }
  else if (paint->rampKind != kCanvasRampNone && paint->ramp)
  {
    // The shader takes t from pt.y for linear ramps (4) and from length(pt) for radial ones (5).
    frag->type = paint->rampKind == kCanvasRampRadial ? 5.f : 4.f;
    CanvasInvertTransform(inv, paint->xform);
    TransformToMat3x4(frag->paintMat, inv);
    const int row = RampRow(paint->ramp);
    // A row is sampled at its centre; e.g. if kRampRows were 8, row 2 gives 2.5 / 8 = 0.3125. A
    // value of -1 makes the shader mix innerCol and outerCol instead.
    frag->paintMat[3] = row < 0 ? -1.f : ((float)row + 0.5f) / (float)kRampRows;
    if (row < 0)
    {
      // No row to sample: the first and last texels, blended.
      const float k = paint->innerColor.a / 255.f;
      const unsigned char* last = paint->ramp + kCanvasRampBytes - 4;
      for (int c = 0; c < 4; c++)
      {
        frag->innerCol[c] = (float)paint->ramp[c] * k;
        frag->outerCol[c] = (float)last[c] * k;
      }
    }
    // Returns here because paintMat is already written; going on to the shared write below would
    // overwrite the row stored in paintMat[3].
    return true;
  }
  else
  {
    frag->type = 0.f;
    frag->radius = paint->radius;
    // The shader divides by the feather; a zero one would give NaN colours.
    frag->feather = paint->feather > 0.f ? paint->feather : 1.f;
    CanvasInvertTransform(inv, paint->xform);
  }
  TransformToMat3x4(frag->paintMat, inv);
  return true;
}

// ---------------------------------------------------------------- queues

cgl::Enum CanvasGLBackend::ToGLBlendFactor(int factor)
{
  // Unknown factors map to kInvalidEnum, which BlendForComposite replaces.
  switch (factor)
  {
    case kCanvasZero: return cgl::kZero;
    case kCanvasOne: return cgl::kOne;
    case kCanvasSrcColor: return cgl::kSrcColor;
    case kCanvasOneMinusSrcColor: return cgl::kOneMinusSrcColor;
    case kCanvasDstColor: return cgl::kDstColor;
    case kCanvasOneMinusDstColor: return cgl::kOneMinusDstColor;
    case kCanvasSrcAlpha: return cgl::kSrcAlpha;
    case kCanvasOneMinusSrcAlpha: return cgl::kOneMinusSrcAlpha;
    case kCanvasDstAlpha: return cgl::kDstAlpha;
    case kCanvasOneMinusDstAlpha: return cgl::kOneMinusDstAlpha;
    case kCanvasSrcAlphaSaturate: return cgl::kSrcAlphaSaturate;
    default: return cgl::kInvalidEnum;
  }
}

CanvasGLBlend CanvasGLBackend::BlendForComposite(CanvasComposite composite)
{
  CanvasGLBlend blend{ToGLBlendFactor(composite.srcRGB), ToGLBlendFactor(composite.dstRGB),
                      ToGLBlendFactor(composite.srcAlpha), ToGLBlendFactor(composite.dstAlpha)};
  // If any factor is invalid, the whole blend falls back to premultiplied source-over rather than
  // mixing valid and invalid factors.
  if (blend.srcRGB == cgl::kInvalidEnum || blend.dstRGB == cgl::kInvalidEnum || blend.srcAlpha == cgl::kInvalidEnum ||
      blend.dstAlpha == cgl::kInvalidEnum)
  {
    blend = CanvasGLBlend{cgl::kOne, cgl::kOneMinusSrcAlpha, cgl::kOne, cgl::kOneMinusSrcAlpha};
  }
  return blend;
}

int CanvasGLBackend::CountPathVertices(const CanvasFlatPath* paths, int npaths, bool withFill)
{
  int count = 0;
  for (int i = 0; i < npaths; i++)
    count += (withFill ? paths[i].nfill : 0) + paths[i].nstroke;
  return count;
}

CanvasGLCall* CanvasGLBackend::NewCall()
{
  const int i = Reserve(calls, ncalls, ccalls, 1, 128);
  // A negative index means the array could not grow; the caller gets null.
  if (i < 0)
    return nullptr;
  // Cleared so that fields a caller leaves unset, such as image or uniformOffset, start at 0.
  std::memset(&calls[i], 0, sizeof(calls[i]));
  return &calls[i];
}

int CanvasGLBackend::ReservePaths(int n) { return Reserve(paths, npaths, cpaths, n, 128); }

int CanvasGLBackend::ReserveVertices(int n) { return Reserve(verts, nverts, cverts, n, 4096); }

// Byte offset of the first block.
int CanvasGLBackend::ReserveUniforms(int n)
{
  // Blocks are fragSize bytes each, so an index becomes a byte offset; e.g. index 3 with a
  // fragSize of 176 gives 528.
  const int first = Reserve(uniforms, nuniforms, cuniforms, n, 128, (size_t)fragSize);
  return first < 0 ? -1 : first * fragSize;
}

namespace {
// Queue sizes before a call, to take it back whole when it cannot be made.
struct QueueMark
{
  int calls, paths, verts, uniforms;
};

QueueMark Mark(const CanvasGLBackend& b) { return QueueMark{b.ncalls, b.npaths, b.nverts, b.nuniforms}; }

// Only the counts are reset: the memory stays, and the next call reuses the entries that were
// taken back.
void Rollback(CanvasGLBackend& b, const QueueMark& m)
{
  b.ncalls = m.calls;
  b.npaths = m.paths;
  b.nverts = m.verts;
  b.nuniforms = m.uniforms;
}

// Copies vertices to `offset` in the reserved run and moves it past them;
// first and count tell where they went (left alone when there are none).
void CopyRange(CanvasGLBackend& b, int& offset, const CanvasVertex* src, int n, int& first, int& count)
{
  // With no vertices, first and count keep the zeros from the range's memset.
  if (n <= 0)
    return;
  std::memcpy(&b.verts[offset], src, sizeof(CanvasVertex) * (size_t)n);
  first = offset;
  count = n;
  offset += n;
}

// A new call with the paths' ranges and vertices (the fills only when asked
// for, always the fringes), then `extra` vertices of its own (cover quad or
// triangles) at triangleOffset. Null, the queues as they were, without memory.
CanvasGLCall* NewPathCall(CanvasGLBackend& b, int type, const CanvasPaint* paint, CanvasComposite composite,
                          const CanvasFlatPath* paths, int npaths, bool withFill, int extra)
{
  const QueueMark mark = Mark(b);
  CanvasGLCall* call = b.NewCall();
  if (!call)
    return nullptr;
  call->type = type;
  call->image = paint->image;
  call->blend = CanvasGLBackend::BlendForComposite(composite);
  call->pathOffset = b.ReservePaths(npaths);
  // Vertices are reserved only if the paths were, and a failure of either takes the call back too.
  int offset = call->pathOffset == -1
                 ? -1
                 : b.ReserveVertices(CanvasGLBackend::CountPathVertices(paths, npaths, withFill) + extra);
  if (offset == -1)
  {
    Rollback(b, mark);
    return nullptr;
  }
  call->pathCount = npaths;
  for (int i = 0; i < npaths; i++)
  {
    CanvasGLPathRange& range = b.paths[call->pathOffset + i];
    std::memset(&range, 0, sizeof(range));
    if (withFill)
      CopyRange(b, offset, paths[i].fill, paths[i].nfill, range.fillOffset, range.fillCount);
    CopyRange(b, offset, paths[i].stroke, paths[i].nstroke, range.strokeOffset, range.strokeCount);
  }
  // The extra vertices follow the copied ones; e.g. two paths with fills of 10 and 6 and fringes
  // of 12 and 8, plus 4 extra, reserve 40 vertices, with triangleOffset at 36.
  call->triangleOffset = offset;
  call->triangleCount = extra;
  return call;
}
} // namespace

void CanvasGLBackend::QueueFill(void* user, const CanvasPaint* paint, CanvasComposite composite,
                                const CanvasClip* scissor, float fringe, const float* bounds,
                                const CanvasFlatPath* paths, int npaths)
{
  auto* b = static_cast<CanvasGLBackend*>(user);
  // When the fill can be queued as a clear, nothing else is queued for it.
  if (b->QueueClearInstead(paint, composite, scissor, bounds, paths, npaths))
    return;
  const QueueMark mark = Mark(*b);
  // One convex path needs no stencil and so no cover quad.
  const bool convex = npaths == 1 && paths[0].convex;
  CanvasGLCall* call = NewPathCall(*b, convex ? kCanvasGLConvexFill : kCanvasGLFill, paint, composite, paths, npaths,
                                   true, convex ? 0 : 4);
  if (!call)
    return;

  int paintBlock = -1;
  if (convex)
  {
    call->uniformOffset = b->ReserveUniforms(1);
    paintBlock = call->uniformOffset;
  }
  else
  {
    // The cover quad over the bounds, drawn where the stencil is set.
    CanvasVertex* quad = &b->verts[call->triangleOffset];
    // The four corners of the bounds, in strip order. Texture coordinate (0.5, 1) gives the shader
    // full coverage: with strokeMult 1, (1 - |0|) * 1 = 1.
    quad[0] = CanvasVertex{bounds[2], bounds[3], 0.5f, 1.0f};
    quad[1] = CanvasVertex{bounds[2], bounds[1], 0.5f, 1.0f};
    quad[2] = CanvasVertex{bounds[0], bounds[3], 0.5f, 1.0f};
    quad[3] = CanvasVertex{bounds[0], bounds[1], 0.5f, 1.0f};

    call->uniformOffset = b->ReserveUniforms(2);
    if (call->uniformOffset != -1)
    {
      CanvasGLFragUniforms* stencil = b->UniformsAt(call->uniformOffset);
      std::memset(stencil, 0, sizeof(*stencil));
      // The stencil block's type 2 writes plain white, and a threshold of -1 keeps every fragment.
      stencil->strokeThr = -1.0f;
      stencil->type = 2.f;
      paintBlock = call->uniformOffset + b->fragSize;
    }
  }
  // Passing fringe as the width makes strokeMult exactly 1. If no block could be reserved, or the
  // image is missing, the whole fill is taken back.
  if (paintBlock == -1 || !b->PaintToUniforms(b->UniformsAt(paintBlock), paint, scissor, fringe, fringe, -1.0f))
    Rollback(*b, mark);
}

void CanvasGLBackend::QueueStroke(void* user, const CanvasPaint* paint, CanvasComposite composite,
                                  const CanvasClip* scissor, float fringe, float strokeWidth,
                                  const CanvasFlatPath* paths, int npaths)
{
  auto* b = static_cast<CanvasGLBackend*>(user);
  const QueueMark mark = Mark(*b);
  CanvasGLCall* call = NewPathCall(*b, kCanvasGLStroke, paint, composite, paths, npaths, false, 0);
  if (!call)
    return;
  // Stencil strokes draw the solid middle with a second block first.
  const bool stencil = (b->flags & kCanvasGLStencilStrokes) != 0;
  // Two blocks when stencil strokes are on; the second one's threshold, 1 - 0.5/255 (about 0.998),
  // discards every fragment that is not fully covered.
  call->uniformOffset = b->ReserveUniforms(stencil ? 2 : 1);
  bool ok = call->uniformOffset != -1 &&
            b->PaintToUniforms(b->UniformsAt(call->uniformOffset), paint, scissor, strokeWidth, fringe, -1.0f);
  if (ok && stencil)
    ok = b->PaintToUniforms(b->UniformsAt(call->uniformOffset + b->fragSize), paint, scissor, strokeWidth, fringe,
                            1.0f - 0.5f / 255.0f);
  if (!ok)
    Rollback(*b, mark);
}

void CanvasGLBackend::QueueTriangles(void* user, const CanvasPaint* paint, CanvasComposite composite,
                                     const CanvasClip* scissor, const CanvasVertex* verts, int nverts, float fringe)
{
  auto* b = static_cast<CanvasGLBackend*>(user);
  const QueueMark mark = Mark(*b);
  CanvasGLCall* call = NewPathCall(*b, kCanvasGLTriangles, paint, composite, nullptr, 0, false, nverts);
  if (!call)
    return;
  // The copy fills the run NewPathCall reserved for nverts; with nverts 0 the offsets it returned
  // are left as they are.
  int at = call->triangleOffset;
  CopyRange(*b, at, verts, nverts, call->triangleOffset, call->triangleCount);
  call->uniformOffset = b->ReserveUniforms(1);
  if (call->uniformOffset == -1 ||
      !b->PaintToUniforms(b->UniformsAt(call->uniformOffset), paint, scissor, 1.0f, fringe, -1.0f))
    return Rollback(*b, mark);
  // Set after PaintToUniforms, which would otherwise leave 0, 1, 4 or 5. Type 3 samples the
  // texture at the vertices' own coordinates.
  b->UniformsAt(call->uniformOffset)->type = 3.f;
}

void CanvasGLBackend::EmptyQueues()
{
  // Only the counts are reset, so the arrays keep their memory for the next frame.
  nverts = 0;
  npaths = 0;
  ncalls = 0;
  nuniforms = 0;
  // Advancing the frame ages ramp rows: RampRow reuses only rows not stamped with the current
  // frame.
  frame++;
  // Cleared so that BindRamps does nothing until a ramp is used again.
  rampsInFrame = false;
}

// Everything queued since the last reset is dropped without being drawn.
void CanvasGLBackend::DiscardFrame(void* user) { static_cast<CanvasGLBackend*>(user)->EmptyQueues(); }

} // namespace ifx::canvas
