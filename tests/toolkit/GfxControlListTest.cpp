/*
 * Tests IGfx's control list and its event routing, using GfxFixture, whose log holds setup calls
 * and whose RecordingDelegate holds delegate calls. The list tests cover attaching, tags, the
 * background and special controls, visiting order and removal. The resize tests cover clamping of
 * scale and size, the order of notifications, and scales that are not a number. Other tests cover
 * capture, gestures, right clicks, context menus sent to the editor or the host, keys and
 * mouse-over. The last two tests sweep sizes and factors through the window-span helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "support/GfxFixture.h"
#include "support/PointerEvent.h"
#include "toolkit/WindowSpan.h"

using namespace ifx;
using namespace ifx::igfx;
using namespace ifx::testkit;

namespace {
using GfxListTest = GfxFixture;

// Names the controls in the order IGfx visits them, each followed by a space. all adds the special
// controls to the listed ones.
std::string VisitOrder(IGfx& g, bool all)
{
  std::string s;
  auto f = [&s](IControl* c) { s += static_cast<TestControl*>(c)->name + " "; };
  all ? g.VisitAllControls(f) : g.VisitListedControls(f);
  return s;
}
} // namespace

TEST_F(GfxListTest, AttachRunsSetUpInOrderAndSetsPointers)
{
  TestControl* c = Make("a");
  EXPECT_EQ(gfx->AttachControl(c, 5, "grp"), c);
  // Setup on attach runs init, resize, rescale and attached, in that order.
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"init:a", "resize:a", "rescale:a", "attached:a"}));
  EXPECT_EQ(c->GetDelegate(), &dlg);
  EXPECT_EQ(c->GetUI(), gfx.get());
  EXPECT_STREQ(c->GetGroup(), "grp");
  EXPECT_EQ(gfx->FindControlByTag(5), c);
  EXPECT_EQ(gfx->FindControlByTag(6), nullptr);
}

TEST_F(GfxListTest, DuplicateTagIsRefusedAndStaysTheCallers)
{
  gfx->AttachControl(Make("a"), 1);
  TestControl* dup = Make("b");
  // The refused control is not set up and stays the caller's, so the test deletes it. destroyed is
  // 1 because only the refused one is gone.
  EXPECT_EQ(gfx->AttachControl(dup, 1), nullptr);
  EXPECT_EQ(gfx->NControls(), 1);
  EXPECT_EQ(dup->inits, 0);
  EXPECT_EQ(gfx->FindControlByTag(1)->GetRECT(), IRECT(0, 0, 10, 10));
  delete dup;
  EXPECT_EQ(destroyed, 1);
}

TEST_F(GfxListTest, BackgroundGoesFirstWithoutSetUp)
{
  Attach("a");
  Attach("b");
  TestControl* bg = Make("bg");
  gfx->AttachBackground(bg);
  // The background takes index 0 but gets no setup and no delegate.
  EXPECT_EQ(gfx->GetControl(0), bg);
  EXPECT_EQ(bg->inits, 0);
  EXPECT_EQ(bg->GetDelegate(), nullptr);
  EXPECT_EQ(VisitOrder(*gfx, false), "bg a b ");
}

TEST_F(GfxListTest, VisitingOrderPutsSpecialControlsAfterTheList)
{
  Attach("a");
  Attach("b");
  gfx->AddExtraControl(Make("extra"));
  gfx->AttachCornerResizer(Make("resizer"));
  gfx->AttachFrameRateDisplay(Make("fps"));
  // The special controls follow the list as fps, resizer, extra, the reverse of their attach
  // order. Only the listed ones are visited when all is false.
  EXPECT_EQ(VisitOrder(*gfx, true), "a b fps resizer extra ");
  EXPECT_EQ(VisitOrder(*gfx, false), "a b ");
}

TEST_F(GfxListTest, RemoveAllControlsDeletesEverythingAndForgetsState)
{
  TestControl* a = Make("a", {0, 0, 50, 50});
  gfx->AttachControl(a, 3);
  gfx->AttachControl(Make("b"), 4);
  gfx->AddExtraControl(Make("extra"));
  gfx->AttachCornerResizer(Make("resizer"));
  gfx->SetCapturedControl(0, a);
  gfx->HideMouseCursor(true, true);
  gfx->RemoveAllControls();
  // The four deleted are a, b, extra and resizer.
  EXPECT_EQ(destroyed, 4);
  EXPECT_EQ(gfx->NControls(), 0);
  EXPECT_EQ(gfx->FindControlByTag(3), nullptr);
  EXPECT_EQ(gfx->FindControlByTag(4), nullptr);
  EXPECT_EQ(gfx->GetMouseOverIdx(), -1);
  EXPECT_FALSE(gfx->ControlIsCaptured());
  EXPECT_FALSE(gfx->GetCursorHidden());
}

TEST_F(GfxListTest, ResizeClampsScaleAndNotifiesInOrder)
{
  TestControl* a = Attach("a");
  gfx->SetLayoutOnResize(true);
  gfx->screenScaleFactor = 1.5f;
  log.Clear();
  a->SetClean();
  gfx->Resize(1000, 700, 10.f, true);
  // A scale of 10 is held to 4, and the size request becomes 1000 * 4 * 1.5 by 700 * 4 * 1.5.
  EXPECT_EQ(gfx->GetDrawScale(), 4.f);
  EXPECT_EQ(gfx->Width(), 1000);
  const auto req = dlg.CallsOf(DelegateCall::kSizeRequest);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].width, 6000);  // 1.5 * (1000 * 4)
  EXPECT_EQ(req[0].height, 4200);
  EXPECT_TRUE(req[0].needsPlatformResize);
  EXPECT_TRUE(a->IsDirty());
  // The delegate is asked first and the native window resized before the controls hear of it. The
  // surface and layout follow.
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"dlg:SizeRequest", "gfx:ResizeNativeWindow", "resize:a",
                                                     "set:a 0.000000", "gfx:ResizeSurface", "dlg:Layout"}));

  gfx->Resize(1000, 700, 0.1f, false);
  // 0.1 is raised to the lowest scale, 0.5.
  EXPECT_EQ(gfx->GetDrawScale(), 0.5f);
}

TEST_F(GfxListTest, ResizeToTheCurrentStateDoesNothing)
{
  TestControl* a = Attach("a");
  a->SetClean();
  const int resizes = a->resizes;
  // 1200 by 800 at scale 1 is the current state, so no control or delegate hears of it.
  gfx->Resize(1200, 800, 1.f, true);
  EXPECT_EQ(a->resizes, resizes);
  EXPECT_FALSE(a->IsDirty());
  EXPECT_TRUE(dlg.calls.empty());
  // A size outside the delegate's limits is clamped first.
  dlg.SetSizeConstraints(400, 3600, 266, 2400);
  // 5000 is lowered to 3600 and 100 raised to 266.
  gfx->Resize(5000, 100, 1.f, true);
  EXPECT_EQ(gfx->Width(), 3600);
  EXPECT_EQ(gfx->Height(), 266);
}

TEST_F(GfxListTest, ResizeWithAScaleThatIsNotANumberKeepsTheCurrentScale)
{
  gfx->Resize(1000, 700, 2.f, true);
  dlg.ClearCalls();
  gfx->Resize(900, 600, std::nanf(""), true);
  EXPECT_EQ(gfx->GetDrawScale(), 2.f);
  EXPECT_EQ(gfx->Width(), 900);
  const auto req = dlg.CallsOf(DelegateCall::kSizeRequest);
  ASSERT_EQ(req.size(), 1u);
  // The scale of 2 is kept, so the request is 900 * 2 by 600 * 2.
  EXPECT_EQ(req[0].width, 1800);
  EXPECT_EQ(req[0].height, 1200);
  // Only the size changed; the same call again does nothing.
  dlg.ClearCalls();
  gfx->Resize(900, 600, std::nanf(""), true);
  EXPECT_TRUE(dlg.calls.empty());
}

TEST_F(GfxListTest, ResizeReleasesCaptureAndShowsCursor)
{
  TestControl* a = Attach("a");
  gfx->SetCapturedControl(0, a);
  gfx->HideMouseCursor(true, true);
  gfx->Resize(800, 600, 1.f, true);
  EXPECT_FALSE(gfx->ControlIsCaptured());
  EXPECT_FALSE(gfx->GetCursorHidden());
}

TEST_F(GfxListTest, DisplayScaleRescalesEveryControl)
{
  TestControl* a = Attach("a");
  gfx->AttachCornerResizer(Make("resizer"));
  a->SetClean();
  const int rescales = a->rescales;
  gfx->SetDisplayScale(2.f);
  EXPECT_EQ(gfx->GetScreenScale(), 2.f);
  EXPECT_EQ(gfx->GetTotalScale(), 2.f);
  EXPECT_EQ(a->rescales, rescales + 1);
  EXPECT_TRUE(a->IsDirty());
  const auto req = dlg.CallsOf(DelegateCall::kSizeRequest);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].width, 1200);
  EXPECT_TRUE(req[0].needsPlatformResize);
  EXPECT_EQ(gfx->Count(GfxOp::kResizeSurface), 1);
}

TEST_F(GfxListTest, MouseCaptureGesturesAndDrags)
{
  // This control makes the mouse down open two gestures, which the mouse up closes.
  TestControl* a = Make("a", {0, 0, 50, 50}, 2);
  a->AddValue(3);
  gfx->AttachControl(a);
  IMouseEvent e;
  e.x = 10;
  e.y = 10;
  e.ms = IMouseModifiers(true);
  gfx->OnMouseDown({e});
  EXPECT_EQ(a->mouseDowns, 1);
  EXPECT_EQ(dlg.CallsOf(DelegateCall::kBeginGesture).size(), 2u);
  e.x = 200; // outside: the capture still gets it
  // A drag with no movement (dX 0) doesn't reach the captured control; dX 3 does.
  gfx->OnMouseDrag({e});
  EXPECT_EQ(a->drags, 0);
  e.dX = 3;
  gfx->OnMouseDrag({e});
  EXPECT_EQ(a->drags, 1);
  gfx->OnMouseUp({e});
  EXPECT_EQ(a->mouseUps, 1);
  EXPECT_EQ(dlg.CallsOf(DelegateCall::kEndGesture).size(), 2u);
  EXPECT_FALSE(gfx->ControlIsCaptured());
}

TEST_F(GfxListTest, RightClickOnBoundControlGoesToTheContextMenuOnly)
{
  TestControl* bound = Make("bound", {0, 0, 50, 50}, 1);
  TestControl* free = Make("free", {60, 0, 100, 50});
  gfx->AttachControl(bound);
  gfx->AttachControl(free);
  IMouseEvent e;
  e.x = 10;
  e.y = 10;
  // The second modifier marks a right click. On the bound control it neither reaches the control
  // nor starts a gesture, while the free one gets a normal mouse down.
  e.ms = IMouseModifiers(false, true);
  gfx->OnMouseDown({e});
  EXPECT_EQ(bound->mouseDowns, 0);
  EXPECT_TRUE(dlg.CallsOf(DelegateCall::kBeginGesture).empty());
  e.x = 70;
  gfx->OnMouseDown({e});
  EXPECT_EQ(free->mouseDowns, 1);
}

// Without a host menu (CLAP) the editor shows the control's context items
// itself; once the VST3 adapter installs the host's, the prompt menu goes
// there instead and the editor's own menus stop being context menus.
TEST_F(GfxListTest, ContextMenuIsTheEditorsOwnUnlessTheHostShowsIt)
{
  TestControl* bound = Attach("bound", {0, 0, 50, 50}, 1);
  bound->contextItems = {"Learn", "Reset"};
  const IMouseEvent e = PointerEvent(10, 20, IMouseModifiers(false, true));
  gfx->menuChoice = 1;
  gfx->OnMouseDown({e});
  ASSERT_EQ(gfx->menuCalls, 1);
  EXPECT_EQ(gfx->lastMenuItems, (std::vector<std::string>{"Learn", "Reset"}));
  // The menu is anchored on a zero-size rect at the click point (10, 20), and choice 1 goes back
  // to the control.
  EXPECT_EQ(gfx->OfKind(GfxOp::kMenu)[0].rect, IRECT(10, 20, 10, 20));
  EXPECT_EQ(bound->lastContextChoice, 1);

  std::vector<std::string> hostCalls;
  gfx->SetHostContextMenuFunc([&](IGfx& g, IControl* control, int paramIdx, float x, float y) {
    hostCalls.push_back(std::to_string(control == bound) + " " + std::to_string(paramIdx) + " " +
                        std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) + " " +
                        std::to_string(g.GetPromptMenu().NItems()));
  });
  gfx->OnMouseDown({e});
  // The host gets the bound control, parameter 1, the click point and the two prompt items.
  // menuCalls stays 1, so the editor shows no menu of its own.
  EXPECT_EQ(hostCalls, (std::vector<std::string>{"1 1 10 20 2"}));
  EXPECT_EQ(gfx->menuCalls, 1);

  IPopupMenu menu;
  menu.AddItem("A");
  gfx->menuChoice = 0;
  gfx->ShowMenu(bound, menu, IRECT(), -1, true);
  // contextChoices is still 1 from the first click. With the host menu installed, the choice
  // counts only as a menu selection.
  EXPECT_EQ(bound->contextChoices, 1);
  EXPECT_EQ(bound->menuSelections, 1);
}

TEST_F(GfxListTest, KeysSkipTheBackgroundAndFallBackToTheHandler)
{
  TestControl* bg = Make("bg", {0, 0, 1200, 800});
  gfx->AttachBackground(bg);
  IKeyEvent key;
  // The background is skipped, and with no handler the key goes unhandled.
  EXPECT_FALSE(gfx->OnKeyDown(5, 5, key));
  EXPECT_EQ(bg->keyDowns, 0);
  int handled = 0;
  // Each down adds 1 and each up adds 10, so one of each makes 11.
  gfx->SetKeyHandlerFunc([&](const IKeyEvent&, bool up) { handled += up ? 10 : 1; return true; });
  EXPECT_TRUE(gfx->OnKeyDown(5, 5, key));
  EXPECT_TRUE(gfx->OnKeyUp(5, 5, key));
  EXPECT_EQ(handled, 11);
}

TEST_F(GfxListTest, MouseOverReachesOnlySpecialControls)
{
  TestControl* a = Attach("a", {0, 0, 50, 50});
  TestControl* resizer = Make("resizer", {1180, 780, 1200, 800});
  gfx->AttachCornerResizer(resizer);
  // A listed control gets no mouse-over, and the call returns false. The resizer does get one, and
  // moving back off it sends it a mouse-out.
  EXPECT_FALSE(gfx->OnMouseOver(10, 10, IMouseModifiers()));
  EXPECT_EQ(a->mouseOvers, 0);
  EXPECT_TRUE(gfx->OnMouseOver(1190, 790, IMouseModifiers()));
  EXPECT_EQ(resizer->mouseOvers, 1);
  gfx->OnMouseOver(10, 10, IMouseModifiers());
  EXPECT_EQ(resizer->mouseOuts, 1);
}

TEST(WindowSpans, AHostSizeMovesToTheNearestSpanWithinTheLimitsAndItsUnitsGiveItExactly)
{
  // Every size near the limits at each factor: the span found lies within
  // them, is exact when the size was one, is no further than the next span
  // either side, and its units give it back. Factors no display has and
  // sizes at the int limits neither overflow nor find a span outside.
  for (float factor : {0.5f, 1.f, 1.25f, 1.5f, 2.f, 3.f, 7.5f, 1e-30f, 1e30f})
  {
    for (int size : {0, 390, 399, 400, 401, 402, 799, 800, 801, 3599, 3600, 3601, INT_MAX, INT_MIN})
    {
      int span = size;
      const bool exact = NearestSpanWithin(span, factor, 400, 3600);
      SCOPED_TRACE(testing::Message() << size << " at " << factor << " -> " << span);
      // For the extreme factors only the range is checked; exactness, the round trip and the
      // distance aren't.
      if (factor < 1e-20f || factor > 1e20f)
      {
        EXPECT_TRUE(span >= 400 && span <= 3600);
        continue;
      }
      EXPECT_TRUE(span >= 400 && span <= 3600);
      EXPECT_EQ(exact, span == size);
      EXPECT_EQ(WindowSpan(UnitsForSpan(span, factor), 1.f, factor), span);
      // The span found may lie from the clamped size by at most the factor rounded up, 8 at 7.5.
      EXPECT_LE(std::abs(span - std::clamp(size, 400, 3600)), static_cast<int>(std::ceil(factor)));
    }
  }
}

TEST(WindowSpans, AHostsWindowHoldsTheLargestSpanNotLargerWithinTheLimits)
{
  // Every size near the limits at each factor: the span lies within the
  // limits, is not larger than the room the size leaves within them, is
  // short of it by less than the factor's ceiling, is exact when the size
  // was a span, and its units give it back.
  for (float factor : {0.5f, 1.f, 1.25f, 1.5f, 2.f, 3.f, 7.5f})
  {
    for (int size : {0, 265, 266, 267, 268, 399, 400, 401, 402, 565, 566, 799, 800, 801, 3599, 3600, 3601, INT_MAX,
                     INT_MIN})
    {
      for (const auto& limits : {std::pair<int, int>{400, 3600}, std::pair<int, int>{266, 2400}})
      {
        int span = size;
        const bool exact = LargestSpanWithin(span, factor, limits.first, limits.second);
        SCOPED_TRACE(testing::Message() << size << " at " << factor << " -> " << span);
        // room is the size held to the limits. The span must fall short of it by less than the
        // factor rounded up.
        const int room = std::clamp(size, limits.first, limits.second);
        EXPECT_TRUE(span >= limits.first && span <= limits.second);
        // Larger only at the minimum, when no span lies between it and the room.
        EXPECT_TRUE(span <= room || span - limits.first < static_cast<int>(std::ceil(factor)));
        EXPECT_LT(std::abs(span - room), static_cast<int>(std::ceil(factor)));
        EXPECT_EQ(exact, span == size);
        EXPECT_EQ(WindowSpan(UnitsForSpan(span, factor), 1.f, factor), span);
      }
    }
  }
  // At 1.5 no window is 566 or 266 pixels: inside 566, 565; the minimum 266
  // becomes 267, the smallest within the limits.
  int height = 566;
  EXPECT_FALSE(LargestSpanWithin(height, 1.5f, 266, 2400));
  EXPECT_EQ(height, 565);
  // 100 lies below the minimum, so the result is the smallest span within the limits, 267.
  height = 100;
  EXPECT_FALSE(LargestSpanWithin(height, 1.5f, 266, 2400));
  EXPECT_EQ(height, 267);
}
