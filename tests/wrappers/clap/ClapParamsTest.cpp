// What a host reads through the params extension, against the plug-in's own
// parameter table: ids, names, groups, ranges, defaults, flags, and the texts
// both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "ClapTestFixture.h"
#include "base/IParam.h"

using namespace murkwisp;

namespace {

using clap_tests::MurkwispClapFixture;

struct ExpectedParam
{
  const char* name;
  bool continuous;  // exposed normalised
  double min, max, def;  // in the units the host sees
};

// Continuous parameters: 0..1 with the normalised default; stepped ones in
// plain units.
const ExpectedParam kParams[13] = {
  {"Input", true, 0, 1, 1.0},        {"Output", true, 0, 1, 1.0},     {"Haunt", true, 0, 1, 0.5},
  {"Possess", true, 0, 1, 0.5},      {"Octave", false, 0, 4, 2},      {"Interval", false, 0, 11, 0},
  {"Fine", true, 0, 1, 0.5},         {"Freeze", true, 0, 1, 0.0},     {"Smear", true, 0, 1, 0.0},
  {"Whisper", true, 0, 1, 0.0},      {"Whisper Mode", false, 0, 1, 0}, {"Resonance", true, 0, 1, 0.5},
  {"Mix", true, 0, 1, 1.0},
};

struct ClapParamsTest : MurkwispClapFixture
{
  const clap_plugin_params_t* Params() { return hosted->Ext<clap_plugin_params_t>(CLAP_EXT_PARAMS); }

  std::string Text(clap_id id, double value)
  {
    char buffer[64];
    std::memset(buffer, 'x', sizeof(buffer));
    if (!Params()->value_to_text(hosted->Clap(), id, value, buffer, sizeof(buffer)))
      return "(false)";
    return buffer;
  }

