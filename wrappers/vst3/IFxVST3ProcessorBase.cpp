/*
 * Provides the audio-processor half of the VST3 adapter. At initialize it describes audio and
 * event buses to the effect, and when the host proposes speaker arrangements it looks for a
 * matching channel layout in the configuration and rebuilds the buses from it. setupProcessing
 * checks the host's setup and sizes the buffers to it. Each process call copies the host's
 * transport context into time info, applies the last point of every parameter queue, and turns
 * host events and editor MIDI into IMidiMessages. It then connects host buffers channel by
 * channel, runs the framework's processing, and finally turns queued MIDI output and editor SysEx
 * into VST3 events. The owner's rings carry MIDI to and from the editor.
 */
#include "wrappers/vst3/IFxVST3ProcessorBase.h"

#include <cmath>
#include <cstring>

#include "abi/vst3/Vst3Strings.h"
#include "base/IParam.h"
#include "base/IPluginConfiguration.h"
#include "base/IString.h"
#include "base/LookUpHost.h"
#include "framework/IFxAPIBase.h"
#include "wrappers/vst3/IFxVST3Ids.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ifx {

namespace {
// The processor's buffers hold at most this many frames: a larger maximum is
// kept as the host's promise, and its blocks are processed in slices.
constexpr int kMaxBlockSize = 65536;
// More buses than any configuration of this framework carries.
constexpr int kMaxBuses = 16;

// A MIDI message without a VST3 event of its own: a legacy controller event.
void SetLegacyCC(Event& e, int control, int channel, int value, int value2) noexcept
{
  // Both values keep only their low 7 bits, so 200 becomes 72.
  e.type = Event::kLegacyMIDICCOutEvent;
  e.midiCCOut.controlNumber = static_cast<uint8>(control);
  e.midiCCOut.channel = static_cast<int8>(channel);
  e.midiCCOut.value = static_cast<int8>(value & 0x7F);
  e.midiCCOut.value2 = static_cast<int8>(value2 & 0x7F);
}

} // namespace

IFxVST3ProcessorBase::IFxVST3ProcessorBase(const IPluginConfiguration& config, IFxAPIBase& owner)
  : IFxProcessor(config)
  , mOwner(owner)
  , mMidiOutputQueue(IMidiMessageQueue::kDefaultGrowth, IMidiMessageQueue::kDefaultGrowth)
{
  // Every channel starts out connected. Side-chain channels are numbered from just past the widest
  // main bus.
  SetChannelConnections(kInput, 0, NChannels(kInput), true);
  SetChannelConnections(kOutput, 0, NChannels(kOutput), true);
  mSideChainFirstChannel = MaxMainBusChannels();
  // The latency delay line is only made for a plug-in with audio inputs.
  if (NChannels(kInput) > 0)
    MakeLatencyDelayLine();
  // 512 frames stands until setupProcessing gives the host's maximum.
  SetBlockSize(512);
  std::memset(&mProcessContext, 0, sizeof(mProcessContext));
}

IFxVST3ProcessorBase::~IFxVST3ProcessorBase() = default;

SpeakerArrangement IFxVST3ProcessorBase::GetSpeakerArrangementForChannels(int n) noexcept
{
  // Maps a channel count to a speaker-arrangement mask. Counts not listed yield 0.
  switch (n)
  {
    case 1: return 0x80000;
    case 2: return 0x3;
    case 3: return 0x7;
    case 4: return 0xF00000;
    case 5: return 0x37;
    case 6: return 0x3F;
    case 7: return 0xF7;
    case 8: return 0x63F;
    case 9: return 0x7C000F00000ull;
    case 10: return 0x300063F;
    case 16: return 0x3FFC000F00000ull;
    default: return 0;
  }
}

SpeakerArrangement IFxVST3ProcessorBase::GetSpeakerArrangementForBus(EBusDirection dir, int busIdx,
                                                                     const IChannelLayout& layout) const noexcept
{
  return GetSpeakerArrangementForChannels(layout.BusChannels(dir, busIdx));
}

