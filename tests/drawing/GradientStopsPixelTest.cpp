// Gradients through IGfx against the SVG rules: every stop at its offset,
// offsets held to 0..1 and raised to the largest before them, the
// gradient's whole transform, and documents drawn at any scale.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "drawing/DrawingFixture.h"

using namespace ifx::igfx;
using namespace ifx::testkit;

namespace {
struct Stop
{
  float offset;
  IRgba color;
};

// The colour at t of opaque stops at the offsets they are drawn at.
Pixel ColourAt(const std::vector<Stop>& drawn, float t)
{
  size_t i = 0; // stops at or before t
  while (i < drawn.size() && drawn[i].offset <= t)
    i++;
  const bool between = i > 0 && i < drawn.size();
  const IRgba& a = drawn[i > 0 ? i - 1 : 0].color;
  const IRgba& b = drawn[between ? i : i > 0 ? i - 1 : 0].color;
  const float w = between ? (t - drawn[i - 1].offset) / (drawn[i].offset - drawn[i - 1].offset) : 0.f;
  auto mix = [w](int x, int y) { return (int)std::lround((float)x + (float)(y - x) * w); };
  return Pixel{mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B), 255};
}

const IRgba kLime(255, 0, 255, 0);
const std::vector<Stop> kRgb = {{0.f, kColorRed}, {0.5f, kLime}, {1.f, kColorBlue}};

// A document of `side` units square drawn at 200 x 200, filled with the
// gradient (in user space unless its attributes say otherwise).
std::string Document(const std::string& element, const std::string& attributes, const std::string& stops,
                     const std::string& side = "200")
{
  const std::string units =
    attributes.find("gradientUnits") == std::string::npos ? "gradientUnits=\"userSpaceOnUse\" " : "";
  return "<svg viewBox=\"0 0 " + side + " " + side + "\"><defs><" + element + " id=\"g\" " + units + attributes + ">" +
         stops + "</" + element + "></defs><rect width=\"" + side + "\" height=\"" + side +
         "\" fill=\"url(#g)\"/></svg>";
}

std::string Stops(const std::vector<std::pair<std::string, std::string>>& stops)
{
  std::string out;
  for (const auto& s : stops)
    out += "<stop offset=\"" + s.first + "\" stop-color=\"" + s.second + "\"/>";
  return out;
}
} // namespace

class GradientStops : public DrawingFixture
{
protected:
  // Every 13th window pixel against the stops as drawn at t(pixel centre),
  // held to 0..1.
  void Expect(const char* name, const std::vector<Stop>& drawn, const std::function<float(float, float)>& t)
  {
    int probes = 0;
    for (int y = 3; y < 200; y += 13)
      for (int x = 3; x < 200; x += 13)
      {
        const float at = std::fmin(1.f, std::fmax(0.f, t((float)x + 0.5f, (float)y + 0.5f)));
        // A hard step (stops at one offset) blurs across a texel.
        bool nearStep = false;
        for (size_t i = 1; i < drawn.size(); i++)
          nearStep = nearStep || (drawn[i].offset == drawn[i - 1].offset && std::fabs(at - drawn[i].offset) < 0.012f);
        if (nearStep)
          continue;
        const Pixel want = ColourAt(drawn, at), got = gfx.At(x, y);
        probes++;
        EXPECT_TRUE(std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3 &&
                    got.a == 255)
          << name << " at " << x << "," << y << " t " << at << ": " << got.r << " " << got.g << " " << got.b
          << " want " << want.r << " " << want.g << " " << want.b;
      }
    EXPECT_GT(probes, 150) << name;
  }
};

