// The few calls that differ between Windows and the native build. Everything
// else in the core is portable and goes through these.
//
// Platform_win.cpp implements them with Win32 (wide paths, the system's ANSI
// code page, the asynchronous key state); Platform_posix.cpp with POSIX calls,
// UTF-8 file names, and code page 932 (Shift_JIS with the Windows extensions)
// standing in for the ANSI code page, since our users' files come from
// Japanese Windows.
//
// Nothing here throws; every failure is a false result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace MyFunc::Platform {

// True while the ESC key is physically held down (always false natively).
bool EscKeyDown() noexcept;

// Upper-cases in the user's locale with linguistic casing. Natively the C
// library's towupper per code unit is the closest equivalent.
bool UpperCaseUser(const std::u16string& text, std::u16string& out) noexcept;

// Decodes bytes in the ANSI code page. Bytes that do not decode become a
// substitute character instead of failing, as Windows does without
// MB_ERR_INVALID_CHARS; false only when the conversion cannot run at all.
// Whatever out held before is replaced.
bool AnsiToUtf16(std::string_view bytes, std::u16string& out) noexcept;

// Encodes in the ANSI code page without best-fit look-alikes: every UTF-16
// unit of a character it cannot represent exactly becomes '?' (so a
// character outside the BMP gives "??", as on Windows). Appends to out.
bool Utf16ToAnsi(std::u16string_view text, std::string& out) noexcept;

// --- files; names are UTF-16 and reach the file system unchanged on Windows,
// --- as UTF-8 natively (a name with a lone surrogate cannot be used there)

// True for an existing regular file, a symbolic link counting by its target.
bool IsRegularFile(const std::u16string& name) noexcept;

// Deletes one file (never a folder).
bool RemoveFile(const std::u16string& name) noexcept;

// A file read from its start, a piece at a time, so that a large file
// never has to be in memory whole.
class InputFile {
 public:
  InputFile() noexcept = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // False when the name is missing, a folder or cannot be opened for reading.
  bool Open(const std::u16string& name) noexcept;
  // Up to size bytes into buffer: the count read, 0 at the end of the file,
  // -1 when reading failed.
  std::ptrdiff_t Read(char* buffer, std::size_t size) noexcept;
  // The size the file has now; 0 when it cannot tell.
  std::uint64_t Size() noexcept;
  void Close() noexcept;

 private:
  std::intptr_t handle_ = -1;  // a descriptor, or a HANDLE on Windows
};

enum class CreateResult { Created, AlreadyExists, Failed };

// Creates a file that must not exist yet, writes bytes, forces them to the
// disk and closes it. After Failed no file of that name is left behind.
CreateResult WriteNewFile(const std::u16string& name, std::string_view bytes) noexcept;

// Renames from over to, replacing an existing file in one step; a
// read-only file at to is not replaced, on either platform. (Not called
// ReplaceFile: <windows.h> turns that name into a macro.)
bool RenameOver(const std::u16string& from, const std::u16string& to) noexcept;

}  // namespace MyFunc::Platform
