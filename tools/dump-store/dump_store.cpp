// q734-dump-store: reads a JWC_TEMP.TXT as the program reads it and prints
// every public field of the store, one field a line, reals as their bit
// patterns and texts unit by unit. Two readers that give the same dump for
// a file have read it into exactly the same store.
//
//   q734-dump-store FILE > DUMP
//
// Exit status: 0 read, 1 the file could not be read (the dump of the empty
// store is printed all the same), 2 bad arguments.
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "TJGdata.h"
#include "Unicode.h"

namespace {

using namespace JwwGaibu;

class Dump {
 public:
  explicit Dump(std::FILE* out) : out_(out) {}

  void Put(const char* name, double v) {
    std::fprintf(out_, "%s %016" PRIx64 "\n", name, std::bit_cast<std::uint64_t>(v));
  }
  void Put(const char* name, Integer v) { std::fprintf(out_, "%s %d\n", name, v); }
  void Put(const char* name, bool v) { std::fprintf(out_, "%s %d\n", name, v ? 1 : 0); }
  // Printable ASCII as it is, every other unit as \uXXXX, so that lone
  // surrogates and control characters show too.
  void Put(const char* name, std::u16string_view s) {
    std::string text;
    for (const char16_t c : s) {
      if (c >= 0x20 && c < 0x7F && c != u'\\') {
        text.push_back(static_cast<char>(c));
      } else {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
        text += buf;
      }
    }
    std::fprintf(out_, "%s \"%s\"\n", name, text.c_str());
  }
  void Put(const char* name, const std::u16string& s) { Put(name, std::u16string_view(s)); }

  void Put(const char* name, const TJwwEntAttr& a) {
    std::fprintf(out_, "%s %d %d %d %d %d %d %d\n", name, a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp,
                 a.Wid, a.Attr);
  }
  void Put(const char* name, const TJwwEntNo& e) {
    std::fprintf(out_, "%s %d %d\n", name, e.yn, e.no);
  }
  void Put(const char* name, const TJwwIndPoint& p) {
    Put(name, p.flg);
    Put(" x", p.x);
    Put(" y", p.y);
    Put(" sta", p.sta);
  }
  void Put(const char* name, const TJwwMojisyu& m) {
    std::fprintf(out_, "%s\n", name);
    Put(" MjsW", m.MjsW);
    Put(" MjsH", m.MjsH);
    Put(" MjsD", m.MjsD);
    Put(" MjsC", m.MjsC);
  }
  void Put(const char* name, const TJwwPLine& l) {
    std::fprintf(out_, "%s\n", name);
    Put(" x1", l.x1);
    Put(" y1", l.y1);
    Put(" x2", l.x2);
    Put(" y2", l.y2);
  }
  void Put(const char* name, const TJwwEntLine& e) {
    Put(name, e.att);
    Put(" CrvNo", e.CrvNo);
    Put(" x1", e.x1);
    Put(" y1", e.y1);
    Put(" x2", e.x2);
    Put(" y2", e.y2);
  }
  void Put(const char* name, const TJwwEntCircle& e) {
    Put(name, e.att);
    Put(" cx", e.cx);
    Put(" cy", e.cy);
    Put(" cr", e.cr);
  }
  void Put(const char* name, const TJwwEntArc& e) {
    Put(name, e.att);
    Put(" cx", e.cx);
    Put(" cy", e.cy);
    Put(" cr", e.cr);
    Put(" sa", e.sa);
    Put(" ea", e.ea);
    Put(" he", e.he);
    Put(" ka", e.ka);
  }
  void Put(const char* name, const TJwwEntText& e) {
    Put(name, e.att);
    Put(" no", e.no);
    Put(" cc", e.cc);
    Put(" cn", e.cn);
    Put(" mw", e.mw);
    Put(" mh", e.mh);
    Put(" md", e.md);
    Put(" x1", e.x1);
    Put(" y1", e.y1);
    Put(" x2", e.x2);
    Put(" y2", e.y2);
    Put(" fo", e.fo);
    Put(" st", e.st);
  }
  void Put(const char* name, const TJwwEntPnt& e) {
    Put(name, e.att);
    Put(" px", e.px);
    Put(" py", e.py);
  }
  void Put(const char* name, const TJwwEntMark& e) {
    Put(name, e.att);
    Put(" px", e.px);
    Put(" py", e.py);
    Put(" bai", e.bai);
    Put(" ang", e.ang);
    Put(" cod", e.cod);
  }
  void Put(const char* name, const TJwwEntDim& e) {
    Put(name, e.att);
    Put(" lin", e.lin);
    Put(" txt", e.txt);
  }
  void Put(const char* name, const TJwwEntBlk& e) {
    Put(name, e.att);
    Put(" px", e.px);
    Put(" py", e.py);
    Put(" nam", e.nam);
  }
  void Put(const char* name, const TJwwEntSld2& e) {
    Put(name, e.att);
    Put(" Color", e.Color);
    Put(" x1", e.x1);
    Put(" y1", e.y1);
    Put(" x2", e.x2);
    Put(" y2", e.y2);
  }
  void Put(const char* name, const TJwwEntSld3& e) {
    Put(name, e.att);
    Put(" Color", e.Color);
    const double v[] = {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3};
    for (const double d : v) Put(" p", d);
  }
  void Put(const char* name, const TJwwEntSld4& e) {
    Put(name, e.att);
    Put(" Color", e.Color);
    const double v[] = {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4};
    for (const double d : v) Put(" p", d);
  }
  void Put(const char* name, const TJwwEntSldC& e) {
    Put(name, e.att);
    Put(" Color", e.Color);
    const double v[] = {e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da};
    for (const double d : v) Put(" v", d);
    Put(" fl", e.fl);
  }
  void Put(const char* name, const TJwwEntSldD& e) {
    Put(name, e.att);
    Put(" Color", e.Color);
    const double v[] = {e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri};
    for (const double d : v) Put(" v", d);
  }

