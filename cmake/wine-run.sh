#!/usr/bin/env bash
# Runs a Windows program under wine in a private prefix under the build folder
# (created once, under a lock, since ctest starts tests in parallel) and keeps
# wine quiet. The exit code is the program's. MURKWISP_WINE_DPI (120 for a
# display at 125 %, 144 at 150 %) runs it in a prefix of its own whose
# display has that DPI.
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
dpi="${MURKWISP_WINE_DPI:-}"
export WINEPREFIX="${MURKWISP_WINEPREFIX:-$here/build/wineprefix}${dpi:+-dpi$dpi}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/.murkwisp-ready" ]; then
    wineboot -i >/dev/null 2>&1 || true
    if [ -n "$dpi" ]; then
      wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || true
    fi
    wineserver -w 2>/dev/null || true
    touch "$WINEPREFIX/.murkwisp-ready"
  fi
) 9>"$WINEPREFIX.lock"
exec wine "$@" 2> >(grep -v -E '^(it looks like wine32 is missing|multiarch needs to be enabled|execute "dpkg --add-architecture|apt-get install wine32)' >&2)
