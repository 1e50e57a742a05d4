/*
 * Implements the wrapper base: construction copies the configuration and refreshes the shared
 * trace stamp, editor actions are forwarded to the host hooks, the main-thread tick drains the
 * audio-to-editor rings, and the host is recorded once. Window sizing runs through
 * AskHostForEditorSize, which marks a request in mAsking so that HostResizedWindow, if the host
 * calls it during ResizeHostEditor, records the size instead of applying it. The timer is stopped
 * in the destructor before any member it reaches is destroyed.
 */
#include "framework/IFxAPIBase.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "base/Trace.h"
#include "base/IParam.h"
#include "base/LookUpHost.h"
#include "platform/Timer.h"
#include "toolkit/IGfx.h"

namespace ifx {

namespace {

// One process-wide text; every instance refreshes it on construction (main
// thread, inside the wrapper's creation lock).
char gTraceTimeStamp[64] = "";

// The offset comes from subtracting UTC from local broken-down time. For example, local 00:30 on
// day 10 against UTC 23:30 on day 9 gives (0 - 23) * 60 + 0 = -1380; dayDiff is 1, so 1440 is
// added, giving 60, which prints as "+0100".
void FormatTraceTimeStamp(char* out, size_t outSize)
{
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
#if defined(_WIN32)
  localtime_s(&local, &now);
  gmtime_s(&utc, &now);
#else
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
#endif
  int offset = (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
  // Across midnight the days of the year differ by one; across the turn of
  // the year the difference is large and points the other way.
  const int dayDiff = local.tm_yday - utc.tm_yday;
  // At the turn of the year, local day 0 against UTC day 364 gives -364, which is below -1, so
  // 1440 is still added.
  if (dayDiff == 1 || dayDiff < -1)
    offset += 1440;
  else if (dayDiff == -1 || dayDiff > 1)
    offset -= 1440;

  char date[32];
  // When strftime fails it returns 0 and the buffer contents are unspecified, so the date is
  // emptied and only the offset is printed.
  if (std::strftime(date, sizeof(date), "%Y%m%d %H:%M ", &local) == 0)
    date[0] = '\0';
  // The sign is printed separately from the magnitude, so -330 becomes "-0530" rather than a
  // negative hour.
  const int absOffset = offset < 0 ? -offset : offset;
  std::snprintf(out, outSize, "%s%c%02d%02d", date, offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
}

} // namespace

const char* IFxAPIBase::TraceTimeStamp() noexcept { return gTraceTimeStamp; }

IFxAPIBase::IFxAPIBase(const IPluginConfiguration& config) : IPluginBase(config.paramCount, config.presetCount)
{
  mPluginName.Set(config.pluginName);
  mProductName.Set(config.productName);
  mMakerName.Set(config.makerName);
  mUniqueId = config.uniqueId;
  mMakerId = config.makerId;
  mVersion = config.version;
  mSavesStateChunks = config.savesStateChunks;
  mHasEditor = config.hasEditor;
  mHostCanResize = config.hostCanResize;
  mExtraText1.Set(config.extraText1);
  mExtraText2.Set(config.extraText2);
  SetSizeConstraints(config.minWidth, config.maxWidth, config.minHeight, config.maxHeight);
  SetInitialEditorSize(config.editorWidth, config.editorHeight);
  // Every instance overwrites the one shared stamp, so traces from older instances show the newest
  // construction time.
  FormatTraceTimeStamp(gTraceTimeStamp, sizeof(gTraceTimeStamp));
  Trace("ifx::IFxAPIBase::IFxAPIBase", __LINE__);
}

IFxAPIBase::~IFxAPIBase()
{
  // Stop the tick before anything it reaches goes away.
  StopTimer();
}

// -- Editor to plug-in ----------------------------------------------------------------

void IFxAPIBase::ApplyAllParamValuesFromUI()
{
  // Sends each parameter's current normalised value to the host, in index order.
  for (int i = 0; i < NParams(); ++i)
    NotifyHostParamValue(i, GetParam(i)->GetNormalized());
}

void IFxAPIBase::BeginParamGestureFromUI(int paramIdx) { BeginHostParamGesture(paramIdx); }

void IFxAPIBase::ApplyParamValueFromUI(int paramIdx, double normalizedValue)
{
  // A value the base refuses notifies neither the host nor the plug-in or editor hooks.
  if (!SetParamFromUI(paramIdx, normalizedValue))
    return;
  NotifyHostParamValue(paramIdx, normalizedValue);
  OnParamChange(paramIdx, kChangeUI, -1);
  OnParamChangedForUI(paramIdx, kChangeUI);
}

void IFxAPIBase::EndParamGestureFromUI(int paramIdx) { EndHostParamGesture(paramIdx); }

bool IFxAPIBase::RequestEditorSizeFromUI(int& width, int& height, bool needsPlatformResize)
{
  if (!needsPlatformResize)
  {
    // The host's window has this size already (it resized it): the size the
    // host reads back is the one the editor took.
    SetEditorSize(width, height);
    return true;
  }
  // Only a real change reaches the host.
  if (width == GetEditorWidth() && height == GetEditorHeight())
    return true;
  return AskHostForEditorSize(width, height);
}

bool IFxAPIBase::AskHostForEditorSize(int& width, int& height)
{
  // The outer state is saved because a request can begin while another is in progress; it is
  // restored after the host answers.
  const HostRequest outer = mAsking;
  mAsking = HostRequest{true, false, 0, 0};
  // While this call runs, the host may call HostResizedWindow, which fills in mAsking.given and
  // the size.
  const bool taken = ResizeHostEditor(width, height);
  const HostRequest answered = mAsking;
  mAsking = outer;
  // If the host gave no size, its own answer decides the result and width and height stay as
  // requested.
  if (!answered.given)
    return taken;
  width = answered.width;
  height = answered.height;
  return true;
}

bool IFxAPIBase::HostResizedWindow(int width, int height)
{
  // Outside a request, the host's size is applied at once.
  if (!mAsking.active)
    return TakeHostWindowSize(width, height);
  mAsking.given = true;
  mAsking.width = width;
  mAsking.height = height;
  // Inside a request, the size is only recorded for AskHostForEditorSize to write back.
  return FitHostSize(width, height);
}

void IFxAPIBase::MatchHostWindowToEditor()
{
  igfx::IGfx* gfx = EditorGraphics();
  int parentWidth = 0, parentHeight = 0;
  // With no graphics, or with a parent size that cannot be read, nothing is asked.
  if (!gfx || !gfx->ParentWindowSize(parentWidth, parentHeight))
    return;
  int width = GetEditorWidth(), height = GetEditorHeight();
  if (parentWidth == width && parentHeight == height)
    return;
  // The editor takes the host's size only if the host gave or accepted one that differs from the
  // editor's current size.
  if (AskHostForEditorSize(width, height) && (width != GetEditorWidth() || height != GetEditorHeight()))
    TakeHostWindowSize(width, height);
}

void IFxAPIBase::PushMidiFromUI(const IMidiMessage& msg) { QueueMidiFromUI(msg); }

void IFxAPIBase::PushSysExFromUI(const ISysExMessage& msg) { QueueSysExFromUI(msg); }

void IFxAPIBase::PushMessageFromUI(int msgTag, int controlTag, int dataSize, const void* data)
{
  OnMessage(msgTag, controlTag, dataSize, data);
}

void IFxAPIBase::QueueMidiFromUI(const IMidiMessage& msg) { midiFromEditorRing.Push(msg); }

void IFxAPIBase::QueueSysExFromUI(const ISysExMessage& msg) { sysExFromEditorRing.Push(ISysExData(msg)); }

// -- Main-thread tick ---------------------------------------------------------------------

void IFxAPIBase::OnTimer(Timer& timer)
{
  // Without an editor, the rings to the editor are not drained here.
  if (mHasEditor)
  {
    DrainParamChangesForUI();

    IMidiMessage msg;
    while (midiToEditorRing.Pop(msg))
      PushMidiToUI(msg);

    ISysExData sysEx;
    while (sysExToEditorRing.Pop(sysEx))
      PushSysExToUI(sysEx.Message());
  }
  OnIdle();
}

void IFxAPIBase::DrainParamChangesForUI()
{
  IParamChangeForUI change;
  while (paramToEditorRing.Pop(change))
    PushParamValueToUI(change.paramIdx, change.value, false);
}

void IFxAPIBase::AdoptTimer(Timer* timer)
{
  // Resetting a unique_ptr to the pointer it already holds would delete the timer being adopted.
  if (timer == mTimer.get())
    return;
  // The old timer goes first, so two never tick for one instance.
  mTimer.reset();
  mTimer.reset(timer);
}

void IFxAPIBase::StopTimer() noexcept { mTimer.reset(); }

void IFxAPIBase::StartTimer()
{
  AdoptTimer(Timer::Create([this](Timer& t) { OnTimer(t); }));
}

void IFxAPIBase::QueueParamValueForUI(int paramIdx, double value, bool normalized) noexcept
{
  const IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  // A normalised value is mapped through the parameter's shape into real units and constrained, so
  // the editor ring carries only real values.
  if (normalized)
    value = param->Constrain(param->GetShape().NormalizedToValue(value, *param));
  IParamChangeForUI change;
  change.paramIdx = paramIdx;
  change.value = value;
  paramToEditorRing.Push(change);
}

// -- Host identification ---------------------------------------------------------------------

void IFxAPIBase::SetHostIdentity(const char* hostName, int hostVersion)
{
  // Once an id is recorded, later calls change nothing.
  if (GetHostId() != -1)
    return;
  mHostName.Set(hostName ? hostName : "", 127);
  const int id = LookUpHost(mHostName.Get());
  mHostVersion.store(hostVersion, std::memory_order_relaxed);
  mHostId.store(id, std::memory_order_relaxed);

  // The packed version is split into bits 16 and up, bits 8 to 15, and bits 0 to 7, so 0x030201 is
  // traced as v3.2.1.
  Trace("ifx::IFxAPIBase::SetHost", __LINE__, "host_%sknown:%s:v%d.%d.%d", id == kHostUnknown ? "un" : "",
        mHostName.Get(), (hostVersion >> 16) & 0xFFFF, (hostVersion >> 8) & 0xFF, hostVersion & 0xFF);
  PrepareForHost();
  OnHostKnown();
}

void IFxAPIBase::TraceFormatted(const char* location, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  // TraceV receives this function's own line, not the caller's.
  TraceV(location, __LINE__, format, args);
  va_end(args);
}

} // namespace ifx
