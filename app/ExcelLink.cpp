#include "ExcelLink.h"

#include <optional>

#include "ExePath.h"
#include "ui/Text.h"

int ExcelLink::Window::CheckedOption() {
  for (int option = 1; option <= 3; ++option) {
    if (form_.OptionChecked(option)) return option;
  }
  return 0;
}

std::wstring ExcelLink::Window::FileNameCaption() { return ui::Wide(form_.FileNameCaption()); }

void ExcelLink::Window::SetFileNameCaption(const std::wstring& caption) {
  form_.SetFileNameCaption(ui::FromWide(caption));
}

int ExcelLink::Window::WindowWidth() {
  RECT r{};
  GetWindowRect(form_.Handle(), &r);
  return r.right - r.left;
}

ExcelLink::ExcelLink(TForm1& form)
    : form_(form),
      window_(form),
      dialog_(form.Handle()),
      connection_(window_, dialog_, ui::Wide(ExePath)) {
  form_.SetExcelHooks({[this] { connection_.ButtonExeClick(); }, [this] { Button4Click(); },
                       [this] { connection_.Release(); }});
}

ExcelLink::~ExcelLink() { form_.SetExcelHooks({}); }

void ExcelLink::Button4Click() {
  const int index = form_.ActivePageIndex();
  // A page stopped while it was worked out holds nothing to send.
  const std::optional<layout::PageSources> sources = form_.SourcesOfPage(index);
  if (!sources) return;
  connection_.Button4Click(*sources, index,
                           form_.SendNumbers() ? layout::Cells::Numbers : layout::Cells::Texts);
}
