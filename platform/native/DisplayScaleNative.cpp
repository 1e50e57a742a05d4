/*
 * Reports a display scale of exactly 1, with no display to ask.
 */
#include "platform/DisplayScale.h"

namespace ifx {

float SystemDisplayScale() noexcept { return 1.f; }

} // namespace ifx
