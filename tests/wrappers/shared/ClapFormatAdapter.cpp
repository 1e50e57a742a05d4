// The shared wrapper tests' CLAP build: the plug-in built directly (as the
// factory would) and driven through its CLAP record by the test host.
#include "wrappers/clap/ClapTestFixture.h"
#include "wrappers/shared/FormatAdapter.h"

namespace wrappertest {

namespace {

using claphost::HostedPlugin;
using claphost::InputEvents;
using claphost::TestHost;

// OpenEditor passes this fixed non-null handle as the parent of every window it opens.
void* const kParent = reinterpret_cast<void*>(uintptr_t{0xA000});

// Drives one Murkwisp instance through its CLAP record via the test host. The host's resize
// callback and the editor methods share mGui, mInstead and mResizeWindow, so a resize the plug-in
// asks for ends in set_size on the same gui extension.
class ClapFormatAdapter final : public FormatAdapter
{
public:
  // mDesc and mHost are declared before mPlugin, so both exist when the plug-in is built here. The
  // result of Init is kept for Initialised.
  ClapFormatAdapter()
  {
    mPlugin = new Murkwisp(ifx::InstanceInfo{&mDesc, mHost.Clap()});
    mHosted = std::make_unique<HostedPlugin>(mPlugin->ClapPlugin(), mHost);
    mInitialised = mHosted->Init();
    // A host that grants a size tells the plug-in with set_size at once,
    // which must then take what it asked for. One with a size of its own
    // gives that instead, whatever it answers.
    mHost.onResizeRequest = [this](uint32_t w, uint32_t h) {
      // A host with a size of its own lets the window callback veto it, then calls set_size with
      // that size whatever was asked, and returns the stored answer. For example, a request for
      // 1800 x 1200 with mInstead 1001 x 701 and the answer false still calls set_size(1001, 701).
      // Before CreateEditor, mGui is null and nothing is sized.
      if (mInstead.width > 0 && mInstead.height > 0)
      {
        if (mGui && (!mResizeWindow || mResizeWindow(mInstead.width, mInstead.height)))
          mGui->set_size(mHosted->Clap(), static_cast<uint32_t>(mInstead.width),
                         static_cast<uint32_t>(mInstead.height));
        return mHost.resizeAnswer.load();
      }
      // A refusal stops here, before the window or the plug-in hears anything.
      if (!mHost.resizeAnswer)
        return false;
      if (mResizeWindow && !mResizeWindow(static_cast<int>(w), static_cast<int>(h)))
        return false;
      // A granted size that the plug-in's own set_size rejects is recorded, and HostComplaints
      // reports it.
      if (mGui && !mGui->set_size(mHosted->Clap(), w, h))
        mComplaints.push_back("set_size refused the size the plug-in asked for");
      return true;
    };
  }

  // The CLAP build writes no state trailer and offers no host bypass.
  std::vector<uint8_t> StateTrailer(bool) const override { return {}; }
  bool HasHostBypass() const override { return false; }

  bool Initialised() const override { return mInitialised; }
  ifx::IFxAPIBase& Plugin() override { return *mPlugin; }
  ifx::IFxProcessor& Processor() override { return *mPlugin; }
  std::vector<std::string> HostComplaints() const override
  {
    // The host's recorded violations come first, then this adapter's own complaints.
    std::vector<std::string> all = mHost.Violations();
    all.insert(all.end(), mComplaints.begin(), mComplaints.end());
    return all;
  }

