/*
 * Tests for the canvas context: how it is created and destroyed against a recording backend, how
 * frames start and finish, the state stack and its defaults, transforms and their inverses,
 * paints, clipping, compositing and path commands. Fixture tests share `ctx` and `rec`. `rec` logs
 * every backend call by name with its arguments, so tests compare call order and read stored
 * fields straight off the context. Several cases push values past single precision or supply NaN,
 * and check that what reaches the shader is finite.
 */
#include <cfloat>
#include <cmath>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "renderer/CanvasTransform.h"
#include "renderer/CanvasTestUtil.h"

using namespace ifx::canvas;

TEST(CanvasLifetime, CreateSetsUpAndMakesTheAtlasImageDestroyFreesIt)
{
  // Each backend call is recorded in order. `calls[1]` is therefore the texture that Create asks
  // for after SetUp.
  RecordingBackend rec;
  CanvasContext* ctx = CanvasContext::Create(rec.Table());
  ASSERT_NE(ctx, nullptr);
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"SetUp", "MakeTexture"}));
  EXPECT_EQ(rec.calls[1].type, kCanvasTextureAlpha);
  EXPECT_EQ(rec.calls[1].w, 512);
  EXPECT_EQ(rec.calls[1].h, 512);
  EXPECT_EQ(rec.calls[1].flags, 0);
  // Font atlas slot 0 must hold the texture handle that the backend returned for the 512 by 512
  // alpha texture.
  EXPECT_EQ(ctx->fontImages[0], rec.calls[1].image);
  EXPECT_FLOAT_EQ(ctx->tessTol, 0.25f);
  EXPECT_FLOAT_EQ(ctx->distTol, 0.01f);
  EXPECT_FLOAT_EQ(ctx->fringeWidth, 1.f);
  // Clearing the log here means the next comparison sees only the calls Destroy makes: it frees
  // the texture, then tears down.
  rec.Clear();
  CanvasContext::Destroy(ctx);
  ASSERT_EQ(rec.Names(), (std::vector<std::string>{"FreeTexture", "TearDown"}));
  EXPECT_TRUE(rec.textures.empty());
}

// Whichever step fails, Create returns null, and TearDown is still the backend's final call.
TEST(CanvasLifetime, FailedSetUpOrAtlasGivesNoContextAndTearsDown)
{
  RecordingBackend rec;
  rec.failSetUp = true;
  EXPECT_EQ(CanvasContext::Create(rec.Table()), nullptr);
  EXPECT_EQ(rec.Names().back(), "TearDown");

  RecordingBackend rec2;
  rec2.failMakeTexture = true;
  EXPECT_EQ(CanvasContext::Create(rec2.Table()), nullptr);
  EXPECT_EQ(rec2.Names().back(), "TearDown");
}

// A ratio of 2 halves each base tolerance: 0.25/2 = 0.125, 0.01/2 = 0.005, 1/2 = 0.5. A zero ratio
// must not divide into an infinity.
TEST_F(CanvasFixture, StartFrameSetsToleranceForTheRatioAndAZeroRatioActsAsOne)
{
  ctx->StartFrame(300.f, 150.f, 2.f);
  auto c = LastCall("SetViewSize");
  EXPECT_EQ(c.w, 300);
  EXPECT_EQ(c.h, 150);
  EXPECT_FLOAT_EQ(c.ratio, 2.f);
  EXPECT_FLOAT_EQ(ctx->tessTol, 0.125f);
  EXPECT_FLOAT_EQ(ctx->distTol, 0.005f);
  EXPECT_FLOAT_EQ(ctx->fringeWidth, 0.5f);

  ctx->StartFrame(300.f, 150.f, 0.f);
  EXPECT_FLOAT_EQ(ctx->fringeWidth, 1.f);
  EXPECT_TRUE(std::isfinite(ctx->tessTol));
}

