/*
 * Runs one object as a VST3 host's component, audio processor and edit controller together. The
 * constructor fills in a default ProcessSetup, and initialize builds the buses and parameter
 * objects and then copies the plug-in's current values into them. After that, process hands each
 * block to the processor base. The file also tracks which editor view is current and routes editor
 * resize requests through that view's frame. A latency change can happen on any thread, but the
 * host is only told from the main thread: a change made elsewhere sets an atomic flag, and
 * setActive or the UI drain reports it later.
 */
#include "wrappers/vst3/IFxVST3.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/EParamChangeSource.h"
#include "base/IParam.h"
#include "base/IPluginConfiguration.h"
#include "wrappers/vst3/IFxVST3Parameter.h"
#include "wrappers/vst3/IFxVST3View.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ifx {

// The constructing thread is recorded as the main thread, and OnMainThread compares the calling
// thread against it.
IFxVST3::IFxVST3(const InstanceInfo& /*info*/, const IPluginConfiguration& config)
  : IFxAPIBase(config), IFxVST3ProcessorBase(config, *this), mMainThread(std::this_thread::get_id())
{
  // Zeroed first so that fields not set below are 0. These defaults (32-bit samples, the
  // processor's block size and sample rate) stand until setupProcessing succeeds.
  std::memset(&mSetup, 0, sizeof(mSetup));
  mSetup.symbolicSampleSize = kSample32;
  mSetup.maxSamplesPerBlock = GetBlockSize();
  mSetup.sampleRate = GetSampleRate();
  // These flags ask the host to fill in the ProcessContext fields that UpdateTimeInfo later copies
  // into the time info.
  processContextRequirements =
    IProcessContextRequirements::kNeedProjectTimeMusic | IProcessContextRequirements::kNeedBarPositionMusic |
    IProcessContextRequirements::kNeedCycleMusic | IProcessContextRequirements::kNeedTempo |
    IProcessContextRequirements::kNeedTimeSignature | IProcessContextRequirements::kNeedTransportState;
}

IFxVST3::~IFxVST3() = default;

tresult PLUGIN_API IFxVST3::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  if (IidEqual(iid, IMidiMapping::iid))
    return AnswerInterface<IMidiMapping>(this, obj);
  if (IidEqual(iid, ChannelContext::IInfoListener::iid))
    return AnswerInterface<ChannelContext::IInfoListener>(this, obj);
  if (IidEqual(iid, IConnectionPoint::iid))
  {
    // Processor and controller are this one object: nothing to connect.
    *obj = nullptr;
    return kNoInterface;
  }
  // Component, audio processor, context requirements, units, then the edit
  // controller's own.
  return SingleComponentEffect::queryInterface(iid, obj);
}

tresult PLUGIN_API IFxVST3::initialize(FUnknown* context)
{
  // A second initialize is refused, whether the flag is set or the base already holds a host
  // context. terminate clears the flag, so initialize can run again after it.
  if (mInitialized || hostContext)
    return kResultFalse;
  // Any exception thrown during setup, not only allocation failure, is reported as kOutOfMemory.
  try
  {
    SingleComponentEffect::initialize(context);
    mInitialized = true;
    // Audio and event buses come first, then the controller's parameters. The host is identified
    // before OnHostKnown runs. Parameters are reset last, and the parameter objects and the bypass
    // object are then copied from the processor's values.
    IFxVST3ProcessorBase::Initialize(*this);
    IFxVST3ControllerBase::Initialize(*this, *this, parameters, GetPluginKind() == 1, TakesMidiIn());
    SetHost(context);
    OnHostKnown();
    OnParamsReset(kChangeReset);
    SyncParameterObjects();
    SyncBypassObject();
  }
  catch (...)
  {
    return kOutOfMemory;
  }
  return kResultOk;
}

tresult PLUGIN_API IFxVST3::terminate()
{
  // The bypass pointer and the units are released before the base terminates, so nothing is left
  // pointing into a torn-down controller.
  mBypassParameter = nullptr;
  removeAllUnits();
  mInitialized = false;
  return SingleComponentEffect::terminate();
}

tresult PLUGIN_API IFxVST3::setActive(TBool state)
{
  SetActive(state != 0);
  // setActive is the earliest main-thread point at which a latency change made while inactive can
  // be reported.
  OnActivate(state != 0);
  FlushPendingLatencyChange();
  return kResultOk;
}

tresult PLUGIN_API IFxVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                               int32 numOuts)
{
  try
  {
    return IFxVST3ProcessorBase::SetBusArrangements(*this, inputs, numIns, outputs, numOuts) ? kResultOk : kResultFalse;
  }
  catch (...)
  {
    return kResultFalse;
  }
}

tresult PLUGIN_API IFxVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API IFxVST3::getLatencySamples()
{
  const int latency = GetLatency();
  // A negative latency is reported as 0.
  return latency > 0 ? static_cast<uint32>(latency) : 0u;
}

