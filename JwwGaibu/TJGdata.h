// TJGdata: the in-memory drawing of one external-transformation exchange.
//
// The reader fills it from JWC_TEMP.TXT, the tally and the export read it,
// and the command writer appends result lines to it. Fields are public and
// keep the names (and romanised Japanese words) of the exchange format.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ArrayAllocator.h"
#include "TempLineFields.h"
#include "TextFile.h"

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
// allocation grows in blocks of 1,000, and the allocated length is
// observable as the vector's size. `share` answers, only when the array is
// about to outgrow its block, what share of the input has been read (0 when
// unknown). The block is then reserved at once for the entries still to
// come at the rate so far (at most 64 times as many as now), instead of
// doubling again and again: a large drawing is not copied over and over as
// it is read, and what is reserved but never filled costs no memory. The
// rate after the first thousand entries is a rough guess, but a guess too
// high costs only address space, while each step too few copies and first
// touches the whole array once more.
template <class T, class Alloc, class Share>
T& GrowAppend(std::vector<T, Alloc>& array, Integer& count, Share share) {
  ++count;
  if (count % 1000 == 1) {
    const auto length = static_cast<std::size_t>(count) + 999;
    if (length > array.capacity()) {
      const double done = share();
      if (done > 0) {
        const double expected =
            std::min(static_cast<double>(length) * 1.05 / done, static_cast<double>(length) * 64);
        array.reserve(std::max(length, (static_cast<std::size_t>(expected) / 1000 + 1) * 1000));
      }
    }
    array.resize(length);
  }
  return array[static_cast<std::size_t>(count) - 1];
}

