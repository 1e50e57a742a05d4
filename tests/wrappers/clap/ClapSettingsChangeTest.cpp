// What a CLAP host hears when the settings change between blocks: a state
// load that changed values asks for a rescan of the values, and only then; a
// flush, an editor change, a preset or a state load while active asks the
// host, which may have let the plug-in sleep, to process; the tail reads the
// new settings' at once, and the host hears of its change in the next block.
// (The tail against a fresh instance's, in both formats: tests/wrappers/shared.)
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ClapTestFixture.h"
#include "base/IParam.h"

namespace {

using claphost::InputEvents;
using claphost::OutputEvents;
using clap_tests::MurkwispClapFixture;

class ClapSettingsChange : public MurkwispClapFixture
{
protected:
  // The host's params.flush: on its audio thread while the plug-in is
  // active, else on the main thread. Double parameters normalised.
  void Flush(const std::vector<std::pair<clap_id, double>>& values)
  {
    const auto* params = hosted->Ext<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    InputEvents in;
    for (const auto& v : values)
      in.AddParamValue(0, v.first, v.second);
    OutputEvents out;
    auto flush = [&] { params->flush(hosted->Clap(), in.Clap(), out.Clap()); };
    if (hosted->IsActive())
      host.RunOnAudioThread(flush);
    else
      flush();
  }

  // The current state with some values (plain units) changed.
  std::vector<uint8_t> StateWith(const std::vector<std::pair<int, double>>& values)
  {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(hosted->SaveState(bytes));
    for (const auto& v : values)
      std::memcpy(bytes.data() + v.first * sizeof(double), &v.second, sizeof(double));
    return bytes;
  }

  uint32_t Tail() { return hosted->Ext<clap_plugin_tail_t>(CLAP_EXT_TAIL)->get(hosted->Clap()); }

