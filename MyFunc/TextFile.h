// Loading and saving whole text files, for the temp file, the settings file
// and the result file alike.
//
// Reading: the first bytes decide the encoding. EF BB BF is UTF-8, FF FE is
// UTF-16 little-endian, FE FF UTF-16 big-endian; anything else is the
// system's ANSI code page (code page 932 in the native build). The file is
// read and decoded a block of lines at a time. Only a file that cannot be read
// fails: text that is not quite clean never costs the lines around it. A
// sequence that is not valid UTF-8 becomes U+FFFD, as Windows' own
// conversion substitutes it (one for each maximal part of a sequence that
// could have been valid); a UTF-16 file of odd size keeps every whole unit and
// its last, half unit becomes U+FFFD; lone surrogates in UTF-16 are kept as
// they are (file names and texts from Windows may hold them); bytes that the
// ANSI code page does not define become a substitute character (U+30FB in
// code page 932), as Windows does.
//
// Lines end at CR LF, LF or CR. A break at the very end does not start
// another line: "a\r\nb\r\n" holds two lines, "a\r\n\r\n" two ("a" and an
// empty one), an empty file none.
//
// Saving: every line is followed by CR LF, the last one included. The bytes
// replace the target as ReplaceFileBytes replaces a file.
//
// Nothing here throws.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform.h"

namespace MyFunc {

enum class TextEncoding : std::uint8_t {
  Ansi,     // no signature
  Utf8,     // signature EF BB BF
  Utf16LE,  // signature FF FE
  Utf16BE,  // signature FE FF
};

// Checks that a file decodes, then hands out its lines one by one. The
// bytes are read and decoded a block at a time into buffers that are reused,
// so a large temp file is never in memory whole, neither as bytes nor as
// UTF-16. (UTF-8 is checked in a first pass over the file, UTF-16 is read
// whole for its length check; the drawings Jw_cad writes are ANSI.)
//
//   MyFunc::TextFileReader file;
//   if (!file.Open(name)) return false;          // nothing read, nothing kept
//   for (std::u16string_view line; file.Next(line);) ...   // valid until the next call
//   if (file.Failed()) ...                        // the lines stopped early
//
// Open fails only when the file cannot be read (or memory runs out); no
// line is handed out then.
class TextFileReader {
 public:
  TextFileReader() = default;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  bool Open(const std::u16string& name) noexcept;
  // The same from bytes already in memory.
  bool OpenBytes(std::string bytes) noexcept;

  // What the first bytes said; Utf8 means the file began with EF BB BF.
  TextEncoding Encoding() const noexcept { return encoding_; }

  // The next line without its break; false after the last line, or when
  // reading or memory failed after Open (Failed tells).
  bool Next(std::u16string_view& line) noexcept;

  // The share of the file's bytes decoded so far, 0 to 1.
  double Progress() const noexcept;

  // Whether the lines ended early: the file could not be read on, or
  // memory ran out.
  bool Failed() const noexcept { return failed_; }

 private:
  // These may throw std::bad_alloc; Open and Next catch it.
  bool Start();
  bool ReadMore();
  bool Fill();
  bool DecodeNextBlock() noexcept;
  void Reset() noexcept;

  Platform::InputFile file_;
  bool fromFile_ = false;
  bool atEnd_ = false;   // every byte of the file is in bytes_
  std::string bytes_;    // a window onto the file: [pos_, end_) not yet decoded
  std::size_t pos_ = 0;  // next byte to decode; the signature is skipped
  std::size_t end_ = 0;
  std::uint64_t read_ = 0;  // bytes read from the file so far
  std::uint64_t size_ = 0;  // the file's size as it was opened
  TextEncoding encoding_ = TextEncoding::Ansi;
  std::u16string block_;
  std::u16string_view rest_;  // undelivered part of block_
  bool ok_ = false;
  bool failed_ = false;
};

// A small file cut into lines at once, for the settings file.
struct TextFileLines {
  bool ok = false;
  TextEncoding encoding = TextEncoding::Ansi;
  std::vector<std::u16string> lines;
};

TextFileLines LoadTextLines(const std::u16string& name) noexcept;

// Hands out the lines of a text one by one, as views into it.
class LineReader {
 public:
  explicit LineReader(std::u16string_view text) noexcept : rest_(text) {}
  // The next line without its break; false after the last line.
  bool Next(std::u16string_view& line) noexcept;

 private:
  std::u16string_view rest_;
};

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

enum class ReplaceResult : std::uint8_t {
  Replaced,
  NotWritten,   // no new file could be written beside the target
  NotReplaced,  // the new file was written but could not take the target's place
};

// The names a replacement's new file may take beside name, attempt 0 first:
// "name.tmp", then "name.1.tmp" and on, up to kNewFileAttempts of them.
inline constexpr int kNewFileAttempts = 100;
std::u16string NewFileBeside(const std::u16string& name, int attempt);

// Replaces the file name (or creates it) with bytes. They go to a new file
// beside it first, under the first of its names that nothing holds (a file
// left by a crash, or someone else's, is never overwritten); only when that
// file is complete and on the disk does it replace name in one step. When
// anything fails, name is as it was (or absent) and no new file is left.
ReplaceResult ReplaceFileBytes(const std::u16string& name, std::string_view bytes) noexcept;

}  // namespace MyFunc
