// The GL back end's exact call sequences (batches, stencil fills, strokes,
// clears, blend and texture state, uniform blocks) on a recording GL table.

#include <algorithm>
#include <cmath>

#include "renderer/CanvasGradientRamp.h"
#include "renderer/GLSequenceFixture.h"

TEST_F(GLSequence, FrameSetsItsStateUploadsOnceAndRestores)
{
  Rect(10.f, 10.f, 20.f, 20.f);
  const Lines frame = Submit();
  // Each vertex is four floats (x, y, u, v), so 14 vertices take 14 * 16 = 224 bytes, with the
  // texture coordinate at offset 8. The indices are unsigned shorts, 30 * 2 bytes, and
  // glUniform4fv sends 11 vec4 per block. After the draw the state is torn down: attributes are
  // disabled, culling is turned off, and the buffers and program are unbound.
  const Lines expected = {
    L("glUseProgram", {(double)b->program}),
    L("glEnable", {cgl::kCullFace}),
    L("glCullFace", {cgl::kBack}),
    L("glFrontFace", {cgl::kCCW}),
    L("glEnable", {cgl::kBlend}),
    L("glDisable", {cgl::kDepthTest}),
    L("glDisable", {cgl::kScissorTest}),
    L("glColorMask", {1, 1, 1, 1}),
    L("glStencilMask", {kAll}),
    L("glStencilOp", {cgl::kKeep, cgl::kKeep, cgl::kKeep}),
    L("glStencilFunc", {cgl::kAlways, 0, kAll}),
    L("glActiveTexture", {cgl::kTexture0}),
    L("glBindTexture", {cgl::kTexture2D, 0}),
    L("glBindBuffer", {cgl::kArrayBuffer, (double)b->vertBuf}),
    L("glBufferData", {cgl::kArrayBuffer, 14 * 16, 0, cgl::kStreamDraw}),
    L("glEnableVertexAttribArray", {0}),
    L("glEnableVertexAttribArray", {1}),
    L("glVertexAttribPointer", {0, 2, cgl::kFloat, 0, 16, 0}),
    L("glVertexAttribPointer", {1, 2, cgl::kFloat, 0, 16, 8}),
    // Each vertex's paint slot.
    L("glBindBuffer", {cgl::kArrayBuffer, (double)b->slotBuf}),
    L("glBufferData", {cgl::kArrayBuffer, 14 * 4, 0, cgl::kStreamDraw}),
    L("glEnableVertexAttribArray", {2}),
    L("glVertexAttribPointer", {2, 1, cgl::kFloat, 0, 4, 0}),
    // Fan and fringe strip as 2 + 8 triangles.
    L("glBindBuffer", {cgl::kElementArrayBuffer, (double)b->indexBuf}),
    L("glBufferData", {cgl::kElementArrayBuffer, 30 * 2, 0, cgl::kStreamDraw}),
    L("glUniform1i", {(double)b->locTex, 0}),
    L("glUniform2fv", {(double)b->locViewSize, 1, 0}),
    L("glBlendFuncSeparate", {cgl::kOne, cgl::kOneMinusSrcAlpha, cgl::kOne, cgl::kOneMinusSrcAlpha}),
    // One convex path: no stencil, and no texture to sample.
    L("glUniform4fv", {(double)b->locFrag, 11, 0}),
    L("glDrawElements", {cgl::kTriangles, 30, cgl::kUnsignedShort, 0}),
    L("glDisableVertexAttribArray", {0}),
    L("glDisableVertexAttribArray", {1}),
    L("glDisableVertexAttribArray", {2}),
    L("glDisable", {cgl::kCullFace}),
    L("glBindBuffer", {cgl::kArrayBuffer, 0}),
    L("glBindBuffer", {cgl::kElementArrayBuffer, 0}),
    L("glUseProgram", {0}),
  };
  EXPECT_EQ(frame, expected);
  // The view size uniform holds the frame's 100 by 100.
  EXPECT_EQ(RecordingGL::Named("glUniform2fv").back().floats, (std::vector<float>{100.f, 100.f}));
  // Triangles in GL's own order for fans and strips (odd strip triangles
  // swap their first two), so no winding flips under back-face culling.
  const std::vector<int> triangles = {0, 1, 2, 0, 2, 3,  4,  5, 6,  6,  5,  7,  6,  7,  8,
                                      8, 7, 9, 8, 9, 10, 10, 9, 11, 10, 11, 12, 12, 11, 13};
  // Fan vertices 0 to 3 make (0,1,2) and (0,2,3). Strip vertices 4 to 13 make 8 triangles, and the
  // second of these is (6,5,7), not (5,6,7).
  EXPECT_EQ(Indices(), triangles);
  // All 14 vertices read block 0, the only block uploaded.
  EXPECT_EQ(Slots(), std::vector<float>(14, 0.f));

  // Nothing queued: nothing drawn.
  EXPECT_TRUE(Submit().empty());
}

