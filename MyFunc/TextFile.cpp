#include "TextFile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "MyFunc.h"
#include "Platform.h"
#include "Unicode.h"

namespace MyFunc {

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) noexcept {
  return bytes.substr(0, prefix.size()) == prefix;
}

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

// Bytes decoded at a time: the block and its UTF-16 stay in the cache while
// the caller works through its lines.
constexpr std::size_t kBlockBytes = 256 * 1024;
// Bytes read from the file at a time; a window holds a few blocks.
constexpr std::size_t kWindowBytes = 1024 * 1024;
constexpr std::size_t kNoEnd = std::string_view::npos;

// A byte left over at the end of an odd-sized file is half a unit: it
// becomes U+FFFD, and every whole unit before it is kept.
void DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& out) {
  const std::size_t units = bytes.size() / 2;
  out.resize(units + bytes.size() % 2);
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const int hi = bigEndian ? 0 : 1;
  for (std::size_t i = 0; i < units; ++i, s += 2) {
    out[i] = static_cast<char16_t>(s[hi] << 8 | s[1 - hi]);
  }
  if (bytes.size() % 2 != 0) out[units] = u'\uFFFD';
}

// Where the block that starts at start ends: right after the first line
// break at or beyond start + kBlockBytes (CR LF kept together), or at the
// end when bytes hold the rest of the file (final). kNoEnd when bytes end
// first and more of the file is to come: a CR at the very end may still
// have its LF coming. A CR or LF byte is never part of a longer character
// in UTF-8 or in code page 932, so the cut never splits one.
std::size_t BlockEnd(std::string_view bytes, std::size_t start, TextEncoding encoding,
                     bool final) noexcept {
  const std::size_t orEnd = final ? bytes.size() : kNoEnd;
  if (bytes.size() - start <= kBlockBytes) return orEnd;
  if (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8) {
    std::size_t p = bytes.find_first_of("\r\n", start + kBlockBytes);
    if (p == std::string_view::npos) return orEnd;
    if (bytes[p] == '\r') {
      if (p + 1 == bytes.size()) return orEnd;
      if (bytes[p + 1] == '\n') ++p;
    }
    return p + 1;
  }
  // UTF-16: whole units only.
  const bool be = encoding == TextEncoding::Utf16BE;
  const auto unit = [&](std::size_t at) {
    const auto lo = static_cast<unsigned char>(bytes[at + (be ? 1 : 0)]);
    const auto hi = static_cast<unsigned char>(bytes[at + (be ? 0 : 1)]);
    return static_cast<char16_t>(hi << 8 | lo);
  };
  for (std::size_t p = start + kBlockBytes; p + 1 < bytes.size(); p += 2) {
    const char16_t c = unit(p);
    if (c == u'\n') return p + 2;
    if (c == u'\r') {
      if (p + 3 < bytes.size()) return unit(p + 2) == u'\n' ? p + 4 : p + 2;
      return final ? p + 2 : kNoEnd;
    }
  }
  return orEnd;
}

// Takes the next line off the front of rest. A break at the very end does
// not start another line.
bool TakeLine(std::u16string_view& rest, std::u16string_view& line) noexcept {
  if (rest.empty()) return false;
  const char16_t* const begin = rest.data();
  const char16_t* const end = begin + rest.size();
  const char16_t* p = begin;
#if defined(__SSE2__)
  // Sixteen units at a time: lines of a drawing are some 40 units long.
  const __m128i cr = _mm_set1_epi16(u'\r');
  const __m128i lf = _mm_set1_epi16(u'\n');
  const auto breaksAt = [&](const char16_t* q) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    return _mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, lf));
  };
  while (end - p >= 16) {
    // A byte a unit: bit i stands for unit i.
    const auto breaks =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(breaksAt(p), breaksAt(p + 8))));
    if (breaks != 0) {
      p += std::countr_zero(breaks);
      break;
    }
    p += 16;
  }
