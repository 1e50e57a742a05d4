#include "toolkit/IGEditorDelegate.h"

#include <cmath>

#include "base/IParam.h"
#include "base/IStateChunk.h"
#include "platform/DisplayScale.h"
#include "toolkit/IControl.h"
#include "toolkit/IGfx.h"
#include "toolkit/WindowSpan.h"

namespace ifx {
namespace igfx {

namespace {

// Scales outside the graphics' own zoom limits are not a state we wrote.
constexpr float kMinSavedScale = 0.5f;
constexpr float kMaxSavedScale = 4.0f;

bool SaneScale(float scale) { return std::isfinite(scale) && scale >= kMinSavedScale && scale <= kMaxSavedScale; }

bool IsAScale(float scale) { return std::isfinite(scale) && scale > 0.f; }

} // namespace

IGEditorDelegate::IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}

IGEditorDelegate::~IGEditorDelegate()
{
  IGfx* gfx = mGraphics;
  mGraphics = nullptr;
  delete gfx;
}

void* IGEditorDelegate::OpenWindow(void* parent)
{
  if (!mGraphics)
  {
    mGraphics = MakeEditorGraphics();
    // Re-apply what the last close (or a restored state, or the host) kept,
    // at the scale the host was told it opens at.
    if (mGraphics)
      mGraphics->SetOpeningScale(OpeningScale(), mHostSetScale);
    if (mGraphics && mSavedWidth != 0 && mSavedHeight != 0 && mSavedScale != 0.f)
      mGraphics->Resize(mSavedWidth, mSavedHeight, mSavedScale, true);
  }
  if (!mGraphics)
    return nullptr;
  return mGraphics->OpenWindow(parent);
}

void IGEditorDelegate::CloseWindow()
{
  // Closing the window can reach back here (the window's own destruction
  // path); the guard keeps that from deleting the graphics twice.
  if (mClosing)
    return;
  mClosing = true;
  OnEditorClosing();
  if (IGfx* gfx = mGraphics)
  {
    mSavedWidth = gfx->Width();
    mSavedHeight = gfx->Height();
    mSavedScale = gfx->GetDrawScale();
    mSavedScreenScale = gfx->GetScreenScale();
    gfx->CloseWindow();
    mGraphics = nullptr;
    delete gfx;
  }
  mClosing = false;
}

void IGEditorDelegate::OnHostWindowResized(int width, int height) { TakeHostWindowSize(width, height); }

bool IGEditorDelegate::TakeHostWindowSize(int width, int height)
{
  int spanW = width, spanH = height;
  const bool exact = FitHostSize(spanW, spanH);
  // A host that gives the size the editor has (an answer to its own
  // request, a host's layout echoing it) leaves its zoom alone.
  if (spanW == GetEditorWidth() && spanH == GetEditorHeight())
    return exact;
  if (!mGraphics)
  {
    const float s = OpeningScale();
    KeepClosedEditor(UnitsForSpan(spanW, s), UnitsForSpan(spanH, s), 1.f);
    return exact;
  }
  const float s = mGraphics->WindowScaleFactor();
  mGraphics->Resize(UnitsForSpan(spanW, s), UnitsForSpan(spanH, s), 1.f, false);
  return exact;
}

void IGEditorDelegate::SetInitialEditorSize(int width, int height)
{
  mInitialWidth = width;
  mInitialHeight = height;
  const float s = OpeningScale();
  SetEditorSize(WindowSpan(width, 1.f, s), WindowSpan(height, 1.f, s));
}

float IGEditorDelegate::DisplayScaleBeforeOpening() const { return SystemDisplayScale(); }

float IGEditorDelegate::OpeningScale() const
{
  if (mSavedScreenScale > 0.f)
    return mSavedScreenScale;
  const float display = DisplayScaleBeforeOpening();
  return IsAScale(display) ? display : 1.f;
}

void IGEditorDelegate::ClosedEditor(int& width, int& height, float& drawScale) const
{
  if (mSavedWidth != 0 && mSavedHeight != 0 && mSavedScale != 0.f)
  {
    width = mSavedWidth;
    height = mSavedHeight;
    drawScale = mSavedScale;
    return;
  }
  const float s = mInitialWidth > 0 ? 1.f : OpeningScale();
  width = mInitialWidth > 0 ? mInitialWidth : UnitsForSpan(GetEditorWidth(), s);
  height = mInitialHeight > 0 ? mInitialHeight : UnitsForSpan(GetEditorHeight(), s);
  drawScale = 1.f;
}

void IGEditorDelegate::KeepClosedEditor(int width, int height, float drawScale)
{
  const float s = OpeningScale();
  FitEditorWithin(
    width, height, drawScale, s,
    SpanLimits{GetMinWidth(), GetMaxWidth(), GetMinHeight(), GetMaxHeight(), kMinSavedScale, kMaxSavedScale});
  mSavedWidth = width;
  mSavedHeight = height;
  mSavedScale = drawScale;
  SetEditorSize(WindowSpan(width, drawScale, s), WindowSpan(height, drawScale, s));
}

bool IGEditorDelegate::FitHostSize(int& width, int& height) const
{
  const float s = mGraphics ? mGraphics->WindowScaleFactor() : OpeningScale();
  const bool widthTaken = LargestSpanWithin(width, s, GetMinWidth(), GetMaxWidth());
  const bool heightTaken = LargestSpanWithin(height, s, GetMinHeight(), GetMaxHeight());
  return widthTaken && heightTaken;
}

bool IGEditorDelegate::ForwardKey(const IKeyEvent& key, bool (IGfx::*handler)(float, float, const IKeyEvent&))
{
  if (!mGraphics)
    return false;
  // Key events carry no position: the pointer's decides which control hears it.
  float x = 0.f, y = 0.f;
  mGraphics->GetMouseLocation(x, y);
  return (mGraphics->*handler)(x, y, key);
}

bool IGEditorDelegate::OnKeyDown(const IKeyEvent& key) { return ForwardKey(key, &IGfx::OnKeyDown); }

bool IGEditorDelegate::OnKeyUp(const IKeyEvent& key) { return ForwardKey(key, &IGfx::OnKeyUp); }

void IGEditorDelegate::PushControlValueToUI(int controlTag, double normalizedValue)
{
  if (!mGraphics)
    return;
  if (IControl* control = mGraphics->FindControlByTag(controlTag))
    control->SetValueFromHostSide(normalizedValue, 0);
}

void IGEditorDelegate::PushControlMessageToUI(int controlTag, int msgTag, int dataSize, const void* data)
{
  if (!mGraphics)
    return;
  if (IControl* control = mGraphics->FindControlByTag(controlTag))
    control->OnDelegateMessage(msgTag, dataSize, data);
}

void IGEditorDelegate::PushMidiToUI(const IMidiMessage& msg)
{
  if (mGraphics)
  {
    mGraphics->VisitAllControls([&msg](IControl* control) {
      if (control->GetWantsMidi())
        control->OnMidi(msg);
    });
  }
  OnMidiForUI(msg);
}

void IGEditorDelegate::PushParamValueToUI(int paramIdx, double value, bool normalized)
{
  if (mGraphics)
  {
    if (!normalized)
    {
      if (const IParam* param = GetParam(paramIdx))
        value = param->ToNormalized(value);
    }
    mGraphics->VisitAllControls([paramIdx, value](IControl* control) {
      for (int v = 0; v < control->NVals(); ++v)
      {
        if (control->GetParamIdx(v) == paramIdx)
          control->SetValueFromHostSide(value, v);
      }
    });
  }
  OnParamChangedForUI(paramIdx, kChangeEditorDelegate);
}

bool IGEditorDelegate::WriteEditorState(IStateChunk& chunk)
{
  int32_t width = mSavedWidth;
  int32_t height = mSavedHeight;
  float scale = mSavedScale;
  if (mGraphics)
  {
    width = mGraphics->Width();
    height = mGraphics->Height();
    scale = mGraphics->GetDrawScale();
  }
  const bool ok = chunk.Put(width) && chunk.Put(height) && chunk.Put(scale);
  return ok;
}

int IGEditorDelegate::ReadEditorState(const IStateChunk& chunk, int startPos)
{
  int32_t width = 0;
  int32_t height = 0;
  float scale = 0.f;
  int pos = chunk.Get(width, startPos);
  if (pos >= 0)
    pos = chunk.Get(height, pos);
  if (pos >= 0)
    pos = chunk.Get(scale, pos);
  if (pos < 0)
    return -1;

  // Zeros mean "nothing saved"; a window outside the limits is brought
  // within them, and a scale that is not a finite zoom we could have written
  // keeps the current size as it is.
  if (width == 0 || height == 0 || scale == 0.f || !SaneScale(scale))
    return pos;

  if (mGraphics)
    mGraphics->Resize(width, height, scale, true);
  else
    KeepClosedEditor(width, height, scale);
  return pos;
}

bool IGEditorDelegate::SetDisplayScale(float scale)
{
  if (!IsAScale(scale))
    return false;
  // A scale the size limits cannot honour would ask the host for a window
  // they refuse (or a size that overflows): it is brought within them, or
  // ignored when the limits leave no scale for this editor size.
  int width = 0, height = 0;
  float drawScale = 1.f;
  if (mGraphics)
  {
    width = mGraphics->Width();
    height = mGraphics->Height();
    drawScale = mGraphics->GetDrawScale();
  }
  else
  {
    ClosedEditor(width, height, drawScale);
  }
  // The window spans the zoomed units times the scale: the scale is to
  // them what a zoom is to units.
  const int baseW = WindowSpan(width, drawScale, 1.f);
  const int baseH = WindowSpan(height, drawScale, 1.f);
  FitDrawScale(scale, baseW, 1.f, GetMinWidth(), GetMaxWidth());
  FitDrawScale(scale, baseH, 1.f, GetMinHeight(), GetMaxHeight());
  const int spanW = WindowSpan(baseW, 1.f, scale), spanH = WindowSpan(baseH, 1.f, scale);
  if (spanW < GetMinWidth() || spanW > GetMaxWidth() || spanH < GetMinHeight() || spanH > GetMaxHeight())
    return false;
  // Kept whether or not the window exists: it opens, and opens again, at
  // the host's scale.
  mHostSetScale = true;
  if (mGraphics)
    return mGraphics->SetHostDisplayScale(scale);
  mSavedScreenScale = scale;
  SetEditorSize(WindowSpan(width, drawScale, scale), WindowSpan(height, drawScale, scale));
  return true;
}

IGfx* IGEditorDelegate::MakeEditorGraphics() { return makeGraphicsFunc ? makeGraphicsFunc() : nullptr; }

void IGEditorDelegate::BuildEditorLayout(IGfx* gfx)
{
  if (layoutFunc)
    layoutFunc(gfx);
}

} // namespace igfx
} // namespace ifx