// Forty pushes stop at 32 states, and forty pops stop at 1, so the bottom state is never removed.
TEST_F(CanvasFixture, StateStackHoldsThirtyTwoAndKeepsTheLast)
{
  for (int i = 0; i < 40; i++)
    ctx->PushState();
  EXPECT_EQ(ctx->nstates, 32);
  for (int i = 0; i < 40; i++)
    ctx->PopState();
  EXPECT_EQ(ctx->nstates, 1);

  // A pop restores the width saved by the matching push: 7, not 3.
  ctx->SetStrokeWidth(7.f);
  ctx->PushState();
  ctx->SetStrokeWidth(3.f);
  ctx->PopState();
  EXPECT_FLOAT_EQ(ctx->State().strokeWidth, 7.f);
}

// Changes to the width, transform and clip must all be undone. A scissor extent of -1 marks no
// clip.
TEST_F(CanvasFixture, ResetStateGivesTheDefaults)
{
  ctx->SetStrokeWidth(9.f);
  ctx->Translate(5.f, 5.f);
  ctx->SetClipRect(0, 0, 10, 10);
  ctx->ResetState();
  const CanvasState& s = ctx->State();
  EXPECT_EQ(s.composite.srcRGB, kCanvasOne);
  EXPECT_EQ(s.composite.dstRGB, kCanvasOneMinusSrcAlpha);
  EXPECT_FLOAT_EQ(s.fill.innerColor.r, 1.f);
  EXPECT_FLOAT_EQ(s.stroke.innerColor.r, 0.f);
  EXPECT_FLOAT_EQ(s.stroke.innerColor.a, 1.f);
  EXPECT_FLOAT_EQ(s.fill.feather, 1.f);
  EXPECT_EQ(s.shapeAntiAlias, 1);
  EXPECT_FLOAT_EQ(s.strokeWidth, 1.f);
  EXPECT_FLOAT_EQ(s.miterLimit, 10.f);
  EXPECT_EQ(s.lineJoin, kCanvasMiter);
  EXPECT_EQ(s.lineCap, kCanvasButt);
  EXPECT_FLOAT_EQ(s.xform[4], 0.f);
  EXPECT_FLOAT_EQ(s.scissor.extent[0], -1.f);
  EXPECT_FLOAT_EQ(s.fontSize, 16.f);
  EXPECT_EQ(s.textAlign, 65);
  EXPECT_EQ(s.fontId, 0);
}

// Scale (2,3) followed by translate (10,20) takes (1,1) to (2,3) and then to (12,23).
TEST(CanvasTransforms, ConcatAppliesTheSecondAfterTheFirst)
{
  float t[6], s[6];
  CanvasTransformScale(t, 2.f, 3.f);
  CanvasTransformTranslate(s, 10.f, 20.f);
  CanvasConcatTransform(t, s);
  float x, y;
  CanvasTransformPoint(&x, &y, t, 1.f, 1.f);
  EXPECT_FLOAT_EQ(x, 12.f);
  EXPECT_FLOAT_EQ(y, 23.f);
}

