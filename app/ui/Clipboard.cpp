#include "Clipboard.h"

#include <cstring>
#include <string>

#include "TextTable.h"

namespace ui {

namespace {

// Memory the clipboard takes over once SetClipboardData succeeds.
bool PutBytes(UINT format, const void* data, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return false;
  void* target = GlobalLock(memory);
  if (!target) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, data, size);
  GlobalUnlock(memory);
  if (!SetClipboardData(format, memory)) {
    GlobalFree(memory);
    return false;
  }
  return true;
}

// Another program may hold the clipboard for a moment; a few short tries
// spare the user a copy that silently did nothing.
bool OpenClipboardPatiently(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

bool PutTableOnClipboard(HWND owner, const layout::TextTable& table) {
  const std::u16string text = layout::TabSeparatedText(table);
  const std::string html = layout::HtmlClipboardData(layout::HtmlTable(table));
  const UINT htmlFormat = RegisterClipboardFormatW(L"HTML Format");
  if (!OpenClipboardPatiently(owner)) return false;
  bool ok = EmptyClipboard() != FALSE;
  ok = ok && PutBytes(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  ok = ok && htmlFormat != 0 && PutBytes(htmlFormat, html.c_str(), html.size() + 1);
  CloseClipboard();
  return ok;
}

}  // namespace ui