void IFxVST3ProcessorBase::AddAudioBuses(SingleComponentEffect& effect, int inConfigIdx, int outConfigIdx)
{
  String128 name;
  IString text;
  // Inputs are done first, then outputs. Bus 0 is the main bus and starts active; every later bus
  // is an auxiliary and starts inactive.
  for (int d = 0; d < 2; ++d)
  {
    const EBusDirection dir = d == 0 ? kInput : kOutput;
    const IChannelLayout* layout = GetChannelLayout(dir == kInput ? inConfigIdx : outConfigIdx);
    // A configuration index without a layout adds no buses in that direction.
    const int nBuses = layout ? layout->NBuses(dir) : 0;
    for (int b = 0; b < nBuses; ++b)
    {
      GetBusName(dir, b, nBuses, text);
      StrWidenBytes(name, text.Get(), 128);
      const SpeakerArrangement arr = GetSpeakerArrangementForBus(dir, b, *layout);
      const BusType type = b == 0 ? kMain : kAux;
      const int32 flags = b == 0 ? static_cast<int32>(BusInfo::kDefaultActive) : 0;
      if (dir == kInput)
        effect.addAudioInput(name, arr, type, flags);
      else
        effect.addAudioOutput(name, arr, type, flags);
    }
  }
}

void IFxVST3ProcessorBase::Initialize(SingleComponentEffect& effect)
{
  int inConfig = 0;
  int outConfig = 0;
  // The configuration indices MaxBusCount writes choose the layouts the first buses are built
  // from. The output bus count decides whether a dummy output is needed.
  MaxBusCount(kInput, &inConfig);
  const int nOutBuses = MaxBusCount(kOutput, &outConfig);
  AddAudioBuses(effect, inConfig, outConfig);
  if (GetPluginKind() == 2 && nOutBuses == 0)
    effect.addAudioOutput(u"Dummy Output", 0, kMain, 0);
  if (TakesMidiIn())
    effect.addEventInput(u"MIDI Input", 1, kMain, BusInfo::kDefaultActive);
  if (SendsMidiOut())
    effect.addEventOutput(u"MIDI Output", 1, kMain, BusInfo::kDefaultActive);
}

