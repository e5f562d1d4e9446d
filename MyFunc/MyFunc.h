// Small helpers every part of q734 leans on: text slicing and conversion,
// number texts, rounding, and the few file operations the program needs.
//
// Contract: no function here reports a failure by throwing; a failed
// conversion gives 0, 0.0 or false, a failed file operation gives false.
// The functions marked noexcept never throw. The others return a new text
// (BoolToStrEx, IntToStrEx, StrChar, StrFrom, StrMid, StrNoSpace,
// ColumnName, FloatToStrEx, FloatToStrFix): allocating it, they throw
// std::bad_alloc when memory runs out, and nothing else. Text is UTF-16;
// every length and position counts UTF-16 code units and is 0-based.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// The rounding rules depend on the x87 80-bit extended type. MSVC maps long
// double to double and would silently change every tally result.
static_assert(std::numeric_limits<long double>::digits == 64,
              "q734 needs long double with a 64-bit significand (x87 extended)");

namespace MyFunc {

// --- conversions ---------------------------------------------------------
bool StrToBoolEx(const std::u16string& s) noexcept;
std::u16string BoolToStrEx(bool b);
std::int32_t StrToIntEx(std::u16string_view s) noexcept;
std::u16string IntToStrEx(std::int32_t v);
double StrToFloatEx(std::u16string_view s) noexcept;

// --- slicing and inspection ---------------------------------------------
std::int32_t StrLength(const std::u16string& s) noexcept;
std::u16string StrChar(const std::u16string& s, std::int32_t index);
std::int32_t StrPos(const std::u16string& sub, const std::u16string& s) noexcept;
std::u16string StrFrom(const std::u16string& s, std::int32_t start);
std::u16string StrMid(const std::u16string& s, std::int32_t start, std::int32_t count);
std::u16string StrNoSpace(const std::u16string& s);
bool IsHalfWidth(const std::u16string& ch) noexcept;
std::int32_t SurrogateKind(const std::u16string& s) noexcept;
std::u16string ColumnName(std::int32_t column);

// --- files (names are UTF-16; wide paths on Windows) ---------------------
bool FileExistsEx(const std::u16string& name) noexcept;
bool DeleteFileEx(const std::u16string& name) noexcept;

// --- numbers ---------------------------------------------------------------
double RoundDigits(double value, std::int32_t digits, std::int32_t mode) noexcept;
bool SameValueDigits(double a, double b, std::int32_t digits) noexcept;
double NormalizeAngle(double angle) noexcept;
double Distance(double x1, double y1, double x2, double y2) noexcept;
std::u16string FloatToStrEx(double value);
std::u16string FloatToStrFix(double value, std::int32_t digits);
bool EscPressed() noexcept;
std::int32_t RGBValue(std::int32_t r, std::int32_t g, std::int32_t b) noexcept;

}  // namespace MyFunc