  // Silence until the plug-in tells the host it may sleep.
  bool ProcessUntilAsleep()
  {
    for (int i = 0; i < 64; ++i)
      if (ProcessBlock(1024, nullptr, nullptr) == CLAP_PROCESS_SLEEP)
        return true;
    return false;
  }
};

TEST_F(ClapSettingsChange, AStateLoadAsksForARescanOnlyWhenValuesChanged)
{
  struct Case
  {
    const char* name;
    std::function<std::vector<uint8_t>()> state;
    bool loads;
    bool changes;
    bool savedAsLoaded; // values within their ranges come back byte for byte
  };
  double haunt = 12.; // another value in each pass
  const Case cases[] = {
    {"its own state", [&] { return StateWith({}); }, true, false, true},
    {"Haunt changed", [&] { return StateWith({{kParamHaunt, haunt}}); }, true, true, true},
    {"the same again", [&] { return StateWith({{kParamHaunt, haunt}}); }, true, false, true},
    {"Whisper Mode and Mix", [&] { return StateWith({{kParamWhisperMode, 1.}, {kParamMix, 40.}}); }, true, true, true},
    {"Mix beyond its range", [&] { return StateWith({{kParamMix, 400.}}); }, true, true, false},
    {"Mix beyond its range again", [&] { return StateWith({{kParamMix, 400.}}); }, true, false, false},
    {"a short state",
     [&] {
       std::vector<uint8_t> bytes = StateWith({{kParamHaunt, 50.}});
       bytes.resize(100);
       return bytes;
     },
     false, false, false},
  };
  for (bool active : {false, true})
  {
    if (active)
    {
      ASSERT_TRUE(hosted->Activate(48000.0, 1, 512));
      haunt = 34.;
    }
    for (const Case& c : cases)
    {
      const std::string name = std::string(c.name) + (active ? ", active" : ", inactive");
      const std::vector<uint8_t> state = c.state();
      const int rescans = host.rescans, dirty = host.stateMarkedDirty, wakes = host.processRequests;
      host.lastRescanFlags = 0;
      EXPECT_EQ(hosted->LoadState(state, 7), c.loads) << name;
      EXPECT_EQ(host.rescans - rescans, c.changes ? 1 : 0) << name;
      if (c.changes)
      {
        EXPECT_EQ(host.lastRescanFlags, static_cast<uint32_t>(CLAP_PARAM_RESCAN_VALUES)) << name;
      }
      EXPECT_EQ(host.processRequests - wakes, active && c.changes ? 1 : 0) << name;
      EXPECT_EQ(host.stateMarkedDirty, dirty) << name << ": the host's own state is nothing new to save";
      std::vector<uint8_t> saved;
      ASSERT_TRUE(hosted->SaveState(saved));
      EXPECT_EQ(saved.size(), 104u) << name;
      if (c.savedAsLoaded)
      {
        EXPECT_EQ(saved, state) << name << ": saving after loading gives other bytes";
      }
    }
  }
}

TEST_F(ClapSettingsChange, EveryWayASoundingSettingArrivesWakesASleepingPlugIn)
{
  // Mix 0: only the delayed dry signal, a tail of 4096, asleep on silence.
  // Then Mix 100 and a "Sizzle" whisper at 100, which sounds without input.
  struct Case
  {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
    {"host flush", [&] { Flush({{kParamMix, 1.}, {kParamWhisper, 1.}}); }},
    {"editor",
     [&] {
       plugin->ApplyParamValueFromUI(kParamMix, 1.);
       plugin->ApplyParamValueFromUI(kParamWhisper, 1.);
     }},
    {"state load", [&] { ASSERT_TRUE(hosted->LoadState(StateWith({{kParamMix, 100.}, {kParamWhisper, 100.}}))); }},
    {"preset \"Fennow Choir\" from the editor", [&] { ASSERT_TRUE(plugin->RestorePreset(1)); }},
  };
  ASSERT_TRUE(hosted->Activate(48000.0, 1, 1024));
  for (const Case& c : cases)
  {
    ASSERT_TRUE(plugin->RestorePreset(0));
    Flush({{kParamMix, 0.}});
    ASSERT_TRUE(ProcessUntilAsleep()) << c.name;
    ASSERT_EQ(Tail(), 4096u) << c.name;
    const int wakes = host.processRequests, tailChanges = host.tailChanged;

    c.change();
    hosted->PumpMainThread();
    EXPECT_GE(host.processRequests - wakes, 1) << c.name;
    EXPECT_EQ(Tail(), UINT32_MAX) << c.name << ": the tail before the next block";
    EXPECT_EQ(host.tailChanged, tailChanges) << c.name << ": tail.changed is for the audio thread";
    EXPECT_EQ(ProcessBlock(1024, nullptr, nullptr), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET) << c.name;
    EXPECT_EQ(host.tailChanged, tailChanges + 1) << c.name;
  }
}

TEST_F(ClapSettingsChange, OnlyAChangeWhileActiveAsksForProcessing)
{
  // The tail follows while inactive too. "Banshee Scream" whispers "Sizzle"
  // at 59: endless unless nothing wet reaches the output.
  struct Case
  {
    const char* name;
    bool active;
    std::function<void()> change;
    int wakes;
    uint32_t tail; // 0: as it was
  };
  const Case cases[] = {
    {"preset, inactive", false, [&] { plugin->RestorePreset(2); }, 0, UINT32_MAX},
    {"flush, inactive", false, [&] { Flush({{kParamMix, 0.}}); }, 0, 4096},
    {"editor, inactive", false, [&] { plugin->ApplyParamValueFromUI(kParamMix, 0.5); }, 0, UINT32_MAX},
    {"state load, inactive", false, [&] { hosted->LoadState(StateWith({{kParamOutput, 0.}})); }, 0, 4096},
    {"flush of the values it has", true, [&] { Flush({{kParamMix, 0.5}, {kParamOutput, 0.}}); }, 0, 4096},
    {"flush of no value", true, [&] { Flush({}); }, 0, 4096},
    {"flush of an unknown id", true, [&] { Flush({{99, 0.25}}); }, 0, 4096},
    {"flush of a new value", true, [&] { Flush({{kParamOutput, 0.25}}); }, 1, UINT32_MAX},
  };
  for (const Case& c : cases)
  {
    if (c.active && !hosted->IsActive())
    {
      ASSERT_TRUE(hosted->Activate(48000.0, 1, 512));
    }
    const int wakes = host.processRequests;
    c.change();
    hosted->PumpMainThread();
    EXPECT_EQ(host.processRequests - wakes, c.wakes) << c.name;
    EXPECT_EQ(Tail(), c.tail) << c.name;
  }
}

} // namespace
