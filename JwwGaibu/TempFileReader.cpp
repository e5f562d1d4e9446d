// Reading JWC_TEMP.TXT: opening, the keyword table, and the header,
// name, attribute, state and indicated-point lines. The entity lines, the
// last rows of the same table, are in TempEntityLines.cpp.
#include <cstdint>
#include <string_view>

#include "MyFunc.h"
#include "TJGdata.h"
#include "TextFile.h"

namespace JwwGaibu {

namespace {

// The rest of field 0 after its keyword.
std::u16string_view RestOf(std::u16string_view f0, std::size_t start) {
  return start < f0.size() ? f0.substr(start) : std::u16string_view();
}

// Glued values: "lc10", "ly3" carry their value in the rest of field 0.
Integer IntFrom(std::u16string_view f0, std::size_t start) {
  return MyFunc::StrToIntEx(RestOf(f0, start));
}

// "lg" and "ly" take the one character after the keyword as a hex digit.
Integer HexDigitAt2(std::u16string_view f0) {
  std::u16string text = u"$";
  if (f0.size() > 2) text += f0[2];
  const Integer v = MyFunc::StrToIntEx(text);
  return (v >= 0 && v <= 15) ? v : 0;
}

// The first two units of a keyword as one number, to choose its row by;
// a shorter text gives what no two-letter keyword does.
constexpr std::uint32_t FirstTwo(std::u16string_view key) {
  return key.size() >= 2 ? static_cast<std::uint32_t>(key[0]) << 16 | key[1] : 0;
}

// "lgn"/"lyn": the rest of field 0 and every further field, one space apart.
std::u16string NameOf(const TempLineFields& f) {
  std::u16string name(RestOf(f[0], 3));
  for (int k = 1; k < f.Count(); ++k) {
    name += u' ';
    name += f[k];
  }
  return name;
}

}  // namespace

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (!MyFunc::FileExistsEx(fn)) return false;
  MyFunc::TextFileReader file;
  if (!file.Open(fn)) return false;
  // The result file is written back in UTF-8 only when this one came so.
  MojiCode = file.Encoding() == MyFunc::TextEncoding::Utf8;
  ReadTempLines(file);
  if (file.Failed()) {
    // The file stopped reading, or memory ran out, part way: half a drawing
    // would total wrong, so the store goes back to a fresh one's state.
    DataInit();
    RGB = {};
    return false;
  }
  return true;
}

void TJGdata::ReadTempLines(MyFunc::TextFileReader& file) {
  // The store must not keep the reader once it is gone, also when running
  // out of memory ends the reading with an exception.
  struct Forget {
    const MyFunc::TextFileReader*& file;
    ~Forget() { file = nullptr; }
  } forget{r_File};
  r_File = &file;
  for (std::u16string_view line; file.Next(line);) ReadTempLine(line);
}

bool TJGdata::ReadTempLine(std::u16string_view line) {
  r_Fields.Split(line);
  return !r_Fields.IsBlank() && ReadTempFields();
}

// The groups below hold consecutive rows of the table and never claim the
// same line as an earlier group, so trying them in this order is trying the
// rows in order. A keyword whose field count does not fit is not taken and
// the search goes on; a four-field line nobody took becomes a plain line.
bool TJGdata::ReadTempFields() {
  const std::u16string_view f0 = r_Fields[0];
  // "file=" may stand anywhere in field 0, which only a line cut by the
  // full rules can hold: nearly every line need not be searched for it.
  if (r_Fields.CutByFullRules() && f0.find(u"file=") != std::u16string_view::npos) {
    ZumenFile = RestOf(f0, 5);
    return true;
  }
  // Every other keyword begins with a letter or "#". The numbers of a plain
  // line, nearly every line of a large drawing, need not try them all.
  const char16_t c = f0.empty() ? u'\0' : f0[0];
  const bool keyword = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'#';
  if (!keyword) return ReadPlainLine();
  // Nor need a keyword line try the groups none of whose keywords begins
  // with its first letter; the others keep their order.
  switch (c) {
    case u'b':
      return ReadHeaderLine() || ReadEntityLine();
    case u'h':
      return ReadHeaderLine() || ReadIndPointLine() || ReadEntityLine();
    case u'c':
    case u'l':
    case u'z':
      return ReadAttributeLine() || ReadEntityLine();
    case u'p':
      return ReadAttributeLine() || ReadStateLine() || ReadEntityLine();
    case u'm':
    case u'#':
      return ReadStateLine() || ReadEntityLine();
    default:
      return ReadEntityLine();
  }
}

