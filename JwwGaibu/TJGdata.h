// TJGdata: the in-memory drawing of one external-transformation exchange.
//
// The reader fills it from JWC_TEMP.TXT, the tally and the export read it,
// and the command writer appends result lines to it. Fields are public and
// keep the names (and romanised Japanese words) of the exchange format.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TempLineFields.h"

namespace JwwGaibu {

using Integer = std::int32_t;

// Entity kind codes kept in TJwwEntNo::yn.
enum EntKind : Integer {
  kLine = 1,
  kCircle = 2,
  kArc = 3,
  kText = 4,
  kPoint = 5,
  kMark = 6,
  kDim = 7,
  kBlock = 8,
  kSolid2 = 9,
  kSolid3 = 10,
  kSolid4 = 11,
  kSolidC = 12,  // "sc"
  kSolidE = 13,  // "se", circumference solid
  kSolidO = 14,  // "so"
  kSolidG = 15,  // "sg"
};

struct TJwwEntAttr {
  Integer IPNo = 0;  // indicated point from a preceding "hhp"; 0 = none
  Integer LGrp = 0;  // layer group 0..15
  Integer Lay = 0;   // layer within the group 0..15
  Integer Col = 0;   // 1..9 line colours, 10 = RGB solid colour, 101..356 SXF colours
  Integer Ltp = 0;   // 1..19 line types, 31..62 SXF types
  Integer Wid = 0;   // line width number; 0 while no width line was read
  Integer Attr = 0;  // bits 1,2,4,8,16 from "z1".."z5"
  friend bool operator==(const TJwwEntAttr&, const TJwwEntAttr&) = default;
};

struct TJwwEntLine {
  TJwwEntAttr att;
  Integer CrvNo = 0;  // polyline number counted from 1; 0 = not in a polyline
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
  double sa = 0, ea = 0;  // start and end angle, degrees
  double he = 0;          // flattening; 1 for a circular arc
  double ka = 0;          // tilt of the ellipse
};

struct TJwwEntText {
  TJwwEntAttr att;
  Integer no = 0;                 // line kind 0..9, by keyword
  Integer cc = 0;                 // position code 0..8
  Integer cn = 0;                 // text kind: 0, or 1..10 for Mojisyu
  double mw = 0, mh = 0, md = 0;  // character width, height, spacing
  double x1 = 0, y1 = 0;          // start point
  double x2 = 0, y2 = 0;          // direction vector
  std::u16string fo;              // font name
  std::u16string st;              // the text
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0, py = 0;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0, py = 0;
  double bai = 0;  // size factor
  double ang = 0;
  Integer cod = 0;  // mark code
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;  // own attributes, CrvNo 0
  TJwwEntText txt;  // own attributes, no = 2
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0, py = 0;
  std::u16string nam;
};

// Solid colours are RGB packed as r + g*256 + b*65536 (the last "lc10").
struct TJwwEntSld2 {
  TJwwEntAttr att;
  Integer Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  Integer Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  Integer Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

// "sc" and "se": angles in radians, sa start, da swept.
struct TJwwEntSldC {
  TJwwEntAttr att;
  Integer Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
  Integer fl = 0;
};

// "so" and "sg": as TJwwEntSldC with a real in place of the code.
struct TJwwEntSldD {
  TJwwEntAttr att;
  Integer Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0, ri = 0;
};

struct TJwwEntNo {
  Integer yn = 0;  // entity kind code
  Integer no = 0;  // zero-based index within that kind's array
  friend bool operator==(const TJwwEntNo&, const TJwwEntNo&) = default;
};

struct TJwwIndPoint {
  bool flg = false;
  double x = 0, y = 0;
  Integer sta = 0;  // suffix code 0..4
};

struct TJwwPLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TJwwMojisyu {
  double MjsW = 0, MjsH = 0, MjsD = 0;
  Integer MjsC = 0;
};

// A fixed table indexed Lo..Hi, as the exchange format numbers it.
template <class T, int Lo, int Hi>
struct IndexedTable {
  std::array<T, Hi - Lo + 1> items{};
  T& operator[](int i) { return items[static_cast<std::size_t>(i - Lo)]; }
  const T& operator[](int i) const { return items[static_cast<std::size_t>(i - Lo)]; }
  static constexpr int low = Lo;
  static constexpr int high = Hi;
};

// Appends one entry to a growable array by the store's growth rule: the
// allocation grows in blocks of 1,000, so one reallocation per thousand
// entries, and the allocated length is observable as the vector's size.
template <class T>
T& GrowAppend(std::vector<T>& array, Integer& count) {
  ++count;
  if (count % 1000 == 1) array.resize(static_cast<std::size_t>(count) + 999);
  return array[static_cast<std::size_t>(count) - 1];
}

struct TJGdataProbe;  // tests' narrow window onto the private state

class TJGdata {
 public:
  TJGdata();           // Create
  virtual ~TJGdata();  // Destroy
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  void DataInit();
  void DataFree();
  void StopJwwGaibu();
  void SetEntNo(Integer a_yn, Integer a_no);
  void SetEntAttr(TJwwEntAttr& at) const;
  static void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

