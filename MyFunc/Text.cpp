// Text slicing, inspection and the text <-> number conversions.

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

#include "MyFunc.h"
#include "Platform.h"
#include "PowersOfTen.h"

namespace MyFunc {

namespace {

bool IsDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

int HexDigit(char16_t c) noexcept {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::u16string FromAscii(const char* first, const char* last) {
  return std::u16string(first, last);  // char -> char16_t, ASCII only
}

}  // namespace

// --- conversions ---------------------------------------------------------

bool StrToBoolEx(const std::u16string& s) noexcept {
  std::u16string up;
  if (!Platform::UpperCaseUser(s, up)) return false;
  static constexpr std::array<std::u16string_view, 10> kTrue = {
      u"T", u"TR", u"TRU", u"TRUE", u"1", u"\uFF11", u"\u25CB", u"ON", u"\u771F", u"\u6B63"};
  for (const std::u16string_view word : kTrue) {
    if (up == word) return true;
  }
  return false;
}

std::u16string BoolToStrEx(bool b) { return b ? u"1" : u"0"; }

std::int32_t StrToIntEx(std::u16string_view s) noexcept {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n && s[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  bool hex = false;
  if (i < n && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (i == n) return 0;  // no digits at all
  // The magnitude may reach 2^31 for the most negative value.
  const std::uint64_t limit = negative ? 0x80000000ULL : 0x7FFFFFFFULL;
  std::uint64_t value = 0;
  for (; i < n; ++i) {
    const int d = hex ? HexDigit(s[i]) : (IsDigit(s[i]) ? s[i] - u'0' : -1);
    if (d < 0) return 0;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
    if (value > limit) return 0;
  }
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                  : static_cast<std::int32_t>(value);
}

std::u16string IntToStrEx(std::int32_t v) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return FromAscii(buf, res.ptr);
}

namespace {

// Reads up to 19 digits, the numbers a drawing is made of, without
// from_chars. The digits and the power of ten
// are exact in the x87 extended type, so the one division rounds correctly
// to 64 bits; rounding that on to double gives the correctly rounded double
// unless the extended quotient sits exactly halfway between two doubles,
// where the true value may lie on either side. Then it answers false.
bool ShortDecimal(std::uint64_t digits, int decimals, double& value) noexcept {
  const long double q =
      static_cast<long double>(digits) / kPow10L[static_cast<std::size_t>(decimals)];
  // The x87 format keeps its 64-bit significand in the low eight bytes; the
  // 11 bits below double precision are 0x400 exactly at a halfway point.
  std::uint64_t significand = 0;
  std::memcpy(&significand, &q, sizeof significand);
  if ((significand & 0x7FF) == 0x400) return false;
  value = static_cast<double>(q);
  return true;
}

// Four UTF-16 units that are all ASCII digits, and their value. The units
// are looked at as one 64-bit word, first unit lowest.
bool FourDigits(const char16_t* p, std::uint32_t& value) noexcept {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  // A digit is 0x003n with n at most 9 (n + 6 stays below 16).
  const std::uint64_t n = w & 0x000F000F000F000FULL;
  if ((w & 0xFFF0FFF0FFF0FFF0ULL) != 0x0030003000300030ULL ||
      ((n + 0x0006000600060006ULL) & 0x0010001000100010ULL) != 0) {
    return false;
  }
  // Lane k holds digit k; after this, lane 0 holds d0 d1 and lane 2 d2 d3.
  const std::uint64_t pairs = n * 10 + (n >> 16);
  value = static_cast<std::uint32_t>((pairs & 0xFFFF) * 100 + ((pairs >> 32) & 0xFFFF));
  return true;
}

// Appends the digits from p on to mantissa, one decimal place each, and
// answers where they end.
[[gnu::always_inline]] inline const char16_t* DigitRun(const char16_t* p, const char16_t* end,
                                                       std::uint64_t& mantissa) noexcept {
  for (std::uint32_t four = 0; end - p >= 4 && FourDigits(p, four); p += 4) {
    mantissa = mantissa * 10000 + four;
  }
  for (; p != end && IsDigit(*p); ++p) {
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - u'0');
  }
  return p;
}

// The forms nearly every number of a drawing has: a sign, up to 19 digits
// and at most one point, and maybe an exponent of up to five digits (the
// "1.5e-005" of values near zero), no spaces. Reads it in one pass, four
// digits at a time where it can, and answers false for anything else, for
// an exponent whose power of ten or mantissa is not an exact double, and
// at the rare halfway points; the full reading then takes the number, and
// gives every number this takes the very same value.
bool PlainDecimal(std::u16string_view s, double& value) noexcept {
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  const bool negative = p != end && *p == u'-';
  if (p != end && (*p == u'-' || *p == u'+')) ++p;
  const char16_t* const first = p;
  const char16_t* point = nullptr;
  std::uint64_t mantissa = 0;  // wraps past 19 digits, which are refused below
  p = DigitRun(p, end, mantissa);
  if (p != end && *p == u'.') {
    point = p;
    p = DigitRun(p + 1, end, mantissa);
  }
  if (p != end && *p != u'e' && *p != u'E') return false;
  const std::ptrdiff_t digits = (p - first) - (point ? 1 : 0);
  if (digits == 0 || digits > 19) return false;
  const int decimals = point ? static_cast<int>(p - point - 1) : 0;
  if (p != end) {
    // The exponent: a sign and one to five digits, so that it never nears
    // the bound the full reading caps it at.
    ++p;
    const bool negativeExponent = p != end && *p == u'-';
    if (p != end && (*p == u'-' || *p == u'+')) ++p;
    const char16_t* const exponentFirst = p;
    int exponent = 0;
    for (; p != end && p - exponentFirst < 5 && IsDigit(*p); ++p) {
      exponent = exponent * 10 + (*p - u'0');
    }
    if (p != end || p == exponentFirst) return false;
    const int e10 = (negativeExponent ? -exponent : exponent) - decimals;
    if (mantissa > (std::uint64_t{1} << 53) || e10 < -22 || e10 > 22) return false;
    // Digits and power of ten both exact as doubles: one multiplication or
    // division rounds correctly.
    const double m = static_cast<double>(mantissa);
    value = e10 < 0 ? m / kPow10[static_cast<std::size_t>(-e10)]
                    : m * kPow10[static_cast<std::size_t>(e10)];
  } else if (mantissa <= (std::uint64_t{1} << 53)) {
    // Both exact as doubles: the one division rounds correctly.
    value = static_cast<double>(mantissa) / kPow10[static_cast<std::size_t>(decimals)];
  } else if (!ShortDecimal(mantissa, decimals, value)) {
    return false;
  }
  if (negative) value = -value;
  return true;
}

}  // namespace

double StrToFloatEx(std::u16string_view s) noexcept {
  double plain = 0.0;
  if (PlainDecimal(s, plain)) return plain;
  // The whole form is checked in the same pass that collects the digits:
  // from_chars alone would also take "inf", "nan" and hexadecimal forms, and
  // stop early instead of failing.
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && s[i] == u' ') ++i;
  const bool negative = i < n && s[i] == u'-';
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  const std::size_t numberStart = i;

