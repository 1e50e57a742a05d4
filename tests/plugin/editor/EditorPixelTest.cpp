// The opened editor drawn by the real back end on llvmpipe, checked at
// fixed pixels after a test tone has run through the plug-in.
#include <gtest/gtest.h>

#include <cmath>

#include "EditorPixelChecks.h"
#include "HeadlessEditor.h"

using namespace murkwisp_test;

TEST(EditorPixelTest, OpenedEditorShowsLEDsHandlesAndLitMeters)
{
  HeadlessEditor ed;
  ASSERT_TRUE(ed.Open()) << ed.Error();
  // A 440 Hz tone at -6 dBFS, then the idle tick that hands the meters
  // their packets.
  StereoBuffers buf(512);
  for (int block = 0; block < 40; ++block)
  {
    for (int i = 0; i < 512; ++i)
      buf.l[i] = buf.r[i] = 0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * (block * 512 + i) / 48000.0);
    ed.plugin->ProcessBlock(buf.Inputs(), buf.Outputs(), 512);
  }
  ed.plugin->OnIdle();
  // Several frames, so every flicker has moved on from its start.
  for (int i = 0; i < 5; ++i)
    ed.Frame();
  ed.Gfx().ReadWindow();
  const auto failures = CheckEditorPixels([&](int x, int y) {
    const ifx::testkit::Pixel p = ed.Gfx().At(x, y);
    return EditorPixel{p.r, p.g, p.b};
  });
  for (const std::string& f : failures)
    ADD_FAILURE() << f;
  if (!failures.empty())
    ed.Gfx().WriteWindowPng("editor_pixel_test.png");
}

// The divider under the title: the whisper colour (60, 100, 100) at half
// alpha from 30 % to 70 % of its width, fading to nothing at both ends, over
// the backdrop just above it; about (39, 58, 57) in the middle.
TEST(EditorPixelTest, DividerFadesInAndOutAcrossItsWidth)
{
  HeadlessEditor ed;
  ASSERT_TRUE(ed.Open()) << ed.Error();
  ed.HideAnimatedBackground();
  ed.Gfx().MarkAllControlsDirty();
  ASSERT_TRUE(ed.Frame());
  ed.Gfx().ReadWindow();
  for (int x : {318, 321, 340, 400, 460, 488, 600, 712, 760, 820, 870, 878, 882})
  {
    const float t = ((float)x + 0.5f - 320.f) / 560.f;
    const float a = 127.f / 255.f * (t < 0.f || t > 1.f ? 0.f : std::fmin(1.f, std::fmin(t, 1.f - t) / 0.3f));
    const ifx::testkit::Pixel under = ed.Gfx().At(x, 541), p = ed.Gfx().At(x, 543), q = ed.Gfx().At(x, 544);
    for (const ifx::testkit::Pixel& d : {p, q})
    {
      EXPECT_NEAR(d.r, under.r + (60.f - (float)under.r) * a, 2.f) << x;
      EXPECT_NEAR(d.g, under.g + (100.f - (float)under.g) * a, 2.f) << x;
      EXPECT_NEAR(d.b, under.b + (100.f - (float)under.b) * a, 2.f) << x;
    }
  }
  EXPECT_TRUE(ed.Gfx().At(600, 543).r == 39 && ed.Gfx().At(600, 543).g == 58 && ed.Gfx().At(600, 543).b == 57);
}
