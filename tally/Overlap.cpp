#include "Overlap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

#include "ArcSweep.h"
#include "EntityRecords.h"
#include "MyFunc.h"
#include "RadixSort.h"

namespace tally {

using JwwGaibu::Integer;
using JwwGaibu::TJGdata;

namespace {

constexpr std::uint64_t kDirectionLinkSteps = LineOverlaps::kDirectionLinkSteps;
// BucketedKeys::ForEachCrowded keeps every key with another within kNear.
static_assert(kDirectionLinkSteps < BucketedKeys::kNear);

bool Linked(std::uint32_t a, std::uint32_t b) {
  return (a >> 28) == (b >> 28) && b - a <= kDirectionLinkSteps;
}

// Calls f(first, last) for every run of at least two neighbours in
// [first, last) that are linked one to the next.
template <class It, class Link, class F>
void ForEachChain(It first, It last, Link linked, F f) {
  while (first != last) {
    It end = std::next(first);
    while (end != last && linked(*std::prev(end), *end)) ++end;
    if (std::distance(first, end) >= 2) f(first, end);
    first = end;
  }
}

// One stretch of a line along its direction, or of a curve in degrees.
struct Span {
  double from, to;
  std::size_t owner;  // which of the chain's entities it belongs to
};

// A stretch covered more than once, in the spans' measure.
struct Stretch {
  double from, to;
};

// The length that the spans cover more than once (their lengths less the
// length they cover together), counting only parts shared by more than
// tolerance; marks each owner whose span shares such a part with another,
// and puts the stretches covered more than once into doubled.
//
// A place lies on two spans exactly when the later-starting one reaches it
// and some earlier one reaches past it: each span's part up to the
// furthest reach before it. Those parts start in order, so neighbours
// that touch are one stretch.
double SharedLength(std::vector<Span>& spans, double tolerance, std::vector<char>& shares,
                    std::vector<Stretch>& doubled) {
  doubled.clear();
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.from < b.from; });
  double total = 0, covered = 0;
  double runFrom = spans.front().from, runTo = spans.front().from;
  double reach = -std::numeric_limits<double>::infinity();
  std::size_t reacher = 0;
  for (const Span& s : spans) {
    total += s.to - s.from;
    // The span reaching furthest so far shares the most with this one.
    if (const double sharedTo = std::min(s.to, reach); sharedTo - s.from > tolerance) {
      shares[s.owner] = shares[reacher] = 1;
      if (!doubled.empty() && s.from <= doubled.back().to + tolerance) {
        doubled.back().to = std::max(doubled.back().to, sharedTo);
      } else {
        doubled.push_back({s.from, sharedTo});
      }
    }
    if (s.from >= runTo - tolerance) {
      covered += runTo - runFrom;
      runFrom = s.from;
      runTo = s.to;
    } else {
      runTo = std::max(runTo, s.to);
    }
    if (s.to > reach) {
      reach = s.to;
      reacher = s.owner;
    }
  }
  covered += runTo - runFrom;
  return total - covered;
}

// Adds to found the owners that share a part and the shared length, in
// the spans' measure, times factor; leaves the stretches covered more than
// once in doubled.
void AddShared(std::vector<Span>& spans, double tolerance, std::size_t owners, double factor,
               std::vector<char>& shares, std::vector<Stretch>& doubled, OverlapFinding& found) {
  shares.assign(owners, 0);
  const double shared = SharedLength(spans, tolerance, shares, doubled);
  found.count += static_cast<Integer>(std::count(shares.begin(), shares.end(), 1));
  found.length += shared * factor;
}

