// The status line on its own, in a panel as in the window: it answers for
// its text at once, keeps a new text off the screen and away from other
// processes until it is repainted, and then draws just as a static text
// control with the same text does.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/Handles.h"
#include "ui/Panel.h"
#include "ui/StatusLine.h"

namespace q734::testing {
namespace {

// No system colour: a line drawn in it has asked its parent.
constexpr COLORREF kPanelColour = RGB(192, 220, 160);
constexpr COLORREF kOwnColour = RGB(250, 240, 200);
constexpr int kLineWidth = 498;  // as wide as the window's status line
constexpr int kLineHeight = 16;

using Pixels = std::vector<DWORD>;

// The client area of a control, either as it is on screen or as the
// control prints itself into a bitmap.
enum class Source { Screen, Print };

Pixels PixelsOf(HWND hwnd, Source source) {
  RECT r;
  GetClientRect(hwnd, &r);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.right;
  info.bmiHeader.biHeight = -r.bottom;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const HDC window = GetDC(hwnd);
  const HDC memory = CreateCompatibleDC(window);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  Pixels pixels;
  if (memory && bitmap && bits) {
    const HGDIOBJ old = SelectObject(memory, bitmap);
    if (source == Source::Screen) {
      BitBlt(memory, 0, 0, r.right, r.bottom, window, 0, 0, SRCCOPY);
    } else {
      SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    }
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    pixels.assign(p, p + static_cast<std::size_t>(r.right) * static_cast<std::size_t>(r.bottom));
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  ReleaseDC(hwnd, window);
  return pixels;
}

// How many pixels two pictures of the same area differ in.
int Differing(const Pixels& a, const Pixels& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

// The pixels not in the colour of the top left corner, which a centred
// line of text never reaches: none for a line with no text.
int Ink(const Pixels& picture) {
  int n = 0;
  for (DWORD pixel : picture) n += pixel != picture.front() ? 1 : 0;
  return n;
}

// The text the system keeps for a window, which is what GetWindowText
// gives another process; it never asks the window itself.
std::wstring SystemText(HWND hwnd) {
  std::wstring text(1024, L'\0');
  text.resize(static_cast<std::size_t>(
      InternalGetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Counts the paint messages a window gets.
class PaintCounter {
 public:
  explicit PaintCounter(HWND hwnd) : hwnd_(hwnd) {
    SetWindowSubclass(hwnd_, &PaintCounter::Proc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~PaintCounter() {
    if (IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, &PaintCounter::Proc, 1);
  }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  int Paints() const { return paints_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    if (msg == WM_PAINT) ++reinterpret_cast<PaintCounter*>(data)->paints_;
    return DefSubclassProc(hwnd, msg, wParam, lParam);
  }

  HWND hwnd_;
  int paints_ = 0;
};

// A static text control as the status line used to be, for comparison.
class StaticText : public ui::Control {
 public:
  void Create(HWND parent, const ui::Bounds& bounds, HFONT font) {
    CreateWindowOf(parent, WC_STATICW, WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0, 2, bounds, {},
                   font);
  }
};

class StatusLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    panelClass_ = ui::Panel::Register(instance);
    lineClass_ = ui::StatusLine::Register(instance);
    font_ = ui::CreateUiFont(L"Tahoma", 13);
    top_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kLineWidth + 20,
                           3 * kLineHeight, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(top_, nullptr);
    panel_.Create(top_, {0, 0, kLineWidth + 20, 3 * kLineHeight}, {kPanelColour, false, false},
                  font_.get());
    line_.Create(panel_.Handle(), 1, {0, 0, kLineWidth, kLineHeight}, u"", font_.get());
    ShowWindow(top_, SW_SHOWNOACTIVATE);
    UpdateWindow(top_);
    ASSERT_TRUE(PumpUntilIdle(nullptr));
  }
  void TearDown() override {
    if (top_) DestroyWindow(top_);
  }

  HWND Line() const { return line_.Handle(); }

  std::unique_ptr<ui::WindowClass> panelClass_;
  std::unique_ptr<ui::WindowClass> lineClass_;
  ui::UniqueFont font_;
  HWND top_ = nullptr;
  ui::Panel panel_;
  ui::StatusLine line_;
};

TEST_F(StatusLineTest, AnswersWithTheLastTextSetAndTheFontItWasGiven) {
  const std::wstring texts[] = {
      L"線長集計を実行します",
      L"",
      L"線長集計実行中(ESC:中断)：1,000／1,000,000",
      std::wstring(5000, L'長') + L"end",  // longer than any fixed buffer would be
      L"a",
      L"",
  };
  for (const std::wstring& text : texts) {
    const auto size = text.size();
    ASSERT_TRUE(SetWindowTextW(Line(), text.c_str()));
    EXPECT_EQ(GetWindowTextLengthW(Line()), static_cast<int>(size)) << size;
    EXPECT_TRUE(TextOf(Line()) == U16(text)) << "a text of " << size << " characters";

    // A short buffer takes what fits and its terminator.
    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    const LRESULT copied = SendMessageW(Line(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(copied, static_cast<LRESULT>(std::min<std::size_t>(size, 3))) << size;
    EXPECT_EQ(std::wstring(buffer), text.substr(0, 3)) << size;
    // No room at all: nothing is written.
    buffer[0] = L'x';
    EXPECT_EQ(SendMessageW(Line(), WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], L'x');
  }

  EXPECT_EQ(SendMessageW(Line(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font_.get()));
  const ui::UniqueFont other = ui::CreateUiFont(L"Tahoma", 20);
  SendMessageW(Line(), WM_SETFONT, reinterpret_cast<WPARAM>(other.get()), FALSE);
  EXPECT_EQ(SendMessageW(Line(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(other.get()));
  SendMessageW(Line(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

TEST_F(StatusLineTest, ANewTextShowsAndReachesOtherProcessesOnlyWithARepaint) {
  ASSERT_EQ(PixelsOf(Line(), Source::Screen).size(),
            static_cast<std::size_t>(kLineWidth * kLineHeight));
  ASSERT_EQ(Ink(PixelsOf(Line(), Source::Screen)), 0);
  const PaintCounter counter(Line());
  std::u16string last;
  for (int count = 1; count <= 300; count += 100) {
    last = u"線長集計実行中(ESC:中断)：" + U16(std::to_wstring(count)) + u"／300";
    line_.SetText(last);
  }
  // Nothing painted, nothing left to paint, nothing drawn behind the
  // paint messages' back, and the system still has the old text.
  EXPECT_EQ(counter.Paints(), 0);
  EXPECT_FALSE(GetUpdateRect(Line(), nullptr, FALSE));
  EXPECT_EQ(Ink(PixelsOf(Line(), Source::Screen)), 0);
  EXPECT_EQ(SystemText(Line()), L"");
  EXPECT_EQ(TextOf(Line()), last);

  // The repaint shows the last text, the one the line prints now.
  line_.ShowText();
  EXPECT_GE(counter.Paints(), 1);
  const Pixels shown = PixelsOf(Line(), Source::Screen);
  EXPECT_GT(Ink(shown), 0);
  EXPECT_EQ(Differing(shown, PixelsOf(Line(), Source::Print)), 0);
  EXPECT_EQ(SystemText(Line()), W(last));

  // And an empty text clears the line.
  line_.SetText(u"");
  EXPECT_EQ(Differing(PixelsOf(Line(), Source::Screen), shown), 0);
  line_.ShowText();
  EXPECT_EQ(Ink(PixelsOf(Line(), Source::Screen)), 0);
  EXPECT_EQ(SystemText(Line()), L"");
}

TEST_F(StatusLineTest, DrawsJustAsAStaticTextControlWithTheSameText) {
  StaticText reference;
  reference.Create(panel_.Handle(), {0, 2 * kLineHeight, kLineWidth, kLineHeight}, font_.get());
  struct Case {
    std::u16string text;
    bool enabled;
  };
  const Case cases[] = {
      {u"", true},
      {u"線長集計を実行しました", true},
      {u"線長集計実行中(ESC:中断)：12,345／1,000,000", true},
      {u"&A\tB", true},  // no access key underlined; the tab expanded
      {u"EXCELで表を挿入する位置(左上)を選択し［EXCELへ］をクリックして下さい。 "
       u"EXCELで表を挿入する位置(左上)を選択し［EXCELへ］をクリックして下さい。",
       true},  // too wide: broken between words as the static text breaks it
      {u"EXCELへデータ送信中です", false},
  };
  ui::Control* const both[] = {&line_, &reference};
  // First in the panel's own colours, then in a colour the panel keeps for
  // the two, with text that stays black when they are disabled: the grey is
  // then theirs to draw.
  for (const bool ownBackground : {false, true}) {
    if (ownBackground) {
      for (const ui::Control* control : both) panel_.SetChildBackground(*control, kOwnColour);
    }
    for (const Case& c : cases) {
      for (ui::Control* control : both) {
        control->SetText(c.text);
        control->SetEnabled(c.enabled);
      }
      line_.ShowText();
      reference.RepaintNow();
      const Pixels drawn = PixelsOf(Line(), Source::Screen);
      EXPECT_EQ(Differing(drawn, PixelsOf(reference.Handle(), Source::Screen)), 0)
          << ownBackground << " " << W(c.text).size();
      EXPECT_EQ(Ink(drawn) > 0, !c.text.empty()) << ownBackground << " " << W(c.text).size();
    }
  }
}

}  // namespace
}  // namespace q734::testing
