/*
 * Drives one CLAP plug-in instance for the test host, from creation through a factory to destroy,
 * and keeps the TestHost told which stage the instance is in (init called, activating, active,
 * processing) so that calls the plug-in makes back into the host can be judged against it.
 * Breaches found here are recorded as violations on the TestHost rather than stopping the run. An
 * atomic phase lets the audio thread's start and stop of processing and the main thread's params
 * flush take turns without overlapping. Process32 and Process64 wrap caller buffers into one
 * process record with one audio buffer each way and advance the steady time. State is saved and
 * loaded through stream adapters that cap the bytes per call, so a plug-in's handling of short
 * reads and writes is exercised.
 */
#include "claphost/HostedPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace claphost {

namespace {

// The stream record's ctx points back at this struct so the callback can find the target vector
// and the per-call cap; the struct must outlive the save call.
struct WriteStream
{
  clap_ostream_t stream;
  std::vector<uint8_t>* out;
  size_t maxPerWrite;
};

// Stores at most maxPerWrite bytes and returns that count, so the plug-in has to loop over short
// writes: with maxPerWrite 4, a 10-byte write stores 4 and returns 4. A null buffer with a nonzero
// size returns -1 and stores nothing.
int64_t CLAP_ABI WriteCallback(const clap_ostream_t* stream, const void* buffer, uint64_t size)
{
  auto* self = static_cast<WriteStream*>(stream->ctx);
  if (!buffer && size > 0)
    return -1;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(size, self->maxPerWrite));
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  self->out->insert(self->out->end(), bytes, bytes + n);
  return static_cast<int64_t>(n);
}

// pos is the next byte to hand out; piece caps each read.
struct ReadStream
{
  clap_istream_t stream;
  const std::vector<uint8_t>* in;
  size_t pos;
  size_t piece;
};

// Hands out min(size, bytes left, piece) and advances pos: with 10 bytes, pos 8 and piece 4, a
// 100-byte read gives 2 bytes, and the next read gives 0, which marks the end of the stream.
int64_t CLAP_ABI ReadCallback(const clap_istream_t* stream, void* buffer, uint64_t size)
{
  auto* self = static_cast<ReadStream*>(stream->ctx);
  const size_t left = self->in->size() - self->pos;
  const size_t n = std::min({static_cast<size_t>(size), left, self->piece});
  if (n > 0)
    std::memcpy(buffer, self->in->data() + self->pos, n);
  self->pos += n;
  return static_cast<int64_t>(n);
}

} // namespace

HostedPlugin::HostedPlugin(const clap_plugin_factory_t* factory, TestHost& host, const char* pluginId)
  : mHost(host)
{
  // A missing factory or create_plugin leaves mPlugin null, which Valid() reports. A record that
  // lacks a mandatory function is still kept, but it is counted as a violation.
  if (factory && factory->create_plugin)
    mPlugin = factory->create_plugin(factory, host.Clap(), pluginId);
  if (mPlugin && (!mPlugin->init || !mPlugin->destroy || !mPlugin->process || !mPlugin->get_extension))
    mHost.AddViolation("the plug-in record lacks a mandatory function");
}

// The instance is used as given, with no checks, and this object destroys it.
HostedPlugin::HostedPlugin(const clap_plugin_t* plugin, TestHost& host)
  : mHost(host)
  , mPlugin(plugin)
{
}

HostedPlugin::~HostedPlugin()
{
  Destroy();
}

bool HostedPlugin::Init()
{
  if (!mPlugin)
    return false;
  // The flag is set before init runs, so that callbacks made from inside init are allowed.
  mHost.SetInitCalled(true);  // host calls are allowed from inside init
  // The result gates Extension(): get_extension is only called after a successful init.
  mInitCalled = mPlugin->init(mPlugin);
  return mInitCalled;
}

const void* HostedPlugin::Extension(const char* id) const
{
  // Callers get null before a successful init and after Destroy, when mPlugin is null.
  if (!mPlugin || !mInitCalled)
    return nullptr;
  return mPlugin->get_extension(mPlugin, id);
}

bool HostedPlugin::Activate(double sampleRate, uint32_t minFrames, uint32_t maxFrames)
{
  // A second Activate without a Deactivate in between is refused. The activating flag brackets the
  // call so that callbacks from inside activate are seen in that state.
  if (!mPlugin || mActive)
    return false;
  mHost.SetActivating(true);
  mActive = mPlugin->activate(mPlugin, sampleRate, minFrames, maxFrames);
  mHost.SetActivating(false);
  mHost.SetActive(mActive);
  return mActive;
}

