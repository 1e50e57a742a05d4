/*
 * Checks the toolkit's plain records by building each one and reading it back. Vector colour specs
 * fall back to per-kind defaults, and the predefined text styles differ from the default text only
 * in named fields. Stroke dashes and paint-pattern stops are capped at fixed slot counts. Popup
 * menus keep item order, tags and flags, and free nested submenus when cleared. Each test stands
 * alone and needs no graphics context.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "toolkit/IPaint.h"
#include "toolkit/IPopupMenu.h"
#include "toolkit/IVectorStyle.h"

using namespace ifx::igfx;

TEST(VectorColorSpec, DefaultsAndListConstruction)
{
  const IVectorColorSpec defaults;
  EXPECT_EQ(defaults.GetColor(kColorForeground), kColorMidGrey);
  EXPECT_EQ(defaults.GetColor(kColorShadow), kColorShadowDefault);
  EXPECT_EQ(defaults.GetColor(kColorExtra3), kColorBlue);
  // An empty initialiser list yields the same spec as default construction.
  EXPECT_EQ(IVectorColorSpec({}), defaults);

  const IVectorColorSpec two{kColorRed, kColorGreen};
  EXPECT_EQ(two.GetColor(0), kColorRed);
  EXPECT_EQ(two.GetColor(1), kColorGreen);
  // Colours past the end of a short list fall back to each kind's default, so two given colours
  // leave every later kind at its default.
  for (int k = 2; k < kNumVectorColors; ++k)
    EXPECT_EQ(two.GetColor(k), IVectorColorSpec::GetDefaultColor(k)) << k;

  // Ten colours: the tenth has no kind to go to.
  const IVectorColorSpec ten{kColorRed, kColorRed, kColorRed, kColorRed, kColorRed,
                             kColorRed, kColorRed, kColorRed, kColorRed, kColorGreen};
  EXPECT_EQ(ten.GetColor(8), kColorRed);
}

TEST(VectorColorSpec, KindsOutsideTheTableAreTransparent)
{
  // Kind 9 already lies outside the default table, as does any negative kind; both give an
  // all-zero colour.
  EXPECT_EQ(IVectorColorSpec::GetDefaultColor(9), IRgba(0, 0, 0, 0));
  EXPECT_EQ(IVectorColorSpec::GetDefaultColor(-1), IRgba(0, 0, 0, 0));
  const IVectorColorSpec spec{kColorRed};
  EXPECT_EQ(spec.GetColor(9), kColorTransparent);
  EXPECT_EQ(spec.GetColor(-5), kColorTransparent);
}

TEST(TextStyle, PredefinedStylesDifferOnlyWhereIntended)
{
  EXPECT_STREQ(kDefaultText.font, "Roboto-Regular");
  EXPECT_EQ(kDefaultText.size, 14.f);
  EXPECT_EQ(kDefaultText.color, kColorBlack);
  EXPECT_EQ(kDefaultText.textEntryBGColor, kColorWhite);

  ITextStyle label = kDefaultLabelText;
  EXPECT_EQ(label.size, 19.f);
  EXPECT_EQ(label.valign, kVAlignTop);
  label.size = 14.f;
  label.valign = kVAlignMiddle;
  // Setting size back to 14 and valign to middle makes the label style compare equal to the
  // default, so those are its only differing fields.
  EXPECT_EQ(label, kDefaultText);

  ITextStyle value = kDefaultValueText;
  EXPECT_EQ(value.valign, kVAlignBottom);
  value.valign = kVAlignMiddle;
  EXPECT_EQ(value, kDefaultText);
}

TEST(TextStyle, LongFontNamesAreTruncatedToFit)
{
  const std::string longName(200, 'x');
  ITextStyle s(12.f, kColorRed, longName.c_str());
  // A 200-character name is cut to kFontNameSize − 1 characters, leaving room for the terminator.
  EXPECT_EQ(std::strlen(s.font), ITextStyle::kFontNameSize - 1);
  s.SetFont("Cinzel-Regular");
  EXPECT_STREQ(s.font, "Cinzel-Regular");
  s.SetFont(nullptr);
  // A null font name leaves an empty string rather than the previous name.
  EXPECT_STREQ(s.font, "");
}

TEST(VectorStyle, DefaultsAsDocumented)
{
  const IVectorStyle& s = kDefaultVectorStyle;
  EXPECT_TRUE(s.showLabel && s.showValue && s.drawFrame && s.drawShadows);
  EXPECT_FALSE(s.emboss);
  EXPECT_EQ(s.frameThickness, 1.f);
  EXPECT_EQ(s.shadowOffset, 3.f);
  EXPECT_EQ(s.labelText, kDefaultLabelText);
  EXPECT_EQ(s.valueText, kDefaultValueText);
  EXPECT_EQ(s.labelPosition, kLabelTop);
}

TEST(StrokeSettings, DashCountClampedToEightSlots)
{
  IStrokeSettings s;
  const float lengths[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  s.SetDash(lengths, 2.f, 12);
  // Only the first eight of twelve lengths are kept, so slot 7 holds the eighth value, 8.
  EXPECT_EQ(s.dash.count, 8);
  EXPECT_EQ(s.dash.lengths[7], 8.f);
  EXPECT_EQ(s.dash.offset, 2.f);
  s.SetDash(lengths, 0.f, -3);
  // A negative count is clamped up to zero.
  EXPECT_EQ(s.dash.count, 0);
}

TEST(PaintPattern, SolidPatternAndStopLimit)
{
  const IPaintPattern solid(kColorRed);
  EXPECT_EQ(solid.kind, kPatternSolid);
  EXPECT_EQ(solid.extend, kExtendPad);
  EXPECT_EQ(solid.nStops, 1);
  EXPECT_EQ(solid.stops[0].color, kColorRed);
  EXPECT_EQ(solid.stops[5].color, kColorBlack);
  EXPECT_TRUE(solid.transform.IsIdentity());

  // Past the slots each stop takes the last one: the gradient still ends in
  // its last colour.
  IPaintPattern g(kPatternLinear);
  const int n = IPaintPattern::kMaxStops + 20;
  for (int i = 0; i < n; ++i)
    g.AddStop(IRgba(255, i % 256, 0, 0), static_cast<float>(i) / n);
  // With kMaxStops + 20 stops added, the count stays at kMaxStops. Slot kMaxStops − 2 keeps its
  // own stop, while each extra stop overwrites the last slot, which ends with stop n − 1: red (n −
  // 1) % 256, offset (n − 1) / n.
  EXPECT_EQ(g.nStops, IPaintPattern::kMaxStops);
  EXPECT_EQ(g.stops[IPaintPattern::kMaxStops - 2].color.R, IPaintPattern::kMaxStops - 2);
  EXPECT_EQ(g.stops[IPaintPattern::kMaxStops - 1].color.R, (n - 1) % 256);
  EXPECT_EQ(g.stops[IPaintPattern::kMaxStops - 1].offset, static_cast<float>(n - 1) / n);
}

TEST(PopupMenu, ClearingDeletesSubmenusRecursively)
{
  IPopupMenu menu("Title");
  menu.AddItem("one");
  IPopupMenu::Item* second = menu.AddItem("two");
  auto* sub = new IPopupMenu();
  sub->AddItem("a");
  sub->AddItem("b", IPopupMenu::kChecked);
  second->SetSubmenu(sub);
  EXPECT_EQ(menu.NItems(), 2);
  EXPECT_EQ(menu.GetItem(1)->GetSubmenu()->NItems(), 2);
  EXPECT_TRUE(sub->GetItem(1)->GetChecked());
  menu.ClearItems(true); // leaks would show under the sanitizers
  EXPECT_EQ(menu.NItems(), 0);
  // After clearing, lookup by index returns null and item text returns an empty string, even for
  // an index that never existed.
  EXPECT_EQ(menu.GetItem(0), nullptr);
  EXPECT_STREQ(menu.GetItemText(3), "");
}

TEST(PopupMenu, ItemsKeepOrderTagAndChosenIndex)
{
  IPopupMenu menu;
  // A fresh menu reports -1 for no chosen item.
  EXPECT_EQ(menu.GetChosenItemIdx(), -1);
  menu.AddItem("x");
  menu.AddItem("y", IPopupMenu::kDisabled, 7);
  // Items added without a tag report -1.
  EXPECT_EQ(menu.GetItem(0)->GetTag(), -1);
  EXPECT_EQ(menu.GetItem(1)->GetTag(), 7);
  EXPECT_FALSE(menu.GetItem(1)->GetEnabled());
  menu.SetChosenItemIdx(1);
  EXPECT_STREQ(menu.GetChosenItem()->GetText(), "y");
  int completions = 0;
  // The completion function receives the menu itself, so one ExecFunction call counts exactly one.
  menu.SetFunction([&](IPopupMenu* m) { completions += m == &menu; });
  menu.ExecFunction();
  EXPECT_EQ(completions, 1);
}
