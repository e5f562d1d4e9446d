#include "Breakdown.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "ArcSweep.h"
#include "BreakdownCollector.h"
#include "EllipticArc.h"
#include "EntityRecords.h"
#include "MyFunc.h"
#include "ScaleCheck.h"

namespace tally {

using JwwGaibu::Integer;
using JwwGaibu::TJGdata;

namespace {

constexpr double kRadPerDegree = std::numbers::pi / 180;

std::u16string Hex(Integer g) {
  return InGroupRange(g) ? std::u16string(1, u"0123456789ABCDEF"[g]) : MyFunc::IntToStrEx(g);
}

std::u16string ScaleText(double scale) { return u"1/" + MyFunc::FloatToStrEx(scale); }

// How many records of an array an order entry may point to.
template <class Record, class Alloc>
Integer Stored(const std::vector<Record, Alloc>& array, Integer count) {
  return static_cast<Integer>(
      std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), array.size()));
}

}  // namespace

BreakdownCollector::BreakdownCollector(const TJGdata& JG, const RunFormat& format) : JG_(JG) {
  b_.format = format;
  using namespace JwwGaibu;
  stored_[kLine] = Stored(JG.EntLine, JG.EntLineN);
  stored_[kCircle] = Stored(JG.EntCirc, JG.EntCircN);
  stored_[kArc] = Stored(JG.EntArc, JG.EntArcN);
  stored_[kText] = Stored(JG.EntText, JG.EntTextN);
  stored_[kPoint] = Stored(JG.EntPnt, JG.EntPntN);
  stored_[kMark] = Stored(JG.EntMark, JG.EntMarkN);
  stored_[kDim] = Stored(JG.EntDim, JG.EntDimN);
  stored_[kBlock] = Stored(JG.EntBlk, JG.EntBlkN);
  stored_[kSolid2] = Stored(JG.EntSld2, JG.EntSld2N);
  stored_[kSolid3] = Stored(JG.EntSld3, JG.EntSld3N);
  stored_[kSolid4] = Stored(JG.EntSld4, JG.EntSld4N);
  stored_[kSolidC] = Stored(JG.EntSldC, JG.EntSldCN);
  stored_[kSolidE] = Stored(JG.EntSldE, JG.EntSldEN);
  stored_[kSolidO] = Stored(JG.EntSldO, JG.EntSldON);
  stored_[kSolidG] = Stored(JG.EntSldG, JG.EntSldGN);
  lines_.Reserve(static_cast<std::size_t>(stored_[kLine]));
  curves_.Reserve(static_cast<std::size_t>(stored_[kCircle]) +
                  static_cast<std::size_t>(stored_[kArc]));
}

void BreakdownCollector::CountedCurve(const JwwGaibu::TJwwEntNo& entry, double length) {
  const auto no = static_cast<std::size_t>(entry.no);
  if (entry.yn == JwwGaibu::kCircle) {
    curves_.AddCircle(entry.no, JG_.EntCirc[no]);
    CheckRadius(JG_.EntCirc[no].cr, length);
  } else {
    curves_.AddArc(entry.no, JG_.EntArc[no]);
    CheckRadius(JG_.EntArc[no].cr, length);
  }
}

void BreakdownCollector::LookCloser(const JwwGaibu::TJwwEntNo& entry) {
  const TJGdata& JG = JG_;
  const auto no = static_cast<std::size_t>(entry.no);
  switch (entry.yn) {
    case JwwGaibu::kArc: {
      // The totals take every circular arc, so this one is an ellipse.
      const auto& r = JG.EntArc[no];
      const double t0 = MyFunc::NormalizeAngle(r.sa) * kRadPerDegree;
      const double sweep = ArcSweepDegrees(r.sa, r.ea) * kRadPerDegree;
      const double length = EllipseArcLength(r.cr, r.he, t0, sweep) * ScaleOf(JG, r.att);
      b_.ellipses.length += b_.format.Added(length);
      b_.marks.push_back({r.cx, r.cy, kMarkEllipse, r.att.LGrp});
      break;
    }
    case JwwGaibu::kSolidE: {
      const auto& r = JG.EntSldE[no];
      // A negative swept angle runs clockwise from the start.
      const double sweep = SolidSweepRadians(r.da);
      const double t0 = r.da < 0 ? r.sa + r.da : r.sa;
      const double length = EllipseArcLength(r.cr, r.he, t0, sweep) * ScaleOf(JG, r.att);
      b_.ellipticSolids.length += b_.format.Added(length);
      b_.marks.push_back({r.cx, r.cy, kMarkEllipticSolid, r.att.LGrp});
      break;
    }
    case JwwGaibu::kDim:
      Dimension(JG.EntDim[no]);
      break;
    case JwwGaibu::kBlock:
      ++blockNames_[JG.EntBlk[no].nam];
      break;
    default:
      break;
  }
}

void BreakdownCollector::Dimension(const JwwGaibu::TJwwEntDim& dim) {
  DimensionNumber number;
  // A text that is no plain number (a radius, a note) cannot be checked.
  if (!DimensionValue(dim.txt.st, number) || !(number.value > 0)) return;
  const JwwGaibu::TJwwEntLine& lin = dim.lin;
  const double scale = ScaleOf(JG_, lin.att);
  const double length = MyFunc::Distance(lin.x1, lin.y1, lin.x2, lin.y2) * scale;
  if (AgreesWithText(length, number)) return;
  ++b_.scaleMismatches;
  b_.marks.push_back({dim.txt.x1, dim.txt.y1, kMarkScale, lin.att.LGrp});
  if (b_.mismatchesListed.size() < Breakdown::kMismatchesListed) {
    b_.mismatchesListed.push_back({lin.att.LGrp, scale, length, dim.txt.st});
  }
}

