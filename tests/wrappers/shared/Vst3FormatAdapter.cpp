// The shared wrapper tests' VST3 build: the plug-in as the module's factory
// makes it, driven through its component, processor, controller and view.
#include <string>
#include <thread>

#include "abi/vst3/Vst3PlugView.h"
#include "wrappers/shared/FormatAdapter.h"
#include "wrappers/vst3/Vst3TestHost.h"

namespace wrappertest {

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3test::FaultyStream;

// The parameter id that HostBypasses sets. HostSets instead casts a plug-in parameter index
// straight to an id.
constexpr ParamID kBypassId = 65536;

class Vst3FormatAdapter final : public FormatAdapter
{
public:
  // removed() runs before release() so that an editor a test left open is closed first; it also
  // runs when CloseEditor already removed the view. The frame and the parameter changes are
  // released after the view.
  ~Vst3FormatAdapter() override
  {
    if (mView)
    {
      mView->removed();
      mView->release();
    }
    if (mFrame)
      mFrame->release();
    if (mChanges)
      mChanges->release();
  }

  // Four bytes written as a little-endian int32, so bypassed gives {1, 0, 0, 0}; the tail test
  // copies these bytes over the end of a saved state.
  std::vector<uint8_t> StateTrailer(bool bypassed) const override { return {uint8_t(bypassed ? 1 : 0), 0, 0, 0}; }
  bool HasHostBypass() const override { return true; }

  bool Initialised() const override { return mPlug.plug && mPlug.initialized; }
  ifx::IFxAPIBase& Plugin() override { return *mPlug.plug; }
  ifx::IFxProcessor& Processor() override { return *mPlug.plug; }
  std::vector<std::string> HostComplaints() const override { return mComplaints; }

  bool CreateEditor() override
  {
    // Every editor call below dereferences mView and mFrame without a check, so CreateEditor must
    // come first.
    mView = mPlug.controller()->createView("editor");
    if (!mView)
      return false;
    mFrame = new vst3host::PlugFrame();
    // The frame gets whatever callback SetHostWindow stored, so that call may come before or after
    // CreateEditor.
    mFrame->resizeWindow = mResizeWindow;
    return mView->setFrame(mFrame) == kResultTrue;
  }
  bool OpenEditor() override { return OpenEditorIn(&mParent); }
  bool OpenEditorIn(void* parent) override { return mView->attached(parent, kPlatformTypeHWND) == kResultOk; }
  void SetHostWindow(std::function<bool(int, int)> resize) override
  {
    mResizeWindow = std::move(resize);
    if (mFrame)
      mFrame->resizeWindow = mResizeWindow;
  }
  void CloseEditor() override
  {
    if (mView)
      mView->removed();
  }
  bool SetScale(double factor) override { return vst3host::SetViewContentScale(mView, static_cast<float>(factor)); }
  EditorSize HostReadsSize() override
  {
    ViewRect r{};
    mView->getSize(&r);
    // Only the width and height of the view's rect are kept; its corner is dropped.
    return {r.getWidth(), r.getHeight()};
  }
  bool HostSizes(int width, int height) override
  {
    ViewRect r{0, 0, width, height};
    return mView->onSize(&r) == kResultOk;
  }
  EditorSize AdjustsSize(int width, int height) override
  {
    ViewRect r{0, 0, width, height};
    // The answer must be kResultTrue when the size comes back unchanged and kResultFalse when it
    // was adjusted. For example, 100x100 comes back as 400x266 and must answer kResultFalse.
    const tresult answer = mView->checkSizeConstraint(&r);
    const bool same = r.getWidth() == width && r.getHeight() == height;
    if (answer != (same ? kResultTrue : kResultFalse))
      mComplaints.push_back("checkSizeConstraint answered " + std::to_string(answer) + " for " +
                            std::to_string(width) + "x" + std::to_string(height));
    return {r.getWidth(), r.getHeight()};
  }
  int ResizeRequests() const override { return static_cast<int>(mFrame->resizes.size()); }
  EditorSize LastResizeRequest() const override
  {
    if (mFrame->resizes.empty())
      return {};
    return {mFrame->resizes.back().getWidth(), mFrame->resizes.back().getHeight()};
  }
  void AnswerResizeRequests(bool accept, EditorSize instead) override
  {
    // With no `instead` given, the frame gets a 0x0 rect.
    mFrame->answer = accept ? kResultTrue : kResultFalse;
    mFrame->instead = ViewRect{0, 0, instead.width, instead.height};
  }

  bool SaveState(std::vector<uint8_t>& bytes) override
  {
    // The bytes are copied out of the stream before it is released.
    auto* stream = new FaultyStream();
    const bool saved = mPlug.component()->getState(stream) == kResultOk;
    bytes.assign(stream->data.begin(), stream->data.end());
    stream->release();
    return saved;
  }
  bool LoadState(const std::vector<uint8_t>& bytes, size_t piece) override
  {
    auto* stream = new FaultyStream(std::vector<char>(bytes.begin(), bytes.end()));
    // A piece of INT32_MAX or more, including the default SIZE_MAX, becomes 0 rather than
    // overflowing int32.
    stream->maxRead = piece < size_t{INT32_MAX} ? static_cast<int32>(piece) : 0;
    const bool loaded = mPlug.component()->setState(stream) == kResultOk;
    stream->release();
    return loaded;
  }
  void HostSets(int paramIdx, double normalized) override
  {
    // One change at sample offset 0, flushed between blocks as the interface asks.
    mPlug.Flush({{static_cast<ParamID>(paramIdx), {{0, normalized}}}});
  }
  void HostBypasses(bool bypass) override { mPlug.Flush({{kBypassId, {{0, bypass ? 1. : 0.}}}}); }
  bool Bypassed() const override { return mPlug.plug->IsBypassed(); }

