#include "wrappers/vst3/IFxVST3View.h"

#include <cstring>

#include "base/LookUpHost.h"
#include "wrappers/vst3/IFxVST3.h"
#include "wrappers/vst3/IFxVST3Keys.h"
#include "toolkit/IInputEvents.h"

using namespace Steinberg;

namespace ifx {

IFxVST3View::IFxVST3View(IFxVST3& plug) : mPlug(plug) { mPlug.addRef(); }

IFxVST3View::~IFxVST3View()
{
  // A host that drops the view without removing it first still gets its
  // editor closed; the plug-in forgets a view it no longer has.
  if (mOwnsEditor)
    removed();
  mPlug.ForgetView(this);
  mPlug.release();
}

tresult PLUGIN_API IFxVST3View::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  if (IidEqual(iid, IPlugViewContentScaleSupport::iid))
    return AnswerInterface<IPlugViewContentScaleSupport>(this, obj);
  return CPluginView::queryInterface(iid, obj);
}

tresult PLUGIN_API IFxVST3View::isPlatformTypeSupported(FIDString type)
{
  if (!mPlug.HasEditor())
    return kResultFalse;
  return type && std::strcmp(type, kPlatformTypeHWND) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IFxVST3View::attached(void* parent, FIDString type)
{
  if (!mPlug.HasEditor())
    return kResultFalse;
  if (!type || std::strcmp(type, kPlatformTypeHWND) != 0)
    return kResultOk;
  // One editor for the plug-in: a second attach, through this view or
  // another, would orphan the first.
  if (isAttached() || mPlug.EditorGraphics())
    return kResultFalse;
  // Opening may already ask for the size kept from the last close: this
  // view's frame is the one to ask.
  mPlug.MakeCurrentView(this);
  if (!mPlug.OpenWindow(parent))
  {
    // The host learns that there is no editor rather than showing an empty
    // frame; graphics made for the failed window go again.
    mPlug.CloseWindow();
    return kResultFalse;
  }
  mOwnsEditor = true;
  const tresult attachedAnswer = CPluginView::attached(parent, type);
  // A window the host made at another size (it read the size before its
  // scale, say) is asked once to take the editor's.
  mPlug.MatchHostWindowToEditor();
  return attachedAnswer;
}

tresult PLUGIN_API IFxVST3View::removed()
{
  if (mOwnsEditor)
  {
    mOwnsEditor = false;
    mPlug.CloseWindow();
  }
  return CPluginView::removed();
}

tresult PLUGIN_API IFxVST3View::getSize(ViewRect* size)
{
  if (!size)
    return kInvalidArgument;
  if (!mPlug.HasEditor())
    return kResultFalse;
  *size = ViewRect{0, 0, mPlug.GetEditorWidth(), mPlug.GetEditorHeight()};
  return kResultOk;
}

tresult PLUGIN_API IFxVST3View::onSize(ViewRect* newSize)
{
  if (!newSize || !mPlug.HasEditor())
    return kResultFalse;
  // Another view's size is not the editor's.
  if (!mOwnsEditor && mPlug.EditorGraphics())
    return kResultFalse;
  // The host has resized its window already: the editor takes the largest
  // window it can make inside it, and answers whether that is the host's.
  // Inside the editor's own request the last size the host gives is taken
  // once the request returns.
  rect = *newSize;
  return mPlug.HostResizedWindow(newSize->getWidth(), newSize->getHeight()) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IFxVST3View::canResize()
{
  return mPlug.HasEditor() && mPlug.HostCanResize() ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IFxVST3View::checkSizeConstraint(ViewRect* r)
{
  if (!r)
    return kInvalidArgument;
  int width = r->getWidth();
  int height = r->getHeight();
  // The size onSize would take: the rect when it is one.
  if (mPlug.FitHostSize(width, height))
    return kResultTrue;
  r->right = r->left + width;
  r->bottom = r->top + height;
  return kResultFalse;
}

tresult IFxVST3View::OnKey(char16 key, int16 keyCode, int16 modifiers, bool isUp)
{
  igfx::IKeyEvent event;
  // This host sends its own shortcuts to the plug-in as key events; only
  // space (its transport) is passed on.
  if (mPlug.GetHostId() == kHostReaper)
  {
    if (!TranslateVST3SpaceOnly(event, keyCode, modifiers))
      return kResultFalse;
  }
  else
  {
    TranslateVST3KeyEvent(event, key, keyCode, modifiers);
  }
  const bool handled = isUp ? mPlug.OnKeyUp(event) : mPlug.OnKeyDown(event);
  return handled ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IFxVST3View::onKeyDown(char16 key, int16 keyCode, int16 modifiers)
{
  return OnKey(key, keyCode, modifiers, false);
}

tresult PLUGIN_API IFxVST3View::onKeyUp(char16 key, int16 keyCode, int16 modifiers)
{
  return OnKey(key, keyCode, modifiers, true);
}

tresult PLUGIN_API IFxVST3View::setContentScaleFactor(ScaleFactor factor)
{
  // Only the view showing the editor scales it, or any view while none
  // does: the delegate keeps the scale for the opening. It takes only a
  // finite, positive factor, as far as the editor's size limits allow, and
  // only what the host's window takes.
  if (!mOwnsEditor && mPlug.EditorGraphics())
    return kResultFalse;
  return mPlug.SetDisplayScale(factor) ? kResultOk : kResultFalse;
}

} // namespace ifx
