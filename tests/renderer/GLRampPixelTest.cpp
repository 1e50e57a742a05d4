// Gradients of any number of stops (ramp paints) on llvmpipe, against the
// colours the SVG rules give: offsets held to 0..1 and raised to the largest
// before them, colours blended premultiplied between stops, t held to 0..1
// (pad), through the gradient's whole transform.

#include <cmath>
#include <functional>
#include <string>

#include "renderer/CanvasGradientRamp.h"
#include "renderer/CanvasTransform.h"
#include "renderer/GLCanvasFixture.h"

using namespace ifx::canvas;

namespace {
struct Stop
{
  float offset;
  CanvasColor color;
};

const CanvasColor kRed = CanvasRGBAf(1, 0, 0, 1), kLime = CanvasRGBAf(0, 1, 0, 1), kBlue = CanvasRGBAf(0, 0, 1, 1);
const CanvasColor kClear = CanvasRGBAf(0, 0, 0, 0), kWhisper = CanvasRGBAf(60 / 255.f, 100 / 255.f, 100 / 255.f, 0.5f);

std::vector<unsigned char> Ramp(const std::vector<Stop>& stops)
{
  std::vector<unsigned char> texels(kCanvasRampBytes);
  CanvasRampBuilder builder(texels.data());
  for (const Stop& s : stops)
    builder.AddStop(s.offset, s.color);
  builder.Finish();
  return texels;
}

// The premultiplied colour at t (0..255) of stops already at the offsets
// they are drawn at.
Rgba ColourAt(const std::vector<Stop>& drawn, float t)
{
  auto pm = [](const CanvasColor& c) { return std::vector<float>{c.r * c.a, c.g * c.a, c.b * c.a, c.a}; };
  std::vector<float> c = pm(drawn.front().color);
  for (size_t i = 0; i < drawn.size(); i++)
  {
    if (t < drawn[i].offset)
    {
      if (i > 0)
      {
        const std::vector<float> a = pm(drawn[i - 1].color), b = pm(drawn[i].color);
        const float w = (t - drawn[i - 1].offset) / (drawn[i].offset - drawn[i - 1].offset);
        for (int k = 0; k < 4; k++)
          c[k] = a[k] + (b[k] - a[k]) * w;
      }
      break;
    }
    c = pm(drawn[i].color);
  }
  return Rgba{(int)std::lround(c[0] * 255), (int)std::lround(c[1] * 255), (int)std::lround(c[2] * 255),
              (int)std::lround(c[3] * 255)};
}

// Hard steps (two stops at one offset) blur across a texel: probes that
// close to one are left out.
bool NearStep(const std::vector<Stop>& drawn, float t)
{
  for (size_t i = 1; i < drawn.size(); i++)
    if (drawn[i].offset == drawn[i - 1].offset && std::fabs(t - drawn[i].offset) < 0.012f)
      return true;
  return false;
}

std::string Str(const Rgba& c)
{
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}
} // namespace

