// The random source and the buffered writer that the drawing generators
// share. Header-only: the generator is one small program.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "Platform.h"
#include "Unicode.h"

namespace gen {

// splitmix64: small, fast, and the same on every platform, unlike the
// standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 <= result < n
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(double p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

enum class Encoding { Sjis, Utf8 };

class Writer {
 public:
  Writer(std::FILE* f, Encoding enc) : f_(f), enc_(enc) {
    if (enc_ == Encoding::Utf8) buf_ = "\xEF\xBB\xBF";
  }
  ~Writer() { Flush(); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  Writer& Raw(std::string_view s) {
    buf_.append(s);
    return *this;
  }
  // Japanese text in the file's encoding.
  Writer& Text(std::u16string_view s) {
    if (enc_ == Encoding::Utf8) {
      MyFunc::Utf16ToUtf8(s, buf_);
    } else {
      MyFunc::Platform::Utf16ToAnsi(s, buf_);
    }
    return *this;
  }
  Writer& Int(long long v) {
    char tmp[24];
    buf_.append(tmp, std::to_chars(tmp, tmp + sizeof tmp, v).ptr);
    return *this;
  }
  // Shortest text that reads back as v, like the numbers a CAD program
  // writes at full precision.
  Writer& Num(double v) {
    char tmp[32];
    buf_.append(tmp, std::to_chars(tmp, tmp + sizeof tmp, v).ptr);
    return *this;
  }
  Writer& Sp() {
    buf_.push_back(' ');
    return *this;
  }
  void End() {
    buf_.append("\r\n");
    if (buf_.size() > (1u << 20)) Flush();
  }
  bool Flush() {
    const bool ok = std::fwrite(buf_.data(), 1, buf_.size(), f_) == buf_.size();
    buf_.clear();
    return ok;
  }

 private:
  std::FILE* f_;
  Encoding enc_;
  std::string buf_;
};

}  // namespace gen