  double Value(clap_id id, const char* text)
  {
    double v = -1.0;
    EXPECT_TRUE(Params()->text_to_value(hosted->Clap(), id, text, &v)) << text;
    return v;
  }
};

TEST_F(ClapParamsTest, InfoOfEveryParameterMatchesItsTable)
{
  const clap_plugin_params_t* params = Params();
  ASSERT_NE(params, nullptr);
  ASSERT_EQ(params->count(hosted->Clap()), 13u);
  for (uint32_t i = 0; i < 13; ++i)
  {
    SCOPED_TRACE(kParams[i].name);
    clap_param_info_t info;
    std::memset(&info, 0xAB, sizeof(info));
    ASSERT_TRUE(params->get_info(hosted->Clap(), i, &info));
    EXPECT_EQ(info.id, i);
    EXPECT_STREQ(info.name, kParams[i].name);
    EXPECT_STREQ(info.module, "");
    EXPECT_EQ(info.cookie, nullptr);
    EXPECT_EQ(info.flags, kParams[i].continuous ? 0x8020u : 0x8021u);
    EXPECT_EQ(info.min_value, kParams[i].min);
    EXPECT_EQ(info.max_value, kParams[i].max);
    EXPECT_DOUBLE_EQ(info.default_value, kParams[i].def);
  }
}

TEST_F(ClapParamsTest, ValuesAndTextsInTheUnitsTheHostSees)
{
  EXPECT_EQ(Text(0, 0.5), "50 %");
  EXPECT_EQ(Text(6, 0.25), "-25 cents");
  EXPECT_EQ(Text(6, 0.5), "0 cents");
  EXPECT_EQ(Text(4, 3.0), "+1");
  EXPECT_EQ(Text(5, 7.0), "Perfect 5th");
  EXPECT_EQ(Text(10, 1.0), "Fennows");

  EXPECT_DOUBLE_EQ(Value(0, "42"), 0.42);
  EXPECT_DOUBLE_EQ(Value(6, "-25"), 0.25);
  EXPECT_EQ(Value(5, "Tritone"), 6.0);
  EXPECT_EQ(Value(4, "-2"), 0.0);
  // What value_to_text gives reads back, label and all.
  EXPECT_DOUBLE_EQ(Value(0, "50 %"), 0.5);
  EXPECT_DOUBLE_EQ(Value(6, " -25 cents"), 0.25);

  // Text that is neither a number nor an entry is refused, never read as 0.
  for (const auto& [id, text] : {std::pair<clap_id, const char*>{0, "banana"}, {0, ""}, {0, "12abc"}, {0, "nan"},
                                 {0, "50 cents"}, {6, "inf"}, {5, "Tritonee"}, {10, "fennows"}, {4, "3"}})
  {
    double v = -1.0;
    EXPECT_FALSE(Params()->text_to_value(hosted->Clap(), id, text, &v)) << id << " \"" << text << "\"";
    EXPECT_EQ(v, -1.0);
  }

  // Values read back as the host sees them: normalised or plain.
  claphost::InputEvents in;
  in.AddParamValue(0, 2, 0.25);  // Haunt 25 %
  in.AddParamValue(0, 5, 9.0);   // Interval: major sixth
  claphost::OutputEvents out;
  Params()->flush(hosted->Clap(), in.Clap(), out.Clap());
  double v = -1.0;
  ASSERT_TRUE(Params()->get_value(hosted->Clap(), 2, &v));
  EXPECT_DOUBLE_EQ(v, 0.25);
  EXPECT_DOUBLE_EQ(plugin->GetParam(2)->Value(), 25.0);
  ASSERT_TRUE(Params()->get_value(hosted->Clap(), 5, &v));
  EXPECT_EQ(v, 9.0);
}

// A host's conversion check over each range: every value's text reads back,
// and the value read back gives the same text again. A stepped value between
// two steps shows the step it is cast to, which is what reads back.
TEST_F(ClapParamsTest, EveryTextOfARangeSweepReadsBackAsTheSameText)
{
  int calls = 0, refused = 0;
  for (clap_id id = 0; id < 13; ++id)
  {
    const ExpectedParam& p = kParams[id];
    SCOPED_TRACE(p.name);
    for (int k = -1; k <= 101; ++k)
    {
      // 100 values evenly spread, the ends, and one beyond each end.
      const double v = k < 0 ? p.min - 1.0 : k > 100 ? p.max + 1.0 : p.min + (p.max - p.min) * k / 100.0;
      const std::string text = Text(id, v);
      ++calls;
      double back = -1.0;
      if (!Params()->text_to_value(hosted->Clap(), id, text.c_str(), &back))
      {
        ++refused;
        ADD_FAILURE() << v << " gives \"" << text << "\", which is refused";
        continue;
      }
      EXPECT_EQ(Text(id, back), text) << v;
      if (!p.continuous)
      {
        const double step = std::trunc(std::min(p.max, std::max(p.min, v)));
        ifx::IString shown;
        plugin->GetParam(static_cast<int>(id))->GetDisplayText(step, false, shown);
        EXPECT_EQ(text, shown.Get()) << v;
        EXPECT_EQ(back, step) << v;
      }
    }
  }
  std::printf("text_to_value refused %d of %d texts\n", refused, calls);
}

// The host hands over a stepped value between two steps in events (process
// and flush) and in value_to_text: each clamps it to the range and casts it
// to the step below (toward zero), and a value that is not finite changes
// nothing and gives no text.
TEST_F(ClapParamsTest, StepsBetweenTwoValuesAreCastInEveryPath)
{
  ASSERT_TRUE(hosted->Activate(48000.0, 1, 256));
  constexpr double kNone = -1.0;  // refused: the value stays
  const struct
  {
    clap_id id;
    double value;
    const char* text;
    double step;
  } cases[] = {
    {4, 0.5, "-2", 0},          {4, 1.0, "-1", 1},
    {4, 1.999, "-1", 1},        {4, 3.5, "+1", 3},
    {4, -0.7, "-2", 0},         {4, 9.0, "+2", 4},
    {5, 9.5, "Major 6th", 9},   {5, 10.999999, "Minor 7th", 10},
    {5, 11.0, "Major 7th", 11}, {5, 0.9, "Unison", 0},
    {10, 0.5, "Sizzle", 0},     {10, 0.999, "Sizzle", 0},
    {10, 1.0, "Fennows", 1},    {10, 1.5, "Fennows", 1},
    {4, std::nan(""), "(false)", kNone},
    {4, HUGE_VAL, "(false)", kNone},
    {5, -HUGE_VAL, "(false)", kNone},
  };
  for (const bool inProcess : {false, true})
    for (const auto& c : cases)
    {
      SCOPED_TRACE(std::string(kParams[c.id].name) + " " + std::to_string(c.value) +
                   (inProcess ? " in process" : " in flush"));
      EXPECT_EQ(Text(c.id, c.value), c.text);
      // From a step the value cannot reach, so a refused event shows.
      const double before = c.step == 2.0 ? 1.0 : 2.0;
      claphost::InputEvents in;
      in.AddParamValue(0, c.id, before);
      in.AddParamValue(1, c.id, c.value);
      if (inProcess)
        ProcessBlock(64, &in, nullptr);
      else
        Params()->flush(hosted->Clap(), in.Clap(), nullptr);
      double v = -1.0;
      ASSERT_TRUE(Params()->get_value(hosted->Clap(), c.id, &v));
      EXPECT_EQ(v, c.step == kNone ? before : c.step);
    }
}

TEST_F(ClapParamsTest, TextThatDoesNotFitLeavesTheBufferAlone)
{
  char buffer[4] = {'a', 'b', 'c', 'd'};
  EXPECT_FALSE(Params()->value_to_text(hosted->Clap(), 0, 0.5, buffer, 4));  // "50 %" needs 5
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  char exact[5];
  EXPECT_TRUE(Params()->value_to_text(hosted->Clap(), 0, 0.5, exact, 5));
  EXPECT_STREQ(exact, "50 %");
}

} // namespace
