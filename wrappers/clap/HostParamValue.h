#pragma once
// The one way a value the host hands over (events in process and flush,
// value_to_text) becomes a parameter's plain value, and the text a host
// shows for it. Hosts see continuous parameters normalised and stepped ones
// in plain units; a stepped value between two steps is converted to an
// integer by a cast, as the CLAP params header says, after clamping to the
// range, so 0.5 is the first step and never half a step rounded up.
#include "base/IParam.h"
#include "base/IString.h"

namespace ifx {

// False (plain untouched) for a value that is not finite: no step or
// position can be read from it.
bool PlainValueFromHost(const IParam& param, double hostValue, double& plain) noexcept;

// The parameter's display text for a plain value, with its unit label when
// the value shows as a number (a display text stands alone).
void HostDisplayText(const IParam& param, double plain, IString& text);

} // namespace ifx