TEST_F(GLSequence, ConcaveFillCountsWindingsThenCoversWhereSet)
{
  // Two rectangles in one path make the fill concave, so it takes the stencil route instead of a
  // direct draw.
  canvas->BeginPath();
  canvas->AddRectangle(10.f, 10.f, 20.f, 20.f);
  canvas->AddRectangle(50.f, 10.f, 20.f, 20.f);
  canvas->FillPath();
  // Each sub-path is a fan of 4 and a fringe strip of 10: fans at 0 and 14, fringes at 4 and 18,
  // and the cover quad at 28, which makes 32 vertices. Front faces increment and back faces
  // decrement the stencil with wrap. Culling is off and colour writes are masked, so the stencil
  // ends up holding each pixel's winding count.
  const Lines expected = {
    L("glEnable", {cgl::kStencilTest}),
    L("glStencilMask", {0xff}),
    L("glStencilFunc", {cgl::kAlways, 0, 0xff}),
    L("glColorMask", {0, 0, 0, 0}),
    L("glUniform4fv", {(double)b->locFrag, 11, 0}),
    L("glBindTexture", {cgl::kTexture2D, DummyName()}),
    L("glStencilOpSeparate", {cgl::kFront, cgl::kKeep, cgl::kKeep, cgl::kIncrWrap}),
    L("glStencilOpSeparate", {cgl::kBack, cgl::kKeep, cgl::kKeep, cgl::kDecrWrap}),
    L("glDisable", {cgl::kCullFace}),
    L("glDrawArrays", {cgl::kTriangleFan, 0, 4}),
    L("glDrawArrays", {cgl::kTriangleFan, 14, 4}),
    L("glEnable", {cgl::kCullFace}),
    L("glColorMask", {1, 1, 1, 1}),
    L("glUniform4fv", {(double)b->locFrag, 11, 0}),
    // The fringes only outside the filled area.
    L("glStencilFunc", {cgl::kEqual, 0, 0xff}),
    L("glStencilOp", {cgl::kKeep, cgl::kKeep, cgl::kKeep}),
    L("glDrawArrays", {cgl::kTriangleStrip, 4, 10}),
    L("glDrawArrays", {cgl::kTriangleStrip, 18, 10}),
    // The cover quad where set, zeroing the stencil.
    L("glStencilFunc", {cgl::kNotEqual, 0, 0xff}),
    L("glStencilOp", {cgl::kZero, cgl::kZero, cgl::kZero}),
    L("glDrawArrays", {cgl::kTriangleStrip, 28, 4}),
    L("glDisable", {cgl::kStencilTest}),
  };
  EXPECT_EQ(SubmitCalls(), expected);

  // The stencil block is blank but for its threshold and type.
  const auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  // A block is 44 floats, the 11 vec4 of one uniform upload. The stencil pass sets only the
  // threshold (-1) and type 2.
  for (int i = 0; i < 44; i++)
    EXPECT_FLOAT_EQ(blocks[0][i], i == kStrokeThr ? -1.f : i == kType ? 2.f : 0.f) << i;
  EXPECT_FLOAT_EQ(blocks[1][kInner + 3], 1.f);
  EXPECT_FLOAT_EQ(blocks[1][kStrokeMult], 1.f); // width = fringe
  EXPECT_FLOAT_EQ(blocks[1][kStrokeThr], -1.f);
  // Drawn on its own: its vertices read the table's first block.
  EXPECT_EQ(Slots(), std::vector<float>(32, 0.f));
}