bool TJGdata::ReadHeaderLine() {
  const TempLineFields& f = r_Fields;
  const int n = f.Count();
  const std::u16string_view key = f[0];

  if (key == u"hk" && n >= 2) {
    Jikukaku = f.Real(1);
    return true;
  }
  if (key == u"hs" && n >= 17) {
    for (int g = 0; g <= 15; ++g) LGrpScale[g] = f.Real(g + 1);
    return true;
  }
  if (key == u"hzs" && n >= 3) {
    ZumenXsize = f.Real(1);
    ZumenYsize = f.Real(2);
    return true;
  }
  if ((key == u"hcw" || key == u"hch" || key == u"hcd" || key == u"hcc") && n >= 11) {
    for (int k = 1; k <= 10; ++k) {
      TJwwMojisyu& m = Mojisyu[k];
      if (key == u"hcw") m.MjsW = f.Real(k);
      if (key == u"hch") m.MjsH = f.Real(k);
      if (key == u"hcd") m.MjsD = f.Real(k);
      if (key == u"hcc") m.MjsC = f.Int(k);
    }
    return true;
  }
  if (key == u"bz") {
    Zusun = true;
    return true;
  }
  if (key == u"hn" && n >= 5) {
    AreaX1 = f.Real(1);
    AreaY1 = f.Real(2);
    AreaX2 = f.Real(3);
    AreaY2 = f.Real(4);
    return true;
  }
  if (key == u"hrgb" && n >= 9) {
    // The table has 356 entries; values past the 356th are ignored.
    for (int k = 1; k < n && k <= decltype(RGB)::high; ++k) RGB[k] = f.Int(k);
    return true;
  }
  return false;
}