// Any transform single precision can invert has its inverse, however small
// its determinant; a singular one, or one whose inverse is beyond single
// precision or no number, gives the identity.
TEST(CanvasTransforms, InverseUndoesWhateverSinglePrecisionCanHold)
{
  // Each row holds the six coefficients and then the expected return. Rows flagged 0 are expected
  // to fail: an all-zero matrix, {1,2,2,4} whose determinant 1*4-2*2 is 0, 1e-39 whose determinant
  // 1e-78 underflows, 1e-20 whose inverse translation would be -1e30*1e20, and a NaN.
  const float cases[][7] = {
    {2.f, 1.f, -1.f, 3.f, 5.f, -7.f, 1},    {1e-7f, 0.f, 0.f, 1.f, 4.f, 4.f, 1},  {2e-4f, 0.f, 0.f, 2e-4f, 0.f, 0.f, 1},
    {0.f, 1e-18f, -1e-18f, 0.f, 0.f, 0.f, 1}, {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0},  {1.f, 2.f, 2.f, 4.f, 0.f, 0.f, 0},
    {1e-39f, 0.f, 0.f, 1e-39f, 0.f, 0.f, 0},  {1e-20f, 0.f, 0.f, 1e-20f, 1e30f, 0.f, 0}, {1.f, 0.f, 0.f, NAN, 0.f, 0.f, 0}};
  const float identity[6] = {1, 0, 0, 1, 0, 0};
  for (const auto& t : cases)
  {
    // Filling with 9s ensures a failed inversion passes only if it actually writes the identity.
    float inv[6] = {9, 9, 9, 9, 9, 9}, x, y, bx, by;
    // Streaming t[0] labels any failure with the case's first coefficient.
    ASSERT_EQ(CanvasInvertTransform(inv, t), (int)t[6]) << t[0];
    EXPECT_TRUE(t[6] == 1 || std::memcmp(inv, identity, sizeof(inv)) == 0) << t[0];
    // Back and forth again lands where it started.
    for (int i = 0; t[6] == 1 && i < 3; i++)
    {
      // The three passes use points (4,-2), (3,-1) and (3,-2). Each point is taken through the
      // inverse and back.
      CanvasTransformPoint(&x, &y, inv, identity[2 * i] + 3.f, identity[2 * i + 1] - 2.f);
      CanvasTransformPoint(&bx, &by, t, x, y);
      EXPECT_NEAR(bx, identity[2 * i] + 3.f, 1e-4) << t[0];
      EXPECT_NEAR(by, identity[2 * i + 1] - 2.f, 1e-4) << t[0];
    }
  }
}

// Translate (10,0) and then scale (2,2): the point (1,1) is scaled first to (2,2), then shifted to
// (12,2). commands[0] holds the op, and the coordinates follow it.
TEST_F(CanvasFixture, StateTransformsApplyNewestFirstToStoredCommands)
{
  ctx->Translate(10.f, 0.f);
  ctx->Scale(2.f, 2.f);
  ctx->MoveTo(1.f, 1.f);
  EXPECT_FLOAT_EQ(ctx->commands[1], 12.f);
  EXPECT_FLOAT_EQ(ctx->commands[2], 2.f);
  // The last point stays in the caller's coordinates.
  EXPECT_FLOAT_EQ(ctx->lastX, 1.f);
  EXPECT_FLOAT_EQ(ctx->lastY, 1.f);
}