  // --- reading JWC_TEMP.TXT ---
  // Reads the temp file into the store. False when the file is missing or
  // cannot be read or decoded; the store then keeps its defaults.
  bool OpenTempFile(const std::u16string& fn);

  // --- command writer ---

  // --- public fields, in their declared order ---
  bool MojiCode = false;
  double Jikukaku = 0.0;
  std::u16string ZumenFile;
  IndexedTable<double, 0, 15> LGrpScale;
  double ZumenXsize = 1189.0, ZumenYsize = 841.0;
  IndexedTable<TJwwMojisyu, 1, 10> Mojisyu;
  IndexedTable<Integer, 1, 356> RGB;  // left alone by DataInit
  bool Zusun = false;
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;
  Integer CurLGrp = 0, CurLay = 0;
  Integer CurCol = 1, CurLtp = 1, CurWid = 0;
  Integer CurMjs = 1;
  double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;
  Integer CurMjsC = 1;
  std::u16string CurFont;
  std::vector<TJwwIndPoint> IPoints;
  Integer IPointN = 0;
  bool WidF = false;
  std::vector<Integer> LGrpStat;
  std::vector<std::u16string> LGrpName;
  std::vector<Integer> LayStat;
  std::vector<std::u16string> LayName;
  Integer EntN = 0;
  std::vector<TJwwEntNo> EntNo;
  Integer EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;
  Integer EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  Integer EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  Integer EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  Integer EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  Integer EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  Integer EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  Integer EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  Integer EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  Integer EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  Integer EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  Integer EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  Integer EntSldEN = 0;
  std::vector<TJwwEntSldC> EntSldE;
  Integer EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  Integer EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;
  Integer t_MemN = 0;
  std::vector<std::u16string> t_Mem;
  Integer t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;
  Integer aCol = 0;
  Integer aSCol = 0;

 private:
  friend struct TJGdataProbe;

  // --- reading JWC_TEMP.TXT ---
  void ReadTempLine(std::u16string_view line);
  void ReadTempText(std::u16string_view text);  // every line, first to last
  // Each tries its rows of the keyword table, in table order, on r_Fields;
  // true when one of them took the line.
  bool ReadTempFields();
  bool ReadHeaderLine();
  bool ReadAttributeLine();
  bool ReadStateLine();
  bool ReadIndPointLine();
  bool ReadEntityLine();
  void ReadTextFields(TJwwEntText& t, Integer no) const;
  void ReadSolidLine();
  void EndEntity(bool plainLine);
  TempLineFields r_Fields;  // the line being read, reused from line to line

  // --- command writer ---

  // Attribute state: in force while reading, last written while writing.
  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true;
  bool w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
  Integer w_IPNo = 0;
  Integer w_LGrp = 0;
  Integer w_Lay = 0;
  Integer w_Col = 1;
  Integer w_Ltp = 1;
  Integer w_Wid = 0;
  Integer w_Mjs = 1;
  double w_MjsW = 2.0, w_MjsH = 2.0, w_MjsD = 0.0;
  Integer w_MjsC = 1;
  Integer w_Mbs = 0;
  std::u16string w_Font;
  Integer w_Attr = 0;
  Integer w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  Integer w_PtCol = 1;
  Integer w_SlCol = 0;
};

}  // namespace JwwGaibu
