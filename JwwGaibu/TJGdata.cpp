#include "TJGdata.h"

namespace JwwGaibu {

namespace {

// Hands an array's storage back. The zero-filled arrays must be emptied this
// way: clear() would keep old records in the storage that growth reuses.
template <class Array>
void Release(Array& v) {
  Array().swap(v);
}

}  // namespace

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  S_Init();  // the attributes in force: the same defaults the writer starts from
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.items.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  Mojisyu.items.fill(TJwwMojisyu{3.0, 3.0, 0.0, 2});
  // RGB is deliberately left as it is: only creation zeroes it.
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();
  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;
  LGrpStat.assign(16, 0);
  LGrpName.assign(16, std::u16string());
  LayStat.assign(256, 0);
  LayName.assign(256, std::u16string());

  EntN = 0;
  Release(EntNo);
  ForEachEntityArray(*this, [](Integer, auto& array, Integer& count) {
    count = 0;
    Release(array);
  });
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;
  t_MemN = 0;
  t_Mem.clear();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;
}

// Releases the storage; the counts stay, nothing reads them afterwards.
void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  ForEachEntityArray(*this, [](Integer, auto& array, Integer&) { Release(array); });
  Release(t_Mem);
  Release(t_PLine);
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  std::vector<std::u16string>().swap(t_Mem);
}

void TJGdata::SetEntNo(Integer a_yn, Integer a_no) {
  GrowAppend(EntNo, EntN, [this] { return ReadShare(); }) = TJwwEntNo{a_yn, a_no};
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::StoreSolid(double x1, double y1, double x2, double y2) {
  TJwwEntSld2& e = AddEntity(*this, kSolid2, EntSld2, EntSld2N);
  e = {e.att, w_SlCol, x1, y1, x2, y2};
}

void TJGdata::StoreSolid(double x1, double y1, double x2, double y2, double x3, double y3) {
  TJwwEntSld3& e = AddEntity(*this, kSolid3, EntSld3, EntSld3N);
  e = {e.att, w_SlCol, x1, y1, x2, y2, x3, y3};
}

void TJGdata::StoreSolid(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4) {
  TJwwEntSld4& e = AddEntity(*this, kSolid4, EntSld4, EntSld4N);
  e = {e.att, w_SlCol, x1, y1, x2, y2, x3, y3, x4, y4};
}

void TJGdata::SetEntText(TJwwEntText& t, Integer no, double x1, double y1, double x2, double y2,
                         std::u16string_view st) const {
  const TJwwMojisyu kind =
      (w_Mjs >= 1 && w_Mjs <= 10) ? Mojisyu[w_Mjs] : TJwwMojisyu{w_MjsW, w_MjsH, w_MjsD, w_MjsC};
  SetEntAttr(t.att);
  t.att.Col = kind.MjsC;
  t.no = no;
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  t.mw = kind.MjsW;
  t.mh = kind.MjsH;
  t.md = kind.MjsD;
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  t.fo = w_Font;
  t.st = st;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

}  // namespace JwwGaibu