TEST_F(GradientStops, SvgDocumentsDrawEveryStopThroughTheWholeTransform)
{
  std::vector<std::pair<std::string, std::string>> twenty(18, {"", "#ff0000"});
  for (int i = 0; i < 18; i++)
    twenty[(size_t)i].first = std::to_string(i / 34.f);
  twenty.insert(twenty.end(), {{"0.75", "#00ff00"}, {"1", "#0000ff"}});
  const std::string rgb = Stops({{"0", "#ff0000"}, {"0.5", "#00ff00"}, {"1", "#0000ff"}});
  const std::string redBlue = Stops({{"0", "#ff0000"}, {"1", "#0000ff"}});
  const auto alongX = [](float x, float) { return x / 200.f; };
  const auto radius = [](float r) {
    return [r](float x, float y) { return std::hypot(x - 100.f, y - 100.f) / r; };
  };
  const float tan30 = std::tan(3.14159265f / 6.f);
  const std::vector<Stop> redToBlue = {{0.f, kColorRed}, {1.f, kColorBlue}};
  const struct
  {
    const char* name;
    std::string svg;
    std::vector<Stop> drawn;
    std::function<float(float, float)> t;
  } cases[] = {
    {"red, lime, blue", Document("linearGradient", "x1=\"0\" x2=\"200\" y1=\"0\" y2=\"0\"", rgb), kRgb, alongX},
    {"offsets 0.4 and 0.6",
     Document("linearGradient", "x1=\"0\" x2=\"200\" y1=\"0\" y2=\"0\"", Stops({{"0.4", "#ff0000"}, {"0.6", "#0000ff"}})),
     {{0.4f, kColorRed}, {0.6f, kColorBlue}}, alongX},
    {"radial offsets -1 and 1",
     Document("radialGradient", "cx=\"100\" cy=\"100\" r=\"100\"", Stops({{"-1", "#ff0000"}, {"1", "#0000ff"}})), redToBlue,
     radius(100.f)},
    {"twenty stops", Document("linearGradient", "x1=\"0\" x2=\"200\" y1=\"0\" y2=\"0\"", Stops(twenty)),
     {{0.f, kColorRed}, {17.f / 34.f, kColorRed}, {0.75f, kLime}, {1.f, kColorBlue}}, alongX},
    {"rotate(90)",
     Document("radialGradient", "cx=\"0\" cy=\"0\" r=\"100\" gradientTransform=\"translate(100 100) rotate(90)\"", rgb),
     kRgb, radius(100.f)},
    {"rotate(45)",
     Document("radialGradient", "cx=\"0\" cy=\"0\" r=\"100\" gradientTransform=\"translate(100 100) rotate(45)\"", rgb),
     kRgb, radius(100.f)},
    {"scale(2 1) ellipse",
     Document("radialGradient", "cx=\"0\" cy=\"0\" r=\"50\" gradientTransform=\"translate(100 100) scale(2 1)\"",
              redBlue),
     redToBlue, [](float x, float y) { return std::hypot((x - 100.f) / 100.f, (y - 100.f) / 50.f); }},
    {"skewX(30) ellipse",
     Document("radialGradient", "cx=\"0\" cy=\"0\" r=\"60\" gradientTransform=\"translate(100 100) skewX(30)\"",
              redBlue),
     redToBlue,
     [tan30](float x, float y) { return std::hypot(x - 100.f - tan30 * (y - 100.f), y - 100.f) / 60.f; }},
    {"skewX(45) bands",
     Document("linearGradient", "x1=\"0\" x2=\"200\" y1=\"0\" y2=\"0\" gradientTransform=\"skewX(45)\"", rgb), kRgb,
     [](float x, float y) { return (x - y) / 200.f; }},
    {"scale(2 1) bands",
     Document("linearGradient", "x1=\"0\" x2=\"100\" y1=\"0\" y2=\"100\" gradientTransform=\"scale(2 1)\"", rgb), kRgb,
     [](float x, float y) { return (x / 2.f + y) / 200.f; }},
    {"a million units in 200 pixels",
     Document("linearGradient", "x1=\"0\" x2=\"1000000\" y1=\"0\" y2=\"0\"", rgb, "1000000"),
     kRgb, alongX},
    // In the box's units a plain number is a fraction of the box.
    {"box units x2 1", Document("linearGradient", "gradientUnits=\"objectBoundingBox\" x2=\"1\"", redBlue), redToBlue,
     alongX},
    {"box units cx cy r 0.5",
     Document("radialGradient", "gradientUnits=\"objectBoundingBox\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"", redBlue),
     redToBlue, radius(100.f)},
    {"two stops, a million units",
     Document("radialGradient", "cx=\"500000\" cy=\"500000\" r=\"500000\"", redBlue, "1000000"),
     redToBlue, radius(100.f)},
  };
  for (const auto& c : cases)
  {
    const ISvgDocument doc = gfx.LoadSVGFromMemory(c.name, c.svg.c_str(), -1);
    ASSERT_TRUE(doc.IsValid()) << c.name;
    Frame([&] { gfx.DrawSVG(doc, IRECT(0, 0, 200, 200)); });
    Expect(c.name, c.drawn, c.t);
  }
}

// A pattern built in code: an offset that falls back is raised to the one
// before (the SVG parser raises its own before the renderer sees them).
TEST_F(GradientStops, PatternOffsetsThatFallBackAreRaised)
{
  const IPaintPattern raised =
    IPaintPattern::CreateLinearGradient(0, 0, 200, 0, {{kColorRed, 0.f}, {kLime, 0.7f}, {kColorBlue, 0.3f}});
  Frame([&] {
    gfx.PathRect(IRECT(0, 0, 200, 200));
    gfx.PathFill(raised);
  });
  Expect("raised", {{0.f, kColorRed}, {0.7f, kLime}, {0.7f, kColorBlue}}, [](float x, float) { return x / 200.f; });
}