TEST(CanvasPaints, GradientsAndPatternsTakeTheirForms)
{
  const CanvasColor a = CanvasRGBAf(1, 0, 0, 1), b = CanvasRGBAf(0, 0, 1, 1);
  // Equal start and end points give no direction, so both colours come out as b.
  CanvasPaint same = CanvasLinearGradient(5.f, 6.f, 5.f, 6.f, a, b);
  EXPECT_FLOAT_EQ(same.xform[0], 1.f); // no direction: the outer colour, untransformed
  EXPECT_FLOAT_EQ(same.xform[1], 0.f);
  EXPECT_FLOAT_EQ(same.xform[2], 0.f);
  EXPECT_FLOAT_EQ(same.xform[3], 1.f);
  EXPECT_FLOAT_EQ(same.xform[5], 0.f);
  EXPECT_FLOAT_EQ(same.feather, 1.f);
  EXPECT_EQ(same.extent[1], 0.f);
  EXPECT_EQ(same.innerColor.b, 1.f);
  EXPECT_EQ(same.outerColor.b, 1.f);

  // A gradient 40 long along x: the feather equals the length, and extent[1] is 1e5 plus half the
  // length, 20.
  CanvasPaint lin = CanvasLinearGradient(0.f, 0.f, 40.f, 0.f, a, b);
  EXPECT_FLOAT_EQ(lin.xform[1], -1.f);
  EXPECT_FLOAT_EQ(lin.xform[2], 1.f);
  EXPECT_FLOAT_EQ(lin.extent[1], 1e5f + 20.f);
  EXPECT_FLOAT_EQ(lin.feather, 40.f);

  // Radii 4 and 8 give a mean radius of 6 and a feather of 8-4 = 4, centred at (10,20).
  CanvasPaint rad = CanvasRadialGradient(10.f, 20.f, 4.f, 8.f, a, b);
  EXPECT_FLOAT_EQ(rad.xform[4], 10.f);
  EXPECT_FLOAT_EQ(rad.extent[0], 6.f);
  EXPECT_FLOAT_EQ(rad.radius, 6.f);
  EXPECT_FLOAT_EQ(rad.feather, 4.f);

  // Box (10,20) of size 30 by 40 is centred at (25,40), with a half height of 20. The feather of
  // 0.5 comes out as 1.
  CanvasPaint box = CanvasBoxGradient(10.f, 20.f, 30.f, 40.f, 5.f, 0.5f, a, b);
  EXPECT_FLOAT_EQ(box.xform[4], 25.f);
  EXPECT_FLOAT_EQ(box.xform[5], 40.f);
  EXPECT_FLOAT_EQ(box.extent[1], 20.f);
  EXPECT_FLOAT_EQ(box.feather, 1.f);

  // The pattern keeps the image handle and its origin, uses its size as the extent, and carries
  // the alpha argument in the inner colour.
  CanvasPaint img = CanvasImagePattern(3.f, 4.f, 64.f, 32.f, 0.f, 7, 0.5f);
  EXPECT_EQ(img.image, 7);
  EXPECT_FLOAT_EQ(img.xform[4], 3.f);
  EXPECT_FLOAT_EQ(img.extent[0], 64.f);
  EXPECT_FLOAT_EQ(img.innerColor.a, 0.5f);
  EXPECT_FLOAT_EQ(img.feather, 0.f);
}

TEST_F(CanvasFixture, SettingAPaintTakesTheCurrentTransform)
{
  // The paint is stored in the current transform's space: centre (10,10) shifted by (100,50)
  // becomes (110,60).
  ctx->Translate(100.f, 50.f);
  ctx->SetFillPaint(CanvasRadialGradient(10.f, 10.f, 0.f, 5.f, CanvasRGBAf(1, 1, 1, 1), CanvasRGBAf(0, 0, 0, 1)));
  EXPECT_FLOAT_EQ(ctx->State().fill.xform[4], 110.f);
  EXPECT_FLOAT_EQ(ctx->State().fill.xform[5], 60.f);

  // A gradient the transform carries beyond single precision paints its outer
  // colour, stroke and fill alike; an image kept within it keeps its paint,
  // one carried beyond paints nothing.
  const CanvasColor red = CanvasRGBAf(1, 0, 0, 1), blue = CanvasRGBAf(0, 0, 1, 1);
  // Under a scale of 4, the gradient ends at ±1e38 and the radial centre at 3e38 both exceed
  // FLT_MAX. Both paints must collapse to the blue outer colour with a finite transform.
  ctx->Scale(4.f, 4.f);
  ctx->SetFillPaint(CanvasLinearGradient(-1e38f, 0.f, 1e38f, 0.f, red, blue));
  ctx->SetStrokePaint(CanvasRadialGradient(3e38f, 0.f, 1.f, 2.f, red, blue));
  for (const CanvasPaint* p : {&ctx->State().fill, &ctx->State().stroke})
  {
    for (float v : p->xform)
      EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(p->innerColor.b, 1.f);
    EXPECT_EQ(p->outerColor.b, 1.f);
  }
  // 3e37*4 = 1.2e38 still fits in a float, so image 7 is kept. 3e38*4 does not fit, so the paint
  // becomes no image with zero alpha.
  ctx->SetFillPaint(CanvasImagePattern(3e37f, 0.f, 8.f, 8.f, 0.f, 7, 1.f));
  EXPECT_EQ(ctx->State().fill.image, 7);
  ctx->SetFillPaint(CanvasImagePattern(3e38f, 0.f, 8.f, 8.f, 0.f, 7, 1.f));
  EXPECT_EQ(ctx->State().fill.image, 0);
  EXPECT_EQ(ctx->State().fill.outerColor.a, 0.f);
}