  // A table or array: its length, then every entry by index.
  template <class Table>
  void PutEach(const char* name, const Table& table, int first) {
    std::fprintf(out_, "%s size %zu\n", name, std::size(table));
    int i = first;
    for (const auto& item : table) {
      const std::string label = std::string(name) + "[" + std::to_string(i++) + "]";
      Put(label.c_str(), item);
    }
  }

 private:
  std::FILE* out_;
};

void DumpStore(const TJGdata& g, Dump& d) {
  d.Put("MojiCode", g.MojiCode);
  d.Put("Jikukaku", g.Jikukaku);
  d.Put("ZumenFile", g.ZumenFile);
  d.PutEach("LGrpScale", g.LGrpScale.items, g.LGrpScale.low);
  d.Put("ZumenXsize", g.ZumenXsize);
  d.Put("ZumenYsize", g.ZumenYsize);
  d.PutEach("Mojisyu", g.Mojisyu.items, g.Mojisyu.low);
  d.PutEach("RGB", g.RGB.items, g.RGB.low);
  d.Put("Zusun", g.Zusun);
  d.Put("AreaX1", g.AreaX1);
  d.Put("AreaY1", g.AreaY1);
  d.Put("AreaX2", g.AreaX2);
  d.Put("AreaY2", g.AreaY2);
  d.Put("CurLGrp", g.CurLGrp);
  d.Put("CurLay", g.CurLay);
  d.Put("CurCol", g.CurCol);
  d.Put("CurLtp", g.CurLtp);
  d.Put("CurWid", g.CurWid);
  d.Put("CurMjs", g.CurMjs);
  d.Put("CurMjsW", g.CurMjsW);
  d.Put("CurMjsH", g.CurMjsH);
  d.Put("CurMjsD", g.CurMjsD);
  d.Put("CurMjsC", g.CurMjsC);
  d.Put("CurFont", g.CurFont);
  d.PutEach("IPoints", g.IPoints, 0);
  d.Put("IPointN", g.IPointN);
  d.Put("WidF", g.WidF);
  d.PutEach("LGrpStat", g.LGrpStat, 0);
  d.PutEach("LGrpName", g.LGrpName, 0);
  d.PutEach("LayStat", g.LayStat, 0);
  d.PutEach("LayName", g.LayName, 0);
  d.Put("EntN", g.EntN);
  d.PutEach("EntNo", g.EntNo, 0);
  d.Put("EntSunLine", g.EntSunLine);
  // Every array in full, the allocated but unfilled records included: the
  // allocated length is part of what the store shows.
  ForEachEntityArray(g, [&](Integer kind, const auto& array, Integer count) {
    const std::string name = "kind" + std::to_string(kind);
    d.Put((name + " count").c_str(), count);
    d.PutEach(name.c_str(), array, 0);
  });
  d.Put("t_MemN", g.t_MemN);
  d.PutEach("t_Mem", g.t_Mem, 0);
  d.Put("t_PLineN", g.t_PLineN);
  d.PutEach("t_PLine", g.t_PLine, 0);
  d.Put("aCol", g.aCol);
  d.Put("aSCol", g.aSCol);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: q734-dump-store FILE\n");
    return 2;
  }
  std::u16string name;
  if (!MyFunc::Utf8ToUtf16(argv[1], name)) {
    std::fprintf(stderr, "q734-dump-store: the file name is not valid UTF-8\n");
    return 2;
  }
  TJGdata g;
  const bool read = g.OpenTempFile(name);
  Dump d(stdout);
  d.Put("read", read);
  DumpStore(g, d);
  return read ? 0 : 1;
}
