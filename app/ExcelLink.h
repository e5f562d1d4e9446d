// Ties the window's Excel buttons to the Excel connection: the connection
// sees the window through a small interface, the real file dialog, and the
// window's own message boxes.
#pragma once

#include <string>

#include "ExcelConnection.h"
#include "SystemDialogs.h"
#include "TForm1.h"

class ExcelLink {
 public:
  // After the window has been shown, so that ExePath is known.
  explicit ExcelLink(TForm1& form);
  ~ExcelLink();
  ExcelLink(const ExcelLink&) = delete;
  ExcelLink& operator=(const ExcelLink&) = delete;

 private:
  class Window : public excel::ConnectionWindow {
   public:
    explicit Window(TForm1& form) : form_(form) {}
    int CheckedOption() override;
    std::wstring FileNameCaption() override;
    void SetFileNameCaption(const std::wstring& caption) override;
    int WindowWidth() override;
    void ShowConnected() override { form_.LockExcelOptions(); }
    void Information(const std::wstring& text, const std::wstring& title) override {
      form_.Boxes().Information(text, title);
    }
    void Error(const std::wstring& text) override { form_.Boxes().Error(text); }
    std::u16string StatusText() override { return form_.StatusText(); }
    void SetStatus(std::u16string_view text) override { form_.SetStatusText(text); }

   private:
    TForm1& form_;
  };

  void Button4Click();

  TForm1& form_;
  Window window_;
  excel::SystemWorkbookDialog dialog_;
  excel::ExcelConnection connection_;
};
