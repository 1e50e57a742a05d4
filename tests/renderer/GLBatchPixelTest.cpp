// Batched drawing on llvmpipe gives the pixels of one call per draw: a scene
// of every kind of call (gradient ramps too) drawn through a paint table of
// 64 blocks, of 2 and without a table.

#include <cmath>

#include "renderer/CanvasGradientRamp.h"
#include "renderer/GLCanvasFixture.h"

using namespace ifx::canvas;

namespace {
// The context's entries, but reporting the given fragment uniform space: the
// table the back end builds follows it.
CanvasGLApi gReal;
// The limit GetIntegervLimited reports in place of the platform's fragment uniform component
// count. CanvasWithUniformSpace sets it just before creating a context.
int gComponents = 0;

// Forwards every query to the saved platform entry and then overwrites only the fragment uniform
// component limit. A plain function pointer can't capture state, so the limit comes from the
// globals above.
void CANVAS_GLAPI GetIntegervLimited(cgl::Enum pname, int* data)
{
  gReal.getIntegerv(pname, data);
  if (pname == cgl::kMaxFragmentUniformComponents)
    *data = gComponents;
}

// Returns null when the platform GL entries can't be loaded. The test checks each context's table
// size only after all three are made, so each size must be settled when its context is created,
// not when it is drawn.
CanvasContext* CanvasWithUniformSpace(int components)
{
  CanvasGLApi api;
  if (!LoadPlatformGLApi(&api))
    return nullptr;
  // The real entries are saved before getIntegerv is replaced, so GetIntegervLimited forwards to
  // the platform rather than to itself.
  gReal = api;
  gComponents = components;
  api.getIntegerv = &GetIntegervLimited;
  return CreateCanvasGL(api, kCanvasGLAntiAlias);
}

class GLBatchPixels : public GLCanvasFixture
{
protected:
  // Draws the scene into the fixture's target with another canvas and reads
  // it back.
  std::vector<uint8_t> Scene(CanvasContext* c)
  {
    CanvasBackend& t = c->backend;
    // A straight-alpha image and an alpha "glyph" texture with content.
    std::vector<unsigned char> rgba(8 * 8 * 4), alpha(8 * 8);
    // Fills 64 texels. For example, texel 10 is (40, 225, 90, 138) in the image and 43 in the
    // glyph texture; at most, texel 63 is (252, 66, 90, 191) and 255, so no byte overflows.
    for (int i = 0; i < 64; i++)
    {
      rgba[i * 4 + 0] = (unsigned char)(i * 4);
      rgba[i * 4 + 1] = (unsigned char)(255 - i * 3);
      rgba[i * 4 + 2] = 90;
      rgba[i * 4 + 3] = (unsigned char)(128 + i);
      alpha[i] = (unsigned char)(i * 4 + 3);
    }
    const int image = t.makeTexture(t.user, kCanvasTextureRGBA, 8, 8, 0, rgba.data());
    const int glyphs = t.makeTexture(t.user, kCanvasTextureAlpha, 8, 8, 0, alpha.data());

    BindCanvasRenderTarget(c, target);
    CanvasGLApi& g = CanvasGLBackendOf(c)->gl;
    g.viewport(0, 0, W, H);
    g.clearColor(0.f, 0.f, 0.f, 0.f);
    // The stencil is cleared too, because the concave star below is filled through it.
    g.clear(cgl::kColorBufferBit | cgl::kStencilBufferBit);
    c->StartFrame((float)W, (float)H, 1.f);
    auto rect = [&](float x, float y, float w, float h) {
      c->BeginPath();
      c->AddRectangle(x, y, w, h);
      c->FillPath();
    };
    auto circle = [&](float x, float y, float r) {
      c->BeginPath();
      c->AddArc(x, y, r, 0.f, 6.2831855f, kCanvasCW);
      c->FillPath();
    };
    c->SetFillPaint(CanvasLinearGradient(0, 0, 100, 30, CanvasRGBAf(1, 0, 0, 1), CanvasRGBAf(0, 0, 1, 0.5f)));
    rect(0, 0, 100, 40);
    c->SetFillPaint(CanvasRadialGradient(30, 30, 5, 25, CanvasRGBAf(0, 1, 0, 0.8f), CanvasRGBAf(1, 1, 0, 0.1f)));
    circle(30, 30, 25);
    c->SetFillPaint(CanvasBoxGradient(55, 10, 30, 20, 5, 6, CanvasRGBAf(0, 0, 0, 0.9f), CanvasRGBAf(1, 1, 1, 0)));
    rect(50, 5, 40, 30);
    // Ramps of three stops, sheared bands and an ellipse.
    unsigned char ramp[kCanvasRampBytes];
    CanvasRampBuilder builder(ramp);
    builder.AddStop(0.2f, CanvasRGBAf(1, 0, 0, 0.9f));
    builder.AddStop(0.5f, CanvasRGBAf(0, 1, 0, 0.4f));
    builder.AddStop(0.8f, CanvasRGBAf(0, 0, 1, 1));
    builder.Finish();
    const float bands[6] = {30, 30, 60, 0, 10, 0}, ellipse[6] = {25, 0, 0, 12, 75, 85};
    c->SetFillPaint(CanvasRampGradient(kCanvasRampLinear, bands, ramp, CanvasRGBAf(0, 0, 1, 1)));
    rect(0, 30, 60, 12);
    c->SetFillPaint(CanvasRampGradient(kCanvasRampRadial, ellipse, ramp, CanvasRGBAf(0, 0, 1, 1)));
    circle(75, 85, 14);
    // Many small translucent circles: more calls than a table holds.
    for (int i = 0; i < 80; i++)
    {
      // Circle 37 has colour (2/6, 2/4, 1/2, 0.3), centre (75, 57) and radius 4.
      c->SetFillColor(CanvasRGBAf((float)(i % 7) / 6.f, (float)(i % 5) / 4.f, (float)(i % 3) / 2.f, 0.3f));
      circle(5.f + (float)(i % 10) * 10.f, 45.f + (float)(i / 10) * 4.f, 3.f + (float)(i % 4));
    }
    c->SetFillPaint(CanvasImagePattern(10, 60, 16, 16, 0.3f, image, 0.9f));
    rect(5, 55, 30, 30);
    // A concave star through the stencil, between runs of convex calls.
    c->SetFillColor(CanvasRGBAf(0.2f, 0.6f, 1.f, 0.7f));
    c->BeginPath();
    c->MoveTo(70, 50);
    for (int i = 1; i < 10; i++)
    {
      // Points alternate between radius 20 (even i, like the start at (70, 50)) and 8, every 36
      // degrees. i = 1 gives about (74.7, 63.5).
      const float a = (float)i * 0.6283185f, r = i % 2 ? 8.f : 20.f;
      c->LineTo(70 + r * std::sin(a), 70 - r * std::cos(a));
    }
    c->ClosePath();
    c->FillPath();
    // The Lighter fill is put between source-over calls, so the batch must split on a change of
    // composite. The operation is set back before the strokes.
    c->SetCompositeOperation(kCanvasLighter);
    c->SetFillColor(CanvasRGBAf(0.3f, 0.1f, 0.f, 0.5f));
    rect(60, 60, 30, 30);
    c->SetCompositeOperation(kCanvasSourceOver);
    // A clip starting at 40.5 falls off a whole pixel, so its left edge is soft.
    c->SetClipRect(40.5f, 0, 30, 100);
    // The strokes are 0.5, 1 and 3 wide; the thinnest is below a pixel.
    for (float w : {0.5f, 1.f, 3.f})
    {
      c->SetStrokeColor(CanvasRGBAf(1, 1, 1, 0.6f));
      c->SetStrokeWidth(w);
      c->BeginPath();
      c->MoveTo(30, 20 + w * 10);
      c->LineTo(90, 95 - w * 10);
      c->LineTo(35, 95);
      c->StrokePath();
    }
    c->SetClipRect(0, 0, 100, 100);
    CanvasPaint text = CanvasColorPaint(CanvasRGBAf(1, 1, 0.5f, 1));
    // A colour paint with the glyph texture, queued straight to the back end as two triangles over
    // 40..56 by 80..96, stands in for a text draw.
    text.image = glyphs;
    const CanvasVertex quad[6] = {{40, 80, 0, 0}, {40, 96, 0, 1}, {56, 80, 1, 0},
                                  {56, 80, 1, 0}, {40, 96, 0, 1}, {56, 96, 1, 1}};
    t.queueTriangles(t.user, &text, CanvasCompositeForOperation(kCanvasSourceOver), &c->State().scissor, quad, 6,
                     c->fringeWidth);
    // The queued calls are drawn here, so the pixels are read back only after this.
    c->FinishFrame();

    std::vector<uint8_t> out((size_t)W * H * 4);
    g.pixelStorei(cgl::kPackAlignment, 1);
    g.readPixels(0, 0, W, H, cgl::kRGBA, cgl::kUnsignedByte, out.data());
    // The target is unbound before the textures are freed and the scene is returned.
    BindCanvasRenderTarget(c, nullptr);
    t.freeTexture(t.user, image);
    t.freeTexture(t.user, glyphs);
    return out;
  }
};
} // namespace

