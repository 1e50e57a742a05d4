/*
 * Declares the VST3 controller-side binary interface by hand: the parameter info record, restart
 * and knob-mode constants, and pure-virtual interfaces for the host's component handler, the edit
 * controller and MIDI mapping. Each interface states its id with MURKWISP_VST3_IID. Hosts call
 * these through the virtual table, so the methods' order, signatures and calling convention must
 * stay exactly as declared. The static_asserts pin ParameterInfo's layout, so a change that shifts
 * a field fails to compile.
 */
#pragma once
// The edit controller, the host's component handler and MIDI mapping.
#include <cstddef>

#include "abi/vst3/Vst3PluginBase.h"
#include "abi/vst3/Vst3Stream.h"
#include "abi/vst3/Vst3Types.h"

namespace Steinberg {
class IPlugView;
namespace Vst {

struct ParameterInfo
{
  // These values are part of the binary interface. They combine by OR into the flags field.
  enum ParameterFlags : int32
  {
    kNoFlags = 0,
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsWrapAround = 1 << 2,
    kIsList = 1 << 3,
    kIsHidden = 1 << 4,
    // Program change and bypass sit at bits 15 and 16, apart from the low five.
    kIsProgramChange = 1 << 15,
    kIsBypass = 1 << 16,
  };
  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  int32 stepCount;
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  // Held as int32 rather than ParameterFlags so that OR'd combinations fit without casts.
  int32 flags;
};

// The offsets show each String128 takes 256 bytes, after the 4-byte id: 4, 260, 516. stepCount
// ends at 776, an 8-byte boundary, so the double needs no padding. unitId and flags fill 784 to
// 792, a multiple of 8.
static_assert(sizeof(ParameterInfo) == 792 && alignof(ParameterInfo) == 8, "ParameterInfo layout");
static_assert(offsetof(ParameterInfo, title) == 4 && offsetof(ParameterInfo, shortTitle) == 260 &&
                offsetof(ParameterInfo, units) == 516 && offsetof(ParameterInfo, stepCount) == 772 &&
                offsetof(ParameterInfo, defaultNormalizedValue) == 776 && offsetof(ParameterInfo, unitId) == 784 &&
                offsetof(ParameterInfo, flags) == 788,
              "ParameterInfo offsets");

// Bits for restartComponent's flags argument. Several may be set in one call.
enum RestartFlags : int32
{
  kReloadComponent = 1 << 0,
  kIoChanged = 1 << 1,
  kParamValuesChanged = 1 << 2,
  kLatencyChanged = 1 << 3,
  kParamTitlesChanged = 1 << 4,
  kMidiCCAssignmentChanged = 1 << 5,
  kNoteExpressionChanged = 1 << 6,
  kIoTitlesChanged = 1 << 7,
  kPrefetchableSupportChanged = 1 << 8,
  kRoutingInfoChanged = 1 << 9,
  kKeyswitchChanged = 1 << 10,
  kParamIDMappingChanged = 1 << 11,
};

enum KnobModes : int32
{
  kCircularMode = 0,
  kRelativCircularMode = 1,
  kLinearMode = 2
};

namespace ViewType {
constexpr const char8* kEditor = "editor";
}

class IComponentHandler : public FUnknown
{
public:
  // These four words identify the interface when the host or plug-in asks for it. They must match
  // the host's bit for bit.
  MURKWISP_VST3_IID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6)
  virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
  // A user gesture is sent as beginEdit, any number of performEdit calls, then endEdit, all for
  // the same id.
  virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
  // flags carries RestartFlags bits.
  virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;
  MURKWISP_VST3_INTERFACE(IComponentHandler)
};

class IComponentHandler2 : public FUnknown
{
public:
  MURKWISP_VST3_IID(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC)
  virtual tresult PLUGIN_API setDirty(TBool state) = 0;
  virtual tresult PLUGIN_API requestOpenEditor(FIDString name) = 0;
  virtual tresult PLUGIN_API startGroupEdit() = 0;
  virtual tresult PLUGIN_API finishGroupEdit() = 0;
  MURKWISP_VST3_INTERFACE(IComponentHandler2)
};

class IEditController : public IPluginBase
{
public:
  MURKWISP_VST3_IID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E)
  virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;
  virtual int32 PLUGIN_API getParameterCount() = 0;
  // paramIndex runs from 0 to getParameterCount() minus 1.
  virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
  // The array parameter decays to a pointer. The callee writes into the caller's 128-character
  // buffer.
  virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
  virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
  virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
  virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
  virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;
  MURKWISP_VST3_INTERFACE(IEditController)
};

class IEditController2 : public FUnknown
{
public:
  MURKWISP_VST3_IID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038)
  virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;
  virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
  virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;
  MURKWISP_VST3_INTERFACE(IEditController2)
};

class IMidiMapping : public FUnknown
{
public:
  MURKWISP_VST3_IID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5)
  virtual tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                         ParamID& id) = 0;
  MURKWISP_VST3_INTERFACE(IMidiMapping)
};

} // namespace Vst
} // namespace Steinberg
