// The automation layer against the stand-in: late-bound calls by name, and
// the text every failure carries.
#include "Automation.h"

#include <gtest/gtest.h>

#include <functional>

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

// Names looked up once per MemberIds and reused; a reused id the server
// refuses is looked up again and the call repeated, once. The steps run in
// order against one MemberIds, each with the look-ups and calls the
// stand-in answered for it.
TEST_F(AutomationTest, ReusedIdsAreLookedUpAgainOnceWhenRefused) {
  MemberIds ids;
  const UniqueVariant text = UniqueVariant::Text(std::wstring_view(L"x"));
  struct Step {
    const char* what;
    std::function<void()> call;
    HRESULT error;  // S_OK: none
    std::int32_t lookups;
    std::int32_t invokes;
  };
  const Step steps[] = {
      {"the first call looks the name up", [&] { ids.Get(app, L"Caption"); }, S_OK, 1, 1},
      {"the next reuses its id", [&] { ids.Get(app, L"Caption"); }, S_OK, 0, 1},
      // Caption cannot be written: the reused id is refused, looked up again,
      // refused again, and that is the end of it.
      {"a refused id is tried again once", [&] { ids.Put(app, L"Caption", text); },
       DISP_E_MEMBERNOTFOUND, 1, 2},
      // The order to renumber is itself one look-up and one call.
      {"a renumbered member is found again",
       [&] {
         Put(app, L"RenumberAfter", UniqueVariant::Int32(0));
         ids.Get(app, L"Caption");
       },
       S_OK, 2, 3},
      {"and its new id is kept", [&] { ids.Get(app, L"Caption"); }, S_OK, 0, 1},
      {"an unknown name is kept nowhere", [&] { ids.Get(app, L"NoSuchMember"); },
       DISP_E_UNKNOWNNAME, 1, 0},
      {"so it is looked up every time", [&] { ids.Get(app, L"NoSuchMember"); }, DISP_E_UNKNOWNNAME,
       1, 0},
      {"an id just looked up is not looked up again",
       [&] { MemberIds().Put(app, L"Caption", text); }, DISP_E_MEMBERNOTFOUND, 1, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const testing::CallCounts before = testing::ReadCallCounts();
    HRESULT error = S_OK;
    try {
      step.call();
    } catch (const AutomationError& e) {
      error = e.Code();
    }
    const testing::CallCounts calls = testing::CallsBetween(before, testing::ReadCallCounts());
    EXPECT_EQ(error, step.error);
    EXPECT_EQ(calls.lookups, step.lookups);
    EXPECT_EQ(calls.invokes, step.invokes);
  }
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