  bool CreateEditor() override
  {
    // Sets mGui, which the editor methods below call through directly, so this must come first.
    // The editor is created for Win32 as an embedded window, not a floating one.
    mGui = mHosted->Ext<clap_plugin_gui_t>(CLAP_EXT_GUI);
    return mGui && mGui->create(mHosted->Clap(), CLAP_WINDOW_API_WIN32, false);
  }
  bool OpenEditor() override { return OpenEditorIn(kParent); }
  bool OpenEditorIn(void* parent) override
  {
    const clap_window_t window{CLAP_WINDOW_API_WIN32, {parent}};
    return mGui->set_parent(mHosted->Clap(), &window);
  }
  void SetHostWindow(std::function<bool(int, int)> resize) override { mResizeWindow = std::move(resize); }
  void CloseEditor() override
  {
    if (mGui)
      mGui->hide(mHosted->Clap());
  }
  bool SetScale(double factor) override { return mGui->set_scale(mHosted->Clap(), factor); }
  EditorSize HostReadsSize() override
  {
    uint32_t w = 0, h = 0;
    // A failed get_size reads as an empty EditorSize.
    if (!mGui->get_size(mHosted->Clap(), &w, &h))
      return {};
    return {static_cast<int>(w), static_cast<int>(h)};
  }
  bool HostSizes(int width, int height) override
  {
    return mGui->set_size(mHosted->Clap(), static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  }
  EditorSize AdjustsSize(int width, int height) override
  {
    // adjust_size rewrites w and h in place. A failure gives an empty EditorSize.
    uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    if (!mGui->adjust_size(mHosted->Clap(), &w, &h))
      return {};
    return {static_cast<int>(w), static_cast<int>(h)};
  }
  int ResizeRequests() const override { return mHost.resizeRequests; }
  EditorSize LastResizeRequest() const override
  {
    return {static_cast<int>(mHost.lastResizeWidth.load()), static_cast<int>(mHost.lastResizeHeight.load())};
  }
  void AnswerResizeRequests(bool accept, EditorSize instead) override
  {
    // An empty `instead` (zero sizes) means the host gives no size of its own, only the answer.
    mHost.resizeAnswer = accept;
    mInstead = instead;
  }

  bool SaveState(std::vector<uint8_t>& bytes) override { return mHosted->SaveState(bytes); }
  bool LoadState(const std::vector<uint8_t>& bytes, size_t piece) override { return mHosted->LoadState(bytes, piece); }
  // Through params.flush, stepped parameters in the plain units the host sees.
  void HostSets(int paramIdx, double normalized) override
  {
    // With no params extension or no info for the index, nothing is sent. Stepped values are
    // mapped to plain units: for min 0, max 4 and normalized 0.5, the value is 2.0. Other
    // parameters go as normalized. Flush runs on the calling thread, and its output events are
    // dropped.
    const auto* params = mHosted->Ext<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    clap_param_info_t info{};
    if (!params || !params->get_info(mHosted->Clap(), static_cast<uint32_t>(paramIdx), &info))
      return;
    const double value = (info.flags & CLAP_PARAM_IS_STEPPED)
                           ? info.min_value + normalized * (info.max_value - info.min_value)
                           : normalized;
    InputEvents in;
    in.AddParamValue(0, info.id, value);
    claphost::OutputEvents out;
    params->flush(mHosted->Clap(), in.Clap(), out.Clap());
  }
  void HostBypasses(bool) override {}
  bool Bypassed() const override { return false; }

  bool Setup(double rate, int maxFrames, bool) override
  {
    // Deactivating first lets Setup run again on an active instance. Rate and frames are kept only
    // on success, so ResumeAfterRefusedSetup reactivates with the last accepted settings.
    mHosted->Deactivate();
    if (!mHosted->Activate(rate, 1, static_cast<uint32_t>(maxFrames)))
      return false;
    mRate = rate;
    mMaxFrames = maxFrames;
    return true;
  }
  void ResumeAfterRefusedSetup() override { mHosted->Activate(mRate, 1, static_cast<uint32_t>(mMaxFrames)); }
  void RunOnAudioThread(const std::function<void()>& work) override
  {
    mHost.RunOnAudioThread([&] {
      // work runs even when StartProcessing fails. StopProcessing is called only to match a
      // successful start.
      const bool started = mHosted->StartProcessing();
      work();
      if (started)
        mHosted->StopProcessing();
    });
  }
  void PrepareHostEvents() override
  {
    // Rebuilt on each call, so repeated calls do not pile up events. The events go in ascending
    // time order: two parameter values, a note on, a MIDI control change and a SysEx message.
    mEvents.Clear();
    mEvents.AddParamValue(0, 12, 0.7);
    mEvents.AddParamValue(3, 5, 4.0);
    mEvents.AddNoteOn(10, 1, 64, 0.8);
    mEvents.AddMidi(20, 0xB0, 1, 64);
    mEvents.AddSysEx(30, kSysEx, sizeof(kSysEx));
    // Zeroed, then given a header, tempo 133, a beat timeline and the playing flag.
    mTransport = clap_event_transport_t{};
    mTransport.header.size = sizeof(mTransport);
    mTransport.header.type = CLAP_EVENT_TRANSPORT;
    mTransport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_IS_PLAYING;
    mTransport.tempo = 133.0;
  }
  // No output list: the test host's own list allocates when it copies events.
  bool Process(float* const* in, float* const* out, uint32_t frames, bool withEvents) override
  {
    // Without events, the transport is left out too. Only CLAP_PROCESS_ERROR counts as failure, so
    // sleep or continue statuses pass.
    return mHosted->Process32(in, 2, out, 2, frames, withEvents ? &mEvents : nullptr, nullptr,
                              withEvents ? &mTransport : nullptr) != CLAP_PROCESS_ERROR;
  }
  bool Process(double* const* in, double* const* out, uint32_t frames, bool withEvents) override
  {
    return mHosted->Process64(in, 2, out, 2, frames, withEvents ? &mEvents : nullptr, nullptr,
                              withEvents ? &mTransport : nullptr) != CLAP_PROCESS_ERROR;
  }
  void Reset() override { mHosted->Reset(); }
  uint32_t HostReadsTail() override
  {
    const auto* tail = mHosted->Ext<clap_plugin_tail_t>(CLAP_EXT_TAIL);
    // Without the tail extension, the tail reads 0.
    return tail ? tail->get(mHosted->Clap()) : 0u;
  }

private:
  static constexpr uint8_t kSysEx[4] = {0xF0, 0x7D, 0x01, 0xF7};

  clap_plugin_descriptor_t mDesc = clap_tests::MurkwispTestDescriptor();
  TestHost mHost;
  Murkwisp* mPlugin = nullptr; // owned through its CLAP record
  std::unique_ptr<HostedPlugin> mHosted;
  bool mInitialised = false;
  const clap_plugin_gui_t* mGui = nullptr;
  std::vector<std::string> mComplaints;
  // Defaults to zero, which means no size of the host's own.
  EditorSize mInstead;
  std::function<bool(int, int)> mResizeWindow;
  double mRate = 0.0;
  int mMaxFrames = 0;
  InputEvents mEvents;
  clap_event_transport_t mTransport{};
};

} // namespace

std::vector<Format> BuiltFormats()
{
  // The only format built is "Clap". Each call of the factory makes a fresh adapter, with its own
  // host and plug-in.
  return {{"Clap", [] { return std::unique_ptr<FormatAdapter>(new ClapFormatAdapter()); }}};
}

} // namespace wrappertest
