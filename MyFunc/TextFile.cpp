#include "TextFile.h"

#include <new>

#include "MyFunc.h"
#include "Platform.h"
#include "Unicode.h"

namespace MyFunc {

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) noexcept {
  return bytes.substr(0, prefix.size()) == prefix;
}

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& out) {
  if (bytes.size() % 2 != 0) return false;
  out.resize(bytes.size() / 2);
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const int hi = bigEndian ? 0 : 1;
  for (std::size_t i = 0; i < out.size(); ++i, s += 2) {
    out[i] = static_cast<char16_t>(s[hi] << 8 | s[1 - hi]);
  }
  return true;
}

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

}  // namespace

TextFileContent DecodeText(std::string_view bytes) noexcept {
  TextFileContent result;
  try {
    if (StartsWith(bytes, kUtf8Signature)) {
      result.encoding = TextEncoding::Utf8;
      result.ok = Utf8ToUtf16(bytes.substr(3), result.text);
    } else if (StartsWith(bytes, "\xFF\xFE")) {
      result.encoding = TextEncoding::Utf16LE;
      result.ok = DecodeUtf16(bytes.substr(2), false, result.text);
    } else if (StartsWith(bytes, "\xFE\xFF")) {
      result.encoding = TextEncoding::Utf16BE;
      result.ok = DecodeUtf16(bytes.substr(2), true, result.text);
    } else {
      result.encoding = TextEncoding::Ansi;
      result.ok = Platform::AnsiToUtf16(bytes, result.text);
    }
  } catch (const std::bad_alloc&) {
    result.ok = false;
  }
  if (!result.ok) result.text.clear();
  return result;
}

TextFileContent LoadTextFile(const std::u16string& name) noexcept {
  std::string bytes;
  if (!Platform::ReadWholeFile(name, bytes)) return TextFileContent{};
  return DecodeText(bytes);
}

TextFileLines LoadTextLines(const std::u16string& name) noexcept {
  TextFileLines result;
  TextFileContent content = LoadTextFile(name);
  if (!content.ok) return result;
  try {
    result.lines = SplitLines(content.text);
    result.encoding = content.encoding;
    result.ok = true;
  } catch (const std::bad_alloc&) {
    result.lines.clear();
  }
  return result;
}

bool LineReader::Next(std::u16string_view& line) noexcept {
  if (rest_.empty()) return false;
  const char16_t* const begin = rest_.data();
  const char16_t* const end = begin + rest_.size();
  const char16_t* p = begin;
  while (p != end && !(*p <= u'\r' && (*p == u'\r' || *p == u'\n'))) ++p;
  line = std::u16string_view(begin, static_cast<std::size_t>(p - begin));
  if (p != end) {
    // CR LF is one break; a lone CR or LF is one too.
    if (*p == u'\r' && p + 1 != end && p[1] == u'\n') ++p;
    ++p;
  }
  rest_ = std::u16string_view(p, static_cast<std::size_t>(end - p));
  return true;
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  LineReader reader(text);
  for (std::u16string_view line; reader.Next(line);) lines.emplace_back(line);
  return lines;
}

bool EncodeLines(std::span<const std::u16string> lines, SaveEncoding encoding,
                 std::string& bytes) noexcept {
  try {
    bytes.clear();
    if (encoding == SaveEncoding::Utf8WithSignature) bytes.append(kUtf8Signature);
    for (const std::u16string& line : lines) {
      const bool ok = encoding == SaveEncoding::Utf8WithSignature
                          ? Utf16ToUtf8(line, bytes)
                          : Platform::Utf16ToAnsi(line, bytes);
      if (!ok) return false;
      bytes.append("\r\n");
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool SaveTextFile(const std::u16string& name, std::span<const std::u16string> lines,
                  SaveEncoding encoding) noexcept {
  if (name.empty()) return false;
  try {
    std::string bytes;
    if (!EncodeLines(lines, encoding, bytes)) return false;
    // A name of our own beside the target; one left behind by a crash, or
    // someone else's file, is never overwritten.
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::u16string temp = name;
      if (attempt != 0) {
        temp.push_back(u'.');
        temp.append(IntToStrEx(attempt));
      }
      temp.append(u".tmp");
      switch (Platform::WriteNewFile(temp, bytes)) {
        case Platform::CreateResult::AlreadyExists:
          continue;
        case Platform::CreateResult::Failed:
          return false;
        case Platform::CreateResult::Created:
          if (Platform::RenameOver(temp, name)) return true;
          Platform::RemoveFile(temp);
          return false;
      }
    }
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace MyFunc
