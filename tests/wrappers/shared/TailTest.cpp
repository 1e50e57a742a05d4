// The tail a host reads is the plug-in's for the current settings, in each
// format's terms (endless: UINT32_MAX in both), and follows the host's
// parameter changes and state loads at once, before the next block. A
// bypassed VST3 plug-in sounds only the delayed dry signal. (What the tail
// covers: tests/plugin/MurkwispTailTest.cpp.)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin/MurkwispParams.h"
#include "wrappers/shared/WrapperFixture.h"

namespace wrappertest {

namespace {

using WrapperTail = WrapperTest;

TEST_P(WrapperTail, TheHostReadsTheTailOfTheCurrentSettings)
{
  ASSERT_TRUE(plug->Plugin().RestorePreset(0)); // "Init": no whisper, a finite tail
  ASSERT_TRUE(plug->Setup(48000., 512, false));
  const uint32_t init = plug->HostReadsTail();
  EXPECT_EQ(init, static_cast<uint32_t>(plug->Processor().GetTailSize()));
  EXPECT_GT(init, 48000u * 10) << "Haunt 75 % and Freeze 80 % ring for many seconds";
  EXPECT_LT(init, 48000u * 120);

  std::vector<float> buffers[4] = {std::vector<float>(512), std::vector<float>(512), std::vector<float>(512),
                                   std::vector<float>(512)};
  float* in[] = {buffers[0].data(), buffers[1].data()};
  float* out[] = {buffers[2].data(), buffers[3].data()};
  const struct
  {
    int param;
    double normalized;
    bool endless;
  } changes[] = {{murkwisp::kParamWhisper, 0.5, true}, // "Sizzle" noise needs no input
                 {murkwisp::kParamWhisperMode, 1., false},
                 {murkwisp::kParamFreeze, 1., true}, // a frozen spectrum
                 {murkwisp::kParamOutput, 0., false}};
  for (const auto& c : changes)
  {
    plug->HostSets(c.param, c.normalized);
    const uint32_t before = plug->HostReadsTail(); // read before any block
    plug->RunOnAudioThread([&] { plug->Process(in, out, 512, false); });
    const uint32_t tail = plug->HostReadsTail();
    EXPECT_EQ(before, tail) << "param " << c.param << ": the tail waited for a block";
    EXPECT_EQ(tail == UINT32_MAX, c.endless) << "param " << c.param << ": " << tail;
    if (!c.endless)
    {
      EXPECT_EQ(tail, static_cast<uint32_t>(plug->Processor().GetTailSize())) << "param " << c.param;
    }
  }
  EXPECT_EQ(plug->HostReadsTail(), 4096u) << "Output 0: only the delayed bypass is left";
}

// A setting a host may load: a factory preset, with some values (plain
// units) changed.
struct Setting
{
  std::string name;
  int preset;
  std::vector<std::pair<int, double>> values;
};

std::vector<Setting> SettingsToLoad()
{
  using namespace murkwisp;
  std::vector<Setting> settings;
  for (int preset = 0; preset < 10; ++preset)
    settings.push_back({"preset " + std::to_string(preset), preset, {}});
  const std::vector<std::pair<int, double>> fennows = {{kParamWhisper, 100.}, {kParamWhisperMode, 1.}};
  const Setting extremes[] = {
    {"Haunt 0", 0, {{kParamHaunt, 0.}}},
    {"Haunt 100", 0, {{kParamHaunt, 100.}}},
    {"Freeze 0", 0, {{kParamFreeze, 0.}}},
    {"Freeze 100", 0, {{kParamFreeze, 100.}}},
    {"Possess 0", 0, {{kParamPossess, 0.}}},
    {"Mix 0", 0, {{kParamMix, 0.}}},
    {"Output 0", 0, {{kParamOutput, 0.}}},
    {"Output 100, octave down", 0, {{kParamOutput, 100.}, {kParamOctave, 0.}}},
    {"Fennows 100", 0, fennows},
    {"Fennows 100, Resonance 100", 0, {fennows[0], fennows[1], {kParamResonance, 100.}}},
    {"Sizzle 100", 0, {{kParamWhisper, 100.}}},
    {"Haunt 0, Freeze 0", 0, {{kParamHaunt, 0.}, {kParamFreeze, 0.}}},
  };
  settings.insert(settings.end(), std::begin(extremes), std::end(extremes));
  return settings;
}

// The state of a setting, as a host would have saved it from an instance.
std::vector<uint8_t> StateOf(FormatAdapter& scratch, const Setting& s)
{
  std::vector<uint8_t> bytes;
  if (!scratch.Plugin().RestorePreset(s.preset) || !scratch.SaveState(bytes))
    return {};
  for (const auto& v : s.values)
    std::memcpy(bytes.data() + v.first * sizeof(double), &v.second, sizeof(double));
  return bytes;
}

TEST_P(WrapperTail, AStateLoadedWhileActiveGivesItsTailAtOnce)
{
  std::unique_ptr<FormatAdapter> scratch = Make();
  ASSERT_TRUE(scratch->Initialised());
  ASSERT_TRUE(plug->Setup(48000., 512, false));
  std::vector<float> buffers[4] = {std::vector<float>(512), std::vector<float>(512), std::vector<float>(512),
                                   std::vector<float>(512)};
  float* in[] = {buffers[0].data(), buffers[1].data()};
  float* out[] = {buffers[2].data(), buffers[3].data()};

  const std::vector<Setting> settings = SettingsToLoad();
  int stale = 0, changes = 0;
  uint32_t previous = plug->HostReadsTail();
  for (const Setting& s : settings)
  {
    const std::vector<uint8_t> state = StateOf(*scratch, s);
    ASSERT_FALSE(state.empty()) << s.name;
    // What a fresh instance with these settings reports once set up.
    std::unique_ptr<FormatAdapter> fresh = Make();
    ASSERT_TRUE(fresh->LoadState(state));
    ASSERT_TRUE(fresh->Setup(48000., 512, false));
    const uint32_t expected = fresh->HostReadsTail();
    ExpectNoComplaints(*fresh);

    // The previous settings' block ran; the state comes between blocks.
    plug->RunOnAudioThread([&] { plug->Process(in, out, 512, false); });
    ASSERT_TRUE(plug->LoadState(state)) << s.name;
    const uint32_t tail = plug->HostReadsTail();
    EXPECT_EQ(tail, expected) << s.name;
    stale += tail != expected;
    changes += expected != previous;
    previous = expected;
    std::vector<uint8_t> saved;
    ASSERT_TRUE(plug->SaveState(saved));
    EXPECT_EQ(saved, state) << s.name << ": saving after loading gives other bytes";
  }
  EXPECT_EQ(stale, 0) << stale << " of " << settings.size() << " settings read a stale tail after the load";
  EXPECT_GE(changes, 15) << "the table moves the tail most of the time";
}

TEST_P(WrapperTail, WhileBypassedTheTailIsTheDelayedDrySignal)
{
  if (!plug->HasHostBypass())
    GTEST_SKIP() << "no host bypass in this format";
  std::unique_ptr<FormatAdapter> scratch = Make();
  ASSERT_TRUE(scratch->Initialised());
  ASSERT_TRUE(plug->Setup(48000., 512, false));
  const std::vector<Setting> settings = SettingsToLoad();
  for (const Setting& s : settings)
  {
    const std::vector<uint8_t> state = StateOf(*scratch, s);
    ASSERT_TRUE(plug->LoadState(state)) << s.name;
    const uint32_t own = plug->HostReadsTail();
    plug->HostBypasses(true);
    EXPECT_EQ(plug->HostReadsTail(), 4096u) << s.name << ": bypassed by the parameter";
    plug->HostBypasses(false);
    EXPECT_EQ(plug->HostReadsTail(), own) << s.name;

    // The bypass word of a state.
    std::vector<uint8_t> bypassed = state;
    const std::vector<uint8_t> on = plug->StateTrailer(true);
    std::copy(on.begin(), on.end(), bypassed.end() - static_cast<std::ptrdiff_t>(on.size()));
    ASSERT_TRUE(plug->LoadState(bypassed)) << s.name;
    EXPECT_EQ(plug->HostReadsTail(), 4096u) << s.name << ": bypassed by the state";
    ASSERT_TRUE(plug->LoadState(state)) << s.name;
    EXPECT_EQ(plug->HostReadsTail(), own) << s.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, WrapperTail, ::testing::ValuesIn(BuiltFormats()), FormatName);

} // namespace

} // namespace wrappertest
