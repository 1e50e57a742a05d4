// Attribute values of SVG text: numbers, lengths with units, colours. The
// text is untrusted: every number comes out finite and every integer bounded.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "toolkit/svg/SVGParserState.h"

namespace ifx {
namespace igfx {
namespace svg {

namespace {
// A token's value counts only its first 63 characters.
constexpr int kMaxTokenLength = 63;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Finite whatever the input: overflow saturates, NaN (0 times infinity) is 0.
float ClampToFloat(double v)
{
  if (std::isnan(v))
    return 0.f;
  // Saturating keeps a token such as 1e39 at FLT_MAX instead of letting it become infinity.
  if (v > FLT_MAX)
    return FLT_MAX;
  if (v < -FLT_MAX)
    return -FLT_MAX;
  return static_cast<float>(v);
}

// [sign] digits [. digits] [e [sign] digits]; an "e" before "m" or "x" starts
// a unit (em, ex) instead.
const char* NumberTokenEnd(const char* s)
{
  if (*s == '+' || *s == '-')
    ++s;
  while (IsDigit(*s))
    ++s;
  if (*s == '.')
  {
    ++s;
    while (IsDigit(*s))
      ++s;
  }
  // In "2em" the e is followed by m, so the token ends after "2" and "em" is left for ParseUnits;
  // "2e5" reads its exponent.
  if ((*s == 'e' || *s == 'E') && s[1] != 'm' && s[1] != 'x')
  {
    ++s;
    if (*s == '+' || *s == '-')
      ++s;
    while (IsDigit(*s))
      ++s;
  }
  return s;
}

// Builds the value by hand within [s, end), with the integer and fraction digits kept in double,
// then multiplies by a power of ten. Example: "-1.25e2" gives integer 1, fraction 25 over divisor
// 100 and exponent 2, so -1.25 times 100 = -125.
double EvaluateNumber(const char* s, const char* end)
{
  double sign = 1.0;
  if (s < end && (*s == '+' || *s == '-'))
    sign = *s++ == '-' ? -1.0 : 1.0;
  bool digits = false;
  double integer = 0.0;
  for (; s < end && IsDigit(*s); ++s, digits = true)
    integer = integer * 10.0 + (*s - '0');
  double fraction = 0.0, divisor = 1.0;
  if (s < end && *s == '.')
    for (++s; s < end && IsDigit(*s); ++s, digits = true)
    {
      fraction = fraction * 10.0 + (*s - '0');
      divisor *= 10.0;
    }
  // A mantissa with no digit, such as "-" or ".", gives 0 whatever exponent follows.
  if (!digits)
    return 0.0;
  int exponent = 0;
  if (s < end && (*s == 'e' || *s == 'E'))
  {
    ++s;
    int expSign = 1;
    if (s < end && (*s == '+' || *s == '-'))
      expSign = *s++ == '-' ? -1 : 1;
    // Far beyond any float; only keeps the count from overflowing.
    for (; s < end && IsDigit(*s); ++s)
      if (exponent < 10000)
        exponent = exponent * 10 + (*s - '0');
    exponent *= expSign;
  }
  const double mantissa = integer + fraction / divisor;
  // 0 times an infinite power of ten would be NaN.
  if (mantissa == 0.0)
    return 0.0;
  // An exponent capped near 10000 makes pow give infinity or 0 in double; callers clamp the result
  // or reject it.
  return sign * mantissa * std::pow(10.0, exponent);
}

// A number token with digits in its mantissa and, when it has an exponent,
// in that too ("1e" is no number).
bool IsWholeNumber(const char* s, const char* end)
{
  if (s < end && (*s == '+' || *s == '-'))
    ++s;
  bool digits = false;
  // The dot is accepted in the same loop because NumberTokenEnd has already stopped the token
  // before any second dot.
  for (; s < end && (IsDigit(*s) || *s == '.'); ++s)
    digits |= IsDigit(*s);
  if (!digits)
    return false;
  if (s < end && (*s == 'e' || *s == 'E'))
  {
    ++s;
    if (s < end && (*s == '+' || *s == '-'))
      ++s;
    // "1e" and "1e+" fail here because an exponent marker must be followed by at least one digit.
    return s < end && IsDigit(*s);
  }
  return true;
}

// An integer as "%d" reads it (leading white space, sign, digits), saturating
// long before it could overflow.
const char* ReadInteger(const char* s, int& value, bool& ok)
{
  s = SkipSpaces(s);
  const char* start = s;
  int sign = 1;
  if (*s == '+' || *s == '-')
    sign = *s++ == '-' ? -1 : 1;
  ok = IsDigit(*s);
  if (!ok)
    return start;
  int magnitude = 0;
  for (; IsDigit(*s); ++s)
    if (magnitude < 100000)
      magnitude = magnitude * 10 + (*s - '0');
  value = sign * magnitude;
  return s;
}

// "rgb(" r sep g sep b, each separator a run of "%", ",", " ", "\t".
uint32_t ParseRgbColor(const char* s)
{
  // -1 marks a component that was never read; the clamp below turns it into 0.
  int c[3] = {-1, -1, -1};
  bool percent = false;
  for (int i = 0; i < 3; ++i)
  {
    if (i > 0)
    {
      const char* sep = s;
      bool hasPercent = false;
      for (; *s == '%' || *s == ',' || *s == ' ' || *s == '\t'; ++s)
        hasPercent |= *s == '%';
      if (s == sep)
        break;
      // Only the separator after the first component decides whether all three are percentages, as
      // in "rgb(50%, 20%, 10%)".
      if (i == 1)
        percent = hasPercent;
    }
    bool ok = false;
    s = ReadInteger(s, c[i], ok);
    if (!ok)
      break;
  }
  uint32_t color = 0;
  for (int i = 0; i < 3; ++i)
  {
    // With percentages, integer division turns 50 into 50 * 255 / 100 = 127.
    int v = percent ? c[i] * 255 / 100 : c[i];
    // Missing or out-of-range components are clamped into their byte.
    v = v < 0 ? 0 : (v > 255 ? 255 : v);
    // Red goes to byte 0, green to byte 1 and blue to byte 2; the alpha byte stays 0.
    color |= static_cast<uint32_t>(v) << (8 * i);
  }
  return color;
}

int HexValue(char c)
{
  if (IsDigit(c))
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

uint32_t ParseHexColor(const char* s)
{
  int n = 0;
  // Counting stops at 7, so seven or more hex digits, like four or five, match neither form and
  // give 0. "#fa3" gives 15*17 = 255, 10*17 = 170 and 3*17 = 51.
  while (n < 7 && HexValue(s[n]) >= 0)
    ++n;
  uint32_t r = 0, g = 0, b = 0;
  if (n == 6)
  {
    r = static_cast<uint32_t>(HexValue(s[0]) * 16 + HexValue(s[1]));
    g = static_cast<uint32_t>(HexValue(s[2]) * 16 + HexValue(s[3]));
    b = static_cast<uint32_t>(HexValue(s[4]) * 16 + HexValue(s[5]));
  }
  else if (n == 3)
  {
    r = static_cast<uint32_t>(HexValue(s[0]) * 17);
    g = static_cast<uint32_t>(HexValue(s[1]) * 17);
    b = static_cast<uint32_t>(HexValue(s[2]) * 17);
  }
  return r | (g << 8) | (b << 16);
}

struct NamedColor
{
  const char* name;
  uint32_t color;
};

// Red in the low byte.
constexpr NamedColor kNamedColors[] = {
  {"red", 0x0000FF},     {"green", 0x008000}, {"blue", 0xFF0000}, {"yellow", 0x00FFFF}, {"cyan", 0xFFFF00},
  {"magenta", 0xFF00FF}, {"black", 0x000000}, {"grey", 0x808080}, {"gray", 0x808080},   {"white", 0xFFFFFF},
};
constexpr uint32_t kUnknownColor = 0x808080;

// Physical units go through dpi per inch: 36pt at dpi 96 is 36 / 72 * 96 = 48. An ex counts as
// 0.52 em, a percentage is measured from origin along reference, and user units and px pass
// through unchanged.
double UnclampedPixels(const SVGParser& p, SVGLength length, float origin, float reference)
{
  const double v = length.value;
  const double dpi = p.dpi, fontSize = p.Top().fontSize;
  switch (length.units)
  {
    case kUnitPt: return v / 72.0 * dpi;
    case kUnitPc: return v / 6.0 * dpi;
    case kUnitMm: return v / 25.4 * dpi;
    case kUnitCm: return v / 2.54 * dpi;
    case kUnitIn: return v * dpi;
    case kUnitEm: return v * fontSize;
    case kUnitEx: return v * fontSize * 0.52;
    case kUnitPercent: return origin + v / 100.0 * reference;
    default: return v;
  }
}
} // namespace

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsNumberStart(char c) { return IsDigit(c) || c == '-' || c == '+' || c == '.'; }

const char* SkipSpaces(const char* s)
{
  while (IsSpace(*s))
    ++s;
  return s;
}

const char* ScanNumber(const char* s, float& value)
{
  const char* end = NumberTokenEnd(s);
  // A token longer than 63 characters is evaluated on its first 63 only, but the returned pointer
  // still skips the whole token.
  const char* counted = end - s > kMaxTokenLength ? s + kMaxTokenLength : end;
  value = ClampToFloat(EvaluateNumber(s, counted));
  return end;
}

float ParseNumber(const char* s)
{
  float v = 0.f;
  ScanNumber(SkipSpaces(s), v);
  return v;
}

uint8_t ParseUnits(const char* s)
{
  struct Unit
  {
    char a, b;
    uint8_t units;
  };
  static constexpr Unit kUnits[] = {{'p', 'x', kUnitPx}, {'p', 't', kUnitPt}, {'p', 'c', kUnitPc}, {'m', 'm', kUnitMm},
                                    {'c', 'm', kUnitCm}, {'i', 'n', kUnitIn}, {'e', 'm', kUnitEm}, {'e', 'x', kUnitEx}};
  if (s[0] == '%')
    return kUnitPercent;
  // Only the first two characters are compared, so "pxq" also reads as px; ParseWholeLength
  // rejects such trailing text.
  for (const Unit& u : kUnits)
    if (s[0] == u.a && s[1] == u.b)
      return u.units;
  return kUnitUser;
}

SVGLength ParseLength(const char* s)
{
  SVGLength length;
  const char* end = ScanNumber(SkipSpaces(s), length.value);
  // The unit must follow the number directly; "12 px" reads as 12 user units.
  length.units = ParseUnits(end);
  return length;
}

float ToPixels(const SVGParser& p, SVGLength length, float origin, float reference)
{
  return ClampToFloat(UnclampedPixels(p, length, origin, reference));
}

bool ToPixelsWithin(const SVGParser& p, SVGLength length, float origin, float reference, float& out)
{
  const double v = UnclampedPixels(p, length, origin, reference);
  // Written as a negated test so that a NaN is refused as well.
  if (!(std::fabs(v) <= FLT_MAX))
    return false;
  out = static_cast<float>(v);
  return true;
}

bool ParseWholeLength(const char* s, SVGLength& length)
{
  s = SkipSpaces(s);
  const char* end = NumberTokenEnd(s);
  if (!IsWholeNumber(s, end))
    return false;
  const char* counted = end - s > kMaxTokenLength ? s + kMaxTokenLength : end;
  const double v = EvaluateNumber(s, counted);
  if (!(std::fabs(v) <= FLT_MAX))
    return false;
  const uint8_t units = ParseUnits(end);
  // Steps past the unit text that ParseUnits matched: one character for %, two for the others.
  if (units == kUnitPercent)
    ++end;
  else if (units != kUnitUser)
    end += 2;
  // Anything but white space after the unit, as in "10px;", makes the whole value fail.
  if (*SkipSpaces(end))
    return false;
  length.value = static_cast<float>(v);
  length.units = units;
  return true;
}

uint32_t ParseColor(const char* s)
{
  s = SkipSpaces(s);
  if (*s == '#')
    return ParseHexColor(s + 1);
  if (std::strncmp(s, "rgb(", 4) == 0)
    return ParseRgbColor(s + 4);
  // A name must match the rest of the string exactly, so "red " with a trailing space falls
  // through to the grey default.
  for (const NamedColor& c : kNamedColors)
    if (std::strcmp(s, c.name) == 0)
      return c.color;
  return kUnknownColor;
}

// Copies at most capacity - 1 characters and always writes a terminator, so capacity must be at
// least 1.
void CopyText(char* dst, int capacity, const char* src)
{
  int n = 0;
  for (; n < capacity - 1 && src[n]; ++n)
    dst[n] = src[n];
  dst[n] = '\0';
}

} // namespace svg
} // namespace igfx
} // namespace ifx
