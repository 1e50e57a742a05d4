// What the host reads through the extensions: parameters, state, audio ports
// and their configurations, note ports.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/IParam.h"
#include "base/IStateChunk.h"
#include "base/IString.h"
#include "wrappers/clap/HostParamValue.h"
#include "wrappers/clap/IFxCLAP.h"

namespace ifx {

namespace {

// A state larger than this is not ours: refuse it rather than read forever.
constexpr int kMaxStateBytes = 1 << 20;

// Copies at most room - 1 bytes and always terminates when room is nonzero, so a long name is cut
// to fit the host's fixed field: with room 4, "Drive" becomes "Dri". A null source gives an empty
// string, and room 0 writes nothing.
void CopyText(char* dst, size_t room, const char* src) noexcept
{
  if (room == 0)
    return;
  const size_t n = src ? std::min(std::strlen(src), room - 1) : 0;
  if (n)
    std::memcpy(dst, src, n);
  dst[n] = '\0';
}

const char* PortType(int channels) noexcept
{
  // Only one and two channels have a named port type; any other count leaves the type null.
  return channels == 2 ? CLAP_PORT_STEREO : channels == 1 ? CLAP_PORT_MONO : nullptr;
}

} // namespace

// ---- params ------------------------------------------------------------------------

uint32_t IFxCLAP::ParamsCount() const { return static_cast<uint32_t>(NParams()); }

// Parameter ids are the parameter indices, so the valid ids are exactly 0 to NParams() - 1.
bool IFxCLAP::IsValidParamId(clap_id paramId) const { return paramId < static_cast<clap_id>(NParams()); }

bool IFxCLAP::ParamsGetInfo(uint32_t paramIndex, clap_param_info_t* info) const
{
  const IParam* param = ParamForId(paramIndex);
  if (!param || !info)
    return false;
  // Zeroing first leaves every field not set below at zero.
  std::memset(info, 0, sizeof(*info));
  const bool isDouble = param->Type() == IParam::kTypeDouble;
  info->id = paramIndex;
  // Every parameter is marked as needing a process call.
  info->flags = CLAP_PARAM_REQUIRES_PROCESS;
  if (param->GetCanAutomate())
    info->flags |= CLAP_PARAM_IS_AUTOMATABLE;
  // Any parameter that is not of the double type is reported as stepped.
  if (!isDouble)
    info->flags |= CLAP_PARAM_IS_STEPPED;
  info->cookie = nullptr;
  CopyText(info->name, sizeof(info->name), param->GetName());
  CopyText(info->module, sizeof(info->module), param->GetGroup());
  // Double parameters reach the host normalised to 0..1, with a normalised default. Other
  // parameters keep their plain range, so a choice of three entries might show 0..2.
  if (isDouble)
  {
    info->min_value = 0.0;
    info->max_value = 1.0;
    info->default_value = param->GetDefault(true);
  }
  else
  {
    info->min_value = param->GetMin();
    info->max_value = param->GetMax();
    info->default_value = param->GetDefault(false);
  }
  return true;
}

// The value is reported in the same units as the range that ParamsGetInfo gave, normalised or
// plain.
bool IFxCLAP::ParamsGetValue(clap_id paramId, double* value)
{
  const IParam* param = ParamForId(paramId);
  if (!param || !value)
    return false;
  *value = param->Type() == IParam::kTypeDouble ? param->ToNormalized(param->Value()) : param->Value();
  return true;
}

bool IFxCLAP::ParamsValueToText(clap_id paramId, double value, char* display, uint32_t size)
{
  const IParam* param = ParamForId(paramId);
  double plain = 0.;
  // PlainValueFromHost turns the host's value into a plain one and can refuse it. A refused value,
  // an empty buffer or an unknown id all fail.
  if (!param || !display || size == 0 || !PlainValueFromHost(*param, value, plain))
    return false;
  IString text;
  HostDisplayText(*param, plain, text);
  const char* s = text.Get();
  const size_t n = std::strlen(s);
  // Text that does not fit whole, terminator included, fails rather than being cut: "12.5 dB"
  // needs 8 bytes, so a size of 5 returns false.
  if (n + 1 > size)
    return false;
  std::memcpy(display, s, n + 1);
  return true;
}

bool IFxCLAP::ParamsTextToValue(clap_id paramId, const char* display, double* value)
{
  const IParam* param = ParamForId(paramId);
  if (!param || !display || !value)
    return false;
  // Text that is no number and no entry fails rather than reading as 0.
  double v = 0.;
  if (!param->TextToValue(display, v))
    return false;
  // The text is parsed to a plain value and then normalised for double parameters, which matches
  // what ParamsGetValue reports.
  if (param->Type() == IParam::kTypeDouble)
    v = param->ToNormalized(v);
  *value = v;
  return true;
}

// ---- state -----------------------------------------------------------------------------
// The bytes are exactly the parameter serialisation (13 doubles, 104 bytes,
// no header): projects saved by earlier builds rely on it.

bool IFxCLAP::StateSave(const clap_ostream_t* stream)
{
  if (!stream || !stream->write)
    return false;
  IStateChunk chunk;
  if (!SerializeParams(chunk))
    return false;
  const uint8_t* data = chunk.GetData();
  const int64_t size = chunk.Size();
  int64_t written = 0;
  // A host may take fewer bytes per call than offered.
  while (written < size)
  {
    // A write that returns zero or less, or claims more than was offered, ends the save as failed
    // instead of looping forever or overrunning the data.
    const int64_t n = stream->write(stream, data + written, static_cast<uint64_t>(size - written));
    if (n <= 0 || n > size - written)
      return false;
    written += n;
  }
  return true;
}

bool IFxCLAP::StateLoad(const clap_istream_t* stream)
{
  if (!stream || !stream->read)
    return false;
  IStateChunk chunk;
  uint8_t buffer[256];
  for (;;)
  {
    // The state is read in 256-byte pieces until read returns 0. A negative count, a count larger
    // than the buffer, or a running total past 1 MiB fails the load before anything changes.
    const int64_t n = stream->read(stream, buffer, sizeof(buffer));
    if (n == 0)
      break;
    if (n < 0 || n > static_cast<int64_t>(sizeof(buffer)) || chunk.Size() + n > kMaxStateBytes)
      return false;
    if (!chunk.PutBytes(buffer, static_cast<int>(n)))
      return false;
  }
  // A short state would restore some parameters and not others: refuse it
  // whole before anything changes.
  if (chunk.Size() < NParams() * static_cast<int>(sizeof(double)))
    return false;
  // A snapshot of the current values lets the code tell afterwards whether the load changed
  // anything.
  std::vector<double> before(static_cast<size_t>(NParams()));
  for (int i = 0; i < NParams(); ++i)
    before[static_cast<size_t>(i)] = GetParam(i)->Value();
  // Deserialisation starts at byte 0, and a negative result means it failed.
  if (UnserializeParams(chunk, 0) < 0)
    return false;
  OnStateRestored();
  // A host that loads the state it has (to check that it reproduces) hears
  // nothing; new values it must read again, as after a preset.
  for (int i = 0; i < NParams(); ++i)
  {
    if (GetParam(i)->Value() != before[static_cast<size_t>(i)])
    {
      // One changed value is enough, and false leaves the host's saved state alone, unlike a
      // preset change.
      TellHostValuesChanged(false);
      break;
    }
  }
  return true;
}

// ---- audio ports ------------------------------------------------------------------------------

bool IFxCLAP::SupportsAudioPorts() const { return MaxBusCount(kInput) > 0 || MaxBusCount(kOutput) > 0; }

uint32_t IFxCLAP::AudioPortsCount(bool isInput) const
{
  // Ports always follow the selected configuration; with no layout for it, the host sees no ports.
  const IChannelLayout* layout = GetChannelLayout(mSelectedConfig);
  return layout ? static_cast<uint32_t>(layout->NBuses(isInput ? kInput : kOutput)) : 0;
}

bool IFxCLAP::AudioPortsGet(uint32_t index, bool isInput, clap_audio_port_info_t* info) const
{
  if (!info || index >= AudioPortsCount(isInput))
    return false;
  const EBusDirection dir = isInput ? kInput : kOutput;
  const int busIdx = static_cast<int>(index);
  std::memset(info, 0, sizeof(*info));
  info->id = index;
  IString name;
  // The bus name is given the bus count, so the name can depend on how many buses exist.
  GetBusName(dir, busIdx, static_cast<int>(AudioPortsCount(isInput)), name);
  CopyText(info->name, sizeof(info->name), name.Get());
  // Each port offers and prefers 64-bit samples and requires one sample size for all ports.
  info->flags =
    CLAP_AUDIO_PORT_SUPPORTS_64BITS | CLAP_AUDIO_PORT_PREFERS_64BITS | CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE;
  if (index == 0)
    info->flags |= CLAP_AUDIO_PORT_IS_MAIN;
  // Negative channel counts are clamped to 0 before being reported.
  const int channels = std::max(0, ConfigBusChannelCount(dir, busIdx, mSelectedConfig));
  info->channel_count = static_cast<uint32_t>(channels);
  info->port_type = PortType(channels);
  // No port is paired for in-place processing.
  info->in_place_pair = CLAP_INVALID_ID;
  return true;
}

bool IFxCLAP::SupportsAudioPortsConfig() const { return NChannelLayouts() > 0; }

uint32_t IFxCLAP::AudioPortsConfigCount() const { return static_cast<uint32_t>(NChannelLayouts()); }

bool IFxCLAP::AudioPortsConfigGet(uint32_t index, clap_audio_ports_config_t* config) const
{
  if (!config || index >= AudioPortsConfigCount())
    return false;
  const int cfg = static_cast<int>(index);
  const IChannelLayout* layout = GetChannelLayout(cfg);
  if (!layout)
    return false;
  std::memset(config, 0, sizeof(*config));
  config->id = index;

  IString name;
  // The configuration's name lists each side's channel counts joined by '.', with '-' between
  // inputs and outputs. For example, one stereo input and outputs of 2 and 1 channels give
  // "2-2.1".
  auto appendSide = [&](EBusDirection dir) {
    const int buses = layout->NBuses(dir);
    IString part;
    part.SetFormatted(32, "%d", ConfigBusChannelCount(dir, 0, cfg));
    name.Insert(name.GetLength(), part.Get(), part.GetLength(), 0);
    for (int b = 1; b < buses; ++b)
    {
      part.SetFormatted(32, ".%d", ConfigBusChannelCount(dir, b, cfg));
      name.Insert(name.GetLength(), part.Get(), part.GetLength(), 0);
    }
  };
  appendSide(kInput);
  name.Insert(name.GetLength(), "-", 1, 0);
  appendSide(kOutput);
  CopyText(config->name, sizeof(config->name), name.Get());

  const int nIn = layout->NBuses(kInput);
  const int nOut = layout->NBuses(kOutput);
  config->input_port_count = static_cast<uint32_t>(nIn);
  config->output_port_count = static_cast<uint32_t>(nOut);
  config->has_main_input = nIn > 0;
  // Main-port channel counts and types are filled in only when that side has at least one bus;
  // otherwise they stay zero and null.
  const int inCh = nIn > 0 ? std::max(0, ConfigBusChannelCount(kInput, 0, cfg)) : 0;
  config->main_input_channel_count = static_cast<uint32_t>(inCh);
  config->main_input_port_type = nIn > 0 ? PortType(inCh) : nullptr;
  config->has_main_output = nOut > 0;
  const int outCh = nOut > 0 ? std::max(0, ConfigBusChannelCount(kOutput, 0, cfg)) : 0;
  config->main_output_channel_count = static_cast<uint32_t>(outCh);
  config->main_output_port_type = nOut > 0 ? PortType(outCh) : nullptr;
  return true;
}

bool IFxCLAP::AudioPortsConfigSelect(clap_id configId)
{
  // Only the range is checked. The new index changes what AudioPortsCount and AudioPortsGet report
  // from then on.
  if (configId >= AudioPortsConfigCount())
    return false;
  mSelectedConfig = static_cast<int32_t>(configId);
  return true;
}

// ---- note ports ---------------------------------------------------------------------------------

uint32_t IFxCLAP::NotePortsCount(bool isInput) const
{
  // There is at most one note port per direction, and it exists only if the plug-in takes or sends
  // MIDI.
  if (isInput)
    return TakesMidiIn() ? 1 : 0;
  return SendsMidiOut() ? 1 : 0;
}

bool IFxCLAP::NotePortsGet(uint32_t index, bool isInput, clap_note_port_info_t* info) const
{
  if (!info || index >= NotePortsCount(isInput))
    return false;
  std::memset(info, 0, sizeof(*info));
  info->id = index;
  // MIDI is the only note dialect offered, and it is also the preferred one.
  info->supported_dialects = CLAP_NOTE_DIALECT_MIDI;
  info->preferred_dialect = CLAP_NOTE_DIALECT_MIDI;
  CopyText(info->name, sizeof(info->name), isInput ? "MIDI Input" : "MIDI Output");
  return true;
}

} // namespace ifx
