// The editor's size between it and the host: only a new size is asked for,
// a refused one changes nothing, the host's scale outlives the window, every
// size the host is offered is taken exactly, and nothing asks for a size
// outside the editor's limits (400 to 3600 wide, 266 to 2400 high, window
// pixels). Recording graphics stand in for the window.
#include <cfloat>
#include <climits>
#include <cmath>

#include "support/RecordingGfx.h"
#include "toolkit/IGfx.h"
#include "toolkit/WindowSpan.h"
#include "wrappers/shared/WrapperFixture.h"

namespace wrappertest {

namespace {

using ifx::testkit::RecordingGfx;

// The Windows window grows with the display scale; so does this stand-in.
class ScalingGfx : public RecordingGfx
{
public:
  using RecordingGfx::RecordingGfx;
  float WindowScaleFactor() const override { return GetScreenScale(); }
};

bool IsAScale(double factor) { return std::isfinite(factor) && factor > 0.; }

class WrapperEditorSize : public WrapperTest
{
protected:
  void SetUp() override
  {
    WrapperTest::SetUp();
    ifx::IFxAPIBase& p = plug->Plugin();
    p.makeGraphicsFunc = [&p] { return new RecordingGfx(p); };
    ASSERT_TRUE(plug->CreateEditor());
  }
  void TearDown() override
  {
    if (plug)
      plug->CloseEditor();
    WrapperTest::TearDown();
  }
  ifx::igfx::IGfx* Graphics() { return plug->Plugin().EditorGraphics(); }
  bool AskHost(int width, int height) { return plug->Plugin().ResizeHostEditor(width, height); }
  static void UseScalingGraphics(FormatAdapter& p)
  {
    ifx::IFxAPIBase& plugin = p.Plugin();
    plugin.makeGraphicsFunc = [&plugin] { return new ScalingGfx(plugin); };
  }
  // The window's size as the graphics makes it.
  static EditorSize WindowOf(FormatAdapter& p)
  {
    const ifx::igfx::IGfx* g = p.Plugin().EditorGraphics();
    if (!g)
      return {};
    return {ifx::igfx::WindowSpan(g->Width(), g->GetDrawScale(), g->WindowScaleFactor()),
            ifx::igfx::WindowSpan(g->Height(), g->GetDrawScale(), g->WindowScaleFactor())};
  }
};

TEST_P(WrapperEditorSize, TheEditorAsksTheHostOnlyForANewSize)
{
  ASSERT_TRUE(plug->OpenEditor());
  EXPECT_TRUE(AskHost(1200, 800));
  EXPECT_EQ(plug->ResizeRequests(), 0);
  EXPECT_TRUE(AskHost(900, 600));
  ASSERT_EQ(plug->ResizeRequests(), 1);
  EXPECT_EQ(plug->LastResizeRequest(), (EditorSize{900, 600}));
  EXPECT_EQ(plug->HostReadsSize(), (EditorSize{900, 600}));

  // The editor's own resizes go the same way, at the window's size.
  Graphics()->Resize(1000, 500, 1.5f, true);
  EXPECT_EQ(plug->ResizeRequests(), 2);
  EXPECT_EQ(plug->LastResizeRequest(), (EditorSize{1500, 750}));
  Graphics()->Resize(1500, 1000, 1.2f);
  EXPECT_EQ(plug->ResizeRequests(), 3);
  EXPECT_EQ(plug->LastResizeRequest(), (EditorSize{1800, 1200}));
  EXPECT_EQ(plug->HostReadsSize(), (EditorSize{1800, 1200}));
}

TEST_P(WrapperEditorSize, ARefusedSizeLeavesTheEditorAtTheSizeTheHostKeeps)
{
  UseScalingGraphics(*plug);
  ASSERT_TRUE(plug->OpenEditor());
  plug->AnswerResizeRequests(false);
  EXPECT_FALSE(AskHost(900, 600));
  // The editor's own zoom and the host's scale ask, are refused, and leave
  // the window, the scale and the size the host reads as they were.
  Graphics()->Resize(1200, 800, 2.f, true);
  EXPECT_FLOAT_EQ(Graphics()->GetDrawScale(), 1.f);
  EXPECT_TRUE(plug->SetScale(2.));
  EXPECT_FLOAT_EQ(Graphics()->GetScreenScale(), 1.f);
  EXPECT_EQ(plug->ResizeRequests(), 3);
  EXPECT_EQ(plug->LastResizeRequest(), (EditorSize{2400, 1600}));
  EXPECT_EQ(plug->HostReadsSize(), (EditorSize{1200, 800}));
  EXPECT_EQ(WindowOf(*plug), (EditorSize{1200, 800}));
  // What is refused is asked for again, and taken once granted.
  plug->AnswerResizeRequests(true);
  EXPECT_TRUE(plug->SetScale(2.));
  EXPECT_EQ(plug->ResizeRequests(), 4);
  EXPECT_EQ(plug->HostReadsSize(), (EditorSize{2400, 1600}));
  EXPECT_EQ(WindowOf(*plug), (EditorSize{2400, 1600}));
}

TEST_P(WrapperEditorSize, TheHostsScaleAndTheSizeOutliveTheWindow)
{
  // The host's scale before the window opens and while it is open, the
  // editor's own zoom; the size the host reads before the opening (which the
  // window opens at, asking nothing), and at the close (which the reopened
  // window has). A size the host gives while the window is closed too.
  const struct
  {
    double before, during;
    float zoom;
    EditorSize opening, closing;
  } cases[] = {
    {0., 0., 0.f, {1200, 800}, {1200, 800}},      {1.5, 0., 0.f, {1800, 1200}, {1800, 1200}},
    {2., 0., 0.f, {2400, 1600}, {2400, 1600}},    {0., 1.5, 0.f, {1200, 800}, {1800, 1200}},
    {0., 1.5, 0.75f, {1200, 800}, {1350, 900}},   {1.25, 2., 0.f, {1500, 1000}, {2400, 1600}},
    {1.25, 0., 1.5f, {1500, 1000}, {2250, 1500}}, {3., 0., 0.f, {3600, 2400}, {3600, 2400}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "before " << c.before << " during " << c.during << " zoom " << c.zoom);
    auto p = Make();
    UseScalingGraphics(*p);
    ASSERT_TRUE(p->CreateEditor());
    if (c.before > 0.)
    {
      EXPECT_TRUE(p->SetScale(c.before));
    }
    EXPECT_EQ(p->HostReadsSize(), c.opening);
    ASSERT_TRUE(p->OpenEditor());
    EXPECT_EQ(WindowOf(*p), c.opening);
    EXPECT_EQ(p->ResizeRequests(), 0);
    if (c.during > 0.)
    {
      EXPECT_TRUE(p->SetScale(c.during));
    }
    if (c.zoom > 0.f)
      p->Plugin().EditorGraphics()->Resize(1200, 800, c.zoom, true);
    EXPECT_EQ(p->HostReadsSize(), c.closing);
    const float scale = p->Plugin().EditorGraphics()->GetScreenScale();
    const int asked = p->ResizeRequests();
    for (int reopen = 0; reopen < 2; ++reopen)
    {
      p->CloseEditor();
      EXPECT_EQ(p->HostReadsSize(), c.closing);
      ASSERT_TRUE(p->OpenEditor());
      EXPECT_EQ(WindowOf(*p), c.closing);
      EXPECT_FLOAT_EQ(p->Plugin().EditorGraphics()->GetScreenScale(), scale);
    }
    EXPECT_EQ(p->ResizeRequests(), asked);

    // Closed, at the host's scale: the size given is the one it opens at.
    p->CloseEditor();
    p->SetScale(1.5);
    EXPECT_EQ(p->AdjustsSize(800, 700), (EditorSize{799, 700}));
    EXPECT_FALSE(p->HostSizes(800, 700));
    EXPECT_TRUE(p->HostSizes(799, 700));
    EXPECT_EQ(p->HostReadsSize(), (EditorSize{799, 700}));
    ASSERT_TRUE(p->OpenEditor());
    EXPECT_EQ(WindowOf(*p), (EditorSize{799, 700}));
    EXPECT_EQ(p->ResizeRequests(), asked);
    p->CloseEditor();
    ExpectNoComplaints(*p);
  }
}

TEST_P(WrapperEditorSize, AScaleNeverAsksTheHostForASizeOutsideTheLimits)
{
  ifx::IFxAPIBase& p = plug->Plugin();
  p.makeGraphicsFunc = [&p] { return new ScalingGfx(p); };
  ASSERT_TRUE(plug->OpenEditor());
  // The size asked for after each factor; a factor that is no scale asks
  // for nothing and changes nothing.
  const struct
  {
    double factor;
    EditorSize asked;
  } cases[] = {{2., {2400, 1600}},  {1e30f, {3600, 2400}},    {1., {1200, 800}},       {1e-30f, {400, 266}},
               {3.5, {3600, 2400}}, {0.25, {400, 266}},       {FLT_MAX, {3600, 2400}}, {1.5, {1800, 1200}},
               {NAN, {1800, 1200}}, {INFINITY, {1800, 1200}}, {-2., {1800, 1200}},     {0., {1800, 1200}}};
  for (const auto& c : cases)
  {
    EXPECT_EQ(plug->SetScale(c.factor), IsAScale(c.factor) || !plug->RefusesANonScale()) << c.factor;
    EXPECT_EQ(plug->LastResizeRequest(), c.asked) << c.factor;
  }
  EXPECT_EQ(plug->ResizeRequests(), 8);
  EXPECT_FLOAT_EQ(Graphics()->GetScreenScale(), 1.5f);

  // A zoomed editor leaves less room for the display scale.
  plug->SetScale(1.);
  Graphics()->Resize(1200, 800, 2.f, true);
  plug->SetScale(2.);
  EXPECT_EQ(plug->LastResizeRequest().width, 3600);
  EXPECT_FLOAT_EQ(Graphics()->GetScreenScale(), 1.5f);
}

TEST_P(WrapperEditorSize, EverySizeTheHostIsOfferedIsTakenExactlyAtEveryScale)
{
  UseScalingGraphics(*plug);
  ASSERT_TRUE(plug->OpenEditor());
  // At each display scale, each size the host might give: the size it is
  // offered (adjust_size, checkSizeConstraint) lies within the limits and is
  // taken exactly; the size itself is taken exactly when it was offered as
  // it is, and otherwise refused with nothing changed. The window and the
  // size the host reads agree to the pixel throughout.
  const EditorSize sizes[] = {{600, 400},  {1200, 800},   {1201, 801},    {1000, 700}, {1502, 1001},
                              {399, 265},  {8000, 6000},  {0, 0},         {400, 266},  {3600, 2400},
                              {3599, 2399}, {INT_MAX, INT_MAX}, {1357, 911}};
  int offeredAsGiven = 0, cases = 0;
  for (double scale : {1., 1.25, 1.5, 2.})
  {
    Graphics()->Resize(1200, 800, 1.f, true);
    ASSERT_TRUE(plug->SetScale(scale));
    ASSERT_FLOAT_EQ(Graphics()->GetScreenScale(), static_cast<float>(scale));
    for (const EditorSize given : sizes)
    {
      SCOPED_TRACE(testing::Message() << given << " at " << scale);
      const EditorSize offered = plug->AdjustsSize(given.width, given.height);
      EXPECT_TRUE(offered.width >= 400 && offered.width <= 3600 && offered.height >= 266 && offered.height <= 2400);
      EXPECT_TRUE(plug->HostSizes(offered.width, offered.height));
      EXPECT_EQ(plug->HostReadsSize(), offered);
      EXPECT_EQ(WindowOf(*plug), offered);
      EXPECT_EQ(plug->AdjustsSize(offered.width, offered.height), offered);
      const bool asGiven = offered == given;
      offeredAsGiven += asGiven;
      ++cases;
      EXPECT_EQ(plug->HostSizes(given.width, given.height), asGiven);
      EXPECT_EQ(plug->HostReadsSize(), offered);
      EXPECT_EQ(WindowOf(*plug), offered);
      EXPECT_FLOAT_EQ(Graphics()->GetDrawScale(), 1.f);
    }
  }
  // At 1 every size within the limits is one; at 2 only even ones.
  EXPECT_EQ(cases, 52);
  EXPECT_EQ(offeredAsGiven, 26);

  // The host's answer to the editor's own zoom is the size it asked for:
  // taken, and the editor keeps its zoom.
  plug->SetScale(1.);
  Graphics()->Resize(1200, 800, 1.25f, true);
  EXPECT_EQ(plug->LastResizeRequest(), (EditorSize{1500, 1000}));
  EXPECT_TRUE(plug->HostSizes(1500, 1000));
  EXPECT_EQ(plug->HostReadsSize(), (EditorSize{1500, 1000}));
  EXPECT_EQ(Graphics()->Width(), 1200);
  EXPECT_FLOAT_EQ(Graphics()->GetDrawScale(), 1.25f);
  // A zoom past the limits stops at them.
  Graphics()->Resize(1200, 800, 4.f, true);
  EXPECT_EQ(plug->HostReadsSize(), (EditorSize{3600, 2400}));
  EXPECT_EQ(WindowOf(*plug), (EditorSize{3600, 2400}));
}

INSTANTIATE_TEST_SUITE_P(Built, WrapperEditorSize, ::testing::ValuesIn(BuiltFormats()), FormatName);

} // namespace

} // namespace wrappertest
