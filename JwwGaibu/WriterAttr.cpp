// The output list and the modal attribute commands of the command writer.
#include <array>
#include <cstdint>

#include "MyFunc.h"
#include "TJGdata.h"
#include "WriterText.h"

namespace JwwGaibu {

using writer::Dec;
using writer::Hex;

void TJGdata::SendMem(const std::u16string& s) { GrowAppend(t_Mem, t_MemN) = s; }

// Re-arms the writer after reading: the reader used the same fields for the
// attributes in force, which say nothing about what the host holds now.
void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = u"<ＭＳ ゴシック>";
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::S_Comment(const std::u16string& s) { SendMem(u"h#" + writer::OneLine(s)); }

void TJGdata::S_Area() { SendMem(writer::Reals(u"hn", {AreaX1, AreaY1, AreaX2, AreaY2})); }

// Pick-list index to colour number: 1..9 the pens, 10 onwards the SXF
// colours from 101. The sum wraps rather than overflows for absurd indexes.
Integer TJGdata::GetColorItems(Integer col) const {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return static_cast<Integer>(static_cast<std::uint32_t>(col) + 91u);
}

// Pick-list index to line type: 1..9 as they are, 10..18 skip type 10,
// 19 onwards the SXF types from 31.
Integer TJGdata::GetLtypeItems(Integer ltp) const {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  return static_cast<Integer>(static_cast<std::uint32_t>(ltp) + 12u);
}

Integer TJGdata::GetColorDisp(Integer col) {
  struct Rgb {
    Integer r, g, b;
  };
  static constexpr std::array<Rgb, 9> kPens{{{0, 192, 192},
                                             {0, 0, 0},
                                             {0, 192, 0},
                                             {192, 192, 0},
                                             {192, 0, 192},
                                             {0, 0, 255},
                                             {0, 128, 128},
                                             {255, 0, 128},
                                             {255, 128, 255}}};
  static constexpr std::array<Rgb, 16> kSxf{{{0, 0, 0},
                                             {255, 0, 0},
                                             {0, 255, 0},
                                             {0, 0, 255},
                                             {255, 255, 0},
                                             {255, 0, 255},
                                             {0, 255, 255},
                                             {0, 0, 0},
                                             {192, 0, 128},
                                             {192, 128, 64},
                                             {255, 128, 0},
                                             {128, 192, 128},
                                             {0, 128, 255},
                                             {128, 64, 255},
                                             {192, 192, 192},
                                             {128, 128, 128}}};
  const Rgb* c = nullptr;
  if (col >= 1 && col <= 9) c = &kPens[static_cast<std::size_t>(col - 1)];
  if (col >= 101 && col <= 116) c = &kSxf[static_cast<std::size_t>(col - 101)];
  return c ? MyFunc::RGBValue(c->r, c->g, c->b) : 0;
}

Integer TJGdata::ValidWid(Integer wid) const {
  if (wid == -1) wid = CurWid;
  return (wid < 0 || wid > 30000) ? 0 : wid;
}

// A kind outside 0..10 means the first kind read, with its sizes when that
// was the free kind 0.
void TJGdata::ValidMjs(Integer& mjs, double& mw, double& mh, double& md, Integer& col,
                       Integer mode) const {
  if (mode == 1) col = GetColorItems(col);
  if (mjs >= 0 && mjs <= 10) return;
  mjs = CurMjs;
  if (mjs == 0) {
    mw = CurMjsW;
    mh = CurMjsH;
    md = CurMjsD;
    col = CurMjsC;
  }
}

Integer TJGdata::ValidSCol(Integer col) { return (col < 0 || col > 16777215) ? 0 : col; }

Integer TJGdata::ValidSColRGB(Integer r, Integer g, Integer b) {
  auto component = [](Integer v) { return (v < 0 || v > 255) ? 0 : v; };
  return MyFunc::RGBValue(component(r), component(g), component(b));
}

void TJGdata::S_LGrp(Integer lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(u"lg" + Hex(lgrp));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // A layer number means a layer of its group: after a new group the layer
  // must be stated again.
  w_FlgLay = true;
}

void TJGdata::S_Lay(Integer lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(u"ly" + Hex(lay));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(Integer col, Integer mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(u"lc" + Dec(col));
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(Integer ltp, Integer mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  SendMem(u"lt" + Dec(ltp));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

// Width commands only make sense to a host that sent widths itself.
void TJGdata::S_Wid(Integer wid) {
  if (!WidF) return;
  wid = ValidWid(wid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(u"lw" + Dec(wid));
  w_Wid = wid;
  w_FlgWid = false;
}

void TJGdata::S_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode) {
  ValidMjs(mjs, mw, mh, md, col, mode);
  // Kind 0 carries its sizes and colour, so a change of those alone counts.
  const bool free_kind_changed =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !free_kind_changed) return;
  if (mjs == 0) {
    SendMem(writer::Reals(u"cn0", {mw, mh, md, static_cast<double>(col)}));
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  } else {
    SendMem(u"cn" + Dec(mjs));
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(Integer mbs) {
  if (mbs < 0 || mbs > 8) mbs = 0;
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendMem(u"cc" + Dec(mbs));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

// The quote keeps the spaces of the name together when the line is read back.
void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string name = writer::OneLine((fnt.empty() || fnt == u"<>") ? CurFont : fnt);
  if (!w_FlgFont && name == w_Font) return;
  SendMem(u"cn\"$" + name);
  w_Font = name;
  w_FlgFont = false;
}

void TJGdata::S_PCol(Integer col, Integer mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendMem(u"pn" + Dec(col));
  w_PtCol = col;
  w_FlgPCol = false;
}

// A solid colour is also line colour 10 to the host, so it is written again
// whenever the last line colour was anything else.
void TJGdata::S_SCol(Integer col) {
  col = ValidSCol(col);
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
  SendMem(u"lc10 " + Dec(col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(Integer r, Integer g, Integer b) { S_SCol(ValidSColRGB(r, g, b)); }

// "z4" and "z5" exclude each other; z5 wins.
void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) SendMem(u"z1");
  if (at2) SendMem(u"z2");
  if (at3) SendMem(u"z3");
  if (at4 && !at5) SendMem(u"z4");
  if (at5) SendMem(u"z5");
}

void TJGdata::S_Attr(Integer att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(Integer at1, Integer at2, Integer at3, Integer at4, Integer at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

}  // namespace JwwGaibu
