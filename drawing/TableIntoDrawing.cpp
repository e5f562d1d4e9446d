#include "TableIntoDrawing.h"

#include "MyFunc.h"
#include "PageModel.h"
#include "TableBounds.h"
#include "TextFile.h"

namespace drawing {

using JwwGaibu::TJGdata;

namespace {

// The writer leaves out what is current already, so only what the table
// changed comes back.
void RestoreHeader(const HeaderAttributes& header, TJGdata& out) {
  out.S_Ltp(header.ltp);
  out.S_Col(header.col);
  const JwwGaibu::TextKind& k = header.kind;
  out.S_Mjs(k.kind, k.w, k.h, k.d, k.col);
}

}  // namespace

void WriteTable(const TableDrawing& table, TJGdata& out) {
  out.SendMem(u"bz");
  const JwwGaibu::TextKind& k = table.kind;
  out.S_Mjs(k.kind, k.w, k.h, k.d, k.col);
  for (const PlacedText& t : table.texts) {
    out.S_Mbs(t.cc);
    // A direction must have a length; a kind of zero width would give none.
    out.S_Text(0, t.x, t.y, t.width > 1e-10 ? t.width : 1.0, 0.0, t.text);
  }
  out.S_Ltp(1);
  for (const Segment& s : table.lines) out.S_Line(s.x1, s.y1, s.x2, s.y2);
  for (const Marker& m : table.markers) out.S_Mark(m.x, m.y, 1.0, 0.0, m.code);
  RestoreHeader(table.header, out);
  out.S_Comment(std::u16string(kDrawnNotice));
}

namespace {

// A store of its own for the output, so that the window's store and its
// writer state are left as they are and a second press writes the same.
// Writes nothing and says why when the table cannot be drawn.
std::u16string FillOutput(const TJGdata& JG, const layout::PageSources& sources, int pageIndex,
                          const tally::TallyChoices& choices, const TableOptions& options,
                          TJGdata& out) {
  out.MojiCode = JG.MojiCode;
  out.S_Init();
  const TableDrawing table = LayOutTable(sources, pageIndex, choices, JG, options);
  std::u16string whyNot = WhyNotDrawable(table);
  if (whyNot.empty()) WriteTable(table, out);
  return whyNot;
}

constexpr std::u16string_view kCannot = u"図面に書き込めません：";
constexpr std::u16string_view kUnchanged = u"。JWC_TEMP.TXT は元のままです";

WriteResult Failure(std::u16string_view what) {
  return {false, std::u16string(kCannot) + std::u16string(what)};
}

}  // namespace

std::vector<std::u16string> TableLines(const TJGdata& JG, const layout::PageSources& sources,
                                       int pageIndex, const tally::TallyChoices& choices,
                                       const TableOptions& options, std::u16string* whyNot) {
  TJGdata out;
  std::u16string reason = FillOutput(JG, sources, pageIndex, choices, options, out);
  if (whyNot != nullptr) *whyNot = std::move(reason);
  return {out.t_Mem.begin(), out.t_Mem.begin() + out.t_MemN};
}

WriteResult WriteTableIntoDrawing(const TJGdata& JG, const layout::PageSources& sources,
                                  int pageIndex, const tally::TallyChoices& choices,
                                  const std::u16string& tempFile, const TableOptions& options) {
  if (tally::PageAt(pageIndex) == nullptr) return Failure(u"このページは表にできません");
  if (!MyFunc::FileExistsEx(tempFile)) {
    return Failure(u"JWC_TEMP.TXT が見つかりません（" + tempFile + u"）");
  }
  TJGdata out;
  if (const std::u16string whyNot = FillOutput(JG, sources, pageIndex, choices, options, out);
      !whyNot.empty()) {
    return Failure(whyNot + std::u16string(kUnchanged));
  }
  std::string bytes;
  const MyFunc::ReplaceResult replaced = out.TempFileBytes(bytes)
                                             ? MyFunc::ReplaceFileBytes(tempFile, bytes)
                                             : MyFunc::ReplaceResult::NotWritten;
  if (replaced == MyFunc::ReplaceResult::NotWritten) {
    return Failure(tempFile + u" の隣に新しいファイルを書き込めませんでした" +
                   std::u16string(kUnchanged));
  }
  if (replaced == MyFunc::ReplaceResult::NotReplaced) {
    return Failure(u"JWC_TEMP.TXT を置き換えられませんでした" + std::u16string(kUnchanged));
  }
  return {true, {}};
}

}  // namespace drawing
