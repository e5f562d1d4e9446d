// TempLineFields: one line of JWC_TEMP.TXT cut into its fields.
//
// The object is made once per reading and reused for every line, so the
// field texts keep their capacity and a typical line costs no allocation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace JwwGaibu {

class TempLineFields {
 public:
  // A line holds at most this many fields. Once field 399 is ended by a
  // separator, the rest of the line is dropped: the count stays 400 and no
  // character of it lands in any field. No line Jw_cad writes comes near
  // this (the longest, "hrgb", has 357 fields).
  static constexpr int kMaxFields = 400;

  TempLineFields();

  // Cuts the line: spaces (and tabs) separate fields, runs of them count once
  // and leading ones are ignored; other control characters are dropped. A
  // double quote is dropped and an "=" kept, and either makes the rest of the
  // line part of the current field, spaces and quotes included.
  void Split(std::u16string_view line);

  // The index of the last field begun plus one: a trailing separator counts
  // as an empty last field. At least 1 after Split.
  int Count() const noexcept { return count_; }

  // Field k; the empty text for a field past the count.
  const std::u16string& operator[](int k) const noexcept;

  // Field k read as a real or an integer; 0 when it is not a number or missing.
  double Real(int k) const noexcept;
  std::int32_t Int(int k) const noexcept;

  // An empty line, or one of separators only.
  bool IsBlank() const noexcept { return count_ == 1 && fields_[0].empty(); }

 private:
  std::vector<std::u16string> fields_;
  std::u16string none_;  // answer for indexes outside the table
  int count_ = 0;
};

}  // namespace JwwGaibu
