// Ramp paints in the GL back end's calls: one texture row per distinct ramp,
// uploaded when it changes, bound on unit 1 so that batches stay whole; and
// no value that is not a number reaches the uniforms.

#include <algorithm>
#include <cmath>

#include "renderer/CanvasGradientRamp.h"
#include "renderer/GLSequenceFixture.h"

namespace {
// Fills a buffer of kCanvasRampBytes through CanvasRampBuilder with stops at 0, 0.5 and 1. The
// first stop's red and the last stop's blue come from the arguments, so TwoColourRamp(1, 1) and
// TwoColourRamp(0.5f, 1) count as two ramps, as the two uploaded rows below show.
std::vector<unsigned char> TwoColourRamp(float red, float blue)
{
  std::vector<unsigned char> texels(kCanvasRampBytes);
  CanvasRampBuilder builder(texels.data());
  builder.AddStop(0.f, CanvasRGBAf(red, 0, 0, 1));
  builder.AddStop(0.5f, CanvasRGBAf(0, 1, 0, 1));
  builder.AddStop(1.f, CanvasRGBAf(0, 0, blue, 1));
  builder.Finish();
  return texels;
}

// The six floats passed to CanvasRampGradient with kCanvasRampLinear in this file's tests.
const float kAlongX[6] = {0, 100, 100, 0, 0, 0};
} // namespace

TEST_F(GLSequence, RampsShareRowsUploadOnlyChangesAndKeepTheBatch)
{
  const std::vector<unsigned char> a = TwoColourRamp(1, 1), b2 = TwoColourRamp(0.5f, 1);
  // Each ramp rectangle is followed by a half-transparent colour rectangle, so ramp calls and
  // colour calls alternate within one frame. The single draw checked below shows that neither kind
  // splits the batch.
  auto frame = [&](std::initializer_list<const std::vector<unsigned char>*> ramps) {
    canvas->StartFrame(100.f, 100.f, 1.f);
    float y = 0.f;
    for (const std::vector<unsigned char>* r : ramps)
    {
      canvas->SetFillPaint(CanvasRampGradient(kCanvasRampLinear, kAlongX, r->data(), CanvasRGBAf(0, 0, 1, 1)));
      Rect(0.f, y, 50.f, 5.f);
      canvas->SetFillColor(CanvasRGBAf(1, 1, 1, 0.5f));
      Rect(60.f, y, 5.f, 5.f);
      y += 10.f;
    }
    return SubmitCalls();
  };
  // Three ramps, two alike, among colours: two rows uploaded at once, one draw.
  const Lines first = frame({&a, &b2, &a});
  const std::vector<GLRecord> uploads = RecordingGL::Named("glTexSubImage2D");
  ASSERT_EQ(uploads.size(), 1u);
  // Arguments 4 and 5 are the width and height. One upload of kCanvasRampWidth by 2 at row 0
  // covers a and b2, and the second a reuses row 0.
  EXPECT_EQ(uploads[0].args, (std::vector<double>{cgl::kTexture2D, 0, 0, 0, kCanvasRampWidth, 2, cgl::kRGBA,
                                                   cgl::kUnsignedByte, 0}));
  // Argument 4 of glTexImage2D is the height, so the ramp texture is allocated with all kRampRows
  // rows at once. Later changes only use glTexSubImage2D.
  EXPECT_EQ(RecordingGL::Named("glTexImage2D").back().Arg(4), CanvasGLBackend::kRampRows);
  EXPECT_EQ(std::count_if(first.begin(), first.end(), [](const std::string& l) { return l.rfind("glDraw", 0) == 0; }),
            1);
  const double rampName = b->FindTexture(b->rampImage)->tex;
  const Lines all = RecordingGL::Lines(mark);
  // Unit 1 is made active only to bind the ramp texture, then unit 0 is made active again, so
  // later image binds land on unit 0.
  const Lines bindUnit1 = {L("glActiveTexture", {cgl::kTexture1}), L("glBindTexture", {cgl::kTexture2D, rampName}),
                           L("glActiveTexture", {cgl::kTexture0})};
  EXPECT_NE(std::search(all.begin(), all.end(), bindUnit1.begin(), bindUnit1.end()), all.end());
  const auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 6u);
  // Rows are addressed at their centres in normalised texture space: row 0 at 0.5 / kRampRows, row
  // 1 at 1.5 / kRampRows.
  const float row0 = 0.5f / CanvasGLBackend::kRampRows, row1 = 1.5f / CanvasGLBackend::kRampRows;
  const float rows[] = {row0, 0, row1, 0, row0, 0};
  for (size_t i = 0; i < 6; i++)
  {
    EXPECT_EQ(blocks[i][kType], i % 2 ? 0.f : 4.f) << i;
    EXPECT_FLOAT_EQ(blocks[i][kPaintMat + 3], rows[i]) << i;
  }

  // The same ramps again: nothing uploaded. A changed one: its row alone.
  size_t before = RecordingGL::Named("glTexSubImage2D").size();
  // b2 and a already hold rows 1 and 0 from the first frame, so their texels match what the
  // texture has.
  frame({&b2, &a});
  EXPECT_EQ(RecordingGL::Named("glTexSubImage2D").size(), before);
  const std::vector<unsigned char> c = TwoColourRamp(0.25f, 0.5f);
  frame({&a, &c});
  ASSERT_EQ(RecordingGL::Named("glTexSubImage2D").size(), before + 1);
  // Argument 3 is the y offset and argument 5 the height, so c is written into row 2 alone.
  EXPECT_EQ(RecordingGL::Named("glTexSubImage2D").back().Arg(3), 2);
  EXPECT_EQ(RecordingGL::Named("glTexSubImage2D").back().Arg(5), 1);

  // A frame without ramps leaves unit 1 alone.
  canvas->StartFrame(100.f, 100.f, 1.f);
  Rect(0.f, 0.f, 10.f, 10.f);
  const Lines plain = Submit();
  EXPECT_EQ(std::count(plain.begin(), plain.end(), L("glActiveTexture", {cgl::kTexture1})), 0);
}