bool TJGdata::ReadAttributeLine() {
  const TempLineFields& f = r_Fields;
  const int n = f.Count();
  const std::u16string_view key = f[0];

  // The rows below differ in their first two letters, so the line needs to
  // be held against the one row, or the two, that begin with its own.
  switch (FirstTwo(key)) {
    case FirstTwo(u"lg"):
      if (key.starts_with(u"lgn")) {
        LGrpName[static_cast<std::size_t>(w_LGrp)] = NameOf(f);
        return true;
      }
      {
        const Integer v = HexDigitAt2(key);
        if (w_FlgLGrp) {
          CurLGrp = v;
          w_FlgLGrp = false;
        }
        w_LGrp = v;
        if (n >= 2) LGrpStat[static_cast<std::size_t>(v)] = f.Int(1);
      }
      break;
    case FirstTwo(u"ly"):
      if (key.starts_with(u"lyn")) {
        LayName[static_cast<std::size_t>(w_LGrp * 16 + w_Lay)] = NameOf(f);
        return true;
      }
      {
        const Integer v = HexDigitAt2(key);
        if (w_FlgLay) {
          CurLay = v;
          w_FlgLay = false;
        }
        w_Lay = v;
        if (n >= 2) LayStat[static_cast<std::size_t>(w_LGrp * 16 + v)] = f.Int(1);
      }
      break;
    case FirstTwo(u"lc"): {
      const Integer v = IntFrom(key, 2);
      if (w_FlgCol) {
        CurCol = v;
        w_FlgCol = false;
      }
      w_Col = v;
      if (v == 10 && n >= 2) w_SlCol = f.Int(1);
      break;
    }
    case FirstTwo(u"lt"): {
      const Integer v = IntFrom(key, 2);
      if (w_FlgLtp) {
        CurLtp = v;
        w_FlgLtp = false;
      }
      w_Ltp = v;
      break;
    }
    case FirstTwo(u"lw"): {
      const Integer v = IntFrom(key, 2);
      if (w_FlgWid) {
        CurWid = v;
        w_FlgWid = false;
      }
      w_Wid = v;
      WidF = true;
      break;
    }
    case FirstTwo(u"cn"):
      if (key.starts_with(u"cn$")) {
        const std::u16string font(RestOf(key, 3));
        if (CurFont.empty()) CurFont = font;
        w_Font = font;
      } else {
        const Integer v = IntFrom(key, 2);
        const bool sizes = v == 0 && n >= 5;
        if (w_FlgMjs) {
          CurMjs = v;
          if (sizes) {
            CurMjsW = f.Real(1);
            CurMjsH = f.Real(2);
            CurMjsD = f.Real(3);
            CurMjsC = f.Int(4);
          }
          w_FlgMjs = false;
        }
        w_Mjs = v;
        if (sizes) {
          w_MjsW = f.Real(1);
          w_MjsH = f.Real(2);
          w_MjsD = f.Real(3);
          w_MjsC = f.Int(4);
        }
      }
      break;
    case FirstTwo(u"cc"): {
      const Integer v = key.size() > 2 ? MyFunc::StrToIntEx(key.substr(2, 1)) : 0;
      w_Mbs = (v >= 0 && v <= 8) ? v : 0;
      break;
    }
    case FirstTwo(u"z1"):
    case FirstTwo(u"z2"):
    case FirstTwo(u"z3"):
    case FirstTwo(u"z4"):
    case FirstTwo(u"z5"):
      if (key.size() != 2) return false;
      // Attribute bits go to the next entity and do not end a polyline.
      w_Attr |= 1 << (key[1] - u'1');
      return true;
    case FirstTwo(u"pn"):
      w_PtCol = IntFrom(key, 2);
      break;
    default:
      return false;
  }
  // Every attribute line ends a polyline.
  w_CrvFl = false;
  return true;
}

bool TJGdata::ReadStateLine() {
  const std::u16string_view key = r_Fields[0];
  if (key == u"pl") {
    ++w_CrvNo;
    w_CrvFl = true;
    w_DimFl = false;
  } else if (key == u"msg") {
    w_DimFl = true;
    w_CrvFl = false;
  } else if (key == u"#") {
    w_CrvFl = false;
    w_DimFl = false;
  } else {
    return false;
  }
  return true;
}

bool TJGdata::ReadIndPointLine() {
  const TempLineFields& f = r_Fields;
  const std::u16string_view key = f[0];

  if (key.starts_with(u"hp") && f.Count() >= 3) {
    // "hp12ci": the number, then a suffix naming what the point stands on.
    std::size_t end = key.size();
    Integer code = 0;
    const char16_t* const suffixes[] = {u"-", u"ln", u"ci", u"ch"};
    for (int s = 0; s < 4; ++s) {
      const std::size_t at = key.find(suffixes[s]);
      if (at != std::u16string_view::npos) {
        end = at;
        code = s + 1;
      }
    }
    const Integer no = MyFunc::StrToIntEx(key.substr(2, end - 2));
    if (no >= 1 && no <= 99) {
      IPoints[static_cast<std::size_t>(no)] = TJwwIndPoint{true, f.Real(1), f.Real(2), code};
      ++IPointN;
    }
    return true;
  }
  if (key.starts_with(u"hhp")) {
    std::size_t end = key.size();
    for (const char16_t* suffix : {u"ln", u"ci", u"ch"}) {
      const std::size_t at = key.find(suffix, 3);
      if (at != std::u16string_view::npos) end = at;
    }
    w_IPNo = MyFunc::StrToIntEx(key.substr(3, end - 3));
    return true;
  }
  return false;
}

}  // namespace JwwGaibu