tresult PLUGIN_API IFxVST3::setupProcessing(ProcessSetup& setup)
{
  try
  {
    // SetupProcessing writes mSetup only on success, so a refused setup leaves the previous one in
    // effect.
    return IFxVST3ProcessorBase::SetupProcessing(setup, mSetup) ? kResultOk : kResultFalse;
  }
  catch (...)
  {
    return kResultFalse;
  }
}

tresult PLUGIN_API IFxVST3::setProcessing(TBool state)
{
  // Stopping processing resets the processor's state; starting it does nothing here.
  if (!state)
    OnReset();
  return kResultOk;
}

tresult PLUGIN_API IFxVST3::process(ProcessData& data)
{
  // Always reports kResultOk, including for blocks the processor skips because of an unsupported
  // sample size.
  ProcessVST3(data, mSetup, *this);
  return kResultOk;
}

uint32 PLUGIN_API IFxVST3::getTailSamples()
{
  // Bypassed, only the dry signal comes out, the latency late; the reverb
  // still runs unheard and may ring for minutes.
  if (IsBypassed())
    return static_cast<uint32>(std::max(0, GetLatency()));
  // Maps the infinite-tail sentinel to VST3's kInfiniteTail and clamps negative tails to 0.
  const int tail = GetTailSize();
  if (tail == kInfiniteTailSize)
    return kInfiniteTail;
  return tail > 0 ? static_cast<uint32>(tail) : 0u;
}

IPlugView* PLUGIN_API IFxVST3::createView(FIDString name)
{
  if (!HasEditor() || !name || std::strcmp(name, "editor") != 0)
    return nullptr;
  // If allocation fails, the host gets null. A new view becomes current only when the current view
  // is not showing the editor.
  auto* view = new (std::nothrow) IFxVST3View(*this);
  // An earlier view stays the host's; it forgets itself here when it goes.
  // While it shows the editor, resizes and context menus stay with it.
  if (view && !(mView && mView->OwnsEditor()))
    mView = view;
  return view;
}

void IFxVST3::ForgetView(const IFxVST3View* view) noexcept
{
  // Only the current view clears the pointer. An older view going away leaves the current one in
  // place.
  if (mView == view)
    mView = nullptr;
}

IPlugView* IFxVST3::GetView() const noexcept { return mView; }

bool IFxVST3::ResizeHostEditor(int width, int height)
{
  if (!HasEditor())
    return true;
  // With no current view, or a view the host gave no frame, there is nothing to ask, so the size
  // is stored directly.
  IPlugFrame* frame = mView ? mView->getFrame() : nullptr;
  if (!frame)
  {
    SetEditorSize(width, height);
    return true;
  }
  // The stored size is what the host's frame has: a refused size is not
  // stored, so that getSize keeps telling the host the truth, and the editor
  // keeps the size it had. The host's onSize inside the call is the view's.
  ViewRect size{0, 0, width, height};
  // Any result other than kResultTrue counts as a refusal.
  if (frame->resizeView(mView, &size) != kResultTrue)
    return false;
  SetEditorSize(width, height);
  return true;
}

void IFxVST3::SyncParameterObjects()
{
  // Parameter ids 0 to NParams-1 are the parameter indices. A missing object is skipped.
  for (int i = 0; i < NParams(); ++i)
    if (Parameter* p = parameters.getParameter(static_cast<ParamID>(i)))
      p->setNormalized(GetParam(i)->GetNormalized());
}

void IFxVST3::SyncBypassObject()
{
  if (Parameter* bypass = parameters.getParameter(kBypassParamId))
    bypass->setNormalized(IsBypassed() ? 1. : 0.);
}

void IFxVST3::SetLatency(int samples)
{
  // The previous latency is read before storing the new one, so an unchanged value never makes the
  // host restart the component.
  const int previous = GetLatency();
  IFxVST3ProcessorBase::SetLatency(samples);
  if (samples == previous)
    return;
  if (OnMainThread())
    TellHostLatencyChanged();
  else
    mLatencyChangePending.store(true);
}

void IFxVST3::TellHostLatencyChanged()
{
  // The flag is cleared even when there is no component handler, so a change made without a
  // handler is never reported later.
  mLatencyChangePending.store(false);
  if (componentHandler)
    componentHandler->restartComponent(kLatencyChanged);
}

void IFxVST3::FlushPendingLatencyChange()
{
  if (OnMainThread() && mLatencyChangePending.load())
    TellHostLatencyChanged();
}

void IFxVST3::DrainParamChangesForUI()
{
  IFxAPIBase::DrainParamChangesForUI();
  // This runs on the UI timer tick. The base drain goes first, then any latency change left
  // pending by the audio thread is reported.
  FlushPendingLatencyChange();
}

} // namespace ifx
