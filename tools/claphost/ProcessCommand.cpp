/*
 * Runs a plug-in over one input signal from the command line and reports the result. Arguments are
 * parsed first, then the input is loaded before the module, so an unusable file gives a single
 * error line. Next, one instance is created, initialised and activated at the input's rate, with
 * the block size as the maximum frame count. The whole signal is then run through it, each
 * parameter setting placed in the block its frame falls in. Latency, rate, frame count and tail
 * are printed. Failed blocks, non-finite output, host rule violations or a failed write each make
 * the result 1, and the output can be saved as WAV. A second command writes a generated test
 * signal to WAV.
 */
#include "claphost/ProcessCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "claphost/BlockRunner.h"
#include "claphost/ClapModuleLoader.h"
#include "hostaudio/AudioFiles.h"
#include "hostaudio/ProcessInput.h"

namespace claphost {

namespace {

// The plug-in id asked of the factory.
const char kPluginId[] = "com.Tarnhollow - Korvane.Murkwisp";

struct ParamSetting
{
  clap_id id = 0;
  double value = 0.0; // a position 0..1 along the range, then the value sent
  long frame = 0;     // absolute frame of the run
};

struct ProcessArgs
{
  std::string module, output;
  hostaudio::InputOptions input;
  long block = 512;
  bool use64 = false;
  // Kept sorted by frame once parsing ends.
  std::vector<ParamSetting> settings;
};

// argv[2] is the module. Every option after it takes the next argument as its value, except
// --double. Parsing fails on an unknown option, a missing value, a rate that is not above 0 (atof
// gives 0 for text it cannot read), a bad tail, a bad or negative-frame --set, a block outside
// 1..65536, or a negative frame count.
bool ParseProcessArgs(int argc, char** argv, ProcessArgs& a)
{
  if (argc < 3)
    return false;
  a.module = argv[2];
  for (int i = 3; i < argc; ++i)
  {
    const std::string opt = argv[i];
    if (opt == "--double")
    {
      a.use64 = true;
      continue;
    }
    if (i + 1 >= argc)
      return false;
    const char* v = argv[++i];
    if (opt == "--rate")
    {
      a.input.rate = std::atof(v);
      if (!(a.input.rate > 0.0))
        return false;
    }
    else if (opt == "--block")
      a.block = std::atol(v);
    else if (opt == "--frames")
      a.input.frames = std::atol(v);
    else if (opt == "--signal")
      a.input.signal = v;
    else if (opt == "--input")
      a.input.path = v;
    else if (opt == "--tail")
    {
      if (!hostaudio::ParseTailSeconds(v, a.input.tailSeconds))
        return false;
    }
    else if (opt == "--output")
      a.output = v;
    else if (opt == "--set")
    {
      ParamSetting s;
      // "3=0.5@1000" gives id 3, position 0.5 and frame 1000. sscanf stops at the '@', so the
      // frame is read separately, and without an '@' it stays 0.
      if (std::sscanf(v, "%u=%lf", &s.id, &s.value) != 2)
        return false;
      if (const char* at = std::strchr(v, '@'))
        s.frame = std::atol(at + 1);
      if (s.frame < 0)
        return false;
      a.settings.push_back(s);
    }
    else
      return false;
  }
  // A host hands events over in time order.
  std::stable_sort(a.settings.begin(), a.settings.end(),
                   [](const ParamSetting& x, const ParamSetting& y) { return x.frame < y.frame; });
  return a.block > 0 && a.block <= 65536 && a.input.frames >= 0;
}

} // namespace

// A mono input fills both channels from its one channel; past two channels, only the first two are
// used.
void ToSignal(const hostaudio::Audio& audio, Signal& signal)
{
  for (size_t c = 0; c < 2; ++c)
  {
    const std::vector<double>& src = audio[c < audio.size() ? c : audio.size() - 1];
    signal.ch[c].assign(src.begin(), src.end());
  }
}

// Returns 2 for usage errors and 1 for any failure, otherwise 0. Input errors go to the errors
// stream; everything else goes to report.
int RunProcessCommand(int argc, char** argv, std::ostream& report, std::ostream& errors)
{
  ProcessArgs a;
  if (!ParseProcessArgs(argc, argv, a))
    return report << "usage: claphost process <module> [--rate hz] [--block n] [--double] [--frames n] "
                     "[--signal kind] [--input in.wav] [--tail seconds] [--output out.wav] "
                     "[--set id=value[@frame]]...\n",
           2;
  // Read before the module is loaded: a file that cannot be used gives one
  // error line and nothing else.
  hostaudio::Audio audio;
  double rate = 0.0;
  std::string error;
  if (!hostaudio::LoadInput(a.input, audio, rate, error))
    return errors << "error: " << error << "\n", 1;

  ClapModuleLoader module;
  if (!module.Load(a.module))
    return report << "error: " << module.Error() << "\n", 1;
  const clap_plugin_entry_t* entry = module.Entry();
  if (!entry->init(module.Path().c_str()))
    return report << "error: entry init failed\n", 1;
  int rc = 0;
  {
    const auto* factory = static_cast<const clap_plugin_factory_t*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
    TestHost host;
    HostedPlugin plugin(factory, host, kPluginId);
    // The parser bounds block to 1..65536, so the cast is exact.
    const uint32_t block = static_cast<uint32_t>(a.block);
    // minFrames 1 allows the last block to be shorter than the block size.
    if (!plugin.Valid() || !plugin.Init() || !plugin.Activate(rate, 1, block))
    {
      report << "error: the plug-in could not be created, initialised and activated\n";
      rc = 1;
    }
    else
    {
      const auto* latencyExt = plugin.Ext<clap_plugin_latency_t>(CLAP_EXT_LATENCY);
      const uint32_t latency = latencyExt ? latencyExt->get(plugin.Clap()) : 0u;
      // The reported latency, 0 without the extension, is handed to AppendTail with the rate
      // before the signal is built.
      hostaudio::AppendTail(a.input, static_cast<long>(latency), rate, audio);
      Signal signal;
      ToSignal(audio, signal);
      // --set takes positions 0..1, as the VST3 test host does; events carry
      // the values a host sends for them.
      for (ParamSetting& s : a.settings)
        s.value = plugin.ValueAtPosition(s.id, s.value);
      // Each setting goes with the block its frame falls in, at its offset there.
      InputEvents blockEvents;
      // With blocks of 512, a setting at frame 1000 falls in the block at pos 512 and is sent at
      // offset 488. A setting beyond the signal's end is never sent.
      const BlockEvents eventsFor = [&](size_t pos, uint32_t frames) {
        blockEvents.Clear();
        for (const ParamSetting& s : a.settings)
        {
          const size_t frame = static_cast<size_t>(s.frame);
          if (frame >= pos && frame < pos + frames)
            blockEvents.AddParamValue(static_cast<uint32_t>(frame - pos), s.id, s.value);
        }
        // The same list is cleared and refilled on every call, so the pointer is only good until
        // the next block.
        return &blockEvents;
      };
      OutputEvents outEvents;
      const RunResult result = Run(plugin, signal, a.use64, {block}, eventsFor, &outEvents);
      report << "latency: " << latency << "\n";
      report << "rate: " << rate << "\n";
      report << "frames: " << signal.ch[0].size() << "\n";
      // The tail for the settings the run ended with.
      if (const auto* tailExt = plugin.Ext<clap_plugin_tail_t>(CLAP_EXT_TAIL))
        report << "tail: " << tailExt->get(plugin.Clap()) << "\n";
      if (result.errors > 0)
      {
        report << "error: " << result.errors << " blocks failed\n";
        rc = 1;
      }
      if (!result.finite)
      {
        report << "error: the output is not finite\n";
        rc = 1;
      }
      for (const std::string& v : host.Violations())
      {
        report << "host rule broken: " << v << "\n";
        rc = 1;
      }
      // The run's two output channels are written as a stereo file at the input's rate.
      const hostaudio::Audio output{result.out[0], result.out[1]};
      if (!a.output.empty() && !hostaudio::WriteWav(a.output, output, rate))
      {
        report << "error: cannot write " << a.output << "\n";
        rc = 1;
      }
    }
  }
  // deinit comes after the scope above has destroyed the instance and the host.
  entry->deinit();
  return rc;
}

// Takes exactly four arguments: kind, frames, rate and path. Unreadable numbers become 0, and
// GenerateSignal decides whether to refuse them.
int RunMakeSignalCommand(int argc, char** argv, std::ostream& report)
{
  if (argc != 6)
    return report << "usage: claphost make-signal <sine|noise|impulse|silence> <frames> <rate> <out.wav>\n", 2;
  const long frames = std::atol(argv[3]);
  const double rate = std::atof(argv[4]);
  hostaudio::Audio audio;
  if (!hostaudio::GenerateSignal(argv[2], 2, frames, rate, audio))
    return report << "error: cannot make that signal\n", 1;
  if (!hostaudio::WriteWav(argv[5], audio, rate))
    return report << "error: cannot write " << argv[5] << "\n", 1;
  return 0;
}

} // namespace claphost