#endif
  while (p != end && !(*p <= u'\r' && (*p == u'\r' || *p == u'\n'))) ++p;
  line = std::u16string_view(begin, static_cast<std::size_t>(p - begin));
  if (p != end) {
    // CR LF is one break; a lone CR or LF is one too.
    if (*p == u'\r' && p + 1 != end && p[1] == u'\n') ++p;
    ++p;
  }
  rest = std::u16string_view(p, static_cast<std::size_t>(end - p));
  return true;
}

}  // namespace

void TextFileReader::Reset() noexcept {
  file_.Close();
  fromFile_ = false;
  atEnd_ = false;
  bytes_.clear();
  pos_ = end_ = 0;
  read_ = size_ = 0;
  encoding_ = TextEncoding::Ansi;
  block_.clear();
  rest_ = {};
  ok_ = false;
  failed_ = false;
}

bool TextFileReader::Open(const std::u16string& name) noexcept {
  Reset();
  if (!file_.Open(name)) return false;
  fromFile_ = true;
  size_ = file_.Size();
  try {
    bytes_.resize(kWindowBytes);
    ok_ = Start();
  } catch (const std::bad_alloc&) {
    ok_ = false;
  }
  if (!ok_) Reset();
  return ok_;
}

bool TextFileReader::OpenBytes(std::string bytes) noexcept {
  Reset();
  bytes_ = std::move(bytes);
  end_ = bytes_.size();
  read_ = size_ = end_;
  atEnd_ = true;
  try {
    ok_ = Start();
  } catch (const std::bad_alloc&) {
    ok_ = false;
  }
  if (!ok_) Reset();
  return ok_;
}

// Reads on behind the bytes not yet decoded, which move to the front first;
// a window full of one line doubles.
bool TextFileReader::ReadMore() {
  if (pos_ != 0) {
    std::memmove(bytes_.data(), bytes_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), kWindowBytes));
  const std::ptrdiff_t n = file_.Read(bytes_.data() + end_, bytes_.size() - end_);
  if (n < 0) return false;
  if (n == 0) {
    atEnd_ = true;
  } else {
    end_ += static_cast<std::size_t>(n);
    read_ += static_cast<std::uint64_t>(n);
  }
  return true;
}

// The encoding is decided here, in one place, by the signature alone.
bool TextFileReader::Start() {
  // A whole first window, so that a small file is seen to its end at once.
  while (!atEnd_ && end_ < bytes_.size()) {
    if (!ReadMore()) return false;
  }
  const std::string_view head(bytes_.data(), end_);
  if (StartsWith(head, kUtf8Signature)) {
    encoding_ = TextEncoding::Utf8;
    pos_ = kUtf8Signature.size();
  } else if (StartsWith(head, "\xFF\xFE") || StartsWith(head, "\xFE\xFF")) {
    encoding_ = head[0] == '\xFF' ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
    pos_ = 2;
  } else {
    encoding_ = TextEncoding::Ansi;
  }
  // The first block now, so that a converter that cannot run fails Open.
  if (!Fill()) return false;
  return pos_ == end_ || DecodeNextBlock();
}

// Makes sure the window holds the next block whole: up to a line break a
// block on, or the rest of the file.
bool TextFileReader::Fill() {
  while (!atEnd_ &&
         BlockEnd(std::string_view(bytes_.data(), end_), pos_, encoding_, false) == kNoEnd) {
    if (!ReadMore()) return false;
  }
  return true;
}

