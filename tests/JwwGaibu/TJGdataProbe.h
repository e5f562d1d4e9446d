// Tests' window onto the store's private attribute state: read and set the
// few fields a test needs, nothing more.
#pragma once

#include "TJGdata.h"

namespace JwwGaibu {

struct TJGdataProbe {
  static Integer& Col(TJGdata& g) { return g.w_Col; }
  static Integer& Ltp(TJGdata& g) { return g.w_Ltp; }
  static Integer& LGrp(TJGdata& g) { return g.w_LGrp; }
  static Integer& Lay(TJGdata& g) { return g.w_Lay; }
  static Integer& Wid(TJGdata& g) { return g.w_Wid; }
  static Integer& Attr(TJGdata& g) { return g.w_Attr; }
  static Integer& IPNo(TJGdata& g) { return g.w_IPNo; }
  static const std::u16string& Font(const TJGdata& g) { return g.w_Font; }
  static Integer& SlCol(TJGdata& g) { return g.w_SlCol; }
  static Integer PtCol(const TJGdata& g) { return g.w_PtCol; }
  static Integer Mjs(const TJGdata& g) { return g.w_Mjs; }
  static Integer Mbs(const TJGdata& g) { return g.w_Mbs; }
  static Integer CrvNo(const TJGdata& g) { return g.w_CrvNo; }
  static bool CrvFl(const TJGdata& g) { return g.w_CrvFl; }
  static bool DimFl(const TJGdata& g) { return g.w_DimFl; }

  // The reader's per-line entry, and whether some row of the keyword table
  // takes the line (a blank line is taken by none).
  static void ReadLine(TJGdata& g, std::u16string_view line) { g.ReadTempLine(line); }
  static void ReadLines(TJGdata& g, MyFunc::TextFileReader& file) { g.ReadTempLines(file); }
  static bool TakesLine(TJGdata& g, std::u16string_view line) { return g.ReadTempLine(line); }

  static bool AllFirstFlags(const TJGdata& g) {
    return g.w_FlgLGrp && g.w_FlgLay && g.w_FlgCol && g.w_FlgLtp && g.w_FlgWid && g.w_FlgMjs &&
           g.w_FlgMbs && g.w_FlgFont && g.w_FlgPCol && g.w_FlgSCol;
  }

  // --- command writer (Mjs, Mbs, PtCol and SlCol are above) ---
  static double& MjsW(TJGdata& g) { return g.w_MjsW; }
  static double& MjsH(TJGdata& g) { return g.w_MjsH; }
  static double& MjsD(TJGdata& g) { return g.w_MjsD; }
  static Integer& MjsC(TJGdata& g) { return g.w_MjsC; }
  static std::u16string& WriterFont(TJGdata& g) { return g.w_Font; }
  static bool& FlgLay(TJGdata& g) { return g.w_FlgLay; }
  static bool& FlgWid(TJGdata& g) { return g.w_FlgWid; }
  static bool NoFirstFlags(const TJGdata& g) {
    return !(g.w_FlgLGrp || g.w_FlgLay || g.w_FlgCol || g.w_FlgLtp || g.w_FlgWid || g.w_FlgMjs ||
             g.w_FlgMbs || g.w_FlgFont || g.w_FlgPCol || g.w_FlgSCol);
  }
  // Stands in for the ESC key during re-emission runs.
  static void SetEscTest(TJGdata& g, std::function<bool()> test) { g.w_EscTest = std::move(test); }
};

}  // namespace JwwGaibu
