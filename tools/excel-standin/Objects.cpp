#include "Objects.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <iterator>

namespace standin {

namespace {

constexpr std::int32_t kAlignments[] = {1, -4131, -4108, -4152, 5, -4130, 7, -4117};

std::wstring WindowText(HWND window) {
  std::array<wchar_t, 512> text{};
  const int n = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return std::wstring(text.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

// The shortest text that reads back as v: seventeen significant digits
// always do, fewer often.
std::wstring NumberText(double v) {
  for (int digits = 1;; ++digits) {
    wchar_t text[40];
    swprintf(text, 40, L"%.*g", digits, v);
    if (digits >= 17 || wcstod(text, nullptr) == v) return text;
  }
}

void RefuseIfClosed(const WorkbookData& book) {
  if (book.closed) throw Refusal{L"このシートのブックは閉じられています。"};
}

// ---------------------------------------------------------------- Range --

class Range final : public DispatchObject {
 public:
  Range(std::shared_ptr<ExcelState> state, std::shared_ptr<WorkbookData> book,
        std::shared_ptr<SheetData> sheet, Area area)
      : DispatchObject(state->dispatch),
        state_(std::move(state)),
        book_(std::move(book)),
        sheet_(std::move(sheet)),
        area_(area) {}

 private:
  enum : DISPID {
    kValue = 1,
    kNumberFormatLocal,
    kHorizontalAlignment,
    kRow,
    kColumn,
    kCells,
    kSelect,
    kAlignmentType,
    kAddress,
    kDump
  };
  std::span<const Member> Members() const noexcept override {
    static constexpr Member members[] = {
        {L"Value", kValue, true, true, false},
        {L"NumberFormatLocal", kNumberFormatLocal, true, true, false},
        {L"HorizontalAlignment", kHorizontalAlignment, true, true, false},
        {L"Row", kRow, true, false, false},
        {L"Column", kColumn, true, false, false},
        {L"Cells", kCells, true, false, false},
        {L"Select", kSelect, false, false, true},
        // For tests: the type the alignment of the first cell was sent as.
        {L"AlignmentType", kAlignmentType, true, false, false},
        {L"Address", kAddress, true, false, false},
        // For tests: every cell of the range in one text, row by row; per
        // cell value, number format, alignment, the alignment's type and
        // the value's type, separated by U+001F, each cell ended by U+001E.
        {L"Dump", kDump, true, false, false},
    };
    return members;
  }

  template <class F>
  void EachCell(F&& f) {
    for (std::int32_t r = area_.top; r <= area_.bottom; ++r) {
      for (std::int32_t c = area_.left; c <= area_.right; ++c) {
        f(sheet_->cells[{r, c}]);
      }
    }
    std::erase_if(sheet_->cells, [](const auto& kv) { return kv.second.Blank(); });
  }

  CellData First() const {
    const auto it = sheet_->cells.find({area_.top, area_.left});
    return it == sheet_->cells.end() ? CellData{} : it->second;
  }

  std::wstring AddressText() const {
    auto name = [](std::int32_t r, std::int32_t c) {
      std::wstring letters;
      for (std::int32_t n = c; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<wchar_t>(L'A' + (n - 1) % 26));
      }
      return L"$" + letters + L"$" + std::to_wstring(r);
    };
    std::wstring text = name(area_.top, area_.left);
    if (area_.bottom != area_.top || area_.right != area_.left) {
      text += L":" + name(area_.bottom, area_.right);
    }
    return text;
  }

  void Do(DISPID id, Access access, const Args& args, const VARIANT* value,
          VARIANT* result) override {
    RefuseIfClosed(*book_);
    switch (id) {
      case kValue:
        args.Expect(0, 0);
        if (access == Access::Put) {
          std::wstring text;
          double number = 0;
          if (value->vt == VT_BSTR) {
            text.assign(value->bstrVal, SysStringLen(value->bstrVal));
          } else if (value->vt == VT_R8) {
            number = value->dblVal;
            text = NumberText(number);
          } else if (value->vt != VT_EMPTY) {
            // The program sends texts and doubles only; anything else shows
            // a mistake.
            throw Refusal{L"Value: 型が一致しません (文字列か数値が必要です)。"};
          }
          const VARTYPE type = text.empty() && value->vt != VT_R8 ? VARTYPE{VT_EMPTY} : value->vt;
          EachCell([&](CellData& cell) {
            cell.value = text;
            cell.valueType = type;
            cell.number = number;
          });
        } else if (const CellData first = First(); first.valueType == VT_R8) {
          result->vt = VT_R8;
          result->dblVal = first.number;
        } else if (!first.value.empty()) {
          SetText(result, first.value);
        }
        return;
      case kNumberFormatLocal:
        args.Expect(0, 0);
        if (access == Access::Put) {
          if (value->vt != VT_BSTR) throw Refusal{L"NumberFormatLocal: 型が一致しません。"};
          const std::wstring format(value->bstrVal, SysStringLen(value->bstrVal));
          EachCell([&](CellData& cell) { cell.format = format; });
        } else {
          SetText(result, First().format);
        }
        return;
      case kHorizontalAlignment:
        args.Expect(0, 0);
        if (access == Access::Put) {
          const std::int32_t a = IntValue(*value, L"HorizontalAlignment");
          if (std::find(std::begin(kAlignments), std::end(kAlignments), a) ==
              std::end(kAlignments)) {
            throw Refusal{L"HorizontalAlignment: 使えない値です。"};
          }
          const VARTYPE type = value->vt;
          EachCell([&](CellData& cell) {
            cell.alignment = a;
            cell.alignmentType = type;
          });
        } else {
          SetInt(result, First().alignment);
        }
        return;
      case kRow:
        args.Expect(0, 0);
        SetInt(result, area_.top);
        return;
      case kColumn:
        args.Expect(0, 0);
        SetInt(result, area_.left);
        return;
      case kCells: {
        args.Expect(1, 2);
        std::int32_t r = 0;
        std::int32_t c = 0;
        const std::int32_t width = area_.right - area_.left + 1;
        if (args.Count() == 1) {
          const std::int32_t i = args.Int(0);
          if (i < 1) throw Refusal{L"Cells: インデックスが有効範囲にありません。"};
          r = area_.top + (i - 1) / width;
          c = area_.left + (i - 1) % width;
        } else {
          r = area_.top + args.Int(0) - 1;
          c = area_.left + args.Int(1) - 1;
        }
        if (r < 1 || r > kMaxRow || c < 1 || c > kMaxColumn) {
          throw Refusal{L"Cells: インデックスが有効範囲にありません。"};
        }
        SetObject(result, NewObject<Range>(state_, book_, sheet_, Area{r, c, r, c}));
        return;
      }
      case kSelect:
        args.Expect(0, 0);
        if (state_->active != book_ || book_->sheets[book_->activeSheet] != sheet_) {
          throw Refusal{L"Select: 選択できません。シートがアクティブではありません。"};
        }
        sheet_->selection = area_;
        return;
      case kAlignmentType:
        args.Expect(0, 0);
        SetInt(result, First().alignmentType);
        return;
      case kAddress:
        args.Expect(0, 0);
        SetText(result, AddressText());
        return;
      case kDump: {
        args.Expect(0, 0);
        std::wstring text;
        for (std::int32_t r = area_.top; r <= area_.bottom; ++r) {
          for (std::int32_t c = area_.left; c <= area_.right; ++c) {
            const auto it = sheet_->cells.find({r, c});
            const CellData cell = it == sheet_->cells.end() ? CellData{} : it->second;
            text += cell.value + L'\x1f' + cell.format + L'\x1f' + std::to_wstring(cell.alignment) +
                    L'\x1f' + std::to_wstring(cell.alignmentType) + L'\x1f' +
                    std::to_wstring(cell.valueType) + L'\x1e';
          }
        }
        SetText(result, text);
        return;
      }
      default:
        throw Refusal{L"不明なメンバーです。"};
    }
  }

  std::shared_ptr<ExcelState> state_;
  std::shared_ptr<WorkbookData> book_;
  std::shared_ptr<SheetData> sheet_;
  Area area_;
};

// ------------------------------------------------------------ Worksheet --

class Worksheet final : public DispatchObject {
 public:
  Worksheet(std::shared_ptr<ExcelState> state, std::shared_ptr<WorkbookData> book,
            std::shared_ptr<SheetData> sheet)
      : DispatchObject(state->dispatch),
        state_(std::move(state)),
        book_(std::move(book)),
        sheet_(std::move(sheet)) {}

 private:
  enum : DISPID { kActivate = 1, kRange, kCells, kName, kStoredCells };
  std::span<const Member> Members() const noexcept override {
    static constexpr Member members[] = {
        {L"Activate", kActivate, false, false, true},
        {L"Range", kRange, true, false, false},
        {L"Cells", kCells, true, false, false},
        {L"Name", kName, true, false, false},
        // For tests: how many cells hold a value, a format or an alignment.
        {L"StoredCells", kStoredCells, true, false, false},
    };
    return members;
  }

  void Do(DISPID id, Access, const Args& args, const VARIANT*, VARIANT* result) override {
    RefuseIfClosed(*book_);
    switch (id) {
      case kActivate: {
        args.Expect(0, 0);
        state_->Activate(book_);
        const auto it = std::find(book_->sheets.begin(), book_->sheets.end(), sheet_);
        book_->activeSheet = static_cast<std::size_t>(it - book_->sheets.begin());
        return;
      }
      case kRange: {
        args.Expect(1, 2);
        std::wstring text = args.Text(0);
        if (args.Count() == 2) text += L":" + args.Text(1);
        const auto area = ParseArea(text);
        if (!area) throw Refusal{L"Range: アドレス「" + text + L"」は無効です。"};
        SetObject(result, NewObject<Range>(state_, book_, sheet_, *area));
        return;
      }
      case kCells: {
        args.Expect(2, 2);
        const std::int32_t r = args.Int(0);
        const std::int32_t c = args.Int(1);
        if (r < 1 || r > kMaxRow || c < 1 || c > kMaxColumn) {
          throw Refusal{L"Cells: インデックスが有効範囲にありません。"};
        }
        SetObject(result, NewObject<Range>(state_, book_, sheet_, Area{r, c, r, c}));
        return;
      }
      case kName:
        args.Expect(0, 0);
        SetText(result, sheet_->name);
        return;
      case kStoredCells:
        args.Expect(0, 0);
        SetInt(result, static_cast<std::int32_t>(sheet_->cells.size()));
        return;
      default:
        throw Refusal{L"不明なメンバーです。"};
    }
  }

  std::shared_ptr<ExcelState> state_;
  std::shared_ptr<WorkbookData> book_;
  std::shared_ptr<SheetData> sheet_;
};

// ------------------------------------------------------------- Workbook --

class Workbook final : public DispatchObject {
 public:
  Workbook(std::shared_ptr<ExcelState> state, std::shared_ptr<WorkbookData> book)
      : DispatchObject(state->dispatch), state_(std::move(state)), book_(std::move(book)) {}

 private:
  enum : DISPID { kWorkSheets = 1, kClose, kName, kFullName, kActivate };
  std::span<const Member> Members() const noexcept override {
    static constexpr Member members[] = {
        {L"WorkSheets", kWorkSheets, true, false, false},
        {L"Close", kClose, false, false, true},
        {L"Name", kName, true, false, false},
        {L"FullName", kFullName, true, false, false},
        {L"Activate", kActivate, false, false, true},
    };
    return members;
  }

  void Do(DISPID id, Access, const Args& args, const VARIANT*, VARIANT* result) override {
    if (book_->closed) throw Refusal{L"このブックは閉じられています。"};
    switch (id) {
      case kWorkSheets: {
        args.Expect(1, 1);
        const std::int32_t i = args.Int(0);
        if (i < 1 || static_cast<std::size_t>(i) > book_->sheets.size()) {
          throw Refusal{L"WorkSheets: インデックスが有効範囲にありません。"};
        }
        SetObject(result, NewObject<Worksheet>(state_, book_,
                                               book_->sheets[static_cast<std::size_t>(i - 1)]));
        return;
      }
      case kClose:
        // Excel's optional arguments (save changes, file name) are accepted
        // and ignored: the stand-in never saves.
        args.Expect(0, 3);
        state_->CloseBook(book_);
        return;
      case kName:
        args.Expect(0, 0);
        SetText(result, book_->name);
        return;
      case kFullName:
        args.Expect(0, 0);
        SetText(result, book_->fullName);
        return;
      case kActivate:
        args.Expect(0, 0);
        state_->Activate(book_);
        return;
      default:
        throw Refusal{L"不明なメンバーです。"};
    }
  }

  std::shared_ptr<ExcelState> state_;
  std::shared_ptr<WorkbookData> book_;
};

// ------------------------------------------------------------ Workbooks --

class Workbooks final : public DispatchObject {
 public:
  explicit Workbooks(std::shared_ptr<ExcelState> state)
      : DispatchObject(state->dispatch), state_(std::move(state)) {}

 private:
  enum : DISPID { kAdd = 1, kOpen, kCount };
  std::span<const Member> Members() const noexcept override {
    static constexpr Member members[] = {
        {L"Add", kAdd, false, false, true},
        {L"Open", kOpen, false, false, true},
        {L"Count", kCount, true, false, false},
    };
    return members;
  }

  void Do(DISPID id, Access, const Args& args, const VARIANT*, VARIANT* result) override {
    switch (id) {
      case kAdd: {
        args.Expect(0, 0);
        const std::wstring name = L"Book" + std::to_wstring(state_->nextBookNumber++);
        SetObject(result, NewObject<Workbook>(state_, state_->AddBook(name, name)));
        return;
      }
      case kOpen: {
        args.Expect(1, 1);
        const std::wstring path = args.Text(0);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (path.empty() || attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
          throw Refusal{L"ブック「" + path + L"」を開けません。ファイルがありません。"};
        }
        for (const auto& book : state_->books) {
          if (lstrcmpiW(book->fullName.c_str(), path.c_str()) == 0) {
            state_->Activate(book);
            SetObject(result, NewObject<Workbook>(state_, book));
            return;
          }
        }
        const std::size_t slash = path.find_last_of(L"\\/");
        const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
        SetObject(result, NewObject<Workbook>(state_, state_->AddBook(name, path)));
        return;
      }
      case kCount:
        args.Expect(0, 0);
        SetInt(result, static_cast<std::int32_t>(state_->books.size()));
        return;
      default:
        throw Refusal{L"不明なメンバーです。"};
    }
  }

  std::shared_ptr<ExcelState> state_;
};

// ---------------------------------------------------------- Application --

class Application final : public DispatchObject {
 public:
  explicit Application(std::shared_ptr<ExcelState> state)
      : DispatchObject(state->dispatch), state_(std::move(state)) {}

 private:
  enum : DISPID {
    kWorkbooks = 1,
    kVisible,
    kCaption,
    kActiveWorkbook,
    kSelection,
    kQuit,
    kInvokeCount,
    kLookupCount,
    kRenumberAfter,
    kBusyAfter
  };
  std::span<const Member> Members() const noexcept override {
    static constexpr Member members[] = {
        {L"Workbooks", kWorkbooks, true, false, false},
        {L"Visible", kVisible, true, true, false},
        {L"Caption", kCaption, true, false, false},
        {L"ActiveWorkbook", kActiveWorkbook, true, false, false},
        {L"Selection", kSelection, true, false, false},
        {L"Quit", kQuit, false, false, true},
        // For measurements: calls answered so far, this one included.
        {L"InvokeCount", kInvokeCount, true, false, false},
        {L"LookupCount", kLookupCount, true, false, false},
        // For tests: after this many more calls, every member of every
        // object gets a new id, and the ids given out so far are refused.
        {L"RenumberAfter", kRenumberAfter, false, true, false},
        // For tests: BusyAfter(calls, milliseconds) answers this many more
        // calls, then turns every call away as busy for that long.
        {L"BusyAfter", kBusyAfter, false, false, true},
    };
    return members;
  }

  void Do(DISPID id, Access access, const Args& args, const VARIANT* value,
          VARIANT* result) override {
    if (id == kBusyAfter) {
      args.Expect(2, 2);
      const std::int32_t calls = args.Int(0);
      const std::int32_t milliseconds = args.Int(1);
      if (calls < 0 || milliseconds < 0) throw Refusal{L"BusyAfter: 使えない値です。"};
      shared()->BusyAfter(calls, static_cast<DWORD>(milliseconds));
      return;
    }
    args.Expect(0, 0);
    switch (id) {
      case kWorkbooks:
        SetObject(result, NewObject<Workbooks>(state_));
        return;
      case kVisible:
        if (access == Access::Put) {
          ShowWindow(state_->window, BoolValue(*value, L"Visible") ? SW_SHOW : SW_HIDE);
        } else {
          SetBool(result, IsWindowVisible(state_->window) != FALSE);
        }
        return;
      case kCaption:
        SetText(result, WindowText(state_->window));
        return;
      case kActiveWorkbook:
        SetObject(result, state_->active ? NewObject<Workbook>(state_, state_->active) : nullptr);
        return;
      case kSelection: {
        const auto& book = state_->active;
        if (!book) {
          SetObject(result, nullptr);
          return;
        }
        const auto& sheet = book->sheets[book->activeSheet];
        SetObject(result, NewObject<Range>(state_, book, sheet, sheet->selection));
        return;
      }
      case kQuit:
        PostMessageW(state_->window, WM_CLOSE, 0, 0);
        return;
      case kInvokeCount:
        SetInt(result, static_cast<std::int32_t>(shared()->invokes));
        return;
      case kLookupCount:
        SetInt(result, static_cast<std::int32_t>(shared()->lookups));
        return;
      case kRenumberAfter: {
        const std::int32_t calls = IntValue(*value, L"RenumberAfter");
        if (calls < 0) throw Refusal{L"RenumberAfter: 使えない値です。"};
        shared()->callsBeforeRenumbering = calls;
        return;
      }
      default:
        throw Refusal{L"不明なメンバーです。"};
    }
  }

  std::shared_ptr<ExcelState> state_;
};

}  // namespace

IDispatch* NewApplication(std::shared_ptr<ExcelState> state) {
  return NewObject<Application>(std::move(state));
}

}  // namespace standin
