#include "BreakdownCollector.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "ArcSweep.h"
#include "EllipticArc.h"
#include "MyFunc.h"
#include "ScaleCheck.h"

namespace tally {

using JwwGaibu::Integer;
using JwwGaibu::TJGdata;

namespace {

constexpr double kRadPerDegree = std::numbers::pi / 180;

}  // namespace

namespace {

// How many records of an array an order entry may point to.
template <class Record, class Alloc>
Integer Stored(const std::vector<Record, Alloc>& array, Integer count) {
  return static_cast<Integer>(
      std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), array.size()));
}

}  // namespace

BreakdownCollector::BreakdownCollector(const TJGdata& JG, const RunFormat& format) : JG_(JG) {
  b_.format = format;
  JwwGaibu::ForEachEntityArray(JG, [this](Integer kind, const auto& array, Integer count) {
    stored_[static_cast<std::size_t>(kind)] = Stored(array, count);
  });
  using namespace JwwGaibu;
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
  if (!JG_.Zusun) {
    b_.realSizeGroups = GroupsWhose(JG_, countedGroups_, [](double s) { return s != 1.0; });
  }
  out = std::move(b_);
}

}  // namespace tally