// An opaque ramp over the whole view is no clear even when its ends agree,
// and a radial ramp is type 5.
TEST_F(GLSequence, RampsAreNeverClearsAndRadialOnesHaveTheirType)
{
  std::vector<unsigned char> texels(kCanvasRampBytes);
  CanvasRampBuilder builder(texels.data());
  builder.AddStop(0.f, CanvasRGBAf(1, 0, 0, 1));
  builder.AddStop(0.5f, CanvasRGBAf(0, 1, 0, 1));
  builder.AddStop(1.f, CanvasRGBAf(1, 0, 0, 1));
  builder.Finish();
  const float centre[6] = {50, 0, 0, 50, 50, 50};
  canvas->SetFillPaint(CanvasRampGradient(kCanvasRampRadial, centre, texels.data(), CanvasRGBAf(1, 0, 0, 1)));
  // The rectangle covers the whole 100 by 100 view with an opaque ramp whose first and last stops
  // are the same red, yet no glClear of the colour buffer may appear.
  Rect(0.f, 0.f, 100.f, 100.f);
  const Lines calls = Submit();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), L("glClear", {cgl::kColorBufferBit})), 0);
  ASSERT_EQ(Blocks().size(), 1u);
  EXPECT_EQ(Blocks()[0][kType], 5.f);
  // Slot kInner + 3 carries the paint's alpha, 1 here because the global alpha is left at its
  // default.
  EXPECT_EQ(Blocks()[0][kInner + 3], 1.f);
}

TEST_F(GLSequence, AnAlphaThatIsNoNumberIsIgnored)
{
  const std::vector<unsigned char> ramp = TwoColourRamp(1, 1);
  for (float alpha : {NAN, INFINITY, -INFINITY})
  {
    canvas->StartFrame(100.f, 100.f, 1.f);
    canvas->SetGlobalAlpha(0.5f);
    // NaN, +inf and -inf are each set after a valid 0.5, and the state must still read 0.5
    // afterwards.
    canvas->SetGlobalAlpha(alpha);
    EXPECT_EQ(canvas->State().alpha, 0.5f);
    canvas->SetFillColor(CanvasRGBAf(1, 0, 0, 1));
    Rect(0.f, 0.f, 10.f, 10.f);
    canvas->SetFillPaint(CanvasLinearGradient(0, 0, 10, 0, CanvasRGBAf(1, 0, 0, 1), CanvasRGBAf(0, 0, 1, 1)));
    Rect(20.f, 0.f, 10.f, 10.f);
    canvas->SetFillPaint(CanvasRampGradient(kCanvasRampLinear, kAlongX, ramp.data(), CanvasRGBAf(0, 0, 1, 1)));
    Rect(40.f, 0.f, 10.f, 10.f);
    canvas->SetStrokeColor(CanvasRGBAf(0, 1, 0, 1));
    // This adds a fourth call, so the colour, gradient, ramp and stroke blocks are all checked.
    canvas->StrokePath();
    Submit();
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 4u);
    for (const auto& block : blocks)
    {
      for (float v : block)
        EXPECT_TRUE(std::isfinite(v)) << alpha;
      // Every colour here has alpha 1, so 0.5 is the kept global alpha multiplied in.
      EXPECT_EQ(block[kInner + 3], 0.5f) << alpha;
    }
  }
}