bool IFxVST3ProcessorBase::SetBusArrangements(SingleComponentEffect& effect, SpeakerArrangement* inputs, int32_t numIns,
                                              SpeakerArrangement* outputs, int32_t numOuts)
{
  const int hostId = mOwner.GetHostId();
  // For these hosts, any arrangement is accepted and neither buses nor channel connections change.
  if (hostId == kHostArdour || hostId == kHostMixbus)
    return true;

  // Channels are disconnected before validation. ProcessAudio reconnects them on each block, so a
  // refused request does not stay disconnected.
  SetChannelConnections(kInput, 0, NChannels(kInput), false);
  SetChannelConnections(kOutput, 0, NChannels(kOutput), false);

  if (numIns < 0 || numOuts < 0 || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
    return false;
  // Limiting both counts to kMaxBuses keeps the loops below inside the 16-entry arrays.
  if (numIns > MaxBusCount(kInput) || numOuts > MaxBusCount(kOutput) || numIns > kMaxBuses || numOuts > kMaxBuses)
    return false;

  int inChannels[kMaxBuses] = {};
  int outChannels[kMaxBuses] = {};
  for (int i = 0; i < numIns; ++i)
    inChannels[i] = SpeakerCount(inputs[i]);
  for (int i = 0; i < numOuts; ++i)
    outChannels[i] = SpeakerCount(outputs[i]);

  // A negative result means no layout has these channel counts; the buses then stay as they were.
  const int config = FindChannelLayout(inChannels, numIns, outChannels, numOuts);
  if (config < 0)
    return false;

  // Both directions are rebuilt from the one matched configuration.
  effect.getBusList(kAudio, kInput)->clear();
  effect.getBusList(kAudio, kOutput)->clear();
  AddAudioBuses(effect, config, config);
  return true;
}

bool IFxVST3ProcessorBase::SetupProcessing(const ProcessSetup& setup, ProcessSetup& kept)
{
  // Every check runs before anything is stored, so a refused setup changes nothing.
  if (setup.symbolicSampleSize != kSample32 && setup.symbolicSampleSize != kSample64)
    return false;
  if (!std::isfinite(setup.sampleRate) || setup.sampleRate <= 0.)
    return false;
  // Every block is cut to the maximum agreed here: without one, nothing
  // could be processed.
  if (setup.maxSamplesPerBlock < 1)
    return false;
  // A host maximum of 100000 gives buffers of 65536 frames, while kept still records 100000.
  const int blockSize = setup.maxSamplesPerBlock > kMaxBlockSize ? kMaxBlockSize : setup.maxSamplesPerBlock;
  // Without memory for the buffers the set-up fails and the old one stays.
  if (!SetBlockSize(blockSize))
    return false;
  kept = setup;
  SetSampleRate(setup.sampleRate);
  // The MIDI output queue is sized to the block, and the processor is reset for the new setup.
  mMidiOutputQueue.Resize(blockSize);
  OnReset();
  return true;
}

void IFxVST3ProcessorBase::UpdateTimeInfo() noexcept
{
  const ProcessContext& c = mProcessContext;
  IHostTimeInfo info;
  info.tempo = c.tempo;
  // samplePos is -1 when the host marks project time as not valid. The other fields are copied
  // whatever their validity flags say.
  info.samplePos = (c.state & ProcessContext::kProjectTimeMusicValid) ? static_cast<double>(c.projectTimeSamples) : -1.;
  info.ppqPos = c.projectTimeMusic;
  info.lastBarStart = c.barPositionMusic;
  info.cycleStart = c.cycleStartMusic;
  info.cycleEnd = c.cycleEndMusic;
  info.numerator = c.timeSigNumerator;
  info.denominator = c.timeSigDenominator;
  info.playing = (c.state & ProcessContext::kPlaying) != 0;
  info.looping = (c.state & ProcessContext::kCycleActive) != 0;
  SetTimeInfo(info);
}

void IFxVST3ProcessorBase::ProcessVST3(ProcessData& data, const ProcessSetup& setup,
                                       SingleComponentEffect& effect) noexcept
{
  // A block without a context reuses the last one received.
  if (data.processContext)
    mProcessContext = *data.processContext;
  UpdateTimeInfo();
  SetRenderingOffline(setup.processMode == kOffline);
  // Parameter changes and MIDI input are applied before any audio, so the block is processed with
  // them.
  ProcessParameterChanges(data.inputParameterChanges);
  if (TakesMidiIn())
    ProcessInputEvents(data.inputEvents);
  // A block without samples only carries parameter changes; no block may
  // follow soon, so the tail follows them now.
  if (data.numSamples <= 0)
  {
    if (data.inputParameterChanges)
      UpdateTailSize();
    return;
  }
  ProcessAudio(data, setup, effect);
  // Output events are only produced for blocks that carry samples; otherwise the queue waits for
  // the next one.
  if (SendsMidiOut())
    ProcessOutputEvents(data.outputEvents, data.numSamples);
}

void IFxVST3ProcessorBase::ProcessParameterChanges(IParameterChanges* changes) noexcept
{
  if (!changes)
    return;
  const int32 nQueues = changes->getParameterCount();
  for (int32 i = 0; i < nQueues; ++i)
  {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (!queue)
      continue;
    const int32 nPoints = queue->getPointCount();
    if (nPoints <= 0)
      continue;
    int32 offset = 0;
    ParamValue value = 0.;
    // Only the last point of each queue is used, at its own offset. With points 0.2 at offset 0
    // and 0.8 at offset 256, the value 0.8 is applied at offset 256.
    if (queue->getPoint(nPoints - 1, offset, value) != kResultOk)
      continue;
    if (!std::isfinite(value))
      continue;
    // NaN and infinite values were skipped above; finite values are clamped to 0..1 and negative
    // offsets raised to 0.
    value = value < 0. ? 0. : (value > 1. ? 1. : value);
    if (offset < 0)
      offset = 0;

    const ParamID id = queue->getParameterId();
    if (id == kBypassParamId)
    {
      // The bypass turns on above 0.5 (0.6 bypasses, 0.5 does not).
      SetBypassed(value > 0.5);
    }
    else if (id < static_cast<ParamID>(mOwner.NParams()))
    {
      // Ids from 0 to NParams-1 are the plug-in's parameters, handled as host changes at the
      // point's offset.
      IParam* param = mOwner.GetParam(static_cast<int>(id));
      param->Set(param->FromNormalized(value));
      mOwner.OnParamChange(static_cast<int>(id), kChangeHost, offset);
    }
    else if (TakesMidiIn() && id >= kMidiCCParamStartId && id < kMidiCCParamStartId + kMidiCCParamsPerChannel)
    {
      // Only channel 1's controller parameters exist.
      const int n = static_cast<int>(id - kMidiCCParamStartId);
      IMidiMessage msg;
      msg.offset = offset;
      if (n == 128)
      {
        msg.status = 0xD0;
        // Channel pressure: the value is truncated after scaling, so 0.5 gives 63.
        msg.data1 = static_cast<uint8_t>(value * 127.);
      }
      else if (n == 129)
      {
        // This works out to value*16384, clamped: 0 gives 0, 0.5 gives 8192 and 1.0 gives 16384,
        // which is clamped to 16383. The result is split into 7-bit halves, so 8192 becomes data1
        // 0 and data2 64.
        int v = 8192 - static_cast<int>((2. * value - 1.) * -8192.);
        v = v < 0 ? 0 : (v > 16383 ? 16383 : v);
        msg.status = 0xE0;
        msg.data1 = static_cast<uint8_t>(v & 0x7F);
        msg.data2 = static_cast<uint8_t>(v >> 7);
      }
      else
      {
        msg.status = 0xB0;
        // Any other n is a control change with controller number n and the scaled value: 1.0 gives
        // 127.
        msg.data1 = static_cast<uint8_t>(n);
        msg.data2 = static_cast<uint8_t>(value * 127.);
      }
      // The editor is sent a copy of the message, and the processor handles it at its offset.
      mOwner.midiToEditorRing.Push(msg);
      ProcessMidiMessage(msg);
    }
    // Anything else (the preset-list id, unknown ids) is ignored.
  }
}

void IFxVST3ProcessorBase::ProcessInputEvents(IEventList* events) noexcept
{
  if (events)
  {
    const int32 n = events->getEventCount();
    for (int32 i = 0; i < n; ++i)
    {
      Event e;
      // Zeroed so that any field getEvent leaves unset reads as 0.
      std::memset(&e, 0, sizeof(e));
      if (events->getEvent(i, e) != kResultOk)
        continue;
      // NaN and values of 0 or less give 0, values of 1 or more give 127, and the rest are
      // truncated after scaling: 0.8 gives 101.
      auto toByte = [](double v) -> uint8_t {
        if (!(v > 0.))
          return 0;
        return static_cast<uint8_t>(v >= 1. ? 127 : static_cast<int>(v * 127.));
      };
      IMidiMessage msg;
      // Negative sample offsets become 0.
      msg.offset = e.sampleOffset < 0 ? 0 : e.sampleOffset;
      switch (e.type)
      {
        case Event::kNoteOnEvent:
          msg.status = static_cast<uint8_t>(0x90 | (e.noteOn.channel & 0x0F));
          msg.data1 = static_cast<uint8_t>(e.noteOn.pitch & 0x7F);
          msg.data2 = toByte(e.noteOn.velocity);
          break;
        case Event::kNoteOffEvent:
          msg.status = static_cast<uint8_t>(0x80 | (e.noteOff.channel & 0x0F));
          msg.data1 = static_cast<uint8_t>(e.noteOff.pitch & 0x7F);
          break;
        case Event::kPolyPressureEvent:
          msg.status = static_cast<uint8_t>(0xA0 | (e.polyPressure.channel & 0x0F));
          msg.data1 = static_cast<uint8_t>(e.polyPressure.pitch & 0x7F);
          msg.data2 = toByte(e.polyPressure.pressure);
          break;
        case Event::kDataEvent:
          // SysEx is passed on only when its bytes exist and its size is above 0 and fits in an
          // int32. It does not reach the editor ring.
          if (e.data.bytes && e.data.size > 0 && e.data.size < 0x7FFFFFFFu)
            ProcessSysExMessage(ISysExMessage(msg.offset, e.data.bytes, static_cast<int32_t>(e.data.size)));
          continue;
        // Event types not listed are skipped.
        default: continue;
      }
      ProcessMidiMessage(msg);
      mOwner.midiToEditorRing.Push(msg);
    }
  }
  // MIDI from the editor is drained even when the host sent no event list, and it is processed
  // after the host's events.
  IMidiMessage fromEditor;
  while (mOwner.midiFromEditorRing.Pop(fromEditor))
    ProcessMidiMessage(fromEditor);
}

int IFxVST3ProcessorBase::ConnectBus(EBusDirection dir, int first, const AudioBusBuffers& bus, bool is64,
                                     bool allowed) noexcept
{
  // n is clamped to the channels left from first: a 2-channel host bus placed at channel 1 of 2
  // connects 1 channel.
  const int room = NChannels(dir) - first;
  int n = bus.numChannels;
  n = n < 0 ? 0 : (n > room ? (room < 0 ? 0 : room) : n);
  for (int i = 0; i < n; ++i)
  {
    void* buffer = nullptr;
    if (is64)
      buffer = bus.channelBuffers64 ? bus.channelBuffers64[i] : nullptr;
    else
      buffer = bus.channelBuffers32 ? bus.channelBuffers32[i] : nullptr;
    // Each channel is connected only when the bus is allowed and the host gave a buffer for it; a
    // null buffer leaves just that channel off.
    const bool connected = allowed && buffer;
    SetChannelConnections(dir, first + i, 1, connected);
    if (!connected)
      continue;
    if (is64)
    {
      double* b = static_cast<double*>(buffer);
      AttachBuffers(dir, first + i, 1, &b, 1);
    }
    else
    {
      float* b = static_cast<float*>(buffer);
      AttachBuffers(dir, first + i, 1, &b, 1);
    }
  }
  // The clamped count is returned, and ProcessAudio moves the next bus's first channel on by it.
  return n;
}

void IFxVST3ProcessorBase::ProcessAudio(ProcessData& data, const ProcessSetup& setup,
                                        SingleComponentEffect& effect) noexcept
{
  // The block's own sample size decides the buffer type, not the one agreed at setup, and any
  // other size processes nothing.
  const int32 sampleSize = data.symbolicSampleSize;
  if (sampleSize != kSample32 && sampleSize != kSample64)
    return;
  const bool is64 = sampleSize == kSample64;
  // A host that breaks its own maximum more likely has buffers of that size
  // than larger ones: the frames past it are left alone, never written.
  const int32 frames = data.numSamples < setup.maxSamplesPerBlock ? data.numSamples : setup.maxSamplesPerBlock;

  // Every block starts from nothing connected: a buffer the host gave in an
  // earlier block is never reached again.
  SetChannelConnections(kInput, 0, NChannels(kInput), false);
  SetChannelConnections(kOutput, 0, NChannels(kOutput), false);

  if (data.inputs && data.numInputs > 0)
  {
    // The host's first input bus always starts at channel 0.
    ConnectBus(kInput, 0, data.inputs[0], is64, true);
    // The host's second input is the side chain, used only when the effect's second input bus
    // exists and is active. Its channels start at mSideChainFirstChannel.
    if (data.numInputs >= 2 && mSideChainFirstChannel > 0)
    {
      Bus* sideChain = effect.getBusList(kAudio, kInput)->at(1);
      const bool active = sideChain && sideChain->isActive();
      if (active)
        ConnectBus(kInput, mSideChainFirstChannel, data.inputs[1], is64, true);
      mSideChainWasActive = active;
    }
  }

  if (data.outputs && data.numOutputs > 0)
  {
    BusList* outBuses = effect.getBusList(kAudio, kOutput);
    int first = 0;
    // Output buses are laid end to end: host buses of 2 and 2 channels fill channels 0-1 and 2-3.
    // An inactive bus still uses up its channels but leaves them disconnected.
    for (int32 b = 0; b < data.numOutputs && first < NChannels(kOutput); ++b)
    {
      Bus* bus = outBuses->at(b);
      const bool active = bus && bus->isActive();
      first += ConnectBus(kOutput, first, data.outputs[b], is64, active);
    }
  }

  // The bypass flag goes with the block, so processing follows it per block.
  ProcessAttachedBuffers(frames, IsBypassed());
}

bool IFxVST3ProcessorBase::EmitMidiMessage(const IMidiMessage& msg) noexcept
{
  // Without a MIDI output nothing would ever send or drop these.
  if (!SendsMidiOut())
    return false;
  // If the queue cannot take the message, false is returned.
  return mMidiOutputQueue.Add(msg);
}

void IFxVST3ProcessorBase::ProcessOutputEvents(IEventList* events, int nFrames) noexcept
{
  if (events)
  {
    // Only note on, note off, poly pressure, channel pressure, program change, control change and
    // pitch bend become events; other status kinds are dropped.
    for (int i = 0; i < mMidiOutputQueue.Count(); ++i)
    {
      const IMidiMessage& msg = *mMidiOutputQueue.Peek(i);
      Event e;
      std::memset(&e, 0, sizeof(e));
      e.busIndex = 0;
      e.sampleOffset = msg.offset;
      const int16 channel = static_cast<int16>(msg.Channel());
      bool send = true;
      switch (msg.StatusKind())
      {
        case 0x9:
          e.type = Event::kNoteOnEvent;
          e.noteOn.channel = channel;
          e.noteOn.pitch = msg.data1;
          // A data2 of 127 gives velocity 1.0, and 64 gives about 0.5.
          e.noteOn.velocity = msg.data2 / 127.f;
          e.noteOn.noteId = -1;
          break;
        case 0x8:
          e.type = Event::kNoteOffEvent;
          e.noteOff.channel = channel;
          e.noteOff.pitch = msg.data1;
          e.noteOff.velocity = msg.data2 / 127.f;
          e.noteOff.noteId = -1;
          break;
        case 0xA: SetLegacyCC(e, kCtrlPolyPressure, channel, msg.data1, msg.data2); break;
        case 0xD: SetLegacyCC(e, kAfterTouch, channel, msg.data1, msg.data2); break;
        case 0xC: SetLegacyCC(e, kCtrlProgramChange, channel, msg.data1, 0); break;
        case 0xB: SetLegacyCC(e, msg.data1, channel, msg.data2, 0); break;
        case 0xE:
          // Hosts read pitch bend as the 7 low bits in value, the 7 high in value2.
          SetLegacyCC(e, kPitchBend, channel, msg.data1, msg.data2);
          break;
        default: send = false; break;
      }
      if (send)
        events->addEvent(e);
    }
  }
  // Every queued message is removed, whether or not it was sent, and even with no event list. The
  // queue is then flushed by the block's frame count.
  for (int i = mMidiOutputQueue.Count(); i > 0; --i)
    mMidiOutputQueue.Remove();
  mMidiOutputQueue.Flush(nFrames);

  // The SysEx ring is drained on every output block. Without an event list, its messages are
  // popped and dropped.
  while (mOwner.sysExFromEditorRing.Pop(mSysExStaging))
  {
    if (!events)
      continue;
    Event e;
    std::memset(&e, 0, sizeof(e));
    e.busIndex = 0;
    e.sampleOffset = mSysExStaging.offset;
    e.type = Event::kDataEvent;
    e.data.type = DataEvent::kMidiSysEx;
    e.data.size = static_cast<uint32>(mSysExStaging.size);
    e.data.bytes = mSysExStaging.data;
    events->addEvent(e);
  }
}

} // namespace ifx