TEST_F(GLBatchPixels, ATableOfAnySizeDrawsWhatOneCallPerDrawDraws)
{
  // 64 components give a table of one slot, (2 * 11 + 8) * 4 = 120 give two, and 16384 give the
  // full 64, as the assertions below require.
  CanvasContext* plain = CanvasWithUniformSpace(64);
  CanvasContext* two = CanvasWithUniformSpace((2 * 11 + 8) * 4);
  CanvasContext* full = CanvasWithUniformSpace(16384);
  ASSERT_TRUE(plain && two && full);
  ASSERT_EQ(CanvasGLBackendOf(plain)->paintSlots, 1);
  ASSERT_EQ(CanvasGLBackendOf(two)->paintSlots, 2);
  ASSERT_EQ(CanvasGLBackendOf(full)->paintSlots, 64);
  const std::vector<uint8_t> one = Scene(plain);
  // Counts the pixels with non-zero alpha. More than three quarters of the view must be drawn, so
  // the comparisons below can't pass on two nearly empty images.
  long drawn = 0;
  for (size_t i = 3; i < one.size(); i += 4)
    drawn += one[i] != 0;
  EXPECT_GT(drawn, W * H * 3 / 4);
  // The two-slot and 64-slot images must match the one-slot image in every pixel.
  EXPECT_EQ(Differing(Scene(two), one), 0);
  EXPECT_EQ(Differing(Scene(full), one), 0);
  for (CanvasContext* c : {plain, two, full})
    CanvasContext::Destroy(c);
}
