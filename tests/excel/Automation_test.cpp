// The automation layer against the stand-in: late-bound calls by name, and
// the text every failure carries.
#include "Automation.h"

#include <gtest/gtest.h>

#include "AutomationError.h"
#include "StandIn.h"

namespace excel {
namespace {

using testing::CellOf;
using testing::TextOf;

class AutomationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testing::RegisterStandIn()); }
  void SetUp() override {
    testing::StopAllStandIns();
    app = CreateObject(L"Excel.Application");
    book = Call(Get(app, L"Workbooks"), L"Add");
    sheet = Get(book, L"WorkSheets", {UniqueVariant::Int32(1)});
  }
  void TearDown() override {
    sheet.Reset();
    book.Reset();
    app.Reset();
    testing::StopAllStandIns();
  }

  // The error a call raises; fails the test when it raises none.
  template <class F>
  AutomationError ErrorOf(F&& call) {
    try {
      call();
    } catch (const AutomationError& e) {
      return e;
    }
    ADD_FAILURE() << "no error";
    return AutomationError(S_OK, L"", L"");
  }

  ComApartment apartment;
  UniqueVariant app;
  UniqueVariant book;
  UniqueVariant sheet;
};

TEST_F(AutomationTest, ReadsWritesAndCallsByName) {
  const UniqueVariant cell = CellOf(sheet, 4, 3);
  Put(cell, L"Value", UniqueVariant::Text(std::wstring_view(L"長さ 12.5")));
  Put(cell, L"HorizontalAlignment", UniqueVariant::Int16(-4152));
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 4, 3), L"Value")), L"長さ 12.5");
  EXPECT_EQ(Get(cell, L"HorizontalAlignment").ToInt32(L""), -4152);
  EXPECT_EQ(Get(cell, L"Row").ToInt32(L""), 4);
  EXPECT_EQ(Get(cell, L"Column").ToInt32(L""), 3);
  const UniqueVariant block = Get(sheet, L"Range",
                                  {UniqueVariant::Text(std::wstring_view(L"B2")),
                                   UniqueVariant::Text(std::wstring_view(L"C3"))});
  Put(block, L"NumberFormatLocal", UniqueVariant::Text(std::wstring_view(L"@")));
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 3, 3), L"NumberFormatLocal")), L"@");
  EXPECT_EQ(TextOf(Get(CellOf(sheet, 4, 3), L"NumberFormatLocal")), L"G/標準");
  Call(sheet, L"Activate");
}

TEST_F(AutomationTest, FailuresCarryTheServersDescription) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const wchar_t* member;
    const wchar_t* textPart;
  };
  const auto text = [](const wchar_t* s) { return UniqueVariant::Text(std::wstring_view(s)); };
  const Case cases[] = {
      {"column past ZZ",
       [&] {
         Get(sheet, L"Range", {text(L"ZZ1"), text(L"AAA1")});
       },
       L"Range", L"無効"},
      {"malformed address",
       [&] {
         Get(sheet, L"Range", {text(L"[A1"), text(L"B2")});
       },
       L"Range", L"無効"},
      {"text where a number belongs",
       [&] {
         Get(sheet, L"Cells", {text(L"1"), text(L"2")});
       },
       L"Cells", L"型"},
      {"missing workbook",
       [&] { Call(Get(app, L"Workbooks"), L"Open", {text(L"C:\\no\\such\\book.xlsx")}); }, L"Open",
       L"C:\\no\\such\\book.xlsx"},
      {"sheet of a closed workbook",
       [&] {
         Call(book, L"Close");
         Call(sheet, L"Activate");
       },
       L"Activate", L"閉じられて"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AutomationError e = ErrorOf(c.call);
    EXPECT_EQ(e.Code(), static_cast<HRESULT>(0x800A03ECL));
    EXPECT_NE(e.Text().find(c.textPart), std::wstring::npos);
    EXPECT_EQ(e.Context(), c.member);
    EXPECT_NE(e.DisplayText().find(e.Text()), std::wstring::npos);
  }
}

TEST_F(AutomationTest, FailuresWithoutDescriptionCarryTheSystemText) {
  const AutomationError unknown = ErrorOf([&] { Get(app, L"NoSuchMember"); });
  EXPECT_EQ(unknown.Code(), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(unknown.Text(), SystemErrorText(DISP_E_UNKNOWNNAME));
  EXPECT_FALSE(unknown.Text().empty());
  EXPECT_EQ(unknown.Context(), L"NoSuchMember");

  const AutomationError noClass = ErrorOf([] { CreateObject(L"No.Such.Application"); });
  EXPECT_EQ(noClass.Text(), SystemErrorText(noClass.Code()));
  EXPECT_TRUE(FAILED(noClass.Code()));

  // Reading a property with PROPERTYPUT only is not the server's business:
  // Excel's Caption cannot be written.
  const AutomationError readOnly =
      ErrorOf([&] { Put(app, L"Caption", UniqueVariant::Text(std::wstring_view(L"x"))); });
  EXPECT_EQ(readOnly.Code(), DISP_E_MEMBERNOTFOUND);
}

TEST_F(AutomationTest, CallsOnAnEmptyReferenceFail) {
  const UniqueVariant empty;
  const AutomationError e = ErrorOf([&] { Get(empty, L"WorkSheets", {UniqueVariant::Int32(1)}); });
  EXPECT_EQ(e.Code(), E_POINTER);
  EXPECT_EQ(e.Context(), L"WorkSheets");
  EXPECT_FALSE(e.Text().empty());
}

}  // namespace
}  // namespace excel