  bool Setup(double rate, int maxFrames, bool use64) override
  {
    // 0x3 holds the left and right speaker bits, which means stereo on each side.
    SpeakerArrangement in = 0x3, out = 0x3;
    if (mPlug.processor()->setBusArrangements(&in, 1, &out, 1) != kResultOk)
      return false;
    mPlug.component()->activateBus(kAudio, kInput, 0, true);
    mPlug.component()->activateBus(kAudio, kOutput, 0, true);
    // Run compares against this width and refuses a block in the other one.
    mSampleSize = use64 ? kSample64 : kSample32;
    ProcessSetup setup{kRealtime, mSampleSize, maxFrames, rate};
    if (mPlug.processor()->setupProcessing(setup) != kResultOk)
      return false;
    // Activation and processing come only after the buses and setupProcessing succeed; if either
    // fails, the plug-in is left inactive.
    mPlug.component()->setActive(true);
    mPlug.processor()->setProcessing(true);
    return true;
  }
  // Nothing is needed here, because a VST3 host simply carries on after a refused set-up.
  void ResumeAfterRefusedSetup() override {}
  void RunOnAudioThread(const std::function<void()>& work) override
  {
    // The work runs on a thread of its own, and the join makes this call block until the work
    // ends.
    std::thread audio(work);
    audio.join();
  }
  void PrepareHostEvents() override
  {
    // The previous block's changes are released, so repeated calls keep only one list.
    if (mChanges)
      mChanges->release();
    // Mix at the block's start, Interval (a list) a few frames in.
    mChanges = vst3test::MakeChanges({{12, {{0, 0.7}}}, {5, {{3, 4. / 11.}}}});
    // The context is cleared, then marked as playing with valid musical time at 133 BPM.
    mContext = ProcessContext{};
    mContext.state = ProcessContext::kPlaying | ProcessContext::kProjectTimeMusicValid;
    mContext.tempo = 133.;
  }
  bool Process(float* const* in, float* const* out, uint32_t frames, bool withEvents) override
  {
    AudioBusBuffers inBus{}, outBus{};
    inBus.numChannels = outBus.numChannels = 2;
    // AudioBusBuffers takes non-const pointer arrays, so const_cast is used; the plug-in may write
    // through them.
    inBus.channelBuffers32 = const_cast<float**>(in);
    outBus.channelBuffers32 = const_cast<float**>(out);
    return Run(inBus, outBus, kSample32, frames, withEvents);
  }
  bool Process(double* const* in, double* const* out, uint32_t frames, bool withEvents) override
  {
    AudioBusBuffers inBus{}, outBus{};
    inBus.numChannels = outBus.numChannels = 2;
    inBus.channelBuffers64 = const_cast<double**>(in);
    outBus.channelBuffers64 = const_cast<double**>(out);
    return Run(inBus, outBus, kSample64, frames, withEvents);
  }
  // setProcessing(false) is where a VST3 host resets the plug-in.
  void Reset() override
  {
    mPlug.processor()->setProcessing(false);
    mPlug.processor()->setProcessing(true);
  }
  uint32_t HostReadsTail() override { return mPlug.processor()->getTailSamples(); }

private:
  bool Run(AudioBusBuffers& inBus, AudioBusBuffers& outBus, int32 sampleSize, uint32_t frames, bool withEvents)
  {
    // A block whose sample width differs from the set-up returns false without calling process.
    if (sampleSize != mSampleSize)
      return false;
    ProcessData data =
      vst3test::AudioBlock(sampleSize, static_cast<int32>(frames), &inBus, &outBus, withEvents ? mChanges : nullptr);
    if (withEvents)
      data.processContext = &mContext;
    return mPlug.processor()->process(data) == kResultOk;
  }

  vst3test::PluginInstance mPlug;
  IPlugView* mView = nullptr;
  vst3host::PlugFrame* mFrame = nullptr;
  // OpenEditor passes this int's address as the parent handle.
  int mParent = 0; // the window handle is only passed through
  std::vector<std::string> mComplaints;
  std::function<bool(int, int)> mResizeWindow;
  int32 mSampleSize = kSample64;
  vst3host::ParameterChanges* mChanges = nullptr;
  ProcessContext mContext{};
};

} // namespace

// This build lists just the VST3 adapter, so the test suites are instantiated with that one
// format.
std::vector<Format> BuiltFormats()
{
  return {{"Vst3", [] { return std::unique_ptr<FormatAdapter>(new Vst3FormatAdapter()); }}};
}

} // namespace wrappertest
