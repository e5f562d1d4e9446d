#include "CalcTotals.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "Breakdown.h"
#include "BreakdownCollector.h"
#include "CellValue.h"
#include "EntityLength.h"
#include "EntityRecords.h"
#include "MyFunc.h"
#include "RunFormat.h"
#include "fittings/FittingsOnRequest.h"

namespace tally {

using JwwGaibu::Integer;
using JwwGaibu::TJGdata;
using JwwGaibu::TJwwEntAttr;

namespace {

constexpr int kCols = 4;  // lines, circles and arcs, linear solids, circumference solids
using Row = std::array<double, kCols>;

// The bucket sums of one run, one per page cell that the entity loop feeds.
// They hold exactly what the cells' texts would read back as.
struct Buckets {
  std::array<Row, 256> layer{};         // SG1, by group * 16 + layer
  std::array<Row, kSG3Rows> colour{};   // SG3, by row
  std::array<Row, kSG4Rows> ltype{};    // SG4, by row
  std::vector<Row> width;               // SG5, by row
  std::vector<std::uint8_t> widthUsed;  // SG5: bit c set once column c + 1 got a length
  Buckets() : width(kSG5Rows, Row{}), widthUsed(kSG5Rows, 0) {}
};

void AddTo(double& cell, double length) { cell = CellRoundTrip(cell + length); }

int WidthRow(Integer wid) { return wid >= 0 && wid <= 30000 ? wid + 1 : kSG5UnknownRow; }

void CountEntity(const TJwwEntAttr& att, int c, double length, Buckets& b) {
  if (InGroupRange(att.LGrp) && InGroupRange(att.Lay)) {
    AddTo(b.layer[static_cast<std::size_t>(att.LGrp * 16 + att.Lay)][c], length);
  }
  AddTo(b.colour[static_cast<std::size_t>(ColourRow(att.Col))][c], length);
  AddTo(b.ltype[static_cast<std::size_t>(LtypeRow(att.Ltp))][c], length);
  const auto w = static_cast<std::size_t>(WidthRow(att.Wid));
  AddTo(b.width[w][c], length);
  b.widthUsed[w] |= static_cast<std::uint8_t>(1u << c);
}

using Format = RunFormat;

// A length as its cell shows it, the rounded value of its sum; its row
// records that it holds one.
void PutLength(Grid& grid, int row, int col, double sum, double value, const Format& fmt) {
  grid.SetNumber(row, col, fmt.Number(sum, value));
  grid.SetRowHasLength(row, value != 0);
}

// A length shown as it was added, the sum of rounded rows.
void PutSum(Grid& grid, int row, int col, double sum, const Format& fmt) {
  PutLength(grid, row, col, sum, sum, fmt);
}

void FinishLabels(const std::array<double, kCols>& totals, const Format& fmt, ResultPages& pages) {
  for (int k = 1; k <= kCols; ++k) {
    pages.SetTotal(k, fmt.NumberOfSum(totals[static_cast<std::size_t>(k - 1)]));
  }
}

// The group page comes from the unrounded layer sums, so a group row can
// differ from the subtotal on the layer page.
void FinishGroupPage(const Buckets& b, const Format& fmt, ResultPages& pages) {
  for (int c = 0; c < kCols; ++c) {
    double running = 0;
    for (int g = 0; g < 16; ++g) {
      double s = 0;
      for (int l = 0; l < 16; ++l) s += b.layer[static_cast<std::size_t>(g * 16 + l)][c];
      const double r = fmt.R(s);
      PutLength(pages.SG2, GroupRow(g), c + 1, s, r, fmt);
      running += r;
    }
    PutSum(pages.SG2, kSG2TotalRow, c + 1, running, fmt);
  }
}

void FinishLayerPage(const Buckets& b, const Format& fmt, ResultPages& pages) {
  for (int c = 0; c < kCols; ++c) {
    double grand = 0;
    for (int g = 0; g < 16; ++g) {
      double sub = 0;
      for (int l = 0; l < 16; ++l) {
        const double s = b.layer[static_cast<std::size_t>(g * 16 + l)][c];
        const double v = fmt.R(s);
        PutLength(pages.SG1, LayerRow(g, l), c + 1, s, v, fmt);
        sub += v;
        grand += v;
      }
      PutLength(pages.SG1, GroupSubtotalRow(g), c + 1, sub, fmt.R(sub), fmt);
    }
    PutSum(pages.SG1, kSG1TotalRow, c + 1, grand, fmt);
  }
}

// Colour and line-type pages: every data row shows a number, zeros included.
template <std::size_t N>
void FinishPlainPage(const std::array<Row, N>& sums, int lastDataRow, int totalRow,
                     const Format& fmt, Grid& grid) {
  for (int c = 0; c < kCols; ++c) {
    double grand = 0;
    // The sums have one entry per grid row; the bound says so to the
    // compiler too, whose range tracking loses it otherwise.
    for (int r = 1; r <= lastDataRow && r < static_cast<int>(N); ++r) {
      const double s = sums[static_cast<std::size_t>(r)][c];
      const double v = fmt.R(s);
      PutLength(grid, r, c + 1, s, v, fmt);
      grand += v;
    }
    PutSum(grid, totalRow, c + 1, grand, fmt);
  }
}

// The width page shows only the cells that received a length, so that its
// 30,000 rows stay mostly empty.
void FinishWidthPage(const Buckets& b, const Format& fmt, ResultPages& pages) {
  for (int c = 0; c < kCols; ++c) {
    double grand = 0;
    for (int r = 1; r <= kSG5UnknownRow; ++r) {
      const auto row = static_cast<std::size_t>(r);
      if ((b.widthUsed[row] & (1u << c)) == 0) continue;
      const double s = b.width[row][c];
      const double v = fmt.R(s);
      PutLength(pages.SG5, r, c + 1, s, v, fmt);
      grand += v;
    }
    PutSum(pages.SG5, kSG5TotalRow, c + 1, grand, fmt);
  }
}

}  // namespace

bool CalcTotals(const TJGdata& JG, const TallyChoices& choices, ResultPages& pages,
                const ProgressCallback& progress, Breakdown* breakdown,
                FittingsOnRequest* fittings) {
  const Format fmt = RunFormat::From(choices);

  std::array<double, kCols> totals{};
  pages.Layout();
  auto buckets = std::make_unique<Buckets>();
  std::optional<BreakdownCollector> collector;
  if (breakdown != nullptr) collector.emplace(JG, fmt);

  bool completed = true;
  const Integer n = JG.EntN;
  const std::size_t listed = JG.EntNo.size();
  Integer reached = n;
  for (Integer i = 0; i < n; ++i) {
    if (i % 100 == 0) {
      if (progress && progress(i + 1, n) == ProgressReply::Stop) {
        completed = false;
        reached = i;
        break;
      }
    }
    if (static_cast<std::size_t>(i) >= listed) continue;

    const JwwGaibu::TJwwEntNo& entry = JG.EntNo[static_cast<std::size_t>(i)];
    double length = 0;
    int c = 0;
    const TJwwEntAttr* att = nullptr;
    if (!LengthOf(JG, entry, length, c, att)) {
      if (collector) collector->PassedOver(entry);
      continue;
    }

    length = fmt.Added(length);
    totals[static_cast<std::size_t>(c)] += length;
    CountEntity(*att, c, length, *buckets);
    if (collector) collector->Counted(entry, c, *att, length);
  }

  FinishLabels(totals, fmt, pages);
  FinishGroupPage(*buckets, fmt, pages);
  FinishLayerPage(*buckets, fmt, pages);
  FinishPlainPage(buckets->colour, kSG3UnknownRow, kSG3TotalRow, fmt, pages.SG3);
  FinishPlainPage(buckets->ltype, kSG4UnknownRow, kSG4TotalRow, fmt, pages.SG4);
  FinishWidthPage(*buckets, fmt, pages);
  if (collector) {
    collector->Finish(totals, *breakdown);
    PutBreakdownPage(BreakdownRows(*breakdown), pages.SG6);
    pages.SG6Marks = breakdown->marks;
  }
  if (fittings != nullptr) fittings->Tallied(fmt, reached);
  return completed;
}

std::u16string StartStatusText() { return u"線長集計を実行します"; }

std::u16string EndStatusText() { return u"線長集計を実行しました"; }

std::u16string ProgressStatusText(std::int32_t current, std::int32_t total) {
  return u"線長集計実行中(ESC:中断)：" + MyFunc::IntToStrEx(current) + u"／" +
         MyFunc::IntToStrEx(total);
}

}  // namespace tally
