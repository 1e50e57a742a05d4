/*
 * Pixel tests of each kind of paint on the GL canvas fixture. Each draw runs between Begin and
 * End, then At and Alpha read back premultiplied bytes. Values are compared within about one or
 * two levels. Ramp paints are built with CanvasRampBuilder and passed with a six-float
 * unit-to-user transform; in that transform, {0, 100, 100, 0, 0, 0} gives t = x / 100.
 */
#include <cmath>

#include "renderer/CanvasGradientRamp.h"
#include "renderer/GLCanvasFixture.h"

using namespace ifx::canvas;

using GLPaintPixels = GLCanvasFixture;

TEST_F(GLPaintPixels, LinearGradientInterpolatesPremultipliedColour)
{
  Begin();
  canvas->BeginPath();
  canvas->AddRectangle(0.f, 0.f, 100.f, 100.f);
  canvas->SetFillPaint(CanvasLinearGradient(0.f, 0.f, 100.f, 0.f, CanvasRGBAf(1, 0, 0, 1), CanvasRGBAf(0, 0, 1, 0)));
  canvas->FillPath();
  End();
  for (int x : {0, 25, 50, 75, 99})
  {
    // t is taken at the pixel centre: x 25 gives t 0.255, so red and alpha are both about 190.
    const float t = ((float)x + 0.5f) / 100.f;
    const Rgba c = At(x, 50);
    EXPECT_NEAR(c.r, (1.f - t) * 255.f, 1.5) << x;
    EXPECT_NEAR(c.a, (1.f - t) * 255.f, 1.5) << x;
    EXPECT_EQ(c.g, 0) << x;
    EXPECT_EQ(c.b, 0) << x; // blue only ever comes with zero alpha
  }
}

TEST_F(GLPaintPixels, RadialGradientRunsFromInnerToOuterRadius)
{
  Begin();
  canvas->BeginPath();
  canvas->AddRectangle(0.f, 0.f, 100.f, 100.f);
  canvas->SetFillPaint(CanvasRadialGradient(50.f, 50.f, 10.f, 30.f, CanvasRGBAf(0, 1, 0, 1), CanvasRGBAf(0, 0, 0, 1)));
  canvas->FillPath();
  End();
  // (55, 50) is 5.5 from the centre, inside the inner radius 10, so it is full green. (90, 50) is
  // 40.5 away, beyond 30, so it is the outer colour, opaque black.
  EXPECT_EQ(At(50, 50).g, 255);
  EXPECT_EQ(At(55, 50).g, 255);
  EXPECT_EQ(At(90, 50).g, 0);
  EXPECT_EQ(At(90, 50).a, 255);
  for (int x : {62, 66, 70, 74})
  {
    // The pixel row's centre is 0.5 below y 50, hence the 0.25. At x 66, r is about 16.51, t is
    // 0.325 and green is about 172.
    const float r = std::sqrt(((float)x + 0.5f - 50.f) * ((float)x + 0.5f - 50.f) + 0.25f);
    const float t = std::fmin(1.f, std::fmax(0.f, (r - 10.f) / 20.f));
    EXPECT_NEAR(At(x, 50).g, (1.f - t) * 255.f, 2.0) << x;
  }
}

TEST_F(GLPaintPixels, ScissorClipsWithSoftEdgesOffWholePixelsAndNegativeSizesClipAll)
{
  Begin();
  canvas->SetClipRect(20.f, 20.f, 40.f, 40.f);
  FillRect(0.f, 0.f, 100.f, 100.f, White());
  // 70.5 + 20 ends at 90.5, so pixels 70 and 90 are each half inside and come out at alpha 128.
  canvas->SetClipRect(70.5f, 20.f, 20.f, 40.f);
  FillRect(0.f, 0.f, 100.f, 100.f, White());
  End();
  EXPECT_EQ(Alpha(20, 30), 255);
  EXPECT_EQ(Alpha(19, 30), 0);
  EXPECT_EQ(Alpha(59, 30), 255);
  EXPECT_EQ(Alpha(60, 30), 0);
  EXPECT_EQ(Alpha(30, 19), 0);
  EXPECT_EQ(Alpha(30, 59), 255);
  EXPECT_EQ(Alpha(30, 60), 0);

  EXPECT_NEAR(Alpha(70, 30), 128, 1);
  EXPECT_EQ(Alpha(71, 30), 255);
  EXPECT_EQ(Alpha(69, 30), 0);
  EXPECT_NEAR(Alpha(90, 30), 128, 1);

  // A negative size clips everything (the target keeps the frame above).
  Begin();
  // A width of -40 is given.
  canvas->SetClipRect(20.f, 20.f, -40.f, 40.f);
  FillRect(0.f, 0.f, 100.f, 100.f, White());
  End();
  EXPECT_EQ(Alpha(5, 30), 0);
  EXPECT_EQ(Alpha(50, 80), 0);
}

