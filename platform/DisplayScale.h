#pragma once
// The display scale a window of this process opens at before it knows its
// parent: the system's DPI / 96 on Windows (96 when the process is not DPI
// aware), 1.0 natively (no display there).

namespace ifx {

float SystemDisplayScale() noexcept;

} // namespace ifx
