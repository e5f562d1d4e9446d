#include "SizeLabel.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <vector>

#include "SizeTable.h"

namespace tally {

bool SizeBefore(const PipeSize& a, const PipeSize& b) {
  return std::tie(a.nominal, a.material, a.caliber) < std::tie(b.nominal, b.material, b.caliber);
}

namespace {

constexpr char16_t kPhi = u'φ';

// One spelling for each character a plan may write several ways, so that
// the forms need matching only once: full-width ASCII as ASCII, the
// ideographic space as a space, the dashes as a hyphen, every diameter
// sign as φ, and letters in upper case.
char16_t Folded(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFEE0);
  switch (c) {
    case u'\u3000':
    case u'\t':
      return u' ';
    case u'\u2010':
    case u'\u2011':
    case u'\u2212':
      return u'-';
    case u'Φ':
    case u'ϕ':
    case u'ø':
    case u'Ø':
    case u'∅':
      return kPhi;
    default:
      break;
  }
  if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return c;
}

std::vector<std::u16string> Words(std::u16string_view text) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (const char16_t raw : text) {
    const char16_t c = Folded(raw);
    if (c != u' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A whole number as the tables write it: digits, no leading zero, few
// enough that it cannot overflow.
std::optional<int> WholeNumber(std::u16string_view s) {
  if (s.empty() || s.size() > 5 || s.front() == u'0') return std::nullopt;
  int n = 0;
  for (const char16_t c : s) {
    if (!IsDigit(c)) return std::nullopt;
    n = n * 10 + (c - u'0');
  }
  return n;
}

bool Listed(std::span<const int> sizes, int n) {
  return std::binary_search(sizes.begin(), sizes.end(), n);
}

std::u16string Ascii(int n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

PipeSize OfMaterial(const SizeMaterial& m, int n) {
  return {std::u16string(m.name), Ascii(n) + (m.steel ? u"A" : u""), static_cast<double>(n)};
}

// <n>A
std::optional<PipeSize> NominalA(std::u16string_view w) {
  if (!w.ends_with(u'A')) return std::nullopt;
  const std::optional<int> n = WholeNumber(w.substr(0, w.size() - 1));
  if (!n || !Listed(kNominalASizes, *n)) return std::nullopt;
  return PipeSize{u"", Ascii(*n) + u"A", static_cast<double>(*n)};
}

// φ<n> or <n>φ, n a number above zero with or without decimals.
std::optional<PipeSize> Diameter(std::u16string_view w) {
  if (w.size() < 2 || w.size() > 12) return std::nullopt;
  std::u16string_view digits;
  if (w.front() == kPhi) {
    digits = w.substr(1);
  } else if (w.back() == kPhi) {
    digits = w.substr(0, w.size() - 1);
  } else {
    return std::nullopt;
  }
  const std::size_t point = digits.find(u'.');
  const std::u16string_view whole = digits.substr(0, point);
  const std::u16string_view fraction =
      point == std::u16string_view::npos ? std::u16string_view() : digits.substr(point + 1);
  const bool wellFormed = !whole.empty() && (whole.size() == 1 || whole.front() != u'0') &&
                          (point == std::u16string_view::npos || !fraction.empty()) &&
                          std::all_of(whole.begin(), whole.end(), IsDigit) &&
                          std::all_of(fraction.begin(), fraction.end(), IsDigit);
  if (!wellFormed) return std::nullopt;
  const std::string ascii(digits.begin(), digits.end());
  double value = 0;
  std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (!(value > 0)) return std::nullopt;
  return PipeSize{u"", kPhi + std::u16string(digits), value};
}

// <material><n>, <material>-<n>, either with an A after the number. No
// spelling is another's prefix followed by a hyphen or a digit, so at most
// one material reads a word.
std::optional<PipeSize> MaterialSize(std::u16string_view w) {
  for (const SizeMaterial& m : kSizeMaterials) {
    if (!w.starts_with(m.spelling)) continue;
    std::u16string_view rest = w.substr(m.spelling.size());
    if (rest.starts_with(u'-')) rest.remove_prefix(1);
    if (rest.ends_with(u'A')) rest.remove_suffix(1);
    const std::optional<int> n = WholeNumber(rest);
    if (n && Listed(m.sizes, *n)) return OfMaterial(m, *n);
  }
  return std::nullopt;
}

// <material> <n>A, across two words.
std::optional<PipeSize> MaterialThenSize(std::u16string_view w, std::u16string_view next) {
  if (!next.ends_with(u'A')) return std::nullopt;
  const std::optional<int> n = WholeNumber(next.substr(0, next.size() - 1));
  if (!n) return std::nullopt;
  for (const SizeMaterial& m : kSizeMaterials) {
    if (w == m.spelling && Listed(m.sizes, *n)) return OfMaterial(m, *n);
  }
  return std::nullopt;
}

std::optional<PipeSize> OneWord(std::u16string_view w) {
  if (auto s = NominalA(w)) return s;
  if (auto s = Diameter(w)) return s;
  return MaterialSize(w);
}

}  // namespace

std::optional<PipeSize> ReadSizeLabel(std::u16string_view text) {
  const std::vector<std::u16string> words = Words(text);
  std::optional<PipeSize> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::optional<PipeSize> size;
    if (i + 1 < words.size()) size = MaterialThenSize(words[i], words[i + 1]);
    if (size) {
      ++i;
    } else {
      size = OneWord(words[i]);
    }
    if (!size) continue;
    if (found && !(*found == *size)) return std::nullopt;
    found = std::move(size);
  }
  return found;
}

}  // namespace tally
