// GL back end: creation, the callback table, debug checks and teardown.

#include "renderer/CanvasGLBackend.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "renderer/CanvasContext.h"

namespace ifx::canvas {

// The struct is uploaded as a raw float array into the shader's "frag" uniform, 11 vec4 of 16
// bytes, 176 bytes in all. Any padding or size change would shift every later block in the paint
// table.
static_assert(sizeof(CanvasGLFragUniforms) == CanvasGLBackend::kFragVectors * 16, "frag is 11 vec4");

CanvasGLBackend* CanvasGLBackend::New(const CanvasGLApi& gl, int flags)
{
  // calloc zeroes every handle, count and pointer. TearDown relies on this to skip buffers never
  // made and to free null pointers harmlessly.
  auto* b = static_cast<CanvasGLBackend*>(std::calloc(1, sizeof(CanvasGLBackend)));
  if (!b)
    return nullptr;
  b->gl = gl;
  b->flags = flags;
  return b;
}

CanvasBackend CanvasGLBackend::Table(CanvasGLBackend* backend)
{
  CanvasBackend t{};
  t.user = backend;
  // The renderer only produces anti-aliasing fringes when the back end was created with the
  // anti-alias flag.
  t.edgeAntiAlias = (backend->flags & kCanvasGLAntiAlias) ? 1 : 0;
  t.setUp = SetUp;
  t.makeTexture = MakeTexture;
  t.freeTexture = FreeTexture;
  t.writeTexture = WriteTexture;
  t.queryTextureSize = QueryTextureSize;
  t.setViewSize = SetViewSize;
  t.discardFrame = DiscardFrame;
  t.submitFrame = SubmitFrame;
  t.queueFill = QueueFill;
  t.queueStroke = QueueStroke;
  t.queueTriangles = QueueTriangles;
  t.tearDown = TearDown;
  return t;
}

void CanvasGLBackend::CheckError(const char* step)
{
  // Outside debug mode getError is skipped, since querying it can stall the driver.
  if (!(flags & kCanvasGLDebug))
    return;
  const cgl::Enum err = gl.getError();
  if (err != cgl::kNoError)
    std::printf("Error %08x after %s\n", err, step);
}

void CanvasGLBackend::SetViewSize(void* user, float width, float height, float)
{
  auto* b = static_cast<CanvasGLBackend*>(user);
  b->view[0] = width;
  b->view[1] = height;
}

void CanvasGLBackend::TearDown(void* user)
{
  auto* b = static_cast<CanvasGLBackend*>(user);
  if (!b)
    return;
  CanvasGLApi& gl = b->gl;
  b->DeleteProgram();
  // A buffer handle stays 0 until it is created, so only buffers that were made get deleted.
  for (cgl::Uint* buffer : {&b->vertBuf, &b->slotBuf, &b->indexBuf})
    if (*buffer != 0)
      gl.deleteBuffers(1, buffer);
  for (int i = 0; i < b->ntextures; i++)
  {
    const CanvasGLTexture& t = b->textures[i];
    // Id 0 marks a free slot and tex 0 a texture that was never created; a texture flagged as not
    // owned is left for its owner to delete.
    if (t.id != 0 && t.tex != 0 && !(t.flags & kCanvasGLTextureNotOwned))
      gl.deleteTextures(1, &t.tex);
  }
  std::free(b->textures);
  std::free(b->calls);
  std::free(b->paths);
  std::free(b->verts);
  std::free(b->uniforms);
  std::free(b->batches);
  std::free(b->slots);
  std::free(b->indices);
  std::free(b->rampTexels);
  // The back end itself is freed last, because every pointer freed above lives inside it.
  std::free(b);
}

CanvasContext* CreateCanvasGL(const CanvasGLApi& gl, int flags)
{
  CanvasGLBackend* backend = CanvasGLBackend::New(gl, flags);
  if (!backend)
    return nullptr;
  // The context owns the back end from here on, on failure too.
  return CanvasContext::Create(CanvasGLBackend::Table(backend));
}

CanvasContext* CreateCanvasGLForCurrentContext(int flags)
{
  CanvasGLApi gl;
  if (!LoadPlatformGLApi(&gl))
    return nullptr;
  return CreateCanvasGL(gl, flags);
}

CanvasGLBackend* CanvasGLBackendOf(CanvasContext* canvas)
{
  // The callback table carries no type tag, so the address of the SetUp callback is what
  // identifies a GL back end. A renderer over any other back end yields null.
  if (!canvas || canvas->backend.setUp != &CanvasGLBackend::SetUp)
    return nullptr;
  return static_cast<CanvasGLBackend*>(canvas->backend.user);
}

} // namespace ifx::canvas
