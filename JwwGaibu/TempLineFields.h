// TempLineFields: one line of JWC_TEMP.TXT cut into its fields.
//
// The object is made once per reading and reused for every line. A field is
// a view into the line itself whenever its characters stand there side by
// side, as they do on nearly every line of a drawing, so cutting a line
// copies nothing; only a line with control characters, quotes or an "=" is
// cut by the full rules into a buffer of the object.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace JwwGaibu {

class TempLineFields {
 public:
  // A line holds at most this many fields. Once field 399 is ended by a
  // separator, the rest of the line is dropped: the count stays 400 and no
  // character of it lands in any field. No line Jw_cad writes comes near
  // this (the longest, "hrgb", has 357 fields).
  static constexpr int kMaxFields = 400;

  // Cuts the line: spaces (and tabs) separate fields, runs of them count once
  // and leading ones are ignored; other control characters are dropped. A
  // double quote is dropped and an "=" kept, and either makes the rest of the
  // line part of the current field, spaces and quotes included.
  //
  // The fields point into the line (or into this object): they are valid
  // while both the line and this object are, until the next Split.
  void Split(std::u16string_view line);

  // The index of the last field begun plus one: a trailing separator counts
  // as an empty last field. At least 1 after Split.
  int Count() const noexcept { return count_; }

  // Field k; the empty text for a field past the count.
  std::u16string_view operator[](int k) const noexcept {
    return k >= 0 && k < count_ ? fields_[static_cast<std::size_t>(k)] : std::u16string_view();
  }

  // Field k read as a real or an integer; 0 when it is not a number or missing.
  double Real(int k) const noexcept;
  std::int32_t Int(int k) const noexcept;

  // Whether the line held a control character, a quote or an "=" and was
  // cut by the full rules; only then can a field hold an "=".
  bool CutByFullRules() const noexcept { return cutByFullRules_; }

  // An empty line, or one of separators only.
  bool IsBlank() const noexcept { return count_ == 1 && fields_[0].empty(); }

 private:
  // Where the cut in place gave up: the fields before `field` are views
  // into the line and stay, the full rules go on from unit `at`.
  struct Resume {
    std::size_t at = 0;
    std::size_t field = 0;
  };
  bool SplitInPlace(std::u16string_view line, Resume& resume) noexcept;
  bool SplitShort(std::u16string_view line) noexcept;
  // The count once `fields` fields of the line are in place.
  void SetCount(std::u16string_view line, std::size_t fields) noexcept;
  void SplitCleaned(std::u16string_view line, Resume resume);

  std::array<std::u16string_view, kMaxFields> fields_{};
  std::u16string cleaned_;  // the fields of a line that had to lose characters
  int count_ = 0;
  bool cutByFullRules_ = false;
};

}  // namespace JwwGaibu
