#include "wrappers/clap/HostParamValue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ifx {

bool PlainValueFromHost(const IParam& param, double hostValue, double& plain) noexcept
{
  if (!std::isfinite(hostValue))
    return false;
  if (param.Type() == IParam::kTypeDouble)
  {
    plain = param.FromNormalized(std::min(1., std::max(0., hostValue)));
    return true;
  }
  const double clamped = std::min(param.GetMax(), std::max(param.GetMin(), hostValue));
  plain = param.Constrain(std::trunc(clamped));
  return true;
}

void HostDisplayText(const IParam& param, double plain, IString& text)
{
  param.GetDisplayText(plain, false, text, true);
  // Decided on the value shown, not on the parameter's current value, so a
  // text depends only on the value asked about and reads back the same.
  for (int i = 0; i < param.NDisplayTexts(); ++i)
  {
    double entry = 0.;
    const char* shown = param.GetDisplayTextAtIdx(i, &entry);
    if (entry == plain && shown && *shown)
      return;
  }
  const char* label = param.GetLabel();
  if (label && *label)
  {
    const int len = text.GetLength();
    text.Insert(len, " ", 1, 0);
    text.Insert(len + 1, label, static_cast<int>(std::strlen(label)), 0);
  }
}

} // namespace ifx
