// The editor's size between it and the host: only a new size is asked for,
// a refused one changes nothing, the host's scale outlives the window, the
// editor takes the largest window it can make inside any the host gives it
// (also inside its own request, where the host's last word wins), a window
// the host made at another size is asked once, and nothing asks for a size
// outside the editor's limits (400 to 3600 wide, 266 to 2400 high, window
// pixels). Recording graphics stand in for the window.
#include <algorithm>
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
  // The host's window the editor opens in; none unless a test sets it.
  bool ParentWindowSize(int& width, int& height) const override
  {
    width = parent.width;
    height = parent.height;
    return parent.width > 0;
  }
  static EditorSize parent;
};

EditorSize ScalingGfx::parent;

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
  bool AskHost(int width, int height) { return plug->Plugin().RequestEditorSizeFromUI(width, height, true); }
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
  // the window, the scale and the size the host reads as they were; the
  // host hears that its scale was not taken.
  Graphics()->Resize(1200, 800, 2.f, true);
  EXPECT_FLOAT_EQ(Graphics()->GetDrawScale(), 1.f);
  EXPECT_FALSE(plug->SetScale(2.));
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
    EXPECT_EQ(plug->SetScale(c.factor), IsAScale(c.factor)) << c.factor;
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

TEST_P(WrapperEditorSize, TheEditorTakesTheLargestWindowInsideTheHostsAtEveryScale)
{
  UseScalingGraphics(*plug);
  ASSERT_TRUE(plug->OpenEditor());
  // At each display scale, each size a host might give its window: the
  // editor takes the largest window it can make that is not larger on
  // either axis, within the limits (below them, their minimum), and says
  // whether that was the host's size. The size it offers beforehand
  // (adjust_size, checkSizeConstraint) is that window. The window and the
  // size the host reads agree to the pixel throughout.
  const EditorSize sizes[] = {{600, 400},  {1200, 800},   {1201, 801},    {1000, 700}, {1502, 1001},
                              {399, 265},  {8000, 6000},  {0, 0},         {400, 266},  {3600, 2400},
                              {3599, 2399}, {INT_MAX, INT_MAX}, {1357, 911}, {894, 566}};
  int taken = 0, cases = 0;
  for (double scale : {1., 1.25, 1.5, 2.})
  {
    Graphics()->Resize(1200, 800, 1.f, true);
    ASSERT_TRUE(plug->SetScale(scale));
    ASSERT_FLOAT_EQ(Graphics()->GetScreenScale(), static_cast<float>(scale));
    const int gap = static_cast<int>(std::ceil(scale)); // spans are never further apart
    for (const EditorSize given : sizes)
    {
      SCOPED_TRACE(testing::Message() << given << " at " << scale);
      const EditorSize offered = plug->AdjustsSize(given.width, given.height);
      EXPECT_TRUE(offered.width >= 400 && offered.width <= 3600 && offered.height >= 266 && offered.height <= 2400);
      const EditorSize room{std::clamp(given.width, 400, 3600), std::clamp(given.height, 266, 2400)};
      EXPECT_TRUE(offered.width <= room.width && offered.width > room.width - gap) << offered;
      EXPECT_TRUE(offered.height <= room.height + 1 && offered.height > room.height - gap) << offered;
      const bool asGiven = offered == given;
      EXPECT_EQ(plug->HostSizes(given.width, given.height), asGiven);
      taken += asGiven;
      ++cases;
      EXPECT_EQ(plug->HostReadsSize(), offered);
      EXPECT_EQ(WindowOf(*plug), offered);
      EXPECT_EQ(plug->AdjustsSize(offered.width, offered.height), offered);
      EXPECT_TRUE(plug->HostSizes(offered.width, offered.height));
      EXPECT_FLOAT_EQ(Graphics()->GetDrawScale(), 1.f);
    }
  }
  // At 1 every size within the limits is one; at 2 only even ones; at 1.5
  // none of 2 mod 3: a host's 894 x 566 there gives 894 x 565.
  EXPECT_EQ(cases, 56);
  EXPECT_EQ(taken, 28);
  ASSERT_TRUE(plug->SetScale(1.5));
  EXPECT_FALSE(plug->HostSizes(894, 566));
  EXPECT_EQ(plug->HostReadsSize(), (EditorSize{894, 565}));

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

TEST_P(WrapperEditorSize, TheLastSizeTheHostGivesInsideARequestWinsWhateverItAnswers)
{
  // The editor asks for a new zoom, then for a new display scale; the host
  // grants or refuses, echoing the size asked for or giving a window of its
  // own (1601 x 1099) inside the request. A size given wins: the editor
  // takes the largest window within it at the new scale, at zoom 1, and the
  // scale counts as taken. Without one, the answer decides.
  const struct
  {
    double scale;
    EditorSize within; // inside 1601 x 1099 at that scale
  } scales[] = {{1., {1601, 1099}}, {1.25, {1601, 1098}}, {1.5, {1600, 1099}}, {2., {1600, 1098}}};
  for (const auto& sc : scales)
  {
    for (bool accept : {true, false})
    {
      for (bool ownSize : {false, true})
      {
        SCOPED_TRACE(testing::Message() << "scale " << sc.scale << (accept ? " granted" : " refused")
                                        << (ownSize ? ", the host's own size" : ""));
        auto p = Make();
        UseScalingGraphics(*p);
        ASSERT_TRUE(p->CreateEditor());
        ASSERT_TRUE(p->OpenEditor());
        ASSERT_TRUE(p->SetScale(sc.scale));
        ifx::igfx::IGfx* g = p->Plugin().EditorGraphics();
        const EditorSize before = p->HostReadsSize();
        const int asked = p->ResizeRequests();
        p->AnswerResizeRequests(accept, ownSize ? EditorSize{1601, 1099} : EditorSize{});

        g->Resize(1200, 800, 1.1f, true);
        EXPECT_EQ(p->ResizeRequests(), asked + 1);
        const EditorSize zoomed{ifx::igfx::WindowSpan(1200, 1.1f, static_cast<float>(sc.scale)),
                                ifx::igfx::WindowSpan(800, 1.1f, static_cast<float>(sc.scale))};
        EXPECT_EQ(p->LastResizeRequest(), zoomed);
        const EditorSize expected = ownSize ? sc.within : accept ? zoomed : before;
        EXPECT_EQ(p->HostReadsSize(), expected);
        EXPECT_EQ(WindowOf(*p), expected);
        EXPECT_FLOAT_EQ(g->GetDrawScale(), ownSize ? 1.f : accept ? 1.1f : 1.f);

        // A new display scale: the host's answer, or the size it gives,
        // decides whether the scale is taken at all.
        const bool taken = p->SetScale(1.75);
        EXPECT_EQ(taken, accept || ownSize);
        EXPECT_FLOAT_EQ(g->GetScreenScale(), taken ? 1.75f : static_cast<float>(sc.scale));
        if (ownSize)
        {
          EXPECT_EQ(WindowOf(*p), (EditorSize{1601, 1099}));
        }
        EXPECT_EQ(p->HostReadsSize(), WindowOf(*p));
        p->CloseEditor();
        ExpectNoComplaints(*p);
      }
    }
  }
}

TEST_P(WrapperEditorSize, AWindowTheHostMadeAtAnotherSizeIsAskedOnceAfterOpening)
{
  // The host read the size before its scale (1200 x 800), made its window,
  // set scale 1.5 and opened the editor: the editor, at 1800 x 1200, asks
  // the host once for that. Granted, both agree; refused, the editor keeps
  // its size (the host may size its window from it later); a size of the
  // host's own is taken as any the host gives. A window of the editor's
  // size is asked nothing.
  const struct
  {
    EditorSize parent;
    bool accept;
    EditorSize instead, opened;
    int asked;
  } cases[] = {
    {{1200, 800}, true, {}, {1800, 1200}, 1},        {{1200, 800}, false, {}, {1800, 1200}, 1},
    {{1200, 800}, false, {1001, 701}, {1000, 700}, 1}, {{1800, 1200}, true, {}, {1800, 1200}, 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "parent " << c.parent << (c.accept ? " granting" : " refusing"));
    auto p = Make();
    UseScalingGraphics(*p);
    ASSERT_TRUE(p->CreateEditor());
    EXPECT_EQ(p->HostReadsSize(), (EditorSize{1200, 800}));
    ASSERT_TRUE(p->SetScale(1.5));
    p->AnswerResizeRequests(c.accept, c.instead);
    ScalingGfx::parent = c.parent;
    const bool opened = p->OpenEditor();
    ScalingGfx::parent = {};
    ASSERT_TRUE(opened);
    EXPECT_EQ(p->ResizeRequests(), c.asked);
    if (c.asked > 0)
    {
      EXPECT_EQ(p->LastResizeRequest(), (EditorSize{1800, 1200}));
    }
    EXPECT_EQ(p->HostReadsSize(), c.opened);
    EXPECT_EQ(WindowOf(*p), c.opened);
    p->CloseEditor();
    ExpectNoComplaints(*p);
  }
}

INSTANTIATE_TEST_SUITE_P(Built, WrapperEditorSize, ::testing::ValuesIn(BuiltFormats()), FormatName);

} // namespace

} // namespace wrappertest