  // The digits as one integer; it only counts when there are at most 19 of
  // them (leading zeros included), which always fit in 64 bits.
  std::uint64_t mantissa = 0;
  int decimals = 0;
  std::size_t digits = 0;
  for (; i < n && IsDigit(s[i]); ++i, ++digits) {
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - u'0');
  }
  if (i < n && s[i] == u'.') {
    for (++i; i < n && IsDigit(s[i]); ++i, ++digits, ++decimals) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - u'0');
    }
  }
  if (digits == 0) return 0.0;
  bool exponent = false;
  int exponentValue = 0;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    exponent = true;
    ++i;
    const bool negativeExponent = i < n && s[i] == u'-';
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    std::size_t expDigits = 0;
    for (; i < n && IsDigit(s[i]); ++i, ++expDigits) {
      // Far beyond any double either way; the exact value no longer matters.
      if (exponentValue < 100000) exponentValue = exponentValue * 10 + (s[i] - u'0');
    }
    if (expDigits == 0) return 0.0;
    if (negativeExponent) exponentValue = -exponentValue;
  }
  if (i != n) return 0.0;

  double value = 0.0;
  if (digits <= 19) {
    // Digits and power of ten both exact as doubles: one IEEE multiplication
    // or division rounds correctly, the shortcut every short number takes,
    // the "1.5e-005" form of near-zero values included.
    const int e10 = exponentValue - decimals;
    if (mantissa <= (std::uint64_t{1} << 53) && e10 >= -22 && e10 <= 22) {
      const double m = static_cast<double>(mantissa);
      value = e10 < 0 ? m / kPow10[static_cast<std::size_t>(-e10)]
                      : m * kPow10[static_cast<std::size_t>(e10)];
      return negative ? -value : value;
    }
    if (!exponent && ShortDecimal(mantissa, decimals, value)) return negative ? -value : value;
  }

  // Everything from the number on is ASCII now; from_chars wants char and no
  // leading '+', so the sign is applied here.
  const auto convert = [](const char16_t* first, const char16_t* last, char* buf) noexcept {
    char* end = buf;
    for (const char16_t* p = first; p != last; ++p) *end++ = static_cast<char>(*p);
    double result = 0.0;
    const auto res = std::from_chars(buf, end, result, std::chars_format::general);
    // Out of range (too large, or too small to keep any digit) gives 0.0 too.
    return res.ec == std::errc() && res.ptr == end ? result : 0.0;
  };
  const char16_t* first = s.data() + numberStart;
  const char16_t* last = s.data() + n;
  if (n - numberStart <= 64) {
    char buf[64];
    value = convert(first, last, buf);
  } else {
    try {
      std::string buf(n - numberStart, '\0');
      value = convert(first, last, buf.data());
    } catch (const std::bad_alloc&) {
      return 0.0;
    }
  }
  return negative ? -value : value;
}

