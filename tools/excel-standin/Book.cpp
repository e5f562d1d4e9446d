#include "Book.h"

#include <algorithm>

namespace standin {

std::shared_ptr<WorkbookData> ExcelState::AddBook(std::wstring name, std::wstring fullName) {
  auto book = std::make_shared<WorkbookData>();
  book->name = std::move(name);
  book->fullName = std::move(fullName);
  for (int i = 1; i <= 3; ++i) {
    auto sheet = std::make_shared<SheetData>();
    sheet->name = L"Sheet" + std::to_wstring(i);
    book->sheets.push_back(std::move(sheet));
  }
  books.push_back(book);
  active = book;
  return book;
}

void ExcelState::CloseBook(const std::shared_ptr<WorkbookData>& book) {
  book->closed = true;
  std::erase(books, book);
  if (active == book) active = books.empty() ? nullptr : books.back();
}

void ExcelState::Activate(const std::shared_ptr<WorkbookData>& book) { active = book; }

std::optional<std::pair<std::int32_t, std::int32_t>> ParseCell(const std::wstring& text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == L'$') ++i;
  std::int64_t column = 0;
  std::size_t letters = 0;
  for (; i < text.size() && letters < 4; ++i, ++letters) {
    wchar_t ch = text[i];
    if (ch >= L'a' && ch <= L'z') ch = static_cast<wchar_t>(ch - L'a' + L'A');
    if (ch < L'A' || ch > L'Z') break;
    column = column * 26 + (ch - L'A' + 1);
  }
  if (letters == 0 || letters > 3) return std::nullopt;
  if (i < text.size() && text[i] == L'$') ++i;
  std::int64_t row = 0;
  std::size_t digits = 0;
  for (; i < text.size(); ++i, ++digits) {
    const wchar_t ch = text[i];
    if (ch < L'0' || ch > L'9' || digits >= 8) return std::nullopt;
    row = row * 10 + (ch - L'0');
  }
  if (digits == 0 || row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn) {
    return std::nullopt;
  }
  return std::pair{static_cast<std::int32_t>(row), static_cast<std::int32_t>(column)};
}

std::optional<Area> ParseArea(const std::wstring& text) {
  const std::size_t colon = text.find(L':');
  const auto a = ParseCell(text.substr(0, colon));
  const auto b = colon == std::wstring::npos ? a : ParseCell(text.substr(colon + 1));
  if (!a || !b) return std::nullopt;
  return Area{std::min(a->first, b->first), std::min(a->second, b->second),
              std::max(a->first, b->first), std::max(a->second, b->second)};
}

}  // namespace standin
