// The "clap.gui" extension: the editor as an embedded Win32 child window.
// Host order: create -> set_parent (the window opens) -> show / hide any
// number of times -> destroy; sizes and scale may come any time after create.
// Only a plug-in with an editor creates a gui, so a created gui implies one.
#include <algorithm>
#include <climits>
#include <cstring>

#include "wrappers/clap/IFxCLAP.h"

namespace ifx {

namespace {

// Host sizes are unsigned; the editor's are int.
int ToEditorSize(uint32_t v) { return static_cast<int>(std::min<uint32_t>(v, INT_MAX)); }

uint32_t ToHostSize(int v) { return static_cast<uint32_t>(std::max(0, v)); }

} // namespace

bool IFxCLAP::GuiIsApiSupported(const char* api, bool isFloating)
{
  return !isFloating && std::strcmp(api, CLAP_WINDOW_API_WIN32) == 0;
}

bool IFxCLAP::GuiCreate(const char* api, bool isFloating)
{
  // The window itself is made when the host hands over its parent.
  return HasEditor() && GuiIsApiSupported(api, isFloating);
}

void IFxCLAP::GuiDestroy()
{
  CloseWindow();
  mParentWindow = nullptr;
  mEditorOpen = false;
}

bool IFxCLAP::GuiSetScale(double scale)
{
  if (!IsGuiCreated())
    return false;
  // Kept before the window exists too: it opens at this scale, and the size
  // the host reads from now on is the one it opens at. False when the editor
  // did not take it (no scale, or a size the host's window refused).
  return SetDisplayScale(static_cast<float>(scale));
}

bool IFxCLAP::OpenGuiWindow()
{
  if (OpenWindow(mParentWindow))
  {
    mEditorOpen = true;
    // A window the host made at another size is asked once to take the
    // editor's.
    MatchHostWindowToEditor();
    return true;
  }
  CloseWindow();
  mEditorOpen = false;
  return false;
}

bool IFxCLAP::GuiSetParent(const clap_window_t* window)
{
  // Only a gui the host created (and has not destroyed) gets a window.
  if (!IsGuiCreated() || !window->win32)
    return false;
  // A second parent moves the editor: close it in the old one first.
  if (mEditorOpen)
    GuiHide();
  mParentWindow = window->win32;
  return OpenGuiWindow();
}

bool IFxCLAP::GuiShow()
{
  if (!IsGuiCreated() || !mParentWindow)
    return false;
  // set_parent has opened it already: hosts call show right after.
  if (mEditorOpen)
    return true;
  return OpenGuiWindow();
}

bool IFxCLAP::GuiHide()
{
  if (!IsGuiCreated())
    return false;
  CloseWindow();
  mEditorOpen = false;
  return true;
}

bool IFxCLAP::GuiGetSize(uint32_t* width, uint32_t* height)
{
  if (!HasEditor())
    return false;
  *width = ToHostSize(GetEditorWidth());
  *height = ToHostSize(GetEditorHeight());
  return true;
}

bool IFxCLAP::GuiCanResize() const { return HasEditor() && HostCanResize(); }

bool IFxCLAP::GuiAdjustSize(uint32_t* width, uint32_t* height)
{
  if (!HasEditor())
    return false;
  int w = ToEditorSize(*width), h = ToEditorSize(*height);
  // The size set_size would take: the largest that fits in the host's.
  FitHostSize(w, h);
  *width = ToHostSize(w);
  *height = ToHostSize(h);
  return true;
}

bool IFxCLAP::GuiSetSize(uint32_t width, uint32_t height)
{
  if (!IsGuiCreated())
    return false;
  // The host has resized its window already: the editor takes the largest
  // window it can make inside it (inside its own request, once that
  // returns), and answers whether that is the host's.
  return HostResizedWindow(ToEditorSize(width), ToEditorSize(height));
}

bool IFxCLAP::ResizeHostEditor(int width, int height)
{
  if (!HasEditor())
    return true;
  // A host that refuses keeps its window, and the editor the size it had.
  if (!Host().RequestResize(ToHostSize(width), ToHostSize(height)))
    return false;
  SetEditorSize(width, height);
  return true;
}

} // namespace ifx
