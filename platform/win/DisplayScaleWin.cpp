/*
 * Turns the system DPI into a scale against 96, taking GetDpiForSystem when user32 exports it and
 * otherwise the screen's logical pixels per inch.
 */
#include <windows.h>

#include "platform/DisplayScale.h"

namespace ifx {

namespace {

constexpr UINT kDefaultDpi = 96;

using GetDpiForSystemProc = UINT(WINAPI*)();

// Windows 10 1607 and later; looked up so that older systems still load us.
GetDpiForSystemProc LookUpGetDpiForSystem() noexcept
{
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32)
    return nullptr;
  FARPROC proc = GetProcAddress(user32, "GetDpiForSystem");
  return reinterpret_cast<GetDpiForSystemProc>(reinterpret_cast<void*>(proc));
}

} // namespace

float SystemDisplayScale() noexcept
{
  // Looked up once per process; a null result sends every call to the screen device context.
  static const GetDpiForSystemProc getDpi = LookUpGetDpiForSystem();
  UINT dpi = getDpi ? getDpi() : 0u;
  if (dpi == 0)
  {
    if (HDC screen = GetDC(nullptr))
    {
      dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSX));
      ReleaseDC(nullptr, screen);
    }
  }
  if (dpi == 0 || dpi == kDefaultDpi)
    return 1.f;
  // For example, 144 DPI gives 144 / 96 = 1.5.
  return static_cast<float>(dpi) / static_cast<float>(kDefaultDpi);
}

} // namespace ifx