// --- slicing and inspection ---------------------------------------------

std::int32_t StrLength(const std::u16string& s) noexcept {
  return static_cast<std::int32_t>(s.size());
}

std::u16string StrChar(const std::u16string& s, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= s.size()) return std::u16string();
  return std::u16string(1, s[static_cast<std::size_t>(index)]);
}

std::int32_t StrPos(const std::u16string& sub, const std::u16string& s) noexcept {
  if (sub.empty() || s.empty()) return -1;
  const std::size_t at = s.find(sub);
  return at == std::u16string::npos ? -1 : static_cast<std::int32_t>(at);
}

std::u16string StrFrom(const std::u16string& s, std::int32_t start) {
  if (start <= 0) return s;
  if (static_cast<std::size_t>(start) >= s.size()) return std::u16string();
  return s.substr(static_cast<std::size_t>(start));
}

std::u16string StrMid(const std::u16string& s, std::int32_t start, std::int32_t count) {
  // A negative start counts as 0 without shortening the count.
  const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
  if (count <= 0 || from >= s.size()) return std::u16string();
  return s.substr(from, static_cast<std::size_t>(count));
}

std::u16string StrNoSpace(const std::u16string& s) {
  std::u16string out;
  out.reserve(s.size());
  for (const char16_t c : s) {
    if (c != u' ' && c != u'\u3000' && c >= 0x20) out.push_back(c);
  }
  return out;
}

bool IsHalfWidth(const std::u16string& ch) noexcept {
  // Compared as texts, so a longer text is judged by its first character
  // (and "~x" lies above "~"), and the empty text is below both ranges.
  const std::u16string_view s = ch;
  return (s >= u" " && s <= u"~") || (s >= u"\uFF61" && s <= u"\uFF9F");
}

std::int32_t SurrogateKind(const std::u16string& s) noexcept {
  if (s.empty()) return 0;
  const char16_t c = s[0];
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}

std::u16string ColumnName(std::int32_t column) {
  // Spreadsheet letters: "A".."Z", "AA".."ZZ", and on with "AAA" beyond
  // column 702; nothing for columns below 1.
  std::u16string name;
  for (std::int64_t n = column; n > 0; n = (n - 1) / 26) {
    name.insert(name.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
  }
  return name;
}

// --- files -----------------------------------------------------------------

bool FileExistsEx(const std::u16string& name) noexcept {
  return !name.empty() && Platform::IsRegularFile(name);
}

bool DeleteFileEx(const std::u16string& name) noexcept {
  return !name.empty() && Platform::RemoveFile(name);
}

}  // namespace MyFunc