TEST_F(GLPaintPixels, ImagePatternMapsTexelsAndPremultipliesStraightAlpha)
{
  const unsigned char texels[2 * 2 * 4] = {
    255, 0,   0,   255, /**/ 0,   255, 0,   255, // top row: red, green
    0,   0,   255, 255, /**/ 255, 255, 255, 128, // bottom row: blue, half white
  };
  CanvasBackend& b = canvas->backend;
  // Nearest filtering keeps each texel a sharp 20 by 20 quadrant of the 40 by 40 pattern.
  const int image = b.makeTexture(b.user, kCanvasTextureRGBA, 2, 2, kCanvasImageNearest, texels);
  ASSERT_NE(image, 0);
  Begin();
  canvas->BeginPath();
  canvas->AddRectangle(0.f, 0.f, 40.f, 40.f);
  canvas->SetFillPaint(CanvasImagePattern(0.f, 0.f, 40.f, 40.f, 0.f, image, 1.f));
  canvas->FillPath();
  End();
  const Rgba red = At(5, 5), green = At(30, 5), blue = At(5, 30), white = At(30, 30);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.a, 255);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.r, 0);
  EXPECT_EQ(blue.b, 255);
  // The straight half-alpha white texel (255, 255, 255, 128) must come out premultiplied as about
  // (128, 128, 128, 128).
  EXPECT_NEAR(white.r, 128, 1);
  EXPECT_NEAR(white.a, 128, 1);
  EXPECT_EQ(Alpha(41, 5), 0);
}

TEST_F(GLPaintPixels, GlobalAlphaAndCompositeApply)
{
  Begin();
  FillRect(0.f, 0.f, 100.f, 100.f, CanvasRGBAf(1, 0, 0, 1));
  canvas->SetGlobalAlpha(0.5f);
  // Half-alpha blue over opaque red gives 0.5 red plus 0.5 blue with full alpha, hence 128, 128
  // and 255 at (25, 25).
  FillRect(0.f, 0.f, 50.f, 100.f, CanvasRGBAf(0, 0, 1, 1));
  canvas->SetGlobalAlpha(1.f);
  canvas->SetCompositeOperation(kCanvasDestinationOut);
  // Destination-out with opaque white removes the top-right quadrant. The bottom-right quadrant
  // keeps its red.
  FillRect(50.f, 0.f, 50.f, 50.f, White());
  End();
  const Rgba mixed = At(25, 25);
  EXPECT_NEAR(mixed.r, 128, 1);
  EXPECT_NEAR(mixed.b, 128, 1);
  EXPECT_EQ(mixed.a, 255);
  EXPECT_EQ(At(75, 25).a, 0);
  EXPECT_EQ(At(75, 75).r, 255);
}

TEST_F(GLPaintPixels, BoxGradientFeathersAcrossTheBoxEdge)
{
  Begin();
  canvas->BeginPath();
  canvas->AddRectangle(0.f, 0.f, 100.f, 100.f);
  canvas->SetFillPaint(CanvasBoxGradient(30.f, 30.f, 40.f, 40.f, 0.f, 10.f, CanvasRGBAf(0, 0, 0, 1),
                                         CanvasRGBAf(0, 0, 0, 0)));
  canvas->FillPath();
  End();
  EXPECT_EQ(Alpha(50, 50), 255);
  // The feather runs from 5 inside the box edge (y 35) to 5 outside (y 25).
  EXPECT_EQ(Alpha(50, 36), 255);
  // The feather runs over 10 from y 25 to 35. The pixel centre 29.5 gives (29.5 - 25) / 10 = 0.45,
  // and 30.5 gives 0.55.
  EXPECT_NEAR(Alpha(50, 29), 0.45f * 255.f, 2);
  EXPECT_NEAR(Alpha(50, 30), 0.55f * 255.f, 2);
  EXPECT_EQ(Alpha(50, 24), 0);
  EXPECT_EQ(Alpha(95, 50), 0);
}

TEST_F(GLPaintPixels, TexturedTrianglesTakeAlphaFromAnAlphaTexture)
{
  // Glyph quads reach the back end as triangles over the alpha atlas.
  unsigned char texels[4 * 4];
  for (int i = 0; i < 16; i++)
    texels[i] = (unsigned char)(i < 8 ? 255 : 64);
  CanvasBackend& b = canvas->backend;
  const int image = b.makeTexture(b.user, kCanvasTextureAlpha, 4, 4, kCanvasImageNearest, texels);
  ASSERT_NE(image, 0);
  Begin();
  CanvasPaint paint = CanvasColorPaint(CanvasRGBAf(1, 0, 0, 1));
  paint.image = image;
  const CanvasVertex quad[6] = {{10, 10, 0, 0}, {50, 50, 1, 1}, {50, 10, 1, 0},
                                {10, 10, 0, 0}, {10, 50, 0, 1}, {50, 50, 1, 1}};
  b.queueTriangles(b.user, &paint, CanvasCompositeForOperation(kCanvasSourceOver), &canvas->State().scissor, quad, 6,
                   1.f);
  End();
  // y 15 maps to v 0.1375 (row 0) and y 45 to v 0.8875 (row 3). The red paint, scaled by 64 / 255,
  // gives premultiplied red and alpha of 64.
  const Rgba top = At(30, 15), bottom = At(30, 45);
  EXPECT_EQ(top.r, 255);
  EXPECT_EQ(top.a, 255);
  EXPECT_EQ(top.g, 0);
  EXPECT_NEAR(bottom.r, 64, 1);
  EXPECT_NEAR(bottom.a, 64, 1);
  EXPECT_EQ(Alpha(60, 30), 0);
}