namespace {

void AddStretchMarks(const OverlapFinding& found, int kind, PlaceMarks& marks) {
  for (const PlaceMark& m : found.stretches) marks.push_back({m.x, m.y, kind, m.group});
}

}  // namespace

void BreakdownCollector::Finish(const std::array<double, 4>& totals, Breakdown& out) {
  using namespace JwwGaibu;
  for (std::size_t k = 0; k < totals.size(); ++k) b_.counted[k].length = totals[k];
  b_.ellipses.count = passed_[kArc];
  b_.ellipticSolids.count = passed_[kSolidE];
  b_.blocks = passed_[kBlock];
  b_.dimensions = passed_[kDim];
  b_.texts = passed_[kText];
  b_.points = passed_[kPoint] + passed_[kMark];
  b_.otherSolids =
      passed_[kSolid3] + passed_[kSolid4] + passed_[kSolidC] + passed_[kSolidO] + passed_[kSolidG];
  b_.lines = lines_.Find(JG_);
  b_.lines.length = b_.format.InUnit(b_.lines.length);
  b_.curves = curves_.Find(JG_);
  b_.curves.length = b_.format.InUnit(b_.curves.length);
  AddStretchMarks(b_.lines, kMarkLines, b_.marks);
  AddStretchMarks(b_.curves, kMarkCurves, b_.marks);
  b_.blocksByName.assign(blockNames_.begin(), blockNames_.end());
  std::sort(b_.blocksByName.begin(), b_.blocksByName.end());
  b_.unusableScaleGroups =
      GroupsWhose(JG_, countedGroups_, [](double s) { return !IsUsableScale(s); });
  if (!JG_.Zusun)
    b_.realSizeGroups = GroupsWhose(JG_, countedGroups_, [](double s) { return s != 1.0; });
  out = std::move(b_);
}

std::u16string MoreItemsText(std::size_t rest) {
  return u"ほか " + MyFunc::IntToStrEx(static_cast<Integer>(rest)) + u" 件";
}

bool NeedsAttention(const Breakdown& b) {
  return b.ellipses.count > 0 || b.ellipticSolids.count > 0 || b.lines.count > 0 ||
         b.curves.count > 0 || b.negativeRadii.count > 0 || b.scaleMismatches > 0 ||
         !b.unusableScaleGroups.empty() || !b.realSizeGroups.empty();
}

std::vector<BreakdownRow> BreakdownRows(const Breakdown& b) {
  using MyFunc::IntToStrEx;
  const RunFormat& f = b.format;
  std::vector<BreakdownRow> rows;
  const auto row = [&](std::u16string_view label, std::u16string count = {},
                       std::u16string length = {}, std::u16string_view note = {}) {
    rows.push_back(
        {std::u16string(label), std::move(count), std::move(length), std::u16string(note)});
  };
  const auto section = [&](std::u16string_view title) {
    if (!rows.empty()) row({});
    row(title);
  };
  const auto measured = [&](std::u16string_view label, const KindTally& k,
                            std::u16string_view note = {}) {
    row(label, IntToStrEx(k.count), f.Shown(k.length), note);
  };
  const auto counted = [&](std::u16string_view label, Integer n, std::u16string_view note = {}) {
    row(label, IntToStrEx(n), {}, note);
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
  for (const auto& [name, n] : b.blocksByName) counted(name.empty() ? u"（名前なし）" : name, n);

  section(u"確認");
  const auto overlap = [&](std::u16string_view label, const OverlapFinding& o,
                           std::u16string_view note) {
    row(label, IntToStrEx(o.count), f.Shown(o.length), o.count > 0 ? note : u"なし");
  };
  overlap(u"重複した線", b.lines, u"他の線と重なっている線の数と、二重に数えた長さ");
  overlap(u"重複した円・円弧", b.curves, u"他の円・円弧と重なっているものの数と、二重に数えた長さ");
  row(u"負の半径", IntToStrEx(b.negativeRadii.count), f.Shown(b.negativeRadii.length),
      b.negativeRadii.count > 0 ? u"半径が負の円・円弧・円周ソリッドの数と、合計に入った負の長さ"
                                : u"なし");
  counted(u"縮尺", b.scaleMismatches,
          b.scaleMismatches > 0 ? u"長さ×縮尺が寸法値と0.5%を超えて違う寸法" : u"なし");
  for (const ScaleMismatch& m : b.mismatchesListed) {
    row(u"縮尺 [" + Hex(m.group) + u"]", {}, f.Shown(f.InUnit(m.length)),
        u"寸法値 " + m.text + u"（縮尺 " + ScaleText(m.scale) + u"）");
  }
  const auto unlisted = static_cast<std::size_t>(b.scaleMismatches) - b.mismatchesListed.size();
  if (b.scaleMismatches > 0 && unlisted > 0) row(u"縮尺", {}, {}, MoreItemsText(unlisted));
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
  grid = Grid(static_cast<int>(rows.size()) + 1, kSG6Columns);
  grid.SetTextColumn(kSG6Columns - 1);  // 備考
  for (int c = 0; c < kSG6Columns; ++c) {
    grid.SetCell(0, c, kBreakdownHeadings[static_cast<std::size_t>(c)]);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < kSG6Columns; ++c) {
      grid.SetCell(static_cast<int>(r) + 1, c, rows[r][static_cast<std::size_t>(c)]);
    }
  }
}

}  // namespace tally
