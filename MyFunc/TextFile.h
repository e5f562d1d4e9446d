// Loading and saving whole text files, for the temp file, the settings file
// and the result file alike.
//
// Loading: the first bytes decide the encoding. EF BB BF is UTF-8, FF FE is
// UTF-16 little-endian, FE FF UTF-16 big-endian; anything else is the
// system's ANSI code page (code page 932 in the native build). The file is
// read whole and decoded in one pass. It fails when the file cannot be read,
// when UTF-8 after its signature is not valid UTF-8, or when UTF-16 has an
// odd number of bytes. Lone surrogates in UTF-16 are kept as they are (file
// names and texts from Windows may hold them); bytes that the ANSI code page
// does not define become a substitute character (U+30FB in code page 932),
// as Windows does, so ANSI text never fails to decode.
//
// Lines end at CR LF, LF or CR. A break at the very end does not start
// another line: "a\r\nb\r\n" holds two lines, "a\r\n\r\n" two ("a" and an
// empty one), an empty file none.
//
// Saving: every line is followed by CR LF, the last one included. The bytes
// go to a new file beside the target first; only when that file is complete
// and on the disk does it replace the target in one step. A failed save
// leaves the target as it was (or absent) and no partial file behind.
//
// Nothing here throws.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MyFunc {

enum class TextEncoding : std::uint8_t {
  Ansi,     // no signature
  Utf8,     // signature EF BB BF
  Utf16LE,  // signature FF FE
  Utf16BE,  // signature FE FF
};

// A whole file, decoded, line breaks still in it. Walk it with LineReader.
struct TextFileContent {
  bool ok = false;
  TextEncoding encoding = TextEncoding::Ansi;
  std::u16string text;  // without the signature
};

// The same file cut into lines, for small files such as the settings.
struct TextFileLines {
  bool ok = false;
  TextEncoding encoding = TextEncoding::Ansi;
  std::vector<std::u16string> lines;
};

TextFileContent LoadTextFile(const std::u16string& name) noexcept;
TextFileLines LoadTextLines(const std::u16string& name) noexcept;

// Decodes the bytes of a file as LoadTextFile does (for callers that have
// the bytes already, and for tests).
TextFileContent DecodeText(std::string_view bytes) noexcept;

// Hands out the lines of a text one by one, as views into it, without
// copying: the large temp file needs no second copy of itself.
//
//   MyFunc::LineReader lines(content.text);
//   for (std::u16string_view line; lines.Next(line);) ...
class LineReader {
 public:
  explicit LineReader(std::u16string_view text) noexcept : rest_(text) {}
  // The next line without its break; false after the last line.
  bool Next(std::u16string_view& line) noexcept;

 private:
  std::u16string_view rest_;
};

std::vector<std::u16string> SplitLines(std::u16string_view text);

enum class SaveEncoding : std::uint8_t {
  Utf8WithSignature,  // EF BB BF, then UTF-8; a lone surrogate becomes U+FFFD
  Ansi,               // no signature; what the code page lacks becomes '?' per unit
};

// The bytes SaveTextFile writes; false when encoding is impossible.
bool EncodeLines(std::span<const std::u16string> lines, SaveEncoding encoding,
                 std::string& bytes) noexcept;

// Writes the lines and replaces name with them, as described above.
bool SaveTextFile(const std::u16string& name, std::span<const std::u16string> lines,
                  SaveEncoding encoding) noexcept;

}  // namespace MyFunc