void HostedPlugin::Deactivate()
{
  if (!mPlugin || !mActive)
    return;
  // While processing, stop_processing is first run on the audio thread, so start and stop stay on
  // that thread and stop comes before deactivate.
  if (mPhase.load(std::memory_order_acquire) == kProcessing)
    mHost.RunOnAudioThread([this] { StopProcessing(); });
  mPlugin->deactivate(mPlugin);
  mActive = false;
  mHost.SetActive(false);
}

void HostedPlugin::Destroy()
{
  // After the first call mPlugin is null, so later calls, including the destructor's, do nothing.
  if (!mPlugin)
    return;
  Deactivate();
  mPlugin->destroy(mPlugin);
  mPlugin = nullptr;
  mHost.SetInitCalled(false);
}

bool HostedPlugin::StartProcessing()
{
  if (!mPlugin || !mActive)
    return false;
  int phase = kStopped;
  // There are three ways out of a failed exchange. If already processing, the call returns false.
  // If the main thread is flushing, expected is reset to stopped and the thread yields until the
  // flush ends. A spurious failure of the weak exchange leaves phase at stopped and simply
  // retries.
  while (!mPhase.compare_exchange_weak(phase, kProcessing, std::memory_order_acquire))
  {
    if (phase == kProcessing)
      return false;
    // The main thread is in a flush, which is short: processing starts after it.
    phase = kStopped;
    std::this_thread::yield();
  }
  const bool started = mPlugin->start_processing(mPlugin);
  mHost.SetProcessing(started);
  // A refused start puts the phase back to stopped, so flushes can run again.
  if (!started)
    mPhase.store(kStopped, std::memory_order_release);
  return started;
}

void HostedPlugin::StopProcessing()
{
  // A stop without a started processing never reaches the plug-in.
  if (!mPlugin || mPhase.load(std::memory_order_relaxed) != kProcessing)
    return;
  mPlugin->stop_processing(mPlugin);
  mHost.SetProcessing(false);
  mPhase.store(kStopped, std::memory_order_release);
}

void HostedPlugin::Reset()
{
  if (mPlugin && mActive)
    mPlugin->reset(mPlugin);
}

clap_process_status HostedPlugin::ProcessRecord(const clap_process_t& process)
{
  // Violations are recorded, but the status is still returned to the caller.
  if (!mHost.OnAudioThread())
    mHost.AddViolation("test host error: process called off the audio thread");
  const clap_process_status status = mPlugin->process(mPlugin, &process);
  if (status < CLAP_PROCESS_ERROR || status > CLAP_PROCESS_SLEEP)
    mHost.AddViolation("process returned an unknown status " + std::to_string(status));
  // Steady time advances by each block's frames: blocks of 512 start at 0, 512 and 1024.
  mSteadyTime += process.frames_count;
  return status;
}

clap_process_status HostedPlugin::ProcessBuffers(const clap_audio_buffer_t& inBuf, clap_audio_buffer_t& outBuf,
                                                 uint32_t frames, const InputEvents* events, OutputEvents* outEvents,
                                                 const clap_event_transport_t* transport)
{
  // Fields that are not set below stay zero or null.
  clap_process_t p{};
  p.steady_time = mSteadyTime;
  p.frames_count = frames;
  p.transport = transport;
  p.audio_inputs = &inBuf;
  p.audio_outputs = &outBuf;
  p.audio_inputs_count = 1;
  p.audio_outputs_count = 1;
  p.in_events = events ? events->Clap() : nullptr;
  p.out_events = outEvents ? outEvents->Clap() : nullptr;
  // The output list is given the block's frame count before the plug-in can push into it.
  if (outEvents)
    outEvents->BeginBlock(frames);
  return ProcessRecord(p);
}

clap_process_status HostedPlugin::Process32(float* const* in, uint32_t nIn, float* const* out, uint32_t nOut,
                                            uint32_t frames, const InputEvents* events, OutputEvents* outEvents,
                                            const clap_event_transport_t* transport)
{
  clap_audio_buffer_t inBuf{};
  // clap_audio_buffer_t holds non-const pointers, hence the casts. Only data32 is set; data64
  // stays null.
  inBuf.data32 = const_cast<float**>(in);
  inBuf.channel_count = nIn;
  clap_audio_buffer_t outBuf{};
  outBuf.data32 = const_cast<float**>(out);
  outBuf.channel_count = nOut;
  return ProcessBuffers(inBuf, outBuf, frames, events, outEvents, transport);
}

