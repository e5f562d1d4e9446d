// What a user sees of the shipped files without running the tally: the
// version details Explorer shows for q734.exe and q734-tally.exe, the icon
// of q734.exe, and the icon that the main window's class carries.
#include <windows.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ExeUnderTest.h"
#include "ResourceIds.h"
#include "Unicode.h"
#include "WindowHarness.h"

namespace q734::testing {
namespace {

// The project version as CMake holds it, split into its three numbers.
struct ProjectVersion {
  WORD major = 0, minor = 0, patch = 0;
};

ProjectVersion ParseProjectVersion() {
  const std::string_view text = Q734_PROJECT_VERSION;
  ProjectVersion v;
  WORD* parts[] = {&v.major, &v.minor, &v.patch};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (WORD* part : parts) {
    const auto [next, ec] = std::from_chars(p, end, *part);
    EXPECT_EQ(ec, std::errc()) << text;
    p = next < end ? next + 1 : end;
  }
  return v;
}

// The version resource of a file, read through the same calls that
// Explorer's details page makes.
class VersionResource {
 public:
  explicit VersionResource(const std::wstring& file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return;
    data_.resize(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data_.data())) data_.clear();
  }

  bool Found() const { return !data_.empty(); }

  const VS_FIXEDFILEINFO* Fixed() const {
    return static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", sizeof(VS_FIXEDFILEINFO)));
  }

  // The first language and code page of the translation table.
  std::pair<WORD, WORD> Translation() const {
    const auto* t = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", 4));
    return t ? std::pair<WORD, WORD>{t[0], t[1]} : std::pair<WORD, WORD>{0, 0};
  }

  // A value of the Japanese Unicode string table; empty when it is missing.
  std::wstring String(const wchar_t* name) const {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
    UINT length = 0;
    void* value = nullptr;
    if (!Found() ||
        !VerQueryValueW(const_cast<BYTE*>(data_.data()), path.c_str(), &value, &length) ||
        value == nullptr || length == 0) {
      return {};
    }
    return std::wstring(static_cast<const wchar_t*>(value));
  }

 private:
  const void* Query(const wchar_t* path, UINT atLeast) const {
    UINT length = 0;
    void* value = nullptr;
    if (!Found() || !VerQueryValueW(const_cast<BYTE*>(data_.data()), path, &value, &length) ||
        length < atLeast) {
      return nullptr;
    }
    return value;
  }

  std::vector<BYTE> data_;
};

// The details Explorer shows, and what each must read.
void ExpectProjectVersionDetails(const std::wstring& file, const wchar_t* originalName) {
  const VersionResource resource(file);
  ASSERT_TRUE(resource.Found()) << MyFunc::ToUtf8(file) << " has no version resource";
  const VS_FIXEDFILEINFO* fixed = resource.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);

  const ProjectVersion v = ParseProjectVersion();
  for (const auto& [ms, ls] : {std::pair{fixed->dwFileVersionMS, fixed->dwFileVersionLS},
                               std::pair{fixed->dwProductVersionMS, fixed->dwProductVersionLS}}) {
    EXPECT_EQ(HIWORD(ms), v.major);
    EXPECT_EQ(LOWORD(ms), v.minor);
    EXPECT_EQ(HIWORD(ls), v.patch);
    EXPECT_EQ(LOWORD(ls), 0);
  }
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "no debug or pre-release flags";

  EXPECT_EQ(resource.Translation(), (std::pair<WORD, WORD>{0x0411, 1200}));
  const std::string_view narrow = Q734_PROJECT_VERSION;
  const std::wstring version(narrow.begin(), narrow.end());
  const struct {
    const wchar_t* name;
    std::wstring expected;
  } strings[] = {
      {L"FileDescription", L"線長集計→EXCEL"},
      {L"FileVersion", version},
      {L"ProductName", L"q734"},
      {L"ProductVersion", version},
      {L"LegalCopyright", L"Copyright (c) 2026 the q734 developers"},
      {L"OriginalFilename", originalName},
  };
  std::cout << MyFunc::ToUtf8(file) << "\n";
  for (const auto& s : strings) {
    const std::wstring value = resource.String(s.name);
    EXPECT_EQ(value, s.expected) << MyFunc::ToUtf8(s.name);
    std::cout << "  " << MyFunc::ToUtf8(s.name) << ": " << MyFunc::ToUtf8(value) << "\n";
  }
}

TEST(ExeResources, ProgramCarriesTheProjectVersion) {
  ExpectProjectVersionDetails(ExeUnderTest(), L"q734.exe");
}

TEST(ExeResources, TallyCommandCarriesTheProjectVersion) {
  ExpectProjectVersionDetails(WindowsPath(Q734_TALLY_EXE), L"q734-tally.exe");
}

// Explorer shows the icon group that comes first; ours must be that one,
// with an image for each of 16, 32 and 48 pixels that Windows can read.
TEST(ExeResources, ProgramIconIsTheFirstGroupIn16And32And48Pixels) {
  const std::wstring file = ExeUnderTest();
  const HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << MyFunc::ToUtf8(file);

  std::vector<ULONG_PTR> groups;
  EnumResourceNamesW(
      module, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) -> BOOL {
        reinterpret_cast<std::vector<ULONG_PTR>*>(list)->push_back(
            reinterpret_cast<ULONG_PTR>(name));
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&groups));
  ASSERT_FALSE(groups.empty()) << "no icon";
  EXPECT_EQ(groups.front(), static_cast<ULONG_PTR>(Q734_ICON));

  const auto resourceBytes = [&](LPCWSTR name, LPCWSTR type) {
    const HRSRC found = FindResourceW(module, name, type);
    const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* bytes = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    return bytes ? std::vector<BYTE>(bytes, bytes + SizeofResource(module, found))
                 : std::vector<BYTE>();
  };
  // The group: three WORDs, then one 14-byte entry per image; the entry's
  // first byte is the width, its last WORD the id of the image.
  const std::vector<BYTE> group = resourceBytes(MAKEINTRESOURCEW(Q734_ICON), RT_GROUP_ICON);
  ASSERT_GE(group.size(), 6u);
  const WORD count = static_cast<WORD>(group[4] | group[5] << 8);
  ASSERT_EQ(group.size(), 6u + 14u * count);
  std::set<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* entry = group.data() + 6 + 14 * i;
    const int width = entry[0];
    const int height = entry[1];
    const WORD id = static_cast<WORD>(entry[12] | entry[13] << 8);
    EXPECT_EQ(width, height);
    sizes.insert(width);
    std::vector<BYTE> image = resourceBytes(MAKEINTRESOURCEW(id), RT_ICON);
    ASSERT_FALSE(image.empty()) << "image " << id;
    const HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()),
                                                TRUE, 0x00030000, width, height, 0);
    EXPECT_NE(icon, nullptr) << width << " pixels";
    if (icon) DestroyIcon(icon);
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 32, 48}));
  FreeLibrary(module);
}

int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

// The caption and the task bar take the class's small and large icon.
TEST_F(WindowTest, TheWindowClassCarriesTheIconInBothSizes) {
  Start();
  const auto big = reinterpret_cast<HICON>(GetClassLongPtrW(top_, GCLP_HICON));
  const auto smallIcon = reinterpret_cast<HICON>(GetClassLongPtrW(top_, GCLP_HICONSM));
  ASSERT_NE(big, nullptr);
  ASSERT_NE(smallIcon, nullptr);
  EXPECT_EQ(IconWidth(big), GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(IconWidth(smallIcon), GetSystemMetrics(SM_CXSMICON));
}

}  // namespace
}  // namespace q734::testing