// One field that is no number, in a gradient, an image or a colour: the paint
// the shader gets is finite throughout, fill and stroke alike.
TEST_F(CanvasFixture, PaintsWithAFieldThatIsNoNumberReachTheShaderFinite)
{
  const CanvasColor red = CanvasRGBAf(1, 0, 0, 1), blue = CanvasRGBAf(0, 0, 1, 1);
  const float nan = NAN, inf = INFINITY;
  // kBlue means the paint becomes the blue outer colour, kNothing means it becomes fully
  // transparent, and kAsGiven means it passes through byte for byte.
  enum Result { kBlue, kNothing, kAsGiven };
  const struct
  {
    const char* name;
    void (*spoil)(CanvasPaint&, float);
    float value;
    Result result;
  } cases[] = {
    {"xform", [](CanvasPaint& p, float v) { p.xform[4] = v; }, nan, kBlue},
    {"extent", [](CanvasPaint& p, float v) { p.extent[0] = v; }, inf, kBlue},
    {"extent y", [](CanvasPaint& p, float v) { p.extent[1] = v; }, nan, kBlue},
    {"radius", [](CanvasPaint& p, float v) { p.radius = v; }, -inf, kBlue},
    {"feather", [](CanvasPaint& p, float v) { p.feather = v; }, nan, kBlue},
    {"inner colour", [](CanvasPaint& p, float v) { p.innerColor.g = v; }, nan, kBlue},
    {"outer colour", [](CanvasPaint& p, float v) { p.outerColor.a = v; }, nan, kNothing},
    {"image", [](CanvasPaint& p, float v) { p = CanvasImagePattern(0.f, 0.f, 8.f, v, 0.f, 3, 1.f); }, inf, kNothing},
    {"largest radii", // their sum is beyond single precision, their mean is not
     [](CanvasPaint& p, float) { p = CanvasRadialGradient(0, 0, FLT_MAX, FLT_MAX, p.innerColor, p.outerColor); }, 0.f,
     kAsGiven},
  };
  // Every case runs twice, once as the fill and once as the stroke.
  for (const auto& c : cases)
    for (bool fill : {true, false})
    {
      CanvasPaint paint = CanvasRadialGradient(10.f, 10.f, 2.f, 5.f, red, blue);
      c.spoil(paint, c.value);
      fill ? ctx->SetFillPaint(paint) : ctx->SetStrokePaint(paint);
      const CanvasPaint& got = fill ? ctx->State().fill : ctx->State().stroke;
      for (float v : {got.xform[0], got.xform[1], got.xform[2], got.xform[3], got.xform[4], got.xform[5], got.extent[0],
                      got.extent[1], got.radius, got.feather, got.innerColor.r, got.innerColor.g, got.innerColor.b,
                      got.innerColor.a, got.outerColor.r, got.outerColor.g, got.outerColor.b, got.outerColor.a})
        EXPECT_TRUE(std::isfinite(v)) << c.name;
      // The FLT_MAX radii paint is valid as given, so it must be stored unchanged.
      if (c.result == kAsGiven)
      {
        EXPECT_EQ(std::memcmp(&got, &paint, sizeof(paint)), 0) << c.name;
        continue;
      }
      EXPECT_EQ(got.image, 0) << c.name;
      EXPECT_EQ(got.innerColor.b, c.result == kBlue ? 1.f : 0.f) << c.name;
      EXPECT_EQ(got.outerColor.a, c.result == kBlue ? 1.f : 0.f) << c.name;
    }
  // Colours set as colours are held to the same.
  ctx->SetFillColor(CanvasRGBAf(1, nan, 0, 1));
  ctx->SetStrokeColor(CanvasRGBAf(1, 0, 0, inf));
  for (const CanvasPaint* p : {&ctx->State().fill, &ctx->State().stroke})
    EXPECT_EQ(p->innerColor.a + p->outerColor.a + p->innerColor.g, 0.f);
  ctx->SetFillColor(blue);
  EXPECT_EQ(ctx->State().fill.innerColor.b, 1.f);
}