TEST_F(GLPaintPixels, LinearGradientsReachAcrossTheirDirectionHoweverFarTheStartLies)
{
  // A million units above or below the window, or further: the gradient runs
  // along x over the whole window all the same.
  for (const float y : {1e6f, -1e6f, 3e38f})
  {
    Begin();
    canvas->BeginPath();
    canvas->AddRectangle(0.f, 0.f, (float)W, (float)H);
    canvas->SetFillPaint(CanvasLinearGradient(0.f, y, 100.f, y, CanvasRGBAf(1, 0, 0, 1), CanvasRGBAf(0, 0, 1, 1)));
    canvas->FillPath();
    End();
    for (int x : {10, 50, 90})
      for (int py : {5, 95})
        EXPECT_NEAR(At(x, py).b, ((float)x + 0.5f) / 100.f * 255.f, 2.0) << y << " at " << x << "," << py;
  }
}

// A ramp fades with the global alpha. More distinct ramps in one frame than
// the texture has rows: the one left over blends its first and last colours,
// and takes a row again the next frame.
TEST_F(GLPaintPixels, RampsFadeWithAlphaAndBlendTheirEndsWhenRowsRunOut)
{
  const float alongX[6] = {0, 100, 100, 0, 0, 0};
  auto build = [](unsigned char* texels, std::initializer_list<std::pair<float, CanvasColor>> stops) {
    CanvasRampBuilder builder(texels);
    for (const auto& s : stops)
      builder.AddStop(s.first, s.second);
    builder.Finish();
  };
  unsigned char rgb[kCanvasRampBytes];
  build(rgb, {{0.f, CanvasRGBAf(1, 0, 0, 1)}, {0.5f, CanvasRGBAf(0, 1, 0, 1)}, {1.f, CanvasRGBAf(0, 0, 1, 1)}});
  // There is one extra ramp per row of the ramp texture. Each is a single stop whose colour comes
  // from i; i 17 gives (1/15, 1/15, 0, 1).
  const int rows = CanvasGLBackend::kRampRows;
  std::vector<unsigned char> others((size_t)rows * kCanvasRampBytes);
  for (int i = 0; i < rows; i++)
    build(&others[(size_t)i * kCanvasRampBytes], {{0.f, CanvasRGBAf((float)(i % 16) / 15, (float)(i / 16) / 15, 0, 1)}});
  // At x 74 (t 0.745): lime to blue (0, 130, 125), or red to blue (65, 0, 190).
  const Rgba want[3] = {{0, 65, 62, 128}, {65, 0, 190, 255}, {0, 130, 125, 255}};
  // Frame 0 draws at half alpha. Frame 1 first uses every row on ramps outside the view, so the
  // RGB ramp finds none. Frame 2 draws only the RGB ramp again.
  for (int frame = 0; frame < 3; frame++)
  {
    Begin();
    canvas->SetGlobalAlpha(frame == 0 ? 0.5f : 1.f);
    for (int i = 0; frame == 1 && i < rows; i++) // outside the view, each takes a row
    {
      canvas->BeginPath();
      canvas->AddRectangle(200.f, 0.f, 10.f, 10.f);
      canvas->SetFillPaint(CanvasRampGradient(kCanvasRampLinear, alongX, &others[(size_t)i * kCanvasRampBytes], {}));
      canvas->FillPath();
    }
    // With Copy, the pixel becomes exactly the paint colour, so frame 0 reads alpha 128 whatever
    // lay beneath.
    canvas->SetCompositeOperation(kCanvasCopy);
    canvas->BeginPath();
    canvas->AddRectangle(0.f, 0.f, 100.f, 100.f);
    canvas->SetFillPaint(CanvasRampGradient(kCanvasRampLinear, alongX, rgb, CanvasRGBAf(0, 0, 1, 1)));
    canvas->FillPath();
    End();
    const Rgba got = At(74, 50), w = want[frame];
    // Alpha is held to within 1, the colours to within 2.
    EXPECT_TRUE(std::abs(got.r - w.r) <= 2 && std::abs(got.g - w.g) <= 2 && std::abs(got.b - w.b) <= 2 &&
                std::abs(got.a - w.a) <= 1)
      << "frame " << frame << ": " << got.r << " " << got.g << " " << got.b << " " << got.a;
  }
}
