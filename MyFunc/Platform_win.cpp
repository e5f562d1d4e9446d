// Windows: wide paths, the system's ANSI code page, the asynchronous key state.
// The only file of MyFunc that sees <windows.h>.

#include <windows.h>

#include <climits>
#include <new>

#include "Platform.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t expected on Windows");

namespace MyFunc::Platform {

namespace {

const wchar_t* Wide(const std::u16string& s) noexcept {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}

class Handle {
 public:
  explicit Handle(HANDLE h) noexcept : h_(h) {}
  ~Handle() {
    if (ok()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const noexcept { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const noexcept { return h_; }
  // Closes now so that a failing close is seen.
  bool Close() noexcept {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

}  // namespace

bool EscKeyDown() noexcept {
  // The high bit is the key's state right now; the low bit (pressed since
  // the last call) is not what we want.
  return (static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)) & 0x8000u) != 0;
}

bool UpperCaseUser(const std::u16string& text, std::u16string& out) noexcept {
  try {
    out.clear();
    if (text.empty()) return true;
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const DWORD flags = LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
    const int len = static_cast<int>(text.size());
    const int need = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, Wide(text), len, nullptr, 0,
                                   nullptr, nullptr, 0);
    if (need <= 0) return false;
    out.resize(static_cast<std::size_t>(need));
    const int got =
        LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, Wide(text), len,
                      reinterpret_cast<wchar_t*>(out.data()), need, nullptr, nullptr, 0);
    if (got <= 0) return false;
    out.resize(static_cast<std::size_t>(got));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool AnsiToUtf16(std::string_view bytes, std::u16string& out) noexcept {
  try {
    out.clear();
    if (bytes.empty()) return true;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const int len = static_cast<int>(bytes.size());
    // Without MB_ERR_INVALID_CHARS undefined bytes become the code page's
    // substitute character instead of failing the whole text.
    const int need = MultiByteToWideChar(CP_ACP, 0, bytes.data(), len, nullptr, 0);
    if (need <= 0) return false;
    out.resize(static_cast<std::size_t>(need));
    const int got = MultiByteToWideChar(CP_ACP, 0, bytes.data(), len,
                                        reinterpret_cast<wchar_t*>(out.data()), need);
    if (got <= 0) return false;
    out.resize(static_cast<std::size_t>(got));
    return true;
  } catch (const std::bad_alloc&) {
    out.clear();
    return false;
  }
}

bool Utf16ToAnsi(std::u16string_view text, std::string& out) noexcept {
  try {
    if (text.empty()) return true;
    if (text.size() > static_cast<std::size_t>(INT_MAX / 4)) return false;
    const int len = static_cast<int>(text.size());
    // No best-fit mapping: a character the code page lacks becomes '?'
    // rather than some look-alike. UTF-8 as the ANSI code page takes no flags.
    const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const wchar_t* src = reinterpret_cast<const wchar_t*>(text.data());
    const int need = WideCharToMultiByte(CP_ACP, flags, src, len, nullptr, 0, nullptr, nullptr);
    if (need <= 0) return false;
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(need));
    const int got =
        WideCharToMultiByte(CP_ACP, flags, src, len, out.data() + start, need, nullptr, nullptr);
    if (got <= 0) {
      out.resize(start);
      return false;
    }
    out.resize(start + static_cast<std::size_t>(got));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool IsRegularFile(const std::u16string& name) noexcept {
  if (name.empty()) return false;
  const DWORD attr = GetFileAttributesW(Wide(name));
  if (attr == INVALID_FILE_ATTRIBUTES) return false;
  if ((attr & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
  // A link: opening it without FILE_FLAG_OPEN_REPARSE_POINT reaches the
  // target, whose attributes decide (and a dangling link fails to open).
  Handle h(CreateFileW(Wide(name), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h.ok()) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(h.get(), &info) != 0 &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool RemoveFile(const std::u16string& name) noexcept {
  return !name.empty() && DeleteFileW(Wide(name)) != 0;
}

InputFile::~InputFile() { Close(); }

void InputFile::Close() noexcept {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
}

bool InputFile::Open(const std::u16string& name) noexcept {
  Close();
  if (name.empty()) return false;
  // A folder cannot be opened this way without FILE_FLAG_BACKUP_SEMANTICS.
  const HANDLE h =
      CreateFileW(Wide(name), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

std::ptrdiff_t InputFile::Read(char* buffer, std::size_t size) noexcept {
  if (handle_ == -1) return -1;
  const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  DWORD n = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, want, &n, nullptr)) return -1;
  return static_cast<std::ptrdiff_t>(n);
}

std::uint64_t InputFile::Size() noexcept {
  LARGE_INTEGER size{};
  if (handle_ == -1 || !GetFileSizeEx(reinterpret_cast<HANDLE>(handle_), &size) ||
      size.QuadPart < 0) {
    return 0;
  }
  return static_cast<std::uint64_t>(size.QuadPart);
}

CreateResult WriteNewFile(const std::u16string& name, std::string_view bytes) noexcept {
  if (name.empty()) return CreateResult::Failed;
  Handle h(CreateFileW(Wide(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr));
  if (!h.ok()) {
    const DWORD err = GetLastError();
    return err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS ? CreateResult::AlreadyExists
                                                                   : CreateResult::Failed;
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const std::size_t left = bytes.size() - done;
    const DWORD want = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
    DWORD n = 0;
    ok = WriteFile(h.get(), bytes.data() + done, want, &n, nullptr) != 0 && n != 0;
    done += n;
  }
  // The data must be on the disk before the move can make it the real file.
  ok = ok && FlushFileBuffers(h.get()) != 0;
  ok = h.Close() && ok;
  if (!ok) {
    DeleteFileW(Wide(name));
    return CreateResult::Failed;
  }
  return CreateResult::Created;
}

bool RenameOver(const std::u16string& from, const std::u16string& to) noexcept {
  if (from.empty() || to.empty()) return false;
  // Windows refuses to move over a read-only file; Wine does not ask, so we
  // do, and the answer is the same wherever the program runs.
  const DWORD target = GetFileAttributesW(Wide(to));
  if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_READONLY) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return MoveFileExW(Wide(from), Wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace MyFunc::Platform