clap_process_status HostedPlugin::Process64(double* const* in, uint32_t nIn, double* const* out, uint32_t nOut,
                                            uint32_t frames, const InputEvents* events, OutputEvents* outEvents,
                                            const clap_event_transport_t* transport)
{
  clap_audio_buffer_t inBuf{};
  // Only data64 is set; data32 stays null.
  inBuf.data64 = const_cast<double**>(in);
  inBuf.channel_count = nIn;
  clap_audio_buffer_t outBuf{};
  outBuf.data64 = const_cast<double**>(out);
  outBuf.channel_count = nOut;
  return ProcessBuffers(inBuf, outBuf, frames, events, outEvents, transport);
}

int HostedPlugin::PumpMainThread(OutputEvents* flushed)
{
  if (!mPlugin)
    return 0;
  int calls = 0;
  // Runs up to 16 rounds and stops at the first round that made no call. Requests raised from
  // inside on_main_thread or flush are therefore answered in the same pump.
  for (int round = 0; round < 16; ++round)
  {
    bool any = false;
    if (mHost.TakeCallbackRequest())
    {
      mPlugin->on_main_thread(mPlugin);
      ++calls;
      any = true;
    }
    int phase = kStopped;
    // The exchange fails while the audio thread is processing. The flush request is not taken in
    // that case, so it stays pending for a later pump.
    if (mPhase.compare_exchange_strong(phase, kFlushing, std::memory_order_acquire))
    {
      const auto* params = mHost.TakeFlushRequest() ? Ext<clap_plugin_params_t>(CLAP_EXT_PARAMS) : nullptr;
      if (params && params->flush)
      {
        // A flush gets no input events. Its output goes to the caller's list, or to a discarded
        // sink, started with zero frames.
        InputEvents none;
        OutputEvents sink;
        OutputEvents* out = flushed ? flushed : &sink;
        out->BeginBlock(0);
        params->flush(mPlugin, none.Clap(), out->Clap());
        ++calls;
        any = true;
      }
      // The phase is released even when no flush was requested.
      mPhase.store(kStopped, std::memory_order_release);
    }
    if (!any)
      break;
  }
  return calls;
}

bool HostedPlugin::GetParamValue(clap_id id, double& value) const
{
  const auto* params = Ext<clap_plugin_params_t>(CLAP_EXT_PARAMS);
  // Returns false both when there is no params extension and when get_value fails.
  return params && params->get_value(mPlugin, id, &value);
}

std::vector<double> HostedPlugin::AllParamValues() const
{
  std::vector<double> values;
  const auto* params = Ext<clap_plugin_params_t>(CLAP_EXT_PARAMS);
  if (!params)
    return values;
  // Values come in index order. A parameter whose info or value fails is skipped, so the vector
  // can be shorter than count.
  const uint32_t count = params->count(mPlugin);
  for (uint32_t i = 0; i < count; ++i)
  {
    clap_param_info_t info{};
    double v = 0.0;
    if (params->get_info(mPlugin, i, &info) && params->get_value(mPlugin, info.id, &v))
      values.push_back(v);
  }
  return values;
}

double HostedPlugin::ValueAtPosition(clap_id id, double position) const
{
  const auto* params = Ext<clap_plugin_params_t>(CLAP_EXT_PARAMS);
  const uint32_t count = params ? params->count(mPlugin) : 0u;
  for (uint32_t i = 0; i < count; ++i)
  {
    clap_param_info_t info{};
    if (!params->get_info(mPlugin, i, &info) || info.id != id)
      continue;
    // With min 0, max 10 and position 0.25 the value is 2.5. A stepped parameter rounds this to 3,
    // since std::round rounds halves away from zero.
    const double value = info.min_value + position * (info.max_value - info.min_value);
    return (info.flags & CLAP_PARAM_IS_STEPPED) ? std::round(value) : value;
  }
  return position;
}

bool HostedPlugin::SaveState(std::vector<uint8_t>& out, size_t maxPerWrite) const
{
  const auto* state = Ext<clap_plugin_state_t>(CLAP_EXT_STATE);
  if (!state)
    return false;
  out.clear();
  // A cap of 0 is treated as 1 so that every write still makes progress.
  WriteStream ws{{nullptr, WriteCallback}, &out, maxPerWrite == 0 ? 1 : maxPerWrite};
  ws.stream.ctx = &ws;
  return state->save(mPlugin, &ws.stream);
}

bool HostedPlugin::LoadState(const std::vector<uint8_t>& in, size_t piece) const
{
  const auto* state = Ext<clap_plugin_state_t>(CLAP_EXT_STATE);
  if (!state)
    return false;
  // A piece of 0 is treated as 1; otherwise every read would return 0 and look like the end of the
  // stream.
  ReadStream rs{{nullptr, ReadCallback}, &in, 0, piece == 0 ? 1 : piece};
  rs.stream.ctx = &rs;
  return state->load(mPlugin, &rs.stream);
}

} // namespace claphost
