#include "AutomationError.h"

#include <array>
#include <utility>

#include "Unicode.h"

namespace excel {

namespace {

std::wstring HexCode(HRESULT hr) {
  std::wstring s = L"0x";
  const auto v = static_cast<unsigned long>(hr);
  for (int shift = 28; shift >= 0; shift -= 4) {
    s.push_back(L"0123456789ABCDEF"[(v >> shift) & 0xF]);
  }
  return s;
}

}  // namespace

AutomationError::AutomationError(HRESULT hr, std::wstring text, std::wstring context)
    // what() of a std::exception is narrow; UTF-8 keeps the Japanese texts.
    : std::runtime_error(MyFunc::ToUtf8(text)),
      hr_(hr),
      text_(std::move(text)),
      context_(std::move(context)) {}

std::wstring AutomationError::DisplayText() const {
  if (context_.empty()) return text_;
  return text_ + L"\r\n(" + context_ + L")";
}

std::wstring SystemErrorText(HRESULT hr) {
  std::array<wchar_t, 1024> buffer{};
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, static_cast<DWORD>(hr), 0, buffer.data(),
                                 static_cast<DWORD>(buffer.size()), nullptr);
  std::wstring text(buffer.data(), n);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
    text.pop_back();
  }
  if (text.empty()) return L"エラー " + HexCode(hr);
  return text;
}

void ThrowIfFailed(HRESULT hr, std::wstring_view context) {
  if (FAILED(hr)) {
    throw AutomationError(hr, SystemErrorText(hr), std::wstring(context));
  }
}

}  // namespace excel