class GLRampPixels : public GLCanvasFixture
{
protected:
  // Fills the view with the ramp, drawn under a state scale, and checks
  // every 9th pixel against the stops as drawn; t from the pixel centre in
  // gradient space.
  void Check(const char* name, int kind, const float* unitToUser, const std::vector<Stop>& given,
             const std::vector<Stop>& drawn, float stateScale = 1.f, int tolerance = 2)
  {
    const std::vector<unsigned char> texels = Ramp(given);
    Begin();
    gl->clearColor(0.f, 0.f, 0.f, 0.f);
    gl->clear(cgl::kColorBufferBit);
    canvas->Scale(stateScale, stateScale);
    canvas->BeginPath();
    canvas->AddRectangle(0.f, 0.f, W / stateScale, H / stateScale);
    canvas->SetFillPaint(CanvasRampGradient(kind, unitToUser, texels.data(), given.back().color));
    canvas->FillPath();
    End();
    float back[6];
    ASSERT_EQ(CanvasInvertTransform(back, unitToUser), 1) << name;
    int probes = 0;
    for (int y = 2; y < H; y += 9)
      for (int x = 2; x < W; x += 9)
      {
        float ux, uy;
        CanvasTransformPoint(&ux, &uy, back, ((float)x + 0.5f) / stateScale, ((float)y + 0.5f) / stateScale);
        const float t = std::fmin(1.f, std::fmax(0.f, kind == kCanvasRampLinear ? uy : std::hypot(ux, uy)));
        if (NearStep(drawn, t))
          continue;
        const Rgba want = ColourAt(drawn, t), got = At(x, y);
        probes++;
        EXPECT_TRUE(std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
          << name << " at " << x << "," << y << " t " << t << ": " << Str(got) << " want " << Str(want);
      }
    EXPECT_GT(probes, 80) << name;
  }
};

TEST_F(GLRampPixels, StopsAreDrawnAtTheirOffsetsAsTheSvgRulesHoldThem)
{
  const float alongX[6] = {0, 100, 100, 0, 0, 0};       // t = x / 100
  const float fromCentre[6] = {50, 0, 0, 50, 50, 50};   // t = distance from (50, 50) / 50
  std::vector<Stop> many, manyDrawn;
  for (int i = 0; i < 299; i++)
    many.push_back({(float)i / 600.f, kRed});
  many.push_back({1.f, kBlue});
  manyDrawn = {{0.f, kRed}, {298.f / 600.f, kRed}, {1.f, kBlue}};
  const float nan = NAN;
  const struct
  {
    const char* name;
    const float* unitToUser;
    int kind;
    std::vector<Stop> given, drawn;
  } cases[] = {
    {"red, lime, blue", alongX, kCanvasRampLinear, {{0, kRed}, {0.5f, kLime}, {1, kBlue}},
     {{0, kRed}, {0.5f, kLime}, {1, kBlue}}},
    {"offsets 0.4 and 0.6", alongX, kCanvasRampLinear, {{0.4f, kRed}, {0.6f, kBlue}},
     {{0.4f, kRed}, {0.6f, kBlue}}},
    {"radial, offsets -1 and 1", fromCentre, kCanvasRampRadial, {{-1, kRed}, {1, kBlue}}, {{0, kRed}, {1, kBlue}}},
    {"decreasing offsets raised", alongX, kCanvasRampLinear, {{0, kRed}, {0.7f, kLime}, {0.3f, kBlue}},
     {{0, kRed}, {0.7f, kLime}, {0.7f, kBlue}}},
    {"no number, beyond 1", fromCentre, kCanvasRampRadial, {{0.2f, kRed}, {nan, kLime}, {2, kBlue}},
     {{0.2f, kRed}, {0.2f, kLime}, {1, kBlue}}},
    {"300 stops, the last at the end", alongX, kCanvasRampLinear, many, manyDrawn},
    {"translucent, premultiplied", alongX, kCanvasRampLinear,
     {{0, kClear}, {0.3f, kWhisper}, {0.7f, kWhisper}, {1, kClear}},
     {{0, kClear}, {0.3f, kWhisper}, {0.7f, kWhisper}, {1, kClear}}},
  };
  for (const auto& c : cases)
    Check(c.name, c.kind, c.unitToUser, c.given, c.drawn);
}

TEST_F(GLRampPixels, TheWholeTransformShapesTheGradient)
{
  const std::vector<Stop> stops = {{0, kRed}, {0.5f, kLime}, {1, kBlue}};
  const float c45 = 50.f * std::cos(0.7853982f), s45 = 50.f * std::sin(0.7853982f);
  const struct
  {
    const char* name;
    int kind;
    float unitToUser[6];
    float scale;
  } cases[] = {
    {"ellipse 50 x 25", kCanvasRampRadial, {50, 0, 0, 25, 50, 50}, 1.f},
    {"rotated 45, radius 50", kCanvasRampRadial, {c45, s45, -s45, c45, 50, 50}, 1.f},
    {"rotated 90, radius 50", kCanvasRampRadial, {0, 50, -50, 0, 50, 50}, 1.f},
    {"skewed ellipse", kCanvasRampRadial, {40, 0, 30, 30, 40, 50}, 1.f},
    // Bands along (1, 1) while the axis runs along x: t = (x - y) / 100.
    {"skewed bands", kCanvasRampLinear, {100, 100, 100, 0, 0, 0}, 1.f},
    {"scaled 2 x 1 bands", kCanvasRampLinear, {-100, 50, 100, 50, 0, 0}, 1.f},
    {"a million units in 100 pixels", kCanvasRampLinear, {0, 1e6f, 1e6f, 0, 0, 0}, 1e-4f},
  };
  for (const auto& c : cases)
    Check(c.name, c.kind, c.unitToUser, stops, stops, c.scale, 3);
}

// A plain gradient, the scissor and a ramp at a ten-thousandth of their size:
// their transforms' determinants are far below 1e-6 but invert all the same.
TEST_F(GLRampPixels, TransformsOfTinyDeterminantStillPaint)
{
  const float k = 1e-4f;
  Begin();
  canvas->Scale(k, k);
  canvas->SetClipRect(0.f, 0.f, 80.f / k, 100.f / k);
  canvas->BeginPath();
  canvas->AddRectangle(0.f, 0.f, 100.f / k, 50.f / k);
  canvas->SetFillPaint(CanvasLinearGradient(0.f, 0.f, 100.f / k, 0.f, kRed, kBlue));
  canvas->FillPath();
  canvas->BeginPath();
  canvas->AddRectangle(0.f, 50.f / k, 100.f / k, 50.f / k);
  canvas->SetFillPaint(CanvasRadialGradient(50.f / k, 75.f / k, 0.f, 20.f / k, kRed, kBlue));
  canvas->FillPath();
  End();
  for (int x : {5, 40, 70})
  {
    const float t = ((float)x + 0.5f) / 100.f;
    EXPECT_NEAR(At(x, 20).r, 255.f * (1 - t), 2.f) << x;
    EXPECT_NEAR(At(x, 20).b, 255.f * t, 2.f) << x;
  }
  EXPECT_EQ(At(85, 20).a, 0); // clipped
  for (int x : {50, 60, 66})
  {
    const float t = std::fmin(1.f, std::hypot((float)x + 0.5f - 50.f, 0.5f) / 20.f);
    EXPECT_NEAR(At(x, 75).r, 255.f * (1 - t), 2.f) << x;
  }
  EXPECT_EQ(At(75, 75).b, 255);
}

// Global alpha and a thin stroke's coverage scale a ramp as any paint; more
// distinct ramps in one frame than the texture has rows draw their first and
// last colours, and the next frame gives them rows again.
TEST_F(GLRampPixels, RampsFadeWithAlphaAndDegradeWhenRowsRunOut)
{
  const float alongX[6] = {0, 100, 100, 0, 0, 0};
  const std::vector<unsigned char> rgb = Ramp({{0, kRed}, {0.5f, kLime}, {1, kBlue}});
  Begin();
  canvas->SetGlobalAlpha(0.5f);
  canvas->BeginPath();
  canvas->AddRectangle(0.f, 0.f, 100.f, 40.f);
  canvas->SetFillPaint(CanvasRampGradient(kCanvasRampLinear, alongX, rgb.data(), kBlue));
  canvas->FillPath();
  canvas->SetGlobalAlpha(1.f);
  canvas->BeginPath();
  canvas->MoveTo(0.f, 70.f);
  canvas->LineTo(100.f, 70.f);
  canvas->SetStrokeWidth(10.f);
  canvas->SetStrokePaint(CanvasRampGradient(kCanvasRampLinear, alongX, rgb.data(), kBlue));
  canvas->StrokePath();
  End();
  const std::vector<Stop> drawn = {{0, kRed}, {0.5f, kLime}, {1, kBlue}}, ends = {{0, kRed}, {1, kBlue}};
  const Rgba full = ColourAt(drawn, 0.495f), half = At(49, 20), stroke = At(49, 70);
  EXPECT_TRUE(std::abs(half.r - full.r / 2) <= 2 && std::abs(half.g - full.g / 2) <= 2 && std::abs(half.a - 128) <= 1)
    << Str(half);
  EXPECT_TRUE(std::abs(stroke.r - full.r) <= 2 && std::abs(stroke.g - full.g) <= 2 && stroke.a == 255) << Str(stroke);
  EXPECT_EQ(At(49, 50).a, 0);

  const int rows = CanvasGLBackend::kRampRows;
  std::vector<std::vector<unsigned char>> others;
  for (int i = 0; i < rows; i++)
    others.push_back(Ramp({{0, CanvasRGBAf((float)i / rows, 0, 0, 1)}, {1, kClear}}));
  for (int frame = 0; frame < 2; frame++)
  {
    Begin();
    // Outside the view, but each takes a row.
    for (int i = 0; frame == 0 && i < rows; i++)
    {
      canvas->BeginPath();
      canvas->AddRectangle(200.f, 0.f, 10.f, 10.f);
      canvas->SetFillPaint(CanvasRampGradient(kCanvasRampLinear, alongX, others[(size_t)i].data(), kClear));
      canvas->FillPath();
    }
    canvas->BeginPath();
    canvas->AddRectangle(0.f, 0.f, 100.f, 100.f);
    canvas->SetFillPaint(CanvasRampGradient(kCanvasRampLinear, alongX, rgb.data(), kBlue));
    canvas->FillPath();
    End();
    const Rgba got = At(74, 50), want = ColourAt(frame == 0 ? ends : drawn, 0.745f);
    EXPECT_TRUE(std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2)
      << "frame " << frame << ": " << Str(got) << " want " << Str(want);
  }
}