// A double's bits as an unsigned number in the same order as the values.
std::uint64_t Ordered(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

struct LineItem {
  double across;    // distance of the line's middle from a parallel through the origin
  double from, to;  // its stretch along the direction
  Integer layer;
};

// A line item's place in order: layer (top 8 bits), then across; the
// lowest bits of across go so that the layer fits, which orders values
// apart by 1e-13 of their size alike and changes no chain.
struct LineOrder {
  std::uint64_t key;
  std::uint32_t item;
};

// Reused from one group of lines to the next.
struct Scratch {
  std::vector<LineItem> items;
  std::vector<LineOrder> order;
  std::vector<Span> spans;
  std::vector<char> shares;
  std::vector<Stretch> doubled;
};

// Lines of one layer group whose directions are within the tolerance:
// those of one layer lying within it of the same straight line, measured
// across the first line's direction, share their stretches along it.
void SameDirection(const TJGdata& JG, const std::uint64_t* first, const std::uint64_t* last,
                   Scratch& scratch, OverlapFinding& found) {
  const auto lineOf = [&](std::uint64_t key) -> const JwwGaibu::TJwwEntLine& {
    return JG.EntLine[static_cast<std::size_t>(key & 0xFFFFFFFFu)];
  };
  const auto& ref = lineOf(*first);
  const double length = std::hypot(ref.x2 - ref.x1, ref.y2 - ref.y1);
  const double ux = (ref.x2 - ref.x1) / length, uy = (ref.y2 - ref.y1) / length;

  auto& items = scratch.items;
  auto& order = scratch.order;
  items.clear();
  order.clear();
  // The lines of one direction lie all over the drawing: ask for their
  // records some way ahead, so that the memory fetches overlap.
  constexpr std::ptrdiff_t kAhead = 8;
  for (const std::uint64_t* k = first; k != last && k - first < kAhead; ++k) {
    __builtin_prefetch(&lineOf(*k));
  }
  for (const std::uint64_t* k = first; k != last; ++k) {
    if (last - k > kAhead) __builtin_prefetch(&lineOf(k[kAhead]));
    const auto& l = lineOf(*k);
    const double t1 = ux * l.x1 + uy * l.y1, t2 = ux * l.x2 + uy * l.y2;
    const double across = ux * (l.y1 + l.y2) / 2 - uy * (l.x1 + l.x2) / 2;
    order.push_back({static_cast<std::uint64_t>(l.att.Lay) << 56 | Ordered(across) >> 8,
                     static_cast<std::uint32_t>(items.size())});
    items.push_back({across, std::min(t1, t2), std::max(t1, t2), l.att.Lay});
  }
  std::sort(order.begin(), order.end(),
            [](const LineOrder& a, const LineOrder& b) { return a.key < b.key; });
  const double scale = JG.LGrpScale[static_cast<int>(*first >> 60)];
  auto& spans = scratch.spans;
  ForEachChain(
      order.begin(), order.end(),
      [&](const LineOrder& a, const LineOrder& b) {
        const LineItem &ia = items[a.item], &ib = items[b.item];
        return ia.layer == ib.layer && ib.across - ia.across <= kOverlapTolerance;
      },
      [&](auto from, auto to) {
        spans.clear();
        for (auto it = from; it != to; ++it) {
          const LineItem& i = items[it->item];
          spans.push_back({i.from, i.to, spans.size()});
        }
        AddShared(spans, kOverlapTolerance, spans.size(), scale, scratch.shares, scratch.doubled,
                  found);
        // Back from along and across the direction to the drawing's x and y.
        const double across = items[from->item].across;
        for (const Stretch& d : scratch.doubled) {
          const double t = (d.from + d.to) / 2;
          found.stretches.push_back(
              {ux * t - uy * across, uy * t + ux * across, 0, static_cast<int>(*first >> 60)});
        }
      });
}

// A counted circle or circular arc of the store, with its arc in degrees
// from the x axis.
struct Curve {
  double cx, cy, r;
  double start, sweep;  // counter-clockwise; a sweep of 360 for a circle
  Integer group;
};

// Layer group and layer in one number, 0 to 255.
std::uint32_t SheetOf(const JwwGaibu::TJwwEntAttr& att) {
  return static_cast<std::uint32_t>(att.LGrp * 16 + att.Lay);
}

Curve CurveOf(const TJGdata& JG, std::uint32_t ref) {
  const auto index = static_cast<std::size_t>(ref & ~CurveOverlaps::kArcRef);
  if ((ref & CurveOverlaps::kArcRef) == 0) {
    const auto& c = JG.EntCirc[index];
    return {c.cx, c.cy, c.cr, 0, 360, c.att.LGrp};
  }
  const auto& a = JG.EntArc[index];
  // The angles are measured from the tilt, so the tilt turns the arc.
  const double start = MyFunc::NormalizeAngle(a.sa + a.ka);
  return {a.cx, a.cy, a.cr, start, ArcSweepDegrees(a.sa, a.ea), a.att.LGrp};
}

// Curves of one layer with the same centre and radius, within the
// tolerance: their arcs share what they cover of the circle.
void SameCircle(const std::vector<Curve>& curves, const TJGdata& JG, OverlapFinding& found) {
  const double r = curves.front().r;
  const double degreesPerLength = 180 / (std::numbers::pi * r);
  std::vector<Span> spans;
  std::vector<char> shares;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const double from = curves[i].start, to = from + curves[i].sweep;
    if (curves[i].sweep >= 360) {
      spans.push_back({0, 360, i});
    } else if (to > 360) {  // across the x axis: two stretches
      spans.push_back({from, 360, i});
      spans.push_back({0, to - 360, i});
    } else {
      spans.push_back({from, to, i});
    }
  }
  const double scale = JG.LGrpScale[curves.front().group];
  const double tolerance = kOverlapTolerance * degreesPerLength;
  std::vector<Stretch> doubled;
  AddShared(spans, tolerance, curves.size(), scale / degreesPerLength, shares, doubled, found);
  // A stretch across the x axis came as two: one from 0, one up to 360.
  if (doubled.size() >= 2 && doubled.front().from <= tolerance &&
      doubled.back().to >= 360 - tolerance) {
    doubled.back().to = doubled.front().to + 360;
    doubled.erase(doubled.begin());
  }
  const Curve& c = curves.front();
  for (const Stretch& d : doubled) {
    const double middle = (d.from + d.to) / 2 * (std::numbers::pi / 180);
    found.stretches.push_back(
        {c.cx + c.r * std::cos(middle), c.cy + c.r * std::sin(middle), 0, c.group});
  }
}

