// Draws one frame's queued calls: one upload each of vertices, paint slots
// and indices, one program bind, a uniform upload and a draw per batch, and
// redundant state changes skipped through the cached state.

#include "renderer/CanvasGLBackend.h"

namespace ifx::canvas {

namespace {
// The full mask is written straight to GL at frame start and also stored in the caches. The first
// SetStencilMask(0xff) then differs from the cache and reaches GL.
constexpr cgl::Uint kAllOnes = 0xffffffffu;
}

// Calls GL only when the mask differs from stencilMaskCache. The cache is only right if every
// stencil-mask change goes through here after SubmitFrame has seeded it.
void CanvasGLBackend::SetStencilMask(cgl::Uint mask)
{
  if (stencilMaskCache != mask)
  {
    stencilMaskCache = mask;
    gl.stencilMask(mask);
  }
}

// All three of function, reference and mask are compared. A change to any one of them re-sends the
// whole call.
void CanvasGLBackend::SetStencilFunc(cgl::Enum func, int ref, cgl::Uint mask)
{
  if (stencilFuncCache != func || stencilFuncRef != ref || stencilFuncMask != mask)
  {
    stencilFuncCache = func;
    stencilFuncRef = ref;
    stencilFuncMask = mask;
    gl.stencilFunc(func, ref, mask);
  }
}

// The four factors are compared one by one. SubmitFrame seeds the cache with invalid enums, so the
// first batch of a frame always sends its blend.
void CanvasGLBackend::SetBlend(const CanvasGLBlend& blend)
{
  if (blendCache.srcRGB != blend.srcRGB || blendCache.dstRGB != blend.dstRGB || blendCache.srcAlpha != blend.srcAlpha ||
      blendCache.dstAlpha != blend.dstAlpha)
  {
    blendCache = blend;
    gl.blendFuncSeparate(blend.srcRGB, blend.dstRGB, blend.srcAlpha, blend.dstAlpha);
  }
}

// Uploads kFragVectors vec4s of the uniform block at uniformOffset, then binds the texture sampled
// for image. The stencil-only pass passes image 0.
void CanvasGLBackend::BindUniforms(int uniformOffset, int image)
{
  gl.uniform4fv(locFrag, kFragVectors, &UniformsAt(uniformOffset)->scissorMat[0]);
  BindTexture(SampledTexture(image));
  CheckError("tex paint tex");
}

// Takes three passes over one concave fill. Windings are counted into the stencil with colour
// writes off. Where anti-aliasing is on, the fringe is drawn where the stencil is still 0. Last,
// the cover strip is drawn where it is not 0, and that pass resets the stencil to 0 for the next
// call.
void CanvasGLBackend::DrawConcaveFill(const CanvasGLCall& call)
{
  // The call's paths are the pathCount entries that start at pathOffset.
  const CanvasGLPathRange* ranges = &paths[call.pathOffset];

  // Count windings into the stencil: front faces up, back faces down.
  gl.enable(cgl::kStencilTest);
  SetStencilMask(0xff);
  SetStencilFunc(cgl::kAlways, 0, 0xff);
  // Colour writes stay off until the winding count is done, so this pass changes only the stencil.
  gl.colorMask(0, 0, 0, 0);
  BindUniforms(call.uniformOffset, 0);
  CheckError("fill simple");
  // Wrapping keeps the count from saturating. A single clockwise hole gives 0 - 1 = 255, which is
  // still not 0 and so counts as inside.
  gl.stencilOpSeparate(cgl::kFront, cgl::kKeep, cgl::kKeep, cgl::kIncrWrap);
  gl.stencilOpSeparate(cgl::kBack, cgl::kKeep, cgl::kKeep, cgl::kDecrWrap);
  // Culling would drop the clockwise triangles before they reach the back-face decrement. It is
  // turned back on at once afterwards, as SubmitFrame set it.
  gl.disable(cgl::kCullFace);
  for (int i = 0; i < call.pathCount; i++)
    if (ranges[i].fillCount > 0)
      gl.drawArrays(cgl::kTriangleFan, ranges[i].fillOffset, ranges[i].fillCount);
  gl.enable(cgl::kCullFace);
  gl.colorMask(1, 1, 1, 1);

  // The second block, fragSize further on, holds the paint the fill is coloured with.
  BindUniforms(call.uniformOffset + fragSize, call.image);
  CheckError("fill fill");
  if (flags & kCanvasGLAntiAlias)
  {
    // The fringe only outside the filled area.
    SetStencilFunc(cgl::kEqual, 0x00, 0xff);
    // The fringe leaves the stencil as it is, so the cover pass below still sees the winding
    // counts.
    gl.stencilOp(cgl::kKeep, cgl::kKeep, cgl::kKeep);
    for (int i = 0; i < call.pathCount; i++)
      if (ranges[i].strokeCount > 0)
        gl.drawArrays(cgl::kTriangleStrip, ranges[i].strokeOffset, ranges[i].strokeCount);
  }

  // Cover: each set pixel once, clearing the stencil on the way.
  SetStencilFunc(cgl::kNotEqual, 0x0, 0xff);
  // Pixels that pass are zeroed. Pixels that fail are already 0, so the stencil is clear
  // everywhere when the call ends.
  gl.stencilOp(cgl::kZero, cgl::kZero, cgl::kZero);
  gl.drawArrays(cgl::kTriangleStrip, call.triangleOffset, call.triangleCount);
  gl.disable(cgl::kStencilTest);
}

// A stencil stroke: plain strokes are drawn in batches.
void CanvasGLBackend::DrawStrokeStrips(const CanvasGLCall& call)
{
  // The lambda below draws every non-empty strip of the call. Each of the three passes draws
  // exactly the same geometry.
  const CanvasGLPathRange* ranges = &paths[call.pathOffset];
  auto drawStrips = [&]() {
    for (int i = 0; i < call.pathCount; i++)
      if (ranges[i].strokeCount > 0)
        gl.drawArrays(cgl::kTriangleStrip, ranges[i].strokeOffset, ranges[i].strokeCount);
  };

  gl.enable(cgl::kStencilTest);
  SetStencilMask(0xff);
  // The solid middle, each pixel once.
  SetStencilFunc(cgl::kEqual, 0x0, 0xff);
  // Each pixel that is drawn is raised to 1, so overlapping strips at joins and self-crossings
  // blend only once.
  gl.stencilOp(cgl::kKeep, cgl::kKeep, cgl::kIncr);
  BindUniforms(call.uniformOffset + fragSize, call.image);
  CheckError("stroke fill 0");
  drawStrips();
  // The anti-aliased edge where nothing was drawn yet.
  BindUniforms(call.uniformOffset, call.image);
  // Pixels the middle pass covered now hold 1 and fail this test. The edge therefore lands only
  // where nothing has been drawn yet.
  SetStencilFunc(cgl::kEqual, 0x0, 0xff);
  gl.stencilOp(cgl::kKeep, cgl::kKeep, cgl::kKeep);
  drawStrips();
  // Clear the stencil again.
  gl.colorMask(0, 0, 0, 0);
  // This pass redraws the strips with colour off only to zero what the first pass raised.
  SetStencilFunc(cgl::kAlways, 0x0, 0xff);
  gl.stencilOp(cgl::kZero, cgl::kZero, cgl::kZero);
  CheckError("stroke fill 1");
  drawStrips();
  gl.colorMask(1, 1, 1, 1);
  gl.disable(cgl::kStencilTest);
}

// Draws a whole batch with one uniform upload and one indexed draw. The batch's blocks are read as
// one run of kFragVectors vectors per call, starting at the first call's block.
void CanvasGLBackend::DrawBatch(const CanvasGLBatch& batch)
{
  if (batch.indexCount == 0)
    return;
  const CanvasGLCall& first = calls[batch.firstCall];
  gl.uniform4fv(locFrag, kFragVectors * batch.ncalls, &UniformsAt(first.uniformOffset)->scissorMat[0]);
  // A texture of 0 leaves the current binding as it is.
  if (batch.texture != 0)
    BindTexture(batch.texture);
  CheckError("tex paint tex");
  // The index offset is turned into bytes. For example, offset 300 with 2-byte indices starts at
  // byte 600.
  gl.drawElements(cgl::kTriangles, batch.indexCount, indexSize == 2 ? cgl::kUnsignedShort : cgl::kUnsignedInt,
                  (const void*)((size_t)batch.indexOffset * (size_t)indexSize));
  CheckError(first.type == kCanvasGLConvexFill ? "convex fill"
             : first.type == kCanvasGLStroke   ? "stroke fill"
                                               : "triangles fill");
}

void CanvasGLBackend::DrawClear(const CanvasGLCall& call)
{
  // Within the viewport only, as the fill it stands for: a target may be
  // larger than the part drawn to.
  int viewport[4] = {0, 0, 0, 0};
  // The scissor is set to the current viewport. It is switched off again after the clear, because
  // the batches expect the scissor test off.
  gl.getIntegerv(cgl::kViewport, viewport);
  gl.enable(cgl::kScissorTest);
  gl.scissor(viewport[0], viewport[1], viewport[2], viewport[3]);
  gl.clearColor(call.clearColor[0], call.clearColor[1], call.clearColor[2], call.clearColor[3]);
  gl.clear(cgl::kColorBufferBit);
  gl.disable(cgl::kScissorTest);
}

// Runs as the back end's submit callback with the backend as the user pointer. Nothing is drawn
// when there are no calls or BuildBatches fails. The queues are emptied in every case.
void CanvasGLBackend::SubmitFrame(void* user)
{
  auto* b = static_cast<CanvasGLBackend*>(user);
  if (b->ncalls > 0 && b->BuildBatches())
  {
    CanvasGLApi& gl = b->gl;
    // With more than one paint slot, each vertex also carries a slot number as attribute 2.
    const bool table = b->paintSlots > 1;
    gl.useProgram(b->program);
    gl.enable(cgl::kCullFace);
    gl.cullFace(cgl::kBack);
    gl.frontFace(cgl::kCCW);
    gl.enable(cgl::kBlend);
    gl.disable(cgl::kDepthTest);
    gl.disable(cgl::kScissorTest);
    gl.colorMask(1, 1, 1, 1);
    gl.stencilMask(kAllOnes);
    gl.stencilOp(cgl::kKeep, cgl::kKeep, cgl::kKeep);
    gl.stencilFunc(cgl::kAlways, 0, kAllOnes);
    gl.activeTexture(cgl::kTexture0);
    b->BindRamps();
    gl.bindTexture(cgl::kTexture2D, 0);
    // Resets the texture cache to the unbound texture just set, so BindTexture's comparisons hold.
    b->boundTexture = 0;
    b->stencilMaskCache = kAllOnes;
    b->stencilFuncCache = cgl::kAlways;
    b->stencilFuncRef = 0;
    b->stencilFuncMask = kAllOnes;
    // No real factor equals an invalid enum, so the first SetBlend always reaches GL.
    b->blendCache = CanvasGLBlend{cgl::kInvalidEnum, cgl::kInvalidEnum, cgl::kInvalidEnum, cgl::kInvalidEnum};

    gl.bindBuffer(cgl::kArrayBuffer, b->vertBuf);
    // All vertices of the frame go up once. Attribute 0 is (x, y) at offset 0 and attribute 1 is
    // (u, v) two floats in, with a stride of one CanvasVertex.
    gl.bufferData(cgl::kArrayBuffer, (std::ptrdiff_t)(b->nverts * sizeof(CanvasVertex)), b->verts, cgl::kStreamDraw);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(0, 2, cgl::kFloat, 0, sizeof(CanvasVertex), (const void*)0);
    gl.vertexAttribPointer(1, 2, cgl::kFloat, 0, sizeof(CanvasVertex), (const void*)(2 * sizeof(float)));
    if (table)
    {
      gl.bindBuffer(cgl::kArrayBuffer, b->slotBuf);
      // There is one float slot per vertex, so this buffer lines up with the vertex buffer index
      // for index.
      gl.bufferData(cgl::kArrayBuffer, (std::ptrdiff_t)(b->nverts * sizeof(float)), b->slots, cgl::kStreamDraw);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(2, 1, cgl::kFloat, 0, sizeof(float), (const void*)0);
    }
    gl.bindBuffer(cgl::kElementArrayBuffer, b->indexBuf);
    // The index buffer size is nindices times indexSize bytes, matching the 2- or 4-byte type
    // DrawBatch draws with.
    gl.bufferData(cgl::kElementArrayBuffer, (std::ptrdiff_t)b->nindices * b->indexSize, b->indices, cgl::kStreamDraw);
    // The sampler reads texture unit 0, the unit made active above.
    gl.uniform1i(b->locTex, 0);
    gl.uniform2fv(b->locViewSize, 1, b->view);

    for (int i = 0; i < b->nbatches; i++)
    {
      const CanvasGLBatch& batch = b->batches[i];
      // A clear replaces the pixels: it has no blend to set.
      if (batch.type == kCanvasGLClear)
      {
        b->DrawClear(b->calls[batch.firstCall]);
        continue;
      }
      // Every non-clear batch sets its blend before drawing. SetBlend skips the call when it is
      // unchanged.
      b->SetBlend(batch.blend);
      switch (batch.type)
      {
        case kCanvasGLFill: b->DrawConcaveFill(b->calls[batch.firstCall]); break;
        case kCanvasGLStroke: b->DrawStrokeStrips(b->calls[batch.firstCall]); break;
        // Every other batch type goes through DrawBatch's single indexed draw.
        default: b->DrawBatch(batch); break;
      }
    }

    // Undoes the frame's attribute arrays, bindings and program. The texture is unbound through
    // BindTexture so its cache stays right.
    gl.disableVertexAttribArray(0);
    gl.disableVertexAttribArray(1);
    if (table)
      gl.disableVertexAttribArray(2);
    gl.disable(cgl::kCullFace);
    gl.bindBuffer(cgl::kArrayBuffer, 0);
    gl.bindBuffer(cgl::kElementArrayBuffer, 0);
    gl.useProgram(0);
    b->BindTexture(0);
  }
  b->EmptyQueues();
}

} // namespace ifx::canvas