// Under translate (5,5), rectangle (10,20,30,40) is centred at 10+15+5 = 30 and 20+20+5 = 45, with
// half sizes 15 and 20.
TEST_F(CanvasFixture, ScissorIsCentredAndNegativeSizesClipEverything)
{
  ctx->Translate(5.f, 5.f);
  ctx->SetClipRect(10.f, 20.f, 30.f, 40.f);
  const CanvasClip& c = ctx->State().scissor;
  EXPECT_FLOAT_EQ(c.xform[4], 30.f);
  EXPECT_FLOAT_EQ(c.xform[5], 45.f);
  EXPECT_FLOAT_EQ(c.extent[0], 15.f);
  EXPECT_FLOAT_EQ(c.extent[1], 20.f);

  // A width of -30 gives a zero half width, so nothing passes the clip.
  ctx->SetClipRect(10.f, 20.f, -30.f, 40.f);
  EXPECT_FLOAT_EQ(ctx->State().scissor.extent[0], 0.f);
}

TEST(CanvasComposites, OperationsMapToTheirFactors)
{
  CanvasComposite c = CanvasCompositeForOperation(kCanvasDestinationOut);
  EXPECT_EQ(c.srcRGB, kCanvasZero);
  EXPECT_EQ(c.dstRGB, kCanvasOneMinusSrcAlpha);
  EXPECT_EQ(c.srcAlpha, kCanvasZero);
  EXPECT_EQ(c.dstAlpha, kCanvasOneMinusSrcAlpha);
  c = CanvasCompositeForOperation(kCanvasXor);
  EXPECT_EQ(c.srcRGB, kCanvasOneMinusDstAlpha);
  EXPECT_EQ(c.dstRGB, kCanvasOneMinusSrcAlpha);
  c = CanvasCompositeForOperation(kCanvasCopy);
  EXPECT_EQ(c.srcRGB, kCanvasOne);
  EXPECT_EQ(c.dstRGB, kCanvasZero);
  // An operation value outside the known set still gives a composite. Its dstRGB is zero.
  c = CanvasCompositeForOperation(99);
  EXPECT_EQ(c.dstRGB, kCanvasZero);
}

TEST_F(CanvasFixture, LastPointIsTheEndOfTheLastDrawingCommand)
{
  // Rectangle (1,2,3,4) ends its outline at (x+w, y) = (4,2). The close that follows, like the
  // winding change after it, leaves that point unchanged.
  ctx->AddRectangle(1.f, 2.f, 3.f, 4.f); // ends with a close
  EXPECT_FLOAT_EQ(ctx->lastX, 4.f);
  EXPECT_FLOAT_EQ(ctx->lastY, 2.f);
  ctx->SetPathWinding(kCanvasCW);
  EXPECT_FLOAT_EQ(ctx->lastX, 4.f);
  EXPECT_FLOAT_EQ(ctx->lastY, 2.f);
  // The last point of a bezier is its end point. The control points do not count.
  ctx->BezierTo(0, 0, 0, 0, 9.f, 8.f);
  EXPECT_FLOAT_EQ(ctx->lastX, 9.f);
  EXPECT_FLOAT_EQ(ctx->lastY, 8.f);
}

TEST_F(CanvasFixture, MalformedBatchesAreDroppedWhole)
{
  // BezierTo needs six values but has only one, and 17 is no known op. In both cases the valid
  // MoveTo before it is dropped as well.
  const float truncated[] = {(float)kCanvasMoveTo, 1.f, 2.f, (float)kCanvasBezierTo, 1.f};
  ctx->AppendPathOps(truncated, 5);
  const float unknown[] = {(float)kCanvasMoveTo, 1.f, 2.f, 17.f};
  ctx->AppendPathOps(unknown, 4);
  EXPECT_EQ(ctx->ncommands, 0);
}