// Sorts by one coordinate and goes on with every chain of curves whose
// coordinate agrees within the tolerance.
template <class Coordinate, class Next>
void ChainsBy(std::vector<Curve>& curves, Coordinate coordinate, Next next) {
  std::sort(curves.begin(), curves.end(),
            [&](const Curve& a, const Curve& b) { return coordinate(a) < coordinate(b); });
  std::vector<Curve> chain;
  ForEachChain(
      curves.begin(), curves.end(),
      [&](const Curve& a, const Curve& b) {
        return coordinate(b) - coordinate(a) <= kOverlapTolerance;
      },
      [&](auto from, auto to) {
        chain.assign(from, to);
        next(chain);
      });
}

}  // namespace

OverlapFinding LineOverlaps::Find(const TJGdata& JG) {
  OverlapFinding found;
  Scratch scratch;
  // The lines that may share a direction, in order of their keys, gathered
  // while one direction goes on.
  std::vector<std::uint64_t> run;
  const auto endRun = [&] {
    if (run.size() >= 2) SameDirection(JG, run.data(), run.data() + run.size(), scratch, found);
    run.clear();
  };
  keys_.ForEachCrowded([&](std::uint64_t k) {
    if (!run.empty() && !Linked(static_cast<std::uint32_t>(run.back() >> 32),
                                static_cast<std::uint32_t>(k >> 32))) {
      endRun();
    }
    run.push_back(k);
  });
  endRun();
  return found;
}

void CurveOverlaps::Add(const JwwGaibu::TJwwEntAttr& att, double cx, double cy, double r,
                        std::uint32_t ref) {
  if (!InGroupRange(att.LGrp) || !InGroupRange(att.Lay)) return;
  if (!(r > kOverlapTolerance) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) {
    return;
  }
  entries_.push_back({cx, ref, SheetOf(att)});
}

void CurveOverlaps::AddCircle(Integer index, const JwwGaibu::TJwwEntCircle& circle) {
  if (index < 0) return;
  Add(circle.att, circle.cx, circle.cy, circle.cr, static_cast<std::uint32_t>(index));
}

void CurveOverlaps::AddArc(Integer index, const JwwGaibu::TJwwEntArc& arc) {
  if (index < 0) return;
  Add(arc.att, arc.cx, arc.cy, arc.cr, static_cast<std::uint32_t>(index) | kArcRef);
}

OverlapFinding CurveOverlaps::Find(const TJGdata& JG) {
  OverlapFinding found;
  // Layer in the top bits, then the centre's x; the lowest bits of x go so
  // that the layer fits, which orders values apart by 1e-13 of their size
  // alike and changes no chain.
  RadixSort<64>(entries_, [](const Entry& e) {
    return static_cast<std::uint64_t>(e.sheet) << 56 | Ordered(e.cx) >> 8;
  });
  std::vector<Curve> chain;
  ForEachChain(
      entries_.begin(), entries_.end(),
      [](const Entry& a, const Entry& b) {
        return a.sheet == b.sheet && b.cx - a.cx <= kOverlapTolerance;
      },
      [&](auto from, auto to) {
        chain.clear();
        for (auto it = from; it != to; ++it) chain.push_back(CurveOf(JG, it->ref));
        ChainsBy(
            chain, [](const Curve& c) { return c.cy; },
            [&](std::vector<Curve>& sameY) {
              ChainsBy(
                  sameY, [](const Curve& c) { return c.r; },
                  [&](std::vector<Curve>& same) { SameCircle(same, JG, found); });
            });
      });
  decltype(entries_)().swap(entries_);
  return found;
}

}  // namespace tally
