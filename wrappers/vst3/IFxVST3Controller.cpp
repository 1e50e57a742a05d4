// IFxVST3: the edit-controller side: host values in, editor values out,
// preset names, MIDI mapping, channel context.
#include <cmath>

#include "abi/vst3/Vst3Strings.h"
#include "base/EParamChangeSource.h"
#include "base/IParam.h"
#include "base/IString.h"
#include "wrappers/vst3/IFxVST3.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ifx {

// Any tag that has a parameter object is accepted. NaN or infinite values are refused, and the
// rest are clamped: 1.3 becomes 1. Only tags below both kBypassParamId and NParams also reach the
// IParam. Bypass and controller objects are just stored here, and the processor applies them from
// the process call's parameter queues.
tresult PLUGIN_API IFxVST3::setParamNormalized(ParamID tag, ParamValue value)
{
  Parameter* p = parameters.getParameter(tag);
  if (!p || !std::isfinite(value))
    return kResultFalse;
  value = value < 0. ? 0. : (value > 1. ? 1. : value);
  p->setNormalized(value);
  if (tag < kBypassParamId && static_cast<int>(tag) < NParams())
  {
    const int idx = static_cast<int>(tag);
    IParam* param = GetParam(idx);
    // The IParam takes the denormalized value, then the tail is recomputed, the UI hooks hear of
    // the change as a host change, and the normalized value is pushed to the editor.
    param->Set(param->FromNormalized(value));
    UpdateTailSize();
    OnParamChangedForUI(idx, kChangeHost);
    PushParamValueToUI(idx, value, true);
  }
  return kResultOk;
}

tresult PLUGIN_API IFxVST3::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  // Only the preset list answers. A preset with no name yields an empty string, truncated to 128
  // UTF-16 units.
  if (listId != static_cast<ProgramListID>(kPresetParamId) || NPresets() == 0)
    return kResultFalse;
  if (!name)
    return kInvalidArgument;
  const char* preset = GetPresetName(programIndex);
  StrWidenBytes(name, preset ? preset : "", 128);
  return kResultOk;
}

tresult PLUGIN_API IFxVST3::getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                        ParamID& id)
{
  // Only bus 0 and channel 0 are mapped, with controller numbers from 0 to
  // kMidiCCParamsPerChannel-1.
  if (busIndex != 0 || channel != 0 || midiControllerNumber < 0 || midiControllerNumber >= kMidiCCParamsPerChannel)
    return kResultFalse;
  // With channel 0 the tag is the start id plus the controller number: controller 7 maps to
  // kMidiCCParamStartId+7.
  const ParamID tag = kMidiCCParamStartId + static_cast<ParamID>(channel) * kMidiCCParamsPerChannel +
                      static_cast<ParamID>(midiControllerNumber);
  // Only controllers that have a parameter are offered.
  if (!parameters.getParameter(tag))
    return kResultFalse;
  id = tag;
  return kResultOk;
}

tresult PLUGIN_API IFxVST3::setChannelContextInfos(IAttributeList* list)
{
  try
  {
    // Exceptions thrown while reading the attribute list become kResultFalse.
    return SetChannelContextInfos(list) ? kResultOk : kResultFalse;
  }
  catch (...)
  {
    return kResultFalse;
  }
}

void IFxVST3::BeginHostParamGesture(int paramIdx) { beginEdit(static_cast<ParamID>(paramIdx)); }

void IFxVST3::EndHostParamGesture(int paramIdx) { endEdit(static_cast<ParamID>(paramIdx)); }

void IFxVST3::NotifyHostParamValue(int paramIdx, double normalizedValue)
{
  performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

// Unlike setParamNormalized, the value is not clamped here. The parameter object, the IParam and
// the tail are updated first, then the host hears the new value through performEdit, and finally
// the change hooks run with sample offset -1.
void IFxVST3::ApplyParamValueFromUI(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param || !std::isfinite(normalizedValue))
    return;
  if (Parameter* p = parameters.getParameter(static_cast<ParamID>(paramIdx)))
    p->setNormalized(normalizedValue);
  param->Set(param->FromNormalized(normalizedValue));
  UpdateTailSize();
  NotifyHostParamValue(paramIdx, normalizedValue);
  OnParamChange(paramIdx, kChangeUI, -1);
  OnParamChangedForUI(paramIdx, kChangeUI);
}

void IFxVST3::ApplyAllParamValuesFromUI()
{
  // The parameter objects take the new values before the host is told, and every value is sent
  // inside one group edit.
  SyncParameterObjects();
  startGroupEdit();
  for (int i = 0; i < NParams(); ++i)
    NotifyHostParamValue(i, GetParam(i)->GetNormalized());
  finishGroupEdit();
}

void IFxVST3::NotifyHostParamDetails()
{
  if (componentHandler)
    componentHandler->restartComponent(kParamTitlesChanged);
}

void IFxVST3::OnStateRestored()
{
  IFxAPIBase::OnStateRestored();
  UpdateTailSize();
  SyncParameterObjects();
  // The host is asked to re-read the values only from the main thread; a restore on another thread
  // updates the objects without telling it.
  if (componentHandler && OnMainThread())
    componentHandler->restartComponent(kParamValuesChanged);
}

void IFxVST3::GetTrackColor(int& r, int& g, int& b)
{
  // The colour holds 8-bit red, green and blue from bit 16 downward: 0x123456 gives r=0x12,
  // g=0x34, b=0x56.
  const uint32_t color = ChannelColor();
  r = static_cast<int>((color >> 16) & 0xFF);
  g = static_cast<int>((color >> 8) & 0xFF);
  b = static_cast<int>(color & 0xFF);
}

void IFxVST3::GetTrackName(IString& out) { out.Set(ChannelName()); }

int IFxVST3::GetTrackIndex() { return ChannelIndex(); }

void IFxVST3::GetTrackNamespace(IString& out) { out.Set(ChannelNamespace()); }

int IFxVST3::GetTrackNamespaceIndex() { return ChannelNamespaceOrder(); }

} // namespace ifx
