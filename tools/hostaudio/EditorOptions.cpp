/*
 * Parses one editor command-line option and its text value into EditorOptions. Single-valued
 * options overwrite their field. Input options append an EditorInput, and --scale and --host-size
 * append a host step, so repeated options keep their command-line order. An unknown option or a
 * malformed or out-of-range value returns false.
 */
#include <cstdio>
#include <string>

#include "hostaudio/EditorSession.h"

namespace hostaudio {

namespace {

// "a[,b[,c[,d]]]": exactly n integers and nothing after them.
bool ParseInts(const char* v, int n, int* out)
{
  // The trailing %c catches anything left after the integers: "3,4x" with n=2 makes sscanf return
  // 3, and "3" returns 1, so only exactly n integers pass.
  char extra = 0;
  int got = 0;
  switch (n)
  {
    case 1: got = std::sscanf(v, "%d%c", &out[0], &extra); break;
    case 2: got = std::sscanf(v, "%d,%d%c", &out[0], &out[1], &extra); break;
    case 3: got = std::sscanf(v, "%d,%d,%d%c", &out[0], &out[1], &out[2], &extra); break;
    case 4: got = std::sscanf(v, "%d,%d,%d,%d%c", &out[0], &out[1], &out[2], &out[3], &extra); break;
    default: return false;
  }
  return got == n;
}

// "width,height" or "width,height,refuse".
bool ParseAnswer(const char* v, int* size, bool& refuses)
{
  char word[8] = {};
  char extra = 0;
  refuses = false;
  // "640,480,refuse" fails here, because %c reads the comma and makes the count 3.
  if (ParseInts(v, 2, size))
    return true;
  // At most seven lowercase letters fit word's eight bytes. "640,480,refuse!" yields 4 and
  // "640,480,refusex" reads a different word, so both fail.
  if (std::sscanf(v, "%d,%d,%7[a-z]%c", &size[0], &size[1], word, &extra) != 3 || std::string(word) != "refuse")
    return false;
  refuses = true;
  return true;
}

} // namespace

bool ParseEditorOption(const std::string& opt, const char* v, EditorOptions& e)
{
  int n[4] = {};
  double factor = 0.;
  char extra = 0;
  // Built fresh on each call, so fields the chosen kind leaves unset keep their defaults.
  EditorInput in;
  if (opt == "--screenshot")
  {
    // Any value is taken, even an empty one, unlike --play and --shot, which need text.
    e.screenshot = v;
  }
  else if (opt == "--pixel" && ParseInts(v, 2, n))
  {
    e.pixels.push_back({n[0], n[1]});
  }
  else if (opt == "--measure" && ParseInts(v, 1, n) && n[0] > 0)
  {
    e.measureMs = n[0];
  }
  else if (opt == "--reopen" && ParseInts(v, 1, n) && n[0] >= 0)
  {
    e.reopen = n[0];
  }
  else if (opt == "--play" && *v)
  {
    e.play = v;
  }
  else if (opt == "--scale" && std::sscanf(v, "%lf%c", &factor, &extra) == 1)
  {
    e.hostSteps.push_back({factor, 0, 0});
  }
  else if (opt == "--host-limit" && ParseInts(v, 2, n) && n[0] > 0 && n[1] > 0)
  {
    e.hostLimitWidth = n[0];
    e.hostLimitHeight = n[1];
  }
  else if (opt == "--host-size" && ParseInts(v, 2, n) && n[0] > 0 && n[1] > 0)
  {
    e.hostSteps.push_back({0., n[0], n[1]});
  }
  else if (opt == "--host-answer" && (ParseAnswer(v, n, e.answerRefuses)) && n[0] > 0 && n[1] > 0)
  {
    e.answerWidth = n[0];
    e.answerHeight = n[1];
  }
  else if ((opt == "--click" || opt == "--right-click" || opt == "--double-click") && ParseInts(v, 2, n))
  {
    in.kind = opt == "--click"         ? EditorInput::kClick
              : opt == "--right-click" ? EditorInput::kRightClick
                                       : EditorInput::kDoubleClick;
    in.x = n[0];
    in.y = n[1];
    e.inputs.push_back(in);
  }
  else if (opt == "--drag" && ParseInts(v, 4, n))
  {
    in.kind = EditorInput::kDrag;
    in.x = n[0], in.y = n[1], in.x2 = n[2], in.y2 = n[3];
    e.inputs.push_back(in);
  }
  else if (opt == "--wheel" && ParseInts(v, 3, n))
  {
    in.kind = EditorInput::kWheel;
    in.x = n[0], in.y = n[1], in.value = n[2];
    e.inputs.push_back(in);
  }
  else if (opt == "--key" && ParseInts(v, 1, n))
  {
    in.kind = EditorInput::kKey;
    in.value = n[0];
    e.inputs.push_back(in);
  }
  else if (opt == "--shot" && *v)
  {
    in.kind = EditorInput::kShot;
    in.path = v;
    e.inputs.push_back(in);
  }
  else
  {
    return false;
  }
  return true;
}

} // namespace hostaudio