bool TextFileReader::DecodeNextBlock() noexcept {
  bool ok = true;
  try {
    if (!Fill()) {
      failed_ = true;
      rest_ = {};
      return false;
    }
    if (pos_ >= end_) return false;
    const std::string_view bytes(bytes_.data(), end_);
    const std::size_t end = BlockEnd(bytes, pos_, encoding_, atEnd_);
    const std::string_view piece = bytes.substr(pos_, end - pos_);
    switch (encoding_) {
      case TextEncoding::Utf8:
        ok = Utf8ToUtf16Replacing(piece, block_);
        break;
      case TextEncoding::Utf16LE:
      case TextEncoding::Utf16BE:
        DecodeUtf16(piece, encoding_ == TextEncoding::Utf16BE, block_);
        break;
      case TextEncoding::Ansi:
        // Not emptied first: the decoder overwrites it from the start, and
        // an empty one would be filled with zeros at every block.
        ok = Platform::AnsiToUtf16(piece, block_);
        break;
    }
    pos_ = end;
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) failed_ = true;
  rest_ = ok ? std::u16string_view(block_) : std::u16string_view();
  return ok;
}

double TextFileReader::Progress() const noexcept {
  const std::uint64_t done = read_ - (end_ - pos_);
  const std::uint64_t total = std::max(read_, size_);
  return total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
}

bool TextFileReader::Next(std::u16string_view& line) noexcept {
  if (!ok_) return false;
  while (!TakeLine(rest_, line)) {
    if (!DecodeNextBlock()) return false;
  }
  return true;
}

TextFileLines LoadTextLines(const std::u16string& name) noexcept {
  TextFileLines result;
  TextFileReader file;
  if (!file.Open(name)) return result;
  try {
    for (std::u16string_view line; file.Next(line);) result.lines.emplace_back(line);
    if (file.Failed()) {
      result.lines.clear();
      return result;
    }
    result.encoding = file.Encoding();
    result.ok = true;
  } catch (const std::bad_alloc&) {
    result.lines.clear();
  }
  return result;
}

bool LineReader::Next(std::u16string_view& line) noexcept { return TakeLine(rest_, line); }

bool EncodeLines(std::span<const std::u16string> lines, SaveEncoding encoding,
                 std::string& bytes) noexcept {
  try {
    // One conversion for the whole file: converters are costly to set up.
    std::size_t units = 0;
    for (const std::u16string& line : lines) units += line.size() + 2;
    std::u16string text;
    text.reserve(units);
    for (const std::u16string& line : lines) {
      text.append(line);
      text.append(u"\r\n");
    }
    bytes.clear();
    if (encoding == SaveEncoding::Ansi) return Platform::Utf16ToAnsi(text, bytes);
    bytes.append(kUtf8Signature);
    return Utf16ToUtf8(text, bytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool SaveTextFile(const std::u16string& name, std::span<const std::u16string> lines,
                  SaveEncoding encoding) noexcept {
  try {
    std::string bytes;
    return EncodeLines(lines, encoding, bytes) &&
           ReplaceFileBytes(name, bytes) == ReplaceResult::Replaced;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::u16string NewFileBeside(const std::u16string& name, int attempt) {
  std::u16string temp = name;
  if (attempt != 0) {
    temp.push_back(u'.');
    temp.append(IntToStrEx(attempt));
  }
  temp.append(u".tmp");
  return temp;
}

ReplaceResult ReplaceFileBytes(const std::u16string& name, std::string_view bytes) noexcept {
  if (name.empty()) return ReplaceResult::NotWritten;
  try {
    for (int attempt = 0; attempt < kNewFileAttempts; ++attempt) {
      const std::u16string temp = NewFileBeside(name, attempt);
      switch (Platform::WriteNewFile(temp, bytes)) {
        case Platform::CreateResult::AlreadyExists:
          continue;
        case Platform::CreateResult::Failed:
          return ReplaceResult::NotWritten;
        case Platform::CreateResult::Created:
          if (Platform::RenameOver(temp, name)) return ReplaceResult::Replaced;
          Platform::RemoveFile(temp);
          return ReplaceResult::NotReplaced;
      }
    }
    return ReplaceResult::NotWritten;
  } catch (const std::bad_alloc&) {
    return ReplaceResult::NotWritten;
  }
}

}  // namespace MyFunc