TEST_F(GLSequence, CoverQuadRunsOverTheBoundsFromTheFarCorner)
{
  canvas->BeginPath();
  canvas->AddRectangle(10.f, 10.f, 20.f, 20.f);
  canvas->AddRectangle(50.f, 15.f, 20.f, 20.f);
  canvas->FillPath();
  // Both sub-paths form a single call, and its triangleOffset points at the cover quad.
  ASSERT_EQ(b->ncalls, 1);
  const CanvasVertex* q = b->verts + b->calls[0].triangleOffset;
  // The two rectangles together span x 10..70 and y 10..35, since the second reaches from 15 to
  // 35. The strip starts at the far corner (max x, max y) and ends at (min x, min y).
  const float expected[4][2] = {{70.f, 35.f}, {70.f, 10.f}, {10.f, 35.f}, {10.f, 10.f}};
  for (int i = 0; i < 4; i++)
  {
    EXPECT_FLOAT_EQ(q[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(q[i].y, expected[i][1]) << i;
    EXPECT_FLOAT_EQ(q[i].u, 0.5f);
    EXPECT_FLOAT_EQ(q[i].v, 1.f);
  }
}

TEST_F(GLSequence, BlendFunctionIsSetOnlyWhenItChanges)
{
  Rect(0.f, 0.f, 10.f, 10.f);
  Rect(20.f, 0.f, 10.f, 10.f);
  canvas->SetCompositeOperation(kCanvasLighter);
  Rect(40.f, 0.f, 10.f, 10.f);
  // The composite is written straight into the state with 2048 among its factors, a value that is
  // none of the known factors.
  canvas->State().composite = CanvasComposite{kCanvasOne, kCanvasOne, 2048, kCanvasOne};
  Rect(60.f, 0.f, 10.f, 10.f);
  Submit();
  const auto blends = RecordingGL::Named("glBlendFuncSeparate");
  // There are three calls, not four: the second rectangle keeps the first one's source-over, so no
  // call comes between them.
  ASSERT_EQ(blends.size(), 3u);
  EXPECT_EQ(blends[0].args,
            (std::vector<double>{cgl::kOne, cgl::kOneMinusSrcAlpha, cgl::kOne, cgl::kOneMinusSrcAlpha}));
  EXPECT_EQ(blends[1].args, (std::vector<double>{cgl::kOne, cgl::kOne, cgl::kOne, cgl::kOne}));
  EXPECT_EQ(blends[2].args, blends[0].args); // an unknown factor falls back to source-over
}

class GLStencilStrokeSequence : public GLSequence
{
protected:
  // Adds kCanvasGLStencilStrokes to anti-aliasing, so strokes take the three-pass stencil route.
  int Flags() const override { return kCanvasGLAntiAlias | kCanvasGLStencilStrokes; }
};

TEST_F(GLStencilStrokeSequence, MiddleOnceThenEdgeThenClear)
{
  canvas->MoveTo(10.f, 10.f);
  canvas->LineTo(50.f, 10.f);
  canvas->StrokePath();
  // The line from 10 to 50 is one strip of 8 vertices, drawn three times. First it draws where the
  // stencil is 0 and increments it, so each middle pixel is written once. Next the anti-aliased
  // edge draws with the stencil kept, so only pixels still at 0 are touched. Last, with colour
  // masked, it zeroes the stencil wherever the strip covers.
  const Lines expected = {
    L("glEnable", {cgl::kStencilTest}),
    L("glStencilMask", {0xff}),
    L("glStencilFunc", {cgl::kEqual, 0, 0xff}),
    L("glStencilOp", {cgl::kKeep, cgl::kKeep, cgl::kIncr}),
    L("glUniform4fv", {(double)b->locFrag, 11, 0}),
    L("glBindTexture", {cgl::kTexture2D, DummyName()}),
    L("glDrawArrays", {cgl::kTriangleStrip, 0, 8}),
    L("glUniform4fv", {(double)b->locFrag, 11, 0}),
    L("glStencilOp", {cgl::kKeep, cgl::kKeep, cgl::kKeep}),
    L("glDrawArrays", {cgl::kTriangleStrip, 0, 8}),
    L("glColorMask", {0, 0, 0, 0}),
    L("glStencilFunc", {cgl::kAlways, 0, 0xff}),
    L("glStencilOp", {cgl::kZero, cgl::kZero, cgl::kZero}),
    L("glDrawArrays", {cgl::kTriangleStrip, 0, 8}),
    L("glColorMask", {1, 1, 1, 1}),
    L("glDisable", {cgl::kStencilTest}),
  };
  EXPECT_EQ(SubmitCalls(), expected);
  const auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_NEAR(blocks[0][kStrokeThr], 1.f - 0.5f / 255.f, 1e-7); // the solid middle first
  EXPECT_FLOAT_EQ(blocks[1][kStrokeThr], -1.f);
  EXPECT_FLOAT_EQ(blocks[1][kStrokeMult], (1.f * 0.5f + 0.5f) / 1.f);
}

TEST_F(GLSequence, PlainStrokesAndTrianglesDrawStraightAway)
{
  // A width-4 line from (10,10) to (50,10) is a strip of 8 vertices, 6 triangles and 18 indices.
  canvas->SetStrokeWidth(4.f);
  canvas->MoveTo(10.f, 10.f);
  canvas->LineTo(50.f, 10.f);
  canvas->StrokePath();
  CanvasBackend& t = canvas->backend;
  const int atlas = canvas->fontImages[0];
  CanvasPaint paint = CanvasColorPaint(CanvasRGBAf(1, 0, 0, 1));
  paint.image = atlas;
  const CanvasVertex tri[3] = {{0, 0, 0, 0}, {10, 0, 1, 0}, {0, 10, 0, 1}};
  // Three textured triangles go straight to the back end's queueTriangles with the first font
  // atlas as their image, making a second call.
  t.queueTriangles(t.user, &paint, CanvasCompositeForOperation(kCanvasSourceOver), &canvas->State().scissor, tri, 3,
                   1.f);
  // One batch: both blocks in one upload, the atlas bound once, one draw of
  // the strip's 6 triangles and the text's one.
  const Lines expected = {
    L("glUniform4fv", {(double)b->locFrag, 22, 0}),
    L("glBindTexture", {cgl::kTexture2D, (double)b->FindTexture(atlas)->tex}),
    L("glDrawElements", {cgl::kTriangles, 21, cgl::kUnsignedShort, 0}),
  };
  EXPECT_EQ(SubmitCalls(), expected);
  const auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_FLOAT_EQ(blocks[0][kStrokeMult], (4.f * 0.5f + 0.5f) / 1.f);
  EXPECT_FLOAT_EQ(blocks[0][kType], 0.f);
  EXPECT_FLOAT_EQ(blocks[1][kType], 3.f);
  EXPECT_FLOAT_EQ(blocks[1][kTexType], 2.f); // alpha atlas
  EXPECT_FLOAT_EQ(blocks[1][kStrokeMult], 1.f);
  const std::vector<int> indices = Indices();
  ASSERT_EQ(indices.size(), 21u);
  // The triangles' indices follow the stroke's 8 vertices, as 8 to 10, and those 3 vertices read
  // block 1.
  EXPECT_EQ(std::vector<int>(indices.end() - 3, indices.end()), (std::vector<int>{8, 9, 10}));
  EXPECT_EQ(Slots(), (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
}

TEST_F(GLSequence, UniformBlockLaysOutScissorAndPaint)
{
  canvas->StartFrame(100.f, 100.f, 2.f); // fringe 0.5
  canvas->Translate(10.f, 20.f);
  canvas->Scale(2.f, 2.f);
  // Under the transform the clip 0..10 lies at x 10..30 and y 20..40, while its half extent of 5
  // stays in local units.
  canvas->SetClipRect(0.f, 0.f, 10.f, 10.f);
  canvas->SetFillPaint(CanvasBoxGradient(0.f, 0.f, 20.f, 10.f, 3.f, 4.f, CanvasRGBAf(1.f, 0.5f, 0.f, 0.5f),
                                         CanvasRGBAf(0.f, 0.f, 1.f, 0.25f)));
  Rect(0.f, 0.f, 5.f, 5.f);
  Submit();
  const auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  const std::vector<float>& f = blocks[0];
  // Scissor: centre (5, 5) under x2 + (10, 20) is (20, 30); its inverse as
  // three columns.
  const float scissor[12] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, -10.f, -15.f, 1.f, 0};
  // The 20 by 10 box gradient has its centre at (10, 5), which the transform takes to (30, 30).
  // Its inverse therefore scales by 0.5 and translates by (-15, -15).
  const float paint[12] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, -15.f, -15.f, 1.f, 0};
  for (int i = 0; i < 12; i++)
  {
    EXPECT_FLOAT_EQ(f[kScissorMat + i], scissor[i]) << i;
    EXPECT_FLOAT_EQ(f[kPaintMat + i], paint[i]) << i;
  }
  // Colours arrive premultiplied: inner (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5), and outer
  // (0, 0, 1, 0.25) becomes (0, 0, 0.25, 0.25).
  const float inner[4] = {0.5f, 0.25f, 0.f, 0.5f}, outer[4] = {0.f, 0.f, 0.25f, 0.25f};
  for (int i = 0; i < 4; i++)
  {
    EXPECT_FLOAT_EQ(f[kInner + i], inner[i]) << i;
    EXPECT_FLOAT_EQ(f[kOuter + i], outer[i]) << i;
  }
  EXPECT_FLOAT_EQ(f[kScissorExt], 5.f);
  EXPECT_FLOAT_EQ(f[kScissorExt + 1], 5.f);
  EXPECT_FLOAT_EQ(f[kScissorScale], 4.f); // axis scale 2 over fringe 0.5
  EXPECT_FLOAT_EQ(f[kScissorScale + 1], 4.f);
  // The extent is half the gradient's 20 by 10 size.
  EXPECT_FLOAT_EQ(f[kExtent], 10.f);
  EXPECT_FLOAT_EQ(f[kExtent + 1], 5.f);
  EXPECT_FLOAT_EQ(f[kRadius], 3.f);
  EXPECT_FLOAT_EQ(f[kFeather], 4.f);
  // A plain fill keeps a stroke multiplier of 1 and a threshold of -1.
  EXPECT_FLOAT_EQ(f[kStrokeMult], 1.f);
  EXPECT_FLOAT_EQ(f[kStrokeThr], -1.f);
  EXPECT_FLOAT_EQ(f[kTexType], 0.f);
  EXPECT_FLOAT_EQ(f[kType], 0.f);
}

TEST_F(GLSequence, ImagePaintsPickTheirTextureTypeAndFlipRenderTargets)
{
  CanvasBackend& t = canvas->backend;
  // Three 4 by 4 images: one without flags, one premultiplied, and one flipped in y.
  const int straight = t.makeTexture(t.user, kCanvasTextureRGBA, 4, 4, 0, nullptr);
  const int premul = t.makeTexture(t.user, kCanvasTextureRGBA, 4, 4, kCanvasImagePremultiplied, nullptr);
  const int flipped = t.makeTexture(t.user, kCanvasTextureRGBA, 4, 4, kCanvasImageFlipY, nullptr);
  for (int image : {straight, premul, flipped})
  {
    canvas->SetFillPaint(CanvasImagePattern(0.f, 0.f, 40.f, 20.f, 0.f, image, 1.f));
    Rect(0.f, 0.f, 40.f, 20.f);
  }
  Submit();
  const auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 3u);
  // The image without flags is sampled as tex type 1, and the premultiplied one as 0.
  EXPECT_FLOAT_EQ(blocks[0][kTexType], 1.f);
  EXPECT_FLOAT_EQ(blocks[1][kTexType], 0.f);
  for (const auto& f : blocks)
  {
    EXPECT_FLOAT_EQ(f[kType], 1.f);
    EXPECT_FLOAT_EQ(f[kFeather], 0.f);
  }
  // Flipped about the pattern's middle row: y -> 20 - y.
  const float flip[12] = {1.f, 0, 0, 0, 0, -1.f, 0, 0, 0, 20.f, 1.f, 0};
  for (int i = 0; i < 12; i++)
    EXPECT_FLOAT_EQ(blocks[2][kPaintMat + i], flip[i]) << i;
  // Without the flip, the pattern's y translation stays 0.
  EXPECT_FLOAT_EQ(blocks[0][kPaintMat + 9], 0.f);
}

TEST_F(GLSequence, TexturesUploadWithTheirFormatFiltersAndWraps)
{
  CanvasBackend& t = canvas->backend;
  size_t first = RecordingGL::Log().size();
  // An 8 by 4 alpha image with mipmaps, nearest filtering and repeat in x only.
  const int alpha = t.makeTexture(t.user, kCanvasTextureAlpha, 8, 4,
                                  kCanvasImageMipmaps | kCanvasImageNearest | kCanvasImageRepeatX, nullptr);
  ASSERT_NE(alpha, 0);
  const double name = b->FindTexture(alpha)->tex;
  // The alpha format uploads as luminance, and rows are read tightly (alignment 1, row length 8).
  // The unpack state returns to GL's defaults (4 and 0) before the texture is unbound, so later
  // uploads start from them. Mipmap generation is set before glTexImage2D, and nearest filtering
  // with mipmaps gives kNearestMipmapNearest.
  const Lines expected = {
    L("glGenTextures", {1, 0}),
    L("glBindTexture", {cgl::kTexture2D, name}),
    L("glPixelStorei", {cgl::kUnpackAlignment, 1}),
    L("glPixelStorei", {cgl::kUnpackRowLength, 8}),
    L("glPixelStorei", {cgl::kUnpackSkipPixels, 0}),
    L("glPixelStorei", {cgl::kUnpackSkipRows, 0}),
    L("glTexParameteri", {cgl::kTexture2D, cgl::kGenerateMipmap, 1}),
    L("glTexImage2D", {cgl::kTexture2D, 0, cgl::kLuminance, 8, 4, 0, cgl::kLuminance, cgl::kUnsignedByte, 0}),
    L("glTexParameteri", {cgl::kTexture2D, cgl::kTextureMinFilter, cgl::kNearestMipmapNearest}),
    L("glTexParameteri", {cgl::kTexture2D, cgl::kTextureMagFilter, cgl::kNearest}),
    L("glTexParameteri", {cgl::kTexture2D, cgl::kTextureWrapS, cgl::kRepeat}),
    L("glTexParameteri", {cgl::kTexture2D, cgl::kTextureWrapT, cgl::kClampToEdge}),
    L("glPixelStorei", {cgl::kUnpackAlignment, 4}),
    L("glPixelStorei", {cgl::kUnpackRowLength, 0}),
    L("glPixelStorei", {cgl::kUnpackSkipPixels, 0}),
    L("glPixelStorei", {cgl::kUnpackSkipRows, 0}),
    L("glBindTexture", {cgl::kTexture2D, 0}),
  };
  EXPECT_EQ(RecordingGL::Lines(first), expected);

  first = RecordingGL::Log().size();
  const int rgba = t.makeTexture(t.user, kCanvasTextureRGBA, 2, 2, kCanvasImageMipmaps | kCanvasImageRepeatY, nullptr);
  // The pixel store, generation and bind calls are filtered out, leaving the format, filters and
  // wraps.
  const Lines rgbaLines = RecordingGL::Lines(first, {"glPixelStorei", "glGenTextures", "glBindTexture"});
  // Without the nearest flag, mipmaps give linear-mipmap-linear filtering. Repeat in y alone wraps
  // T, while S is clamped.
  const Lines rgbaExpected = {
    L("glTexParameteri", {cgl::kTexture2D, cgl::kGenerateMipmap, 1}),
    L("glTexImage2D", {cgl::kTexture2D, 0, cgl::kRGBA, 2, 2, 0, cgl::kRGBA, cgl::kUnsignedByte, 0}),
    L("glTexParameteri", {cgl::kTexture2D, cgl::kTextureMinFilter, cgl::kLinearMipmapLinear}),
    L("glTexParameteri", {cgl::kTexture2D, cgl::kTextureMagFilter, cgl::kLinear}),
    L("glTexParameteri", {cgl::kTexture2D, cgl::kTextureWrapS, cgl::kClampToEdge}),
    L("glTexParameteri", {cgl::kTexture2D, cgl::kTextureWrapT, cgl::kRepeat}),
  };
  EXPECT_EQ(rgbaLines, rgbaExpected);

  // A sub-rectangle comes out of the full-width source.
  first = RecordingGL::Log().size();
  const unsigned char data[8 * 4] = {};
  // Writes 3 by 2 texels at (2, 1) from data laid out at the texture's full width of 8. A row
  // length of 8, with 2 pixels and 1 row skipped, picks the region out of that buffer.
  ASSERT_EQ(t.writeTexture(t.user, alpha, 2, 1, 3, 2, data), 1);
  const Lines write = {
    L("glBindTexture", {cgl::kTexture2D, name}),
    L("glPixelStorei", {cgl::kUnpackAlignment, 1}),
    L("glPixelStorei", {cgl::kUnpackRowLength, 8}),
    L("glPixelStorei", {cgl::kUnpackSkipPixels, 2}),
    L("glPixelStorei", {cgl::kUnpackSkipRows, 1}),
    L("glTexSubImage2D", {cgl::kTexture2D, 0, 2, 1, 3, 2, cgl::kLuminance, cgl::kUnsignedByte, 0}),
    L("glPixelStorei", {cgl::kUnpackAlignment, 4}),
    L("glPixelStorei", {cgl::kUnpackRowLength, 0}),
    L("glPixelStorei", {cgl::kUnpackSkipPixels, 0}),
    L("glPixelStorei", {cgl::kUnpackSkipRows, 0}),
    L("glBindTexture", {cgl::kTexture2D, 0}),
  };
  EXPECT_EQ(RecordingGL::Lines(first), write);

  // Textures not owned by the back end stay when freed.
  b->FindTexture(rgba)->flags |= kCanvasGLTextureNotOwned;
  first = RecordingGL::Log().size();
  // Both frees report 1, yet only the owned texture produces glDeleteTextures.
  EXPECT_EQ(t.freeTexture(t.user, rgba), 1);
  EXPECT_EQ(t.freeTexture(t.user, alpha), 1);
  EXPECT_EQ(RecordingGL::Lines(first), (Lines{L("glDeleteTextures", {1, 0})}));
}

TEST(GLSetUp, ShadersTakeTheHeaderAndOptionsAndBindTheirAttributes)
{
  // The shaders are built once without and once with kCanvasGLAntiAlias; only the second string,
  // the options, differs.
  for (int flags : {0, (int)kCanvasGLAntiAlias})
  {
    RecordingGL::Reset();
    CanvasContext* canvas = CreateCanvasGL(RecordingGL::Table(), flags);
    ASSERT_NE(canvas, nullptr);
    const auto sources = RecordingGL::Named("glShaderSource");
    ASSERT_EQ(sources.size(), 2u);
    for (const auto& s : sources)
    {
      // Each shader source is passed as three strings, of which the header and options are
      // checked. 64 blocks of 11 vec4 give UNIFORMARRAY_SIZE 704.
      ASSERT_EQ(s.strings.size(), 3u);
      // A table of 64 blocks: what the recorder's fragment uniforms hold.
      EXPECT_EQ(s.strings[0], "#define NANOVG_GL2 1\n#define UNIFORMARRAY_SIZE 704\n#define RAMP_WIDTH 256.0\n#define PAINT_TABLE 1\n\n");
      EXPECT_EQ(s.strings[1], flags ? "#define EDGE_AA 1\n" : "");
    }
    const auto attribs = RecordingGL::Named("glBindAttribLocation");
    ASSERT_EQ(attribs.size(), 3u);
    EXPECT_EQ(attribs[0].Arg(1), 0);
    EXPECT_EQ(attribs[0].strings, (std::vector<std::string>{"vertex"}));
    EXPECT_EQ(attribs[1].Arg(1), 1);
    EXPECT_EQ(attribs[1].strings, (std::vector<std::string>{"tcoord"}));
    EXPECT_EQ(attribs[2].Arg(1), 2);
    EXPECT_EQ(attribs[2].strings, (std::vector<std::string>{"paint"}));
    CanvasGLBackend* b = CanvasGLBackendOf(canvas);
    EXPECT_EQ(b->paintSlots, 64);
    EXPECT_EQ(b->fragSize, 176); // blocks back to back
    // The dummy texture, which is bound for calls without an image, is a 1-wide alpha texture.
    const CanvasGLTexture* dummy = b->FindTexture(b->dummyTex);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->type, kCanvasTextureAlpha);
    EXPECT_EQ(dummy->width, 1);
    EXPECT_EQ(RecordingGL::Named("glFinish").size(), 1u);
    CanvasContext::Destroy(canvas);
  }
}