template <class T, class Alloc>
T& GrowAppend(std::vector<T, Alloc>& array, Integer& count) {
  return GrowAppend(array, count, [] { return 0.0; });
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
  // Every S_ operation appends finished lines to t_Mem; SaveTempFile writes
  // them out. Attribute commands are modal, so each is written only when its
  // value differs from the one written last of its kind (or its force-write
  // flag is set). A "mode" of 1 means the number is a pick-list index.

  // Output list, state and lookups.
  void SendMem(const std::u16string& s);
  void S_Init();
  void S_Comment(const std::u16string& s);
  void S_Area();
  Integer GetColorItems(Integer col) const;
  Integer GetLtypeItems(Integer ltp) const;
  static Integer GetColorDisp(Integer col);

  // Attribute commands.
  void S_LGrp(Integer lgrp);
  void S_Lay(Integer lay);
  void S_Col(Integer col, Integer mode = 0);
  void S_Ltp(Integer ltp, Integer mode = 0);
  void S_Wid(Integer wid);
  void S_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode = 0);
  void S_Mbs(Integer mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(Integer col, Integer mode = 0);
  void S_SCol(Integer col);
  void S_SColRGB(Integer r, Integer g, Integer b);
  void S_Attr(Integer att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(Integer at1, Integer at2, Integer at3, Integer at4, Integer at5);

  // Entity commands; degenerate geometry writes nothing.
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_PLineReset();
  void S_PLine();
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, Integer cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(Integer no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                Integer cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                Integer cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // Stored entities written back. a1/a2 replace layer group/layer when 0..15;
  // the other overrides replace the entity's own value unless they are -1.
  // An index outside the kind's array writes nothing.
  void S_EntLine(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  // Curve-aware form: cn is the curve whose "pl" group is open (0: none); j is
  // the position in EntNo after which the curve's next line stands.
  void S_EntLine(Integer i, Integer j, Integer& cn, Integer a1, Integer a2, Integer a3, Integer a4,
                 Integer a5);
  void S_EntCircle(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntArc(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntTen(Integer i, Integer a1, Integer a2, Integer a3, Integer a5);
  void S_EntMark(Integer i, Integer a1, Integer a2, Integer a3, Integer a5);
  void S_EntText(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntDim(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6,
                Integer a7);
  void S_EntSolid2(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntSolid3(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntSolid4(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntSolidC(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntSolidD(Integer i, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5);
  void S_EntSolidO(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntSolidG(Integer i, Integer a1, Integer a2, Integer a3, Integer a4);
  void S_EntAll(Integer a1 = -1, Integer a2 = -1, Integer a3 = -1, Integer a4 = -1, Integer a5 = -1,
                Integer a6 = -1, Integer a7 = -1, Integer a8 = 0);
  void S_EntAllp(Integer a1 = -1, Integer a2 = -1, Integer a3 = -1, Integer a4 = -1,
                 Integer a5 = -1, Integer a6 = -1, Integer a7 = -1, Integer a8 = 0);

  // Current attributes for entities added by program (no lines written).
  void A_LGrp(Integer lgrp);
  void A_Lay(Integer lay);
  void A_Col(Integer col, Integer mode = 0);
  void A_Ltp(Integer ltp, Integer mode = 0);
  void A_Wid(Integer wid);
  void A_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode = 0);
  void A_Mbs(Integer mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(Integer col, Integer mode = 0);
  void A_SCol(Integer col);
  void A_SColRGB(Integer r, Integer g, Integer b);
  void A_Attr(Integer att);

  // Entities added to the store, with the current attributes or with `at`.
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
             double ah, double aka);
  void A_Text(Integer ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Text(const TJwwEntAttr& at, Integer ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Ten(double ax, double ay);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, Integer acod);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, Integer acod);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                Integer acod);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, Integer acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                Integer acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, Integer acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);

  // Writes t_Mem as the result file fn ("hq" alone when it is empty), in
  // UTF-8 with a signature when the input was UTF-8, else the ANSI code page.
  // On failure no file named fn is left behind; the result says whether the
  // file was written.
  bool SaveTempFile(const std::u16string& fn) const;
  // The bytes SaveTempFile writes, for a caller that replaces the file in
  // a way of its own; false when the lines cannot be encoded.
  bool TempFileBytes(std::string& bytes) const;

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
  ZeroedArray<TJwwEntNo> EntNo;
  Integer EntLineN = 0;
  ZeroedArray<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;
  Integer EntCircN = 0;
  ZeroedArray<TJwwEntCircle> EntCirc;
  Integer EntArcN = 0;
  ZeroedArray<TJwwEntArc> EntArc;
  Integer EntTextN = 0;
  EntityArray<TJwwEntText> EntText;
  Integer EntPntN = 0;
  ZeroedArray<TJwwEntPnt> EntPnt;
  Integer EntMarkN = 0;
  ZeroedArray<TJwwEntMark> EntMark;
  Integer EntDimN = 0;
  EntityArray<TJwwEntDim> EntDim;
  Integer EntBlkN = 0;
  EntityArray<TJwwEntBlk> EntBlk;
  Integer EntSld2N = 0;
  ZeroedArray<TJwwEntSld2> EntSld2;
  Integer EntSld3N = 0;
  ZeroedArray<TJwwEntSld3> EntSld3;
  Integer EntSld4N = 0;
  ZeroedArray<TJwwEntSld4> EntSld4;
  Integer EntSldCN = 0;
  ZeroedArray<TJwwEntSldC> EntSldC;
  Integer EntSldEN = 0;
  ZeroedArray<TJwwEntSldC> EntSldE;
  Integer EntSldON = 0;
  ZeroedArray<TJwwEntSldD> EntSldO;
  Integer EntSldGN = 0;
  ZeroedArray<TJwwEntSldD> EntSldG;
  Integer t_MemN = 0;
  std::vector<std::u16string> t_Mem;
  Integer t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;
  Integer aCol = 0;
  Integer aSCol = 0;

 private:
  friend struct TJGdataProbe;

  // --- reading JWC_TEMP.TXT ---
  bool ReadTempLine(std::u16string_view line);       // false: no row took it
  void ReadTempLines(MyFunc::TextFileReader& file);  // every line, first to last
  // Each tries its rows of the keyword table, in table order, on r_Fields;
  // true when one of them took the line.
  bool ReadTempFields();
  bool ReadHeaderLine();
  bool ReadAttributeLine();
  bool ReadStateLine();
  bool ReadIndPointLine();
  bool ReadEntityLine();
  bool ReadPlainLine();
  void ReadSolidLine();
  void EndEntity(bool plainLine);
  TempLineFields r_Fields;  // the line being read, reused from line to line
  // The file being read, for the share of it read so far; null otherwise.
  const MyFunc::TextFileReader* r_File = nullptr;
  double ReadShare() const noexcept { return r_File != nullptr ? r_File->Progress() : 0.0; }
  template <class T, class Alloc>
  friend T& AddEntity(TJGdata& g, Integer kind, std::vector<T, Alloc>& array, Integer& count);

  // --- command writer ---
  // The validity rules that the S_ commands and the A_ setters share.
  Integer ValidWid(Integer wid) const;
  void ValidMjs(Integer& mjs, double& mw, double& mh, double& md, Integer& col, Integer mode) const;
  static Integer ValidSCol(Integer col);
  static Integer ValidSColRGB(Integer r, Integer g, Integer b);
  bool EscRequested() const;
  // Overwrites the attribute records of the entity added last, when the
  // order list grew past `before` (the second forms of the A_ adders).
  void OverwriteAddedAttr(Integer before, const TJwwEntAttr& at);
  // Runs one adder, then gives what it added the attributes `at`.
  template <class Add>
  void AddWithAttr(const TJwwEntAttr& at, Add add) {
    const Integer before = EntN;
    add();
    OverwriteAddedAttr(before, at);
  }
  // A solid with the attributes and the solid colour in force, as the
  // reader and the builder both store one once they have tested its corners
  // or its radii.
  void StoreSolid(double x1, double y1, double x2, double y2);
  void StoreSolid(double x1, double y1, double x2, double y2, double x3, double y3);
  void StoreSolid(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4);
  template <class Solid, class Alloc>
  Solid& StoreCircularSolid(Integer kind, std::vector<Solid, Alloc>& array, Integer& count,
                            double cx, double cy, double cr, double he, double ka, double sa,
                            double da);
  // A text record, or the text of a dimension, with the attributes and the
  // text settings in force: kinds 1..10 take their sizes and colour from
  // the drawing's table. The reader and the builder both fill texts so.
  void SetEntText(TJwwEntText& t, Integer no, double x1, double y1, double x2, double y2,
                  std::u16string_view st) const;
  // The ESC test of long re-emissions; empty means the keyboard's ESC key.
  std::function<bool()> w_EscTest;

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

// The one list of which array holds which entity kind: calls
// f(kind, array, count) for every kind, blocks included, in kind order.
template <class Store, class F>
void ForEachEntityArray(Store& g, F&& f) {
  f(kLine, g.EntLine, g.EntLineN);
  f(kCircle, g.EntCirc, g.EntCircN);
  f(kArc, g.EntArc, g.EntArcN);
  f(kText, g.EntText, g.EntTextN);
  f(kPoint, g.EntPnt, g.EntPntN);
  f(kMark, g.EntMark, g.EntMarkN);
  f(kDim, g.EntDim, g.EntDimN);
  f(kBlock, g.EntBlk, g.EntBlkN);
  f(kSolid2, g.EntSld2, g.EntSld2N);
  f(kSolid3, g.EntSld3, g.EntSld3N);
  f(kSolid4, g.EntSld4, g.EntSld4N);
  f(kSolidC, g.EntSldC, g.EntSldCN);
  f(kSolidE, g.EntSldE, g.EntSldEN);
  f(kSolidO, g.EntSldO, g.EntSldON);
  f(kSolidG, g.EntSldG, g.EntSldGN);
}

// Record i of an entity array that holds count records; null outside it.
template <class Array>
auto* EntityAt(Array& array, Integer count, Integer i) {
  const bool inside = i >= 0 && i < count && static_cast<std::size_t>(i) < array.size();
  return inside ? &array[static_cast<std::size_t>(i)] : nullptr;
}

// Calls f(kind, record) for the record that an order entry points at;
// nothing for an unknown kind or an index outside its array.
template <class Store, class F>
void WithEntity(Store& g, const TJwwEntNo& entry, F&& f) {
  ForEachEntityArray(g, [&](Integer kind, auto& array, Integer count) {
    if (kind != entry.yn) return;
    if (auto* e = EntityAt(array, count, entry.no)) f(kind, *e);
  });
}

// Appends one entity of a kind, as the reader and the entity builder both
// do: the order entry first (it holds the index the record is about to
// take), then the record, with the attributes in force.
template <class T, class Alloc>
T& AddEntity(TJGdata& g, Integer kind, std::vector<T, Alloc>& array, Integer& count) {
  g.SetEntNo(kind, count);
  T& e = GrowAppend(array, count, [&g] { return g.ReadShare(); });
  g.SetEntAttr(e.att);
  return e;
}

template <class Solid, class Alloc>
Solid& TJGdata::StoreCircularSolid(Integer kind, std::vector<Solid, Alloc>& array, Integer& count,
                                   double cx, double cy, double cr, double he, double ka, double sa,
                                   double da) {
  Solid& e = AddEntity(*this, kind, array, count);
  e = {e.att, w_SlCol, cx, cy, cr, he, ka, sa, da};  // the code or inner radius is the caller's
  return e;
}

}  // namespace JwwGaibu
