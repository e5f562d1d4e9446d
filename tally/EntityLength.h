// The tally's rule for an entity's drawn length: the one place that says
// which entities have a length, how long each one is before the run's unit
// and rounding, and which column of the pages it feeds. Page 8, worked out
// after the tally, takes its lengths from the same rule, so that they are
// the lengths the tally added.
#pragma once

#include "ArcSweep.h"
#include "EntityRecords.h"
#include "MyFunc.h"
#include "TJGdata.h"

namespace tally {

// The constants of the extended steps: the long double literals are the
// extended values nearest to pi and 2 pi.
inline constexpr long double kPiExt = 3.141592653589793238462643383279502884L;
inline constexpr long double kTwoPiExt = 6.283185307179586476925286766559005768L;

// The drawn length of one entity before unit and rounding, and the page
// column it feeds; false for kinds that are not counted.
inline bool LengthOf(const JwwGaibu::TJGdata& JG, const JwwGaibu::TJwwEntNo& entry, double& length,
                     int& column, const JwwGaibu::TJwwEntAttr*& att) {
  using MyFunc::Distance;
  switch (entry.yn) {
    case JwwGaibu::kLine: {
      const auto* r = JwwGaibu::EntityAt(JG.EntLine, JG.EntLineN, entry.no);
      if (r == nullptr) return false;
      att = &r->att;
      length = Distance(r->x1, r->y1, r->x2, r->y2) * ScaleOf(JG, r->att);
      column = 0;
      return true;
    }
    case JwwGaibu::kCircle: {
      const auto* r = JwwGaibu::EntityAt(JG.EntCirc, JG.EntCircN, entry.no);
      if (r == nullptr) return false;
      att = &r->att;
      const long double s = ScaleOf(JG, r->att);
      length = static_cast<double>(kTwoPiExt * r->cr * s);
      column = 1;
      return true;
    }
    case JwwGaibu::kArc: {
      const auto* r = JwwGaibu::EntityAt(JG.EntArc, JG.EntArcN, entry.no);
      if (r == nullptr) return false;
      // Elliptic arcs have no length of this kind; they are left out.
      if (!IsCircular(r->he)) return false;
      const double d = ArcSweepDegrees(r->sa, r->ea);
      att = &r->att;
      const long double s = ScaleOf(JG, r->att);
      length = static_cast<double>(static_cast<long double>(d) / 180 * kPiExt * r->cr * s);
      column = 1;
      return true;
    }
    case JwwGaibu::kSolid2: {
      const auto* r = JwwGaibu::EntityAt(JG.EntSld2, JG.EntSld2N, entry.no);
      if (r == nullptr) return false;
      att = &r->att;
      length = Distance(r->x1, r->y1, r->x2, r->y2) * ScaleOf(JG, r->att);
      column = 2;
      return true;
    }
    case JwwGaibu::kSolidE: {
      const auto* r = JwwGaibu::EntityAt(JG.EntSldE, JG.EntSldEN, entry.no);
      if (r == nullptr) return false;
      if (!IsCircular(r->he)) return false;
      const double d = SolidSweepRadians(r->da);
      att = &r->att;
      const long double s = ScaleOf(JG, r->att);
      length = static_cast<double>(static_cast<long double>(d) * r->cr * s);
      column = 3;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tally
