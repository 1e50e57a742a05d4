/*
 * Implements the recording delegate. Each delegate entry point appends a DelegateCall to calls in
 * arrival order and, when log is set, adds a "dlg:" line to it. Begin and end gestures are paired
 * through openGestures, and a begin or end that doesn't pair adds a text to gestureFaults. Values
 * also set the parameter. Size requests answer with sizeRequestResult, and layout calls reach the
 * base class after they are recorded.
 */
#include "support/RecordingDelegate.h"

#include <algorithm>
#include <cstdio>

#include "base/IParam.h"

namespace ifx {
namespace testkit {

RecordingDelegate::RecordingDelegate(int nParams) : IGEditorDelegate(nParams) {}

// Copies the matching calls in the order they were recorded. The result is empty when none match.
std::vector<DelegateCall> RecordingDelegate::CallsOf(DelegateCall::Kind kind) const
{
  std::vector<DelegateCall> out;
  for (const auto& c : calls)
    if (c.kind == kind)
      out.push_back(c);
  return out;
}

void RecordingDelegate::BeginParamGestureFromUI(int paramIdx)
{
  calls.push_back({DelegateCall::kBeginGesture, paramIdx});
  // A second begin for an open parameter is only reported, not added again, so one end still
  // closes it.
  if (std::find(openGestures.begin(), openGestures.end(), paramIdx) != openGestures.end())
    gestureFaults.push_back("begin " + std::to_string(paramIdx) + " while its gesture is open");
  else
    openGestures.push_back(paramIdx);
  if (log)
    log->Add("dlg:Begin " + std::to_string(paramIdx));
}

void RecordingDelegate::ApplyParamValueFromUI(int paramIdx, double normalizedValue)
{
  calls.push_back({DelegateCall::kValue, paramIdx, normalizedValue});
  // The value is recorded even when GetParam returns null; only the parameter update is skipped.
  if (IParam* p = GetParam(paramIdx))
    p->SetNormalized(normalizedValue);
  if (log)
  {
    char buf[64];
    std::snprintf(buf, sizeof(buf), "dlg:Value %d %g", paramIdx, normalizedValue);
    log->Add(buf);
  }
}

void RecordingDelegate::EndParamGestureFromUI(int paramIdx)
{
  calls.push_back({DelegateCall::kEndGesture, paramIdx});
  // Begin never adds a duplicate, so at most one entry matches and erasing it closes the gesture.
  const auto open = std::find(openGestures.begin(), openGestures.end(), paramIdx);
  if (open == openGestures.end())
    gestureFaults.push_back("end " + std::to_string(paramIdx) + " without a begin");
  else
    openGestures.erase(open);
  if (log)
    log->Add("dlg:End " + std::to_string(paramIdx));
}

bool RecordingDelegate::RequestEditorSizeFromUI(int& width, int& height, bool needsPlatformResize)
{
  DelegateCall c{DelegateCall::kSizeRequest};
  c.width = width;
  c.height = height;
  c.needsPlatformResize = needsPlatformResize;
  calls.push_back(c);
  if (log)
    log->Add("dlg:SizeRequest");
  // width and height are recorded but left as given. A test sets sizeRequestResult to make the
  // request fail.
  return sizeRequestResult;
}

void RecordingDelegate::BuildEditorLayout(igfx::IGfx* gfx)
{
  calls.push_back({DelegateCall::kLayout});
  if (log)
    log->Add("dlg:Layout");
  IGEditorDelegate::BuildEditorLayout(gfx);
}

} // namespace testkit
} // namespace ifx