TEST_F(CanvasFixture, CommandBufferGrowsAndBeginPathEmptiesIt)
{
  // Each LineTo stores an op and two coordinates, giving 500*3 = 1500 entries. The final x, 499,
  // sits at 3*499+1 = 1498.
  for (int i = 0; i < 500; i++)
    ctx->LineTo((float)i, 1.f);
  EXPECT_EQ(ctx->ncommands, 1500);
  EXPECT_FLOAT_EQ(ctx->commands[1498], 499.f);
  ctx->BeginPath();
  EXPECT_EQ(ctx->ncommands, 0);
}

namespace
{
// A write callback for stb_image_write: it appends each chunk of encoded bytes to the vector
// passed as `out`.
void AppendBytes(void* out, void* data, int size)
{
  auto* v = static_cast<std::vector<unsigned char>*>(out);
  v->insert(v->end(), (unsigned char*)data, (unsigned char*)data + size);
}
} // namespace

TEST_F(CanvasFixture, ImagesDecodeToRGBATexturesAndBadDataGivesZero)
{
  // A 3 by 2 RGBA image whose first pixel is opaque red, encoded to PNG in memory.
  unsigned char pixels[3 * 2 * 4] = {};
  pixels[0] = 255;
  pixels[3] = 255;
  std::vector<unsigned char> png;
  ASSERT_NE(stbi_write_png_to_func(AppendBytes, &png, 3, 2, 4, pixels, 3 * 4), 0);

  const int image = ctx->LoadImageBytes(png.data(), (int)png.size());
  ASSERT_NE(image, 0);
  auto c = LastCall("MakeTexture");
  EXPECT_EQ(c.type, kCanvasTextureRGBA);
  EXPECT_EQ(c.w, 3);
  EXPECT_EQ(c.h, 2);
  EXPECT_EQ(c.flags, 0);

  rec.Clear();
  // Junk bytes, a PNG cut to its first 10 bytes, and a path that does not exist each return 0.
  // None of them reaches MakeTexture.
  const unsigned char junk[16] = {1, 2, 3};
  EXPECT_EQ(ctx->LoadImageBytes(junk, sizeof(junk)), 0);
  EXPECT_EQ(ctx->LoadImageBytes(png.data(), 10), 0);
  EXPECT_EQ(ctx->LoadImageFile("/nonexistent/murkwisp.png"), 0);
  EXPECT_TRUE(rec.CallsNamed("MakeTexture").empty());
}

TEST_F(CanvasFixture, FinishFrameKeepsOnlyTheNewestFontAtlasInSlotZero)
{
  const int first = ctx->fontImages[0];
  CanvasBackend& b = ctx->backend;
  // Two larger atlases are made by hand, and index 2 marks the third as current.
  ctx->fontImages[1] = b.makeTexture(b.user, kCanvasTextureAlpha, 1024, 512, 0, nullptr);
  ctx->fontImages[2] = b.makeTexture(b.user, kCanvasTextureAlpha, 1024, 1024, 0, nullptr);
  const int third = ctx->fontImages[2];
  ctx->fontImageIdx = 2;
  rec.Clear();
  ctx->FinishFrame();
  // After submitting, the frame frees the two older atlases and moves the current one into slot 0,
  // leaving slots 1 and 2 empty.
  EXPECT_EQ(rec.Names(), (std::vector<std::string>{"SubmitFrame", "FreeTexture", "FreeTexture"}));
  EXPECT_EQ(ctx->fontImages[0], third);
  EXPECT_EQ(ctx->fontImages[1], 0);
  EXPECT_EQ(ctx->fontImages[2], 0);
  EXPECT_EQ(ctx->fontImageIdx, 0);
  EXPECT_EQ(rec.FindTexture(first), nullptr);
}
