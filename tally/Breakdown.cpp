#include "Breakdown.h"

#include <string>

#include "EntityRecords.h"
#include "MyFunc.h"
#include "PageModel.h"

namespace tally {

using JwwGaibu::Integer;

namespace {

std::u16string Hex(Integer g) {
  return InGroupRange(g) ? std::u16string(1, u"0123456789ABCDEF"[g]) : MyFunc::IntToStrEx(g);
}

std::u16string ScaleText(double scale) { return u"1/" + MyFunc::FloatToStrEx(scale); }

}  // namespace

std::u16string MoreItemsText(std::size_t rest) {
  return u"ほか " + MyFunc::IntToStrEx(static_cast<Integer>(rest)) + u" 件";
}

bool NeedsAttention(const Breakdown& b) {
  return b.ellipses.count > 0 || b.ellipticSolids.count > 0 || b.lines.count > 0 ||
         b.curves.count > 0 || b.negativeRadii.count > 0 || b.scaleMismatches > 0 ||
         !b.unusableScaleGroups.empty() || !b.realSizeGroups.empty();
}

std::u16string AttentionText() {
  std::u16string tab;
  for (const Page& page : kPages) {
    if (page.grid == &ResultPages::SG6) tab = page.tab;
  }
  // The tab's caption without the mark of its access key.
  std::erase(tab, u'&');
  return u"確認事項があります（" + tab + u"）";
}

std::vector<BreakdownRow> BreakdownRows(const Breakdown& b) {
  const RunFormat& f = b.format;
  std::vector<BreakdownRow> rows;
  using Number = std::optional<ShownNumber>;
  const auto row = [&](std::u16string_view label, Number count = {}, Number length = {},
                       std::u16string_view note = {}, RowKind kind = RowKind::Data) {
    BreakdownRow& r = rows.emplace_back();
    r.kind = kind;
    r.cells[0] = label;
    r.cells[3] = note;
    if (count) {
      r.cells[1] = count->text;
      r.count = count->number;
    }
    if (length) {
      r.cells[2] = length->text;
      r.length = length->number;
    }
    return &r;
  };
  const auto section = [&](std::u16string_view title) {
    if (!rows.empty()) row({}, {}, {}, {}, RowKind::Blank);
    row(title, {}, {}, {}, RowKind::Section);
  };
  const auto measured = [&](std::u16string_view label, const KindTally& k,
                            std::u16string_view note = {}) {
    row(label, CountNumber(k.count), f.NumberOfSum(k.length), note);
  };
  const auto counted = [&](std::u16string_view label, Integer n, std::u16string_view note = {}) {
    return row(label, CountNumber(n), {}, note);
  };

  section(u"集計した図形");
  measured(u"線", b.counted[0]);
  measured(u"円・円弧", b.counted[1]);
  measured(u"線形ソリッド", b.counted[2]);
  measured(u"円周ソリッド", b.counted[3]);

  section(u"集計しなかった図形");
  constexpr std::u16string_view kNotInTotals = u"合計に含みません（長さは楕円の実長）";
  measured(u"楕円・楕円弧", b.ellipses, kNotInTotals);
  measured(u"楕円の円周ソリッド", b.ellipticSolids, kNotInTotals);
  counted(u"ブロック", b.blocks, u"Jw_cadはブロックの中身を書き出さないため、長さは分かりません");
  counted(u"寸法", b.dimensions);
  counted(u"文字", b.texts);
  counted(u"点", b.points);
  counted(u"その他のソリッド", b.otherSolids);

  section(kBlocksByNameTitle);
  std::int32_t block = 0;
  for (const auto& [name, n] : b.blocksByName) {
    counted(name.empty() ? u"（名前なし）" : name, n)->block = block++;
  }

  section(u"確認");
  const auto overlap = [&](std::u16string_view label, const OverlapFinding& o,
                           std::u16string_view note) {
    row(label, CountNumber(o.count), f.NumberOfSum(o.length), o.count > 0 ? note : u"なし");
  };
  overlap(u"重複した線", b.lines, u"他の線と重なっている線の数と、二重に数えた長さ");
  overlap(u"重複した円・円弧", b.curves, u"他の円・円弧と重なっているものの数と、二重に数えた長さ");
  row(u"負の半径", CountNumber(b.negativeRadii.count), f.NumberOfSum(b.negativeRadii.length),
      b.negativeRadii.count > 0 ? u"半径が負の円・円弧・円周ソリッドの数と、合計に入った負の長さ"
                                : u"なし");
  counted(u"縮尺", b.scaleMismatches,
          b.scaleMismatches > 0 ? u"長さ×縮尺が寸法値と0.5%を超えて違う寸法" : u"なし");
  for (const ScaleMismatch& m : b.mismatchesListed) {
    row(u"縮尺 [" + Hex(m.group) + u"]", {}, f.NumberOfSum(f.InUnit(m.length)),
        u"寸法値 " + m.text + u"（縮尺 " + ScaleText(m.scale) + u"）");
  }
  const auto unlisted = static_cast<std::size_t>(b.scaleMismatches) - b.mismatchesListed.size();
  if (b.scaleMismatches > 0 && unlisted > 0) {
    row(u"縮尺", {}, {}, MoreItemsText(unlisted), RowKind::Note);
  }
  // A check of layer groups: how many, and which with what scale.
  const auto groups = [&](std::u16string_view label, const GroupScales& found,
                          std::u16string_view why) {
    std::u16string note = u"なし";
    if (!found.empty()) {
      note = why;
      for (std::size_t i = 0; i < found.size(); ++i) {
        note += i > 0 ? u"、[" : u"（[";
        note += Hex(found[i].first);
        note += u"] ";
        note += ScaleText(found[i].second);
      }
      note += u"）";
    }
    counted(label, static_cast<Integer>(found.size()), note);
  };
  groups(u"縮尺が0以下", b.unusableScaleGroups,
         u"縮尺が0以下か読めないため、長さが0か負になっています");
  groups(u"実寸のデータ", b.realSizeGroups,
         u"bzがなく座標が実寸のため、長さに縮尺が掛かっています");
  return rows;
}

void PutBreakdownPage(const std::vector<BreakdownRow>& rows, Grid& grid) {
  grid = BreakdownGrid(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BreakdownRow& row = rows[i];
    const int r = static_cast<int>(i) + 1;
    for (int c = 0; c < kSG6Columns; ++c)
      grid.SetCell(r, c, row.cells[static_cast<std::size_t>(c)]);
    if (row.count) grid.SetNumber(r, 1, {*row.count, row.cells[1]});
    if (row.length) grid.SetNumber(r, 2, {*row.length, row.cells[2]});
    grid.SetRow(r, row.kind, RowSource{.block = row.block});
  }
}

}  // namespace tally
