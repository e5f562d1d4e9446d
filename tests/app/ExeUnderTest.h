// The q734.exe that the tests examine from outside: the one this build made,
// or the one that Q734_EXE_UNDER_TEST names (tools/check-package.sh points
// it at the q734.exe unpacked from the zip).
#pragma once

#include <windows.h>

#include <string>

namespace q734::testing {

// A path of the build machine as a Windows program sees it: under Wine the
// host's root is drive Z:.
inline std::wstring WindowsPath(const std::string& host) {
  std::wstring path = host.starts_with("/") ? L"Z:" : L"";
  for (char c : host) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

// The value of Q734_EXE_UNDER_TEST; empty when it is not set.
inline std::wstring ExeNamedByEnvironment() {
  wchar_t buffer[MAX_PATH * 4] = {};
  const DWORD n = GetEnvironmentVariableW(L"Q734_EXE_UNDER_TEST", buffer, MAX_PATH * 4);
  return n > 0 && n < MAX_PATH * 4 ? std::wstring(buffer, n) : std::wstring();
}

inline std::wstring BuiltExe() { return WindowsPath(Q734_EXE); }

inline std::wstring ExeUnderTest() {
  const std::wstring named = ExeNamedByEnvironment();
  return named.empty() ? BuiltExe() : named;
}

}  // namespace q734::testing
