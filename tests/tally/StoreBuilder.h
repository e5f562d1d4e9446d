// Builds small drawing stores in code, entity by entity, the way the reader
// fills them: order entry first, then the record by the growth rule.
#pragma once

#include "TJGdata.h"

namespace tally::testing {

using namespace JwwGaibu;

// Attributes of the next entities; defaults are those of a fresh drawing.
struct Attr {
  Integer LGrp = 0, Lay = 0, Col = 1, Ltp = 1, Wid = 0;
  TJwwEntAttr Record() const { return TJwwEntAttr{0, LGrp, Lay, Col, Ltp, Wid, 0}; }
};

class StoreBuilder {
 public:
  explicit StoreBuilder(TJGdata& g) : g_(g) {}

  Attr at;

  void Line(double x1, double y1, double x2, double y2) {
    auto& r = Add(kLine, g_.EntLine, g_.EntLineN);
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  }
  void Circle(double cr) { Add(kCircle, g_.EntCirc, g_.EntCircN).cr = cr; }
  void Arc(double cr, double sa, double ea, double he = 1.0) {
    auto& r = Add(kArc, g_.EntArc, g_.EntArcN);
    r.cr = cr, r.sa = sa, r.ea = ea, r.he = he;
  }
  void ArcAt(double cx, double cy, double cr, double sa, double ea, double ka = 0) {
    auto& r = Add(kArc, g_.EntArc, g_.EntArcN);
    r.cx = cx, r.cy = cy, r.cr = cr, r.sa = sa, r.ea = ea, r.he = 1.0, r.ka = ka;
  }
  void Solid2(double x1, double y1, double x2, double y2) {
    auto& r = Add(kSolid2, g_.EntSld2, g_.EntSld2N);
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
  }
  void SolidE(double cr, double da, double he = 1.0) {
    auto& r = Add(kSolidE, g_.EntSldE, g_.EntSldEN);
    r.cr = cr, r.da = da, r.he = he;
  }
  // Kinds that have no drawn length here; each gets geometry that would
  // count if it were taken for a line or a circle.
  void Text() {
    auto& r = Add(kText, g_.EntText, g_.EntTextN);
    r.x2 = 100, r.y2 = 100;
  }
  void Point() { Add(kPoint, g_.EntPnt, g_.EntPntN).px = 7; }
  void Mark() { Add(kMark, g_.EntMark, g_.EntMarkN).bai = 5; }
  void Dim() {
    auto& r = Add(kDim, g_.EntDim, g_.EntDimN);
    r.lin.att = at.Record();
    r.lin.x2 = 100;
  }
  void Block() { Add(kBlock, g_.EntBlk, g_.EntBlkN).px = 3; }
  void Solid3() {
    auto& r = Add(kSolid3, g_.EntSld3, g_.EntSld3N);
    r.x2 = 10, r.y3 = 10;
  }
  void Solid4() {
    auto& r = Add(kSolid4, g_.EntSld4, g_.EntSld4N);
    r.x2 = 10, r.x3 = 10, r.y3 = 10, r.y4 = 10;
  }
  void SolidC() { FillRound(Add(kSolidC, g_.EntSldC, g_.EntSldCN)); }
  void SolidO() { FillRound(Add(kSolidO, g_.EntSldO, g_.EntSldON)); }
  void SolidG() { FillRound(Add(kSolidG, g_.EntSldG, g_.EntSldGN)); }

 private:
  template <class R>
  static void FillRound(R& r) {
    r.cr = 10, r.he = 1, r.da = 1;
  }

  template <class R, class Alloc>
  R& Add(Integer kind, std::vector<R, Alloc>& array, Integer& count) {
    g_.SetEntNo(kind, count);
    R& r = GrowAppend(array, count);
    r.att = at.Record();
    return r;
  }

  TJGdata& g_;
};

}  // namespace tally::testing
