/*
 * Keeps the editor's controls and its window size and scale. Controls live in one ordered list,
 * with an optional tag map, plus separate slots for the corner resizer, frame-rate display, menu
 * and text entry, and a vector of extra controls. Pointer and touch captures are kept per touch
 * id, alongside a gesture ledger. A size change is clamped and fitted to the limits, offered to
 * the host through the delegate, and only then applied to the fields, the native window, the
 * surface and every control. Construction retains the shared bitmap and SVG caches and destruction
 * releases them, always locking the bitmap cache first.
 */
#include "toolkit/IGfx.h"

#include <algorithm>
#include <cmath>

#include "base/IEditorDelegate.h"
#include "toolkit/IGEditorDelegate.h"
#include "toolkit/ResourceCaches.h"
#include "toolkit/WindowSpan.h"

namespace ifx {
namespace igfx {

namespace {
// Folds the low nBytes bytes of value into the hash, lowest byte first, each one xored in and then
// multiplied; higher bytes are ignored.
uint64_t Fnv1a(uint64_t value, int nBytes)
{
  uint64_t h = 0xcbf29ce484222325ull;
  for (int i = 0; i < nBytes; ++i)
  {
    h ^= (value >> (8 * i)) & 0xFFu;
    h *= 0x100000001b3ull;
  }
  return h;
}
} // namespace

size_t ControlTagHash::operator()(int32_t tag) const noexcept
{
  // Going through uint32_t makes a negative tag hash its own 4-byte pattern, not a sign-extended
  // one.
  return static_cast<size_t>(Fnv1a(static_cast<uint32_t>(tag), 4));
}

size_t TouchIdHash::operator()(ITouchID id) const noexcept { return static_cast<size_t>(Fnv1a(id, 8)); }

IGfx::IGfx(IEditorDelegate& dlg, int w, int h, int fps, float scale)
  : mWidth(w), mHeight(h), mFPS(fps), mDrawScale(scale), mDelegate(&dlg), mGestures(dlg)
{
  // Both maps start with 8 buckets and a load factor of 1, so they rehash only once they hold more
  // entries than buckets.
  mCtrlTags.rehash(8);
  mCapturedMap.rehash(8);
  mCtrlTags.max_load_factor(1.f);
  mCapturedMap.max_load_factor(1.f);

  // Bitmap cache before SVG cache, always.
  auto& bitmaps = BitmapCache();
  auto& svgs = SVGCache();
  // Each cache is locked before it is retained, and the bitmap lock is taken first, the same order
  // the destructor uses.
  std::lock_guard<std::recursive_mutex> lockBitmaps(bitmaps.Lock());
  bitmaps.Retain();
  std::lock_guard<std::recursive_mutex> lockSvgs(svgs.Lock());
  svgs.Retain();
}

IGfx::~IGfx()
{
  // Removing controls must not make a cursor call.
  mCursorHidden = false;
  // With mCursorHidden cleared above, this skips the HideMouseCursor call it would otherwise make.
  RemoveAllControls();

  {
    auto& bitmaps = BitmapCache();
    auto& svgs = SVGCache();
    std::lock_guard<std::recursive_mutex> lockBitmaps(bitmaps.Lock());
    std::lock_guard<std::recursive_mutex> lockSvgs(svgs.Lock());
    bitmaps.Release();
    svgs.Release();
  }

  // Offscreen layers are owned here and deleted only after every control is gone.
  for (IOffscreenLayer* layer : mLayers)
    delete layer;
  mLayers.clear();
}

// -- Control list ---------------------------------------------------------------

void IGfx::DeleteControl(IControl* control) { delete control; }

IControl* IGfx::AttachControl(IControl* control, int ctrlTag, const char* group)
{
  if (!control)
    return nullptr;
  if (ctrlTag >= 0)
  {
    // A tag already in the map makes this return null without attaching the control or storing it
    // anywhere. Negative tags skip the map, so any number of controls can be untagged.
    if (!mCtrlTags.emplace(ctrlTag, control).second)
      return nullptr;
  }
  control->SetDelegate(mDelegate);
  auto* gDelegate = dynamic_cast<IGEditorDelegate*>(mDelegate);
  // A control is pointed at the delegate's open graphics when there is one, and otherwise at this
  // object.
  control->SetGraphics(gDelegate && gDelegate->EditorGraphics() ? gDelegate->EditorGraphics() : this);
  control->OnInit();
  control->OnResize();
  control->OnRescale();
  control->SetGroup(group ? group : "");
  mControls.push_back(control);
  control->OnAttached();
  return control;
}

IControl* IGfx::AttachBackground(IControl* control)
{
  // The background goes to index 0, so it is visited first. It gets no delegate, graphics, tag or
  // OnInit here.
  if (control)
    mControls.insert(mControls.begin(), control);
  return control;
}

IControl* IGfx::FindControlByTag(int ctrlTag) const
{
  const auto it = mCtrlTags.find(ctrlTag);
  return it == mCtrlTags.end() ? nullptr : it->second;
}

IControl* IGfx::GetControl(int idx) const
{
  return idx >= 0 && idx < NControls() ? mControls[static_cast<size_t>(idx)] : nullptr;
}

int IGfx::GetControlIdx(const IControl* control) const
{
  for (int i = 0; i < NControls(); ++i)
    if (mControls[static_cast<size_t>(i)] == control)
      return i;
  return -1;
}

bool IGfx::ReplaceSpecialControl(IControl*& slot, IControl* control)
{
  // Putting back the control a slot already holds does nothing. Otherwise the old one is deleted,
  // and true comes back only when a non-null control is installed, so callers run OnResize and
  // OnRescale only then.
  if (slot == control)
    return false;
  DeleteControl(slot);
  slot = control;
  if (!control)
    return false;
  control->SetDelegate(mDelegate);
  control->SetGraphics(this);
  control->OnInit();
  return true;
}

void IGfx::AttachCornerResizer(IControl* control, EResizerMode mode)
{
  // The same resizer passed again leaves mResizerMode unchanged as well.
  if (mCornerResizer == control)
    return;
  mResizerMode = mode;
  // The resizer places itself in the corner when rescaled.
  if (ReplaceSpecialControl(mCornerResizer, control))
  {
    control->OnResize();
    control->OnRescale();
  }
}

void IGfx::AttachFrameRateDisplay(IControl* control)
{
  if (ReplaceSpecialControl(mPerfDisplay, control))
  {
    control->OnResize();
    control->OnRescale();
  }
}

void IGfx::AddExtraControl(IControl* control)
{
  if (!control)
    return;
  control->SetDelegate(mDelegate);
  control->SetGraphics(this);
  mExtraControls.push_back(control);
}

void IGfx::RemoveAllControls()
{
  // Presses, menus and prompts end with the controls that held them.
  mCapturedMap.clear();
  mGestures.EndAll();
  if (mCursorHidden)
    HideMouseCursor(false, true);
  mMouseOver = nullptr;
  mMouseOverIdx = -1;

  DeleteControl(mMenuControl);
  mMenuControl = nullptr;
  DeleteControl(mTextEntryControl);
  mTextEntryControl = nullptr;
  DeleteControl(mCornerResizer);
  mCornerResizer = nullptr;
  DeleteControl(mPerfDisplay);
  mPerfDisplay = nullptr;

  // The tag map is cleared before the listed controls are deleted, so it never outlives the
  // pointers it holds.
  while (!mExtraControls.empty())
  {
    IControl* c = mExtraControls.back();
    mExtraControls.pop_back();
    DeleteControl(c);
  }
  mCtrlTags.clear();
  while (!mControls.empty())
  {
    IControl* c = mControls.back();
    mControls.pop_back();
    DeleteControl(c);
  }
  // The owner pointers are only cleared, not deleted.
  mTextEntryOwner = nullptr;
  mMenuOwner = nullptr;
}

void IGfx::VisitListedControls(const std::function<void(IControl*)>& func)
{
  // Index-based: a visitor may not add controls, but must not invalidate us either.
  for (size_t i = 0; i < mControls.size(); ++i)
    func(mControls[i]);
}

void IGfx::VisitAllControls(const std::function<void(IControl*)>& func)
{
  // Order: listed controls, frame-rate display, resizer, text entry, menu, then extras.
  for (size_t i = 0; i < mControls.size(); ++i)
    func(mControls[i]);
  if (mPerfDisplay)
    func(mPerfDisplay);
  if (mCornerResizer)
    func(mCornerResizer);
  if (mTextEntryControl)
    func(mTextEntryControl);
  if (mMenuControl)
    func(mMenuControl);
  for (size_t i = 0; i < mExtraControls.size(); ++i)
    func(mExtraControls[i]);
}

void IGfx::MarkAllControlsDirty()
{
  VisitAllControls([](IControl* c) { c->SetDirty(false, -1); });
}

void IGfx::UpdatePeers(IControl* caller, int paramIdx, double value)
{
  // Only listed controls are updated, and the caller is skipped. LinkedToParam gives the value
  // index to set, or a negative number for no link.
  VisitListedControls([caller, paramIdx, value](IControl* c) {
    if (c == caller)
      return;
    const int valIdx = c->LinkedToParam(paramIdx);
    if (valIdx >= 0)
      c->SetValueFromHostSide(value, valIdx);
  });
}

// -- Capture ----------------------------------------------------------------------

bool IGfx::ControlIsCaptured(const IControl* control) const
{
  // This is a linear scan over every capture, since one control can hold several touch ids.
  for (const auto& kv : mCapturedMap)
    if (kv.second == control)
      return true;
  return false;
}

IControl* IGfx::GetCapturedControl(ITouchID id) const
{
  const auto it = mCapturedMap.find(id);
  return it == mCapturedMap.end() ? nullptr : it->second;
}

void IGfx::SetCapturedControl(ITouchID id, IControl* control)
{
  if (control)
  {
    // emplace keeps an existing entry, so a touch id already captured stays with its first
    // control.
    mCapturedMap.emplace(id, control);
  }
  else
  {
    mCapturedMap.erase(id);
    // Releasing one capture also ends that press in the gesture ledger.
    mGestures.End(IGestureLedger::Press(id));
  }
}

void IGfx::ReleaseMouseCapture() { ReleaseCaptureAndShowCursor(); }

void IGfx::ReleaseCaptureAndShowCursor()
{
  mCapturedMap.clear();
  // Only press gestures end here; other kinds stay in the ledger.
  mGestures.EndKind(IGestureLedger::kHolderPress);
  if (mCursorHidden)
    HideMouseCursor(false, true);
}

int IGfx::SetMouseCursor(int cursorType)
{
  const int previous = mCursorType;
  mCursorType = cursorType;
  return previous;
}

// -- Size and scale -----------------------------------------------------------------

SpanLimits IGfx::WindowLimits() const
{
  return SpanLimits{mDelegate->GetMinWidth(),
                    mDelegate->GetMaxWidth(),
                    mDelegate->GetMinHeight(),
                    mDelegate->GetMaxHeight(),
                    mMinScale,
                    mMaxScale};
}

void IGfx::Resize(int w, int h, float scale, bool needsPlatformResize)
{
  // A scale that is not a number (a resizer dragged over a degenerate area)
  // keeps the current one instead of poisoning every size computed from it.
  if (std::isnan(scale))
    scale = mDrawScale;
  scale = std::clamp(scale, mMinScale, mMaxScale);
  // The limits hold for the window, in pixels at the window's scale.
  const float factor = WindowScaleFactor();
  FitEditorWithin(w, h, scale, factor, WindowLimits());
  // An unchanged size and zoom returns before the host is asked anything.
  if (w == mWidth && h == mHeight && scale == mDrawScale)
    return;

  // The host is asked first: a host that keeps its window keeps the editor
  // as it is, inside that window.
  int hostW = WindowSpan(w, scale, factor), hostH = WindowSpan(h, scale, factor);
  // The host may rewrite hostW and hostH with its own answer; false leaves the editor exactly as
  // it was.
  if (!mDelegate->RequestEditorSizeFromUI(hostW, hostH, needsPlatformResize))
    return;
  // If the host answered with another size, the editor drops to zoom 1 at the largest fit. If that
  // is what it already has, it only re-reports its size to the host.
  if (hostW != WindowSpan(w, scale, factor) || hostH != WindowSpan(h, scale, factor))
  {
    UnitsWithinHostWindow(hostW, hostH, factor, w, h);
    scale = 1.f;
    if (w == mWidth && h == mHeight && scale == mDrawScale)
    {
      SyncEditorSize();
      return;
    }
  }
  ApplySize(w, h, scale);
}

void IGfx::UnitsWithinHostWindow(int hostW, int hostH, float factor, int& w, int& h) const
{
  // The host gave its window a size of its own: the largest window the
  // editor can make inside it, at zoom 1.
  LargestSpanWithin(hostW, factor, mDelegate->GetMinWidth(), mDelegate->GetMaxWidth());
  LargestSpanWithin(hostH, factor, mDelegate->GetMinHeight(), mDelegate->GetMaxHeight());
  w = UnitsForSpan(hostW, factor);
  h = UnitsForSpan(hostH, factor);
}

void IGfx::ApplySize(int w, int h, float scale)
{
  // Captures are dropped and the cursor is shown before the size changes under them.
  ReleaseCaptureAndShowCursor();
  mWidth = w;
  mHeight = h;
  mDrawScale = scale;
  SyncEditorSize();

  if (mCornerResizer)
    mCornerResizer->OnRescale();

  // The native window is resized after the fields and the host's size are updated, and before the
  // controls hear OnResize.
  ResizeNativeWindow(true);

  VisitAllControls([](IControl* c) { c->OnResize(); });
  MarkAllControlsDirty();
  ResizeSurface();

  // The layout is rebuilt only when mLayoutOnResize is set and the delegate is an
  // IGEditorDelegate.
  if (mLayoutOnResize)
    if (auto* gDelegate = dynamic_cast<IGEditorDelegate*>(mDelegate))
      gDelegate->BuildEditorLayout(this);
}

void IGfx::SyncEditorSize()
{
  // What the host reads is the window the editor has.
  const float factor = WindowScaleFactor();
  mDelegate->SetEditorSize(WindowSpan(mWidth, mDrawScale, factor), WindowSpan(mHeight, mDrawScale, factor));
}

bool IGfx::SetDisplayScale(float scale)
{
  // Kept so that a host refusal restores the scale the window had.
  const float previous = mScreenScale;
  mScreenScale = scale;
  const float factor = WindowScaleFactor();
  const int spanW = WindowSpan(mWidth, mDrawScale, factor), spanH = WindowSpan(mHeight, mDrawScale, factor);
  int hostW = spanW, hostH = spanH;
  if (!mDelegate->RequestEditorSizeFromUI(hostW, hostH, true))
  {
    // The host keeps its window: so does the editor, at the scale it had.
    mScreenScale = previous;
    ResizeNativeWindow(true);
    return false;
  }
  // If the host gave another window, the editor fits zoom-1 units inside it, and calls ApplySize
  // only when the size or zoom actually changes.
  if (hostW != spanW || hostH != spanH)
  {
    int w = mWidth, h = mHeight;
    UnitsWithinHostWindow(hostW, hostH, factor, w, h);
    if (w != mWidth || h != mHeight || mDrawScale != 1.f)
      ApplySize(w, h, 1.f);
  }
  SyncEditorSize();
  ResizeNativeWindow(true);
  // Every control is rescaled whether or not ApplySize ran above.
  VisitAllControls([](IControl* c) { c->OnRescale(); });
  MarkAllControlsDirty();
  ResizeSurface();
  return true;
}

void IGfx::SetOpeningScale(float screenScale, bool chosenByHost)
{
  // Only records the scale and whether the host chose it: no host request, resize or control call
  // happens here.
  mScreenScale = screenScale;
  mOpeningScaleGiven = true;
  mHostChoseScale = chosenByHost;
}

} // namespace igfx
} // namespace ifx
