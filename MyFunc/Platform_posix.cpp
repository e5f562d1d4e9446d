// Native build: POSIX files with UTF-8 names, code page 932 through iconv.

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Platform.h"
#include "Unicode.h"

namespace MyFunc::Platform {

namespace {

// Code page 932 is what a Japanese Windows uses as its ANSI code page.
constexpr const char* kAnsiCharset = "CP932";
// What Windows puts in for bytes that code page 932 does not define.
constexpr char16_t kAnsiSubstitute = 0x30FB;

class Iconv {
 public:
  Iconv(const char* to, const char* from) noexcept : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const noexcept { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const noexcept { return cd_; }

 private:
  iconv_t cd_;
};

class Fd {
 public:
  explicit Fd(int fd) noexcept : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const noexcept { return fd_; }
  // Closes now so that a failing close is seen.
  bool Close() noexcept {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool NativeName(const std::u16string& name, std::string& out) noexcept {
  return !name.empty() && Utf16ToUtf8Strict(name, out);
}

bool IsLeadByte(unsigned char b) noexcept { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0); }
bool IsTrailByte(unsigned char b) noexcept { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Single bytes that Windows maps in code page 932, both ways, but iconv's
// CP932 does not.
struct SingleByte {
  unsigned char byte;
  char16_t unit;
};
constexpr SingleByte kWindowsOnlySingleBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

char16_t WindowsOnlySingleByte(unsigned char b) noexcept {
  for (const SingleByte& s : kWindowsOnlySingleBytes) {
    if (s.byte == b) return s.unit;
  }
  return 0;
}

// The byte of a unit that only Windows maps, or 0.
unsigned char WindowsOnlyByteOf(char16_t unit) noexcept {
  for (const SingleByte& s : kWindowsOnlySingleBytes) {
    if (s.unit == unit) return s.byte;
  }
  return 0;
}

}  // namespace

bool EscKeyDown() noexcept { return false; }

bool UpperCaseUser(const std::u16string& text, std::u16string& out) noexcept {
  try {
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      // Surrogates are not characters on their own; towupper must not see
      // them as wide characters of a 32-bit wchar_t.
      if (c >= 0xD800 && c <= 0xDFFF) {
        out[i] = c;
        continue;
      }
      const std::wint_t u = std::towupper(static_cast<std::wint_t>(c));
      out[i] = u <= 0xFFFF ? static_cast<char16_t>(u) : c;
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool AnsiToUtf16(std::string_view bytes, std::u16string& out) noexcept {
  try {
    const Iconv cd("UTF-16LE", kAnsiCharset);
    if (!cd.ok()) return false;
    out.resize(bytes.size());  // one unit per byte at most
    char16_t* d = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = s + bytes.size();
    while (s < end) {
      // ASCII is the same in code page 932 and needs no converter; most of
      // a drawing is ASCII, so take such bytes sixteen or eight at a time.
#if defined(__SSE2__)
      if (end - s >= 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        if (_mm_movemask_epi8(b) == 0) {
          const __m128i zero = _mm_setzero_si128();
          _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(b, zero));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(b, zero));
          d += 16;
          s += 16;
          continue;
        }
      }
#endif
      if (end - s >= 8) {
        std::uint64_t word;
        std::memcpy(&word, s, 8);
        if ((word & 0x8080808080808080ULL) == 0) {
          for (int i = 0; i < 8; ++i) d[i] = s[i];
          d += 8;
          s += 8;
          continue;
        }
      }
      if (*s < 0x80) {
        *d++ = *s++;
        continue;
      }
      // The run of characters up to the next ASCII byte or odd byte goes
      // to the converter in one call.
      const unsigned char* runEnd = s;
      while (runEnd < end && *runEnd >= 0x80 && WindowsOnlySingleByte(*runEnd) == 0) {
        if (IsLeadByte(*runEnd)) {
          if (end - runEnd < 2 || !IsTrailByte(runEnd[1])) break;
          runEnd += 2;
        } else {
          ++runEnd;
        }
      }
      if (runEnd == s) {
        // A lead byte without a valid trail byte leaves that next byte
        // alone, so a quote or a space after a broken character still counts.
        const char16_t w = WindowsOnlySingleByte(*s);
        *d++ = w != 0 ? w : kAnsiSubstitute;
        ++s;
        continue;
      }
      while (s < runEnd) {
        char* inp = reinterpret_cast<char*>(const_cast<unsigned char*>(s));
        std::size_t inLeft = static_cast<std::size_t>(runEnd - s);
        char* outp = reinterpret_cast<char*>(d);
        std::size_t outLeft = inLeft * sizeof(char16_t);
        const std::size_t r = iconv(cd.get(), &inp, &inLeft, &outp, &outLeft);
        s = reinterpret_cast<const unsigned char*>(inp);
        d = reinterpret_cast<char16_t*>(outp);
        if (r == static_cast<std::size_t>(-1)) {
          if (errno != EILSEQ && errno != EINVAL) return false;
          // A byte or pair that code page 932 leaves undefined.
          *d++ = kAnsiSubstitute;
          s += IsLeadByte(*s) ? 2 : 1;
          iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        }
      }
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
    return true;
  } catch (const std::bad_alloc&) {
    out.clear();
    return false;
  }
}

bool Utf16ToAnsi(std::u16string_view text, std::string& out) noexcept {
  try {
    const Iconv encoder(kAnsiCharset, "UTF-16LE");
    const Iconv decoder("UTF-16LE", kAnsiCharset);
    if (!encoder.ok() || !decoder.ok()) return false;
    for (const char16_t c : text) {
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        continue;
      }
      // What the reader took from those bytes goes back as them.
      if (const unsigned char b = WindowsOnlyByteOf(c); b != 0) {
        out.push_back(static_cast<char>(b));
        continue;
      }
      // Code page 932 has nothing outside the BMP: each unit of a pair, and
      // a lone surrogate, becomes '?' as on Windows.
      char bytes[4];
      std::size_t length = 0;
      if (c < 0xD800 || c > 0xDFFF) {
        char16_t in = c;
        char* inp = reinterpret_cast<char*>(&in);
        std::size_t inLeft = sizeof in;
        char* outp = bytes;
        std::size_t outLeft = sizeof bytes;
        iconv(encoder.get(), nullptr, nullptr, nullptr, nullptr);
        if (iconv(encoder.get(), &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1)) {
          length = static_cast<std::size_t>(outp - bytes);
        }
      }
      // iconv also maps a few look-alikes (U+301C to the bytes of U+FF5E,
      // U+00A5 to a backslash). Like Windows without best fit, we keep only
      // what decodes back to the same character.
      if (length != 0) {
        char16_t back = 0;
        char* inp = bytes;
        std::size_t inLeft = length;
        char* outp = reinterpret_cast<char*>(&back);
        std::size_t outLeft = sizeof back;
        iconv(decoder.get(), nullptr, nullptr, nullptr, nullptr);
        if (iconv(decoder.get(), &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) ||
            outLeft != 0 || back != c) {
          length = 0;
        }
      }
      if (length == 0) {
        out.push_back('?');
      } else {
        out.append(bytes, length);
      }
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool IsRegularFile(const std::u16string& name) noexcept {
  std::string path;
  struct stat st {};
  return NativeName(name, path) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::u16string& name) noexcept {
  std::string path;
  return NativeName(name, path) && ::unlink(path.c_str()) == 0;
}

InputFile::~InputFile() { Close(); }

void InputFile::Close() noexcept {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

bool InputFile::Open(const std::u16string& name) noexcept {
  Close();
  std::string path;
  if (!NativeName(name, path)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  handle_ = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    Close();
    return false;
  }
  return true;
}

std::ptrdiff_t InputFile::Read(char* buffer, std::size_t size) noexcept {
  if (handle_ < 0) return -1;
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_), buffer, size);
    if (n >= 0) return n;
    if (errno != EINTR) return -1;
  }
}

std::uint64_t InputFile::Size() noexcept {
  struct stat st {};
  if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

CreateResult WriteNewFile(const std::u16string& name, std::string_view bytes) noexcept {
  std::string path;
  if (!NativeName(name, path)) return CreateResult::Failed;
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (fd.get() < 0) return errno == EEXIST ? CreateResult::AlreadyExists : CreateResult::Failed;
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  // The data must be on the disk before a rename can make it the real file.
  ok = ok && ::fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  if (!ok) {
    ::unlink(path.c_str());
    return CreateResult::Failed;
  }
  return CreateResult::Created;
}

bool RenameOver(const std::u16string& from, const std::u16string& to) noexcept {
  std::string src;
  std::string dst;
  if (!NativeName(from, src) || !NativeName(to, dst)) return false;
  // Windows refuses to replace a read-only file, and a rename here would
  // not ask; a file that nobody may write to is what read-only looks like
  // here, also to root.
  struct stat target;
  if (::stat(dst.c_str(), &target) == 0 && (target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  return std::rename(src.c_str(), dst.c_str()) == 0;
}

}  // namespace MyFunc::Platform