// The module writes nothing to the host's standard output: the log goes to
// the trace.
TEST(GLSetUp, ACompileOrLinkFailureReadsTheLogQuietlyAndGivesNoCanvas)
{
  RecordingGL::Reset();
  // Every compile reports failure, so both programs fail: the one with the table and the one
  // without.
  RecordingGL::compileStatus = 0;
  ::testing::internal::CaptureStdout();
  // CreateCanvasGL returns null, and the captured stdout shows that the shader log is not printed.
  EXPECT_EQ(CreateCanvasGL(RecordingGL::Table(), kCanvasGLAntiAlias), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  // The program with the paint table, then the one without.
  EXPECT_EQ(RecordingGL::Named("glGetShaderInfoLog").size(), 2u);
  // What was made is deleted again.
  EXPECT_EQ(RecordingGL::Named("glDeleteProgram").size(), 2u);
  EXPECT_EQ(RecordingGL::Named("glDeleteShader").size(), 4u);

  RecordingGL::Reset();
  // Compiles succeed but linking fails. Again both programs are tried, and each program's log is
  // read once.
  RecordingGL::linkStatus = 0;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(CreateCanvasGL(RecordingGL::Table(), kCanvasGLAntiAlias), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(RecordingGL::Named("glGetProgramInfoLog").size(), 2u);
}

TEST(GLSetUp, DebugChecksNameTheStepAfterAnError)
{
  RecordingGL::Reset();
  // While this is set, the recorder's glGetError reports 0x502.
  RecordingGL::error = 0x502;
  ::testing::internal::CaptureStdout();
  CanvasContext* canvas = CreateCanvasGL(RecordingGL::Table(), kCanvasGLAntiAlias | kCanvasGLDebug);
  ASSERT_NE(canvas, nullptr);
  canvas->StartFrame(100.f, 100.f, 1.f);
  canvas->AddRectangle(0.f, 0.f, 10.f, 10.f);
  canvas->FillPath();
  canvas->FinishFrame();
  const std::string out = ::testing::internal::GetCapturedStdout();
  CanvasContext::Destroy(canvas);
  // With kCanvasGLDebug, each named step is followed by a check that prints "Error 00000502 after"
  // and the step. The steps span creation, textures and the convex fill.
  for (const char* step : {"init", "uniform locations", "create tex", "create done", "tex paint tex", "convex fill"})
    EXPECT_NE(out.find(std::string("Error 00000502 after ") + step + "\n"), std::string::npos) << step;

  // Without the flag nothing is asked or printed.
  RecordingGL::Reset();
  RecordingGL::error = 0x502;
  ::testing::internal::CaptureStdout();
  canvas = CreateCanvasGL(RecordingGL::Table(), kCanvasGLAntiAlias);
  CanvasContext::Destroy(canvas);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(RecordingGL::Named("glGetError").empty());
}

TEST_F(GLSequence, RenderTargetFallsBackToPackedDepthStencil)
{
  // The caller's bindings, 7 and 3, must survive target creation.
  RecordingGL::boundFramebuffer = 7;
  RecordingGL::boundRenderbuffer = 3;
  // The first completeness check reports 0, so after the 8-bit stencil renderbuffer the target is
  // retried with packed 24-bit depth and 8-bit stencil.
  RecordingGL::framebufferStatus = {0};
  CanvasRenderTarget* target = CreateCanvasRenderTarget(canvas, 16, 8);
  ASSERT_NE(target, nullptr);
  const auto storage = RecordingGL::Named("glRenderbufferStorage");
  ASSERT_EQ(storage.size(), 2u);
  EXPECT_EQ(storage[0].args, (std::vector<double>{cgl::kRenderbuffer, cgl::kStencilIndex8, 16, 8}));
  EXPECT_EQ(storage[1].args, (std::vector<double>{cgl::kRenderbuffer, cgl::kDepth24Stencil8, 16, 8}));
  const CanvasGLTexture* tex = b->FindTexture(target->image);
  ASSERT_NE(tex, nullptr);
  // The target's image is flagged as flipped in y and premultiplied, the flags that the image
  // pattern test turns into a y flip.
  EXPECT_EQ(tex->flags, kCanvasImageFlipY | kCanvasImagePremultiplied);
  EXPECT_EQ(RecordingGL::boundFramebuffer, 7);
  EXPECT_EQ(RecordingGL::boundRenderbuffer, 3);
  DeleteCanvasRenderTarget(target);

  // Incomplete either way: nothing is left over.
  RecordingGL::framebufferStatus = {0, 0};
  const size_t first = RecordingGL::Log().size();
  EXPECT_EQ(CreateCanvasRenderTarget(canvas, 16, 8), nullptr);
  const Lines deletes = RecordingGL::Lines(first, {});
  auto has = [&](const std::string& name) {
    for (const auto& l : deletes)
      if (l.rfind(name, 0) == 0)
        return true;
    return false;
  };
  EXPECT_TRUE(has("glDeleteFramebuffers"));
  EXPECT_TRUE(has("glDeleteRenderbuffers"));
  EXPECT_TRUE(has("glDeleteTextures"));
  EXPECT_EQ(RecordingGL::boundFramebuffer, 7);
  EXPECT_EQ(RecordingGL::boundRenderbuffer, 3);
}

TEST_F(GLSequence, ARenderTargetReachesTheWindowByABlitWhereTheContextCanBlit)
{
  RecordingGL::boundFramebuffer = 5;
  // The window framebuffer is 5 and is already bound.
  b->windowFramebuffer = 5;
  CanvasRenderTarget* target = CreateCanvasRenderTarget(canvas, 16, 8);
  ASSERT_NE(target, nullptr);
  size_t first = RecordingGL::Log().size();
  EXPECT_TRUE(BlitCanvasRenderTargetToWindow(canvas, target));
  // The blit binds the window framebuffer and asks for the sample buffers. It then reads from the
  // target's framebuffer with scissor off, copies 16 by 8 with nearest filtering, and binds 5
  // again.
  const Lines expected = {
    L("glBindFramebuffer", {cgl::kFramebuffer, 5}),
    L("glGetIntegerv", {cgl::kSampleBuffers, 0}),
    L("glBindFramebuffer", {cgl::kReadFramebuffer, (double)target->framebuffer}),
    L("glDisable", {cgl::kScissorTest}),
    L("glBlitFramebuffer", {0, 0, 16, 8, 0, 0, 16, 8, cgl::kColorBufferBit, cgl::kNearest}),
    L("glBindFramebuffer", {cgl::kFramebuffer, 5}),
  };
  EXPECT_EQ(RecordingGL::Lines(first), expected);

  // Into a multisampled window it cannot: nothing is copied.
  RecordingGL::sampleBuffers = 1;
  EXPECT_FALSE(BlitCanvasRenderTargetToWindow(canvas, target));
  // The count stays at the one blit made before.
  EXPECT_EQ(RecordingGL::Named("glBlitFramebuffer").size(), 1u);
  // Without a source, or without the entry point, it touches nothing.
  first = RecordingGL::Log().size();
  EXPECT_FALSE(BlitCanvasRenderTargetToWindow(canvas, nullptr));
  b->gl.blitFramebuffer = nullptr;
  EXPECT_FALSE(BlitCanvasRenderTargetToWindow(canvas, target));
  EXPECT_TRUE(RecordingGL::Lines(first).empty());
  DeleteCanvasRenderTarget(target);
}

// Ramps take a texture row each (one for ramps alike), uploaded when new or
// changed and bound on unit 1, so that they batch with other calls. An
// alpha that is no number is ignored: every uniform stays finite.
TEST_F(GLSequence, RampsShareRowsUploadOnlyChangesAndKeepTheBatch)
{
  // Three ramps that agree at both ends and differ only in the green of the middle stop: 0, 0.5
  // and 1.
  unsigned char ramps[3][kCanvasRampBytes];
  for (int i = 0; i < 3; i++)
  {
    CanvasRampBuilder builder(ramps[i]);
    builder.AddStop(0.f, CanvasRGBAf(1, 0, 0, 1));
    builder.AddStop(0.5f, CanvasRGBAf(0, (float)i / 2, 0, 1));
    builder.AddStop(1.f, CanvasRGBAf(1, 0, 0, 1)); // the ends agree: still no clear
    builder.Finish();
  }
  const float alongX[6] = {0, 100, 100, 0, 0, 0};
  // The given alpha comes after 0.5, so one that is no number leaves 0.5. Each ramp paints the
  // whole view, then a small white rectangle follows. An empty list draws one plain rectangle so
  // the frame still has a call.
  auto frame = [&](std::vector<int> which, float alpha) {
    canvas->StartFrame(100.f, 100.f, 1.f);
    canvas->SetGlobalAlpha(0.5f);
    canvas->SetGlobalAlpha(alpha);
    for (int i : which)
    {
      canvas->SetFillPaint(CanvasRampGradient(kCanvasRampLinear, alongX, ramps[i], CanvasRGBAf(1, 0, 0, 1)));
      Rect(0.f, 0.f, 100.f, 100.f);
      canvas->SetFillColor(CanvasRGBAf(1, 1, 1, 1));
      Rect(0.f, 0.f, 5.f, 5.f);
    }
    if (which.empty())
      Rect(0.f, 0.f, 5.f, 5.f);
    return Submit();
  };
  // Ramps 0, 1, 0 under NaN give rows 0 and 1 in one upload of height 2, and the alpha stays 0.5.
  const Lines first = frame({0, 1, 0}, NAN);
  const std::vector<GLRecord> uploads = RecordingGL::Named("glTexSubImage2D");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].args, (std::vector<double>{cgl::kTexture2D, 0, 0, 0, kCanvasRampWidth, 2, cgl::kRGBA,
                                                   cgl::kUnsignedByte, 0}));
  EXPECT_EQ(std::count_if(first.begin(), first.end(), [](const std::string& l) { return l.rfind("glDraw", 0) == 0; }),
            1);
  const Lines bindUnit1 = {L("glActiveTexture", {cgl::kTexture1}),
                           L("glBindTexture", {cgl::kTexture2D, (double)b->FindTexture(b->rampImage)->tex}),
                           L("glActiveTexture", {cgl::kTexture0})};
  EXPECT_NE(std::search(first.begin(), first.end(), bindUnit1.begin(), bindUnit1.end()), first.end());
  const auto blocks = Blocks();
  ASSERT_EQ(blocks.size(), 6u);
  // In row units, the paint matrix slot times kRampRows gives 0.5 for row 0 and 1.5 for row 1, and
  // 0 for the colour calls.
  const float rowOf[] = {0.5f, 0.f, 1.5f, 0.f, 0.5f, 0.f};
  for (size_t i = 0; i < blocks.size(); i++)
  {
    EXPECT_EQ(blocks[i][kType], i % 2 ? 0.f : 4.f) << i;
    EXPECT_FLOAT_EQ(blocks[i][kPaintMat + 3] * CanvasGLBackend::kRampRows, rowOf[i]) << i;
    // Every block carries the kept global alpha of 0.5, and all its values are finite.
    EXPECT_EQ(blocks[i][kInner + 3], 0.5f) << i;
    for (float v : blocks[i])
      EXPECT_TRUE(std::isfinite(v)) << i;
  }
  // The same ramps again: nothing uploaded; a new one: its row alone.
  frame({1, 0}, INFINITY);
  // Under INFINITY, ramps 1 and 0 already own rows 1 and 0, so the count stays at 1.
  EXPECT_EQ(RecordingGL::Named("glTexSubImage2D").size(), 1u);
  frame({0, 2}, 1.f);
  // Ramp 2 is new and goes into row 2 alone, with height 1.
  ASSERT_EQ(RecordingGL::Named("glTexSubImage2D").size(), 2u);
  EXPECT_EQ(RecordingGL::Named("glTexSubImage2D").back().Arg(3), 2);
  EXPECT_EQ(RecordingGL::Named("glTexSubImage2D").back().Arg(5), 1);
  // A frame without ramps leaves unit 1 alone.
  const Lines plain = frame({}, 1.f);
  EXPECT_EQ(std::count(plain.begin(), plain.end(), L("glActiveTexture", {cgl::kTexture1})), 0);
}
