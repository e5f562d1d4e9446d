// q734-gen-drawing: writes a synthetic JWC_TEMP.TXT for benchmarks.
//
//   q734-gen-drawing [--seed S] [--encoding sjis|utf8]
//                    [--mix even|varied|star|chain|lines|overlap|copies|hatch] N OUT
//   q734-gen-drawing --tile FILE N OUT
//
// The even mix (the default) looks like a selection from a real drawing: the header lines,
// named layer groups and layers with their own scales, and N entities of
// every kind (lines, polylines, circles, arcs and elliptic arcs, texts,
// points, marks, dimensions, block insertions, solids of every form), with
// layer, colour, line type and width changing in runs as they do when a
// CAD program writes its entities layer by layer. The same seed and N give
// the same bytes. The varied mix (VariedDrawing.h) writes lines as uneven
// as a real selection's; star, chain, lines, overlap, copies and hatch
// (NetworkDrawing.h) are N lines of one layer in the shapes that are
// hardest for the runs-and-fittings page. --tile repeats a real drawing
// to about N entities (TiledDrawing.h).
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "GenCommon.h"
#include "NetworkDrawing.h"
#include "TiledDrawing.h"
#include "VariedDrawing.h"

namespace {

using gen::Encoding;
using gen::Random;
using gen::Writer;

constexpr std::array<std::u16string_view, 6> kGroupNames = {u"平面図", u"立面図", u"断面図",
                                                            u"配置図", u"詳細図", u"設備図"};
constexpr std::array<std::u16string_view, 8> kLayerNames = {u"通り芯", u"壁",   u"建具", u"寸法",
                                                            u"家具",   u"設備", u"文字", u"ハッチ"};
constexpr std::array<std::u16string_view, 10> kTexts = {
    u"寝室",   u"居間・食堂", u"台所",      u"浴室",       u"玄関",
    u"ＷＩＣ", u"洋室（１）", u"和室 ６帖", u"バルコニー", u"FL+450"};
constexpr std::array<std::u16string_view, 4> kBlocks = {u"便器", u"洗面台", u"ドア W800", u"窓"};

constexpr std::array<double, 8> kScales = {1, 50, 100, 100, 100, 200, 20, 500};
constexpr std::array<int, 12> kWidths = {0, 0, 0, 1, 1, 2, 3, 5, 10, 25, 100, 300};

struct Generator {
  Random rnd;
  Writer& w;

  // A coordinate: mostly tidy values, sometimes full-precision ones as
  // they come out of intersections and rotations.
  double Coord() {
    const double v = rnd.Range(-40000, 40000);
    if (rnd.Chance(0.3)) return v;
    return static_cast<double>(static_cast<long long>(v * 10)) / 10;
  }
  double Length() { return rnd.Chance(0.5) ? rnd.Range(10, 3000) : rnd.Range(0.5, 20000); }
  double Angle() { return static_cast<double>(rnd.Below(3600)) / 10; }

  void Header() {
    w.Raw("hq").End();
    w.Raw("file=C:\\jww\\").Text(u"新築工事 平面詳細図").Raw(".jww").End();
    w.Raw("hk 0").End();
    w.Raw("hs");
    for (int g = 0; g < 16; ++g) w.Sp().Num(kScales[static_cast<std::size_t>(g % 8)]);
    w.End();
    w.Raw("hzs 594 420").End();
    const char* kinds[] = {"hcw", "hch", "hcd"};
    for (const char* k : kinds) {
      w.Raw(k);
      for (int i = 1; i <= 10; ++i) w.Sp().Num(i * (k[2] == 'd' ? 0.25 : 1.0));
      w.End();
    }
    w.Raw("hcc 1 1 2 2 3 3 4 4 5 5").End();
    // Names of the layer groups and layers, as state lines before the data.
    for (int g = 0; g < 16; ++g) {
      w.Raw("lg").Raw(std::string(1, "0123456789ABCDEF"[g])).Raw(" 2").End();
      w.Raw("lgn").Text(kGroupNames[static_cast<std::size_t>(g % 6)]).End();
      for (int l = 0; l < 16; l += 3) {
        w.Raw("ly").Raw(std::string(1, "0123456789ABCDEF"[l])).Raw(" 2").End();
        w.Raw("lyn").Text(kLayerNames[static_cast<std::size_t>((g + l) % 8)]).End();
      }
    }
  }

  // Attributes change in runs: a new layer now and then, colour, type and
  // width more often.
  void Attributes() {
    if (rnd.Chance(0.01)) {
      w.Raw("lg").Raw(std::string(1, "0123456789ABCDEF"[rnd.Below(16)])).End();
    }
    if (rnd.Chance(0.03)) {
      w.Raw("ly").Raw(std::string(1, "0123456789ABCDEF"[rnd.Below(16)])).End();
    }
    if (rnd.Chance(0.05)) {
      const int pick = rnd.Below(20);
      int col = 1 + rnd.Below(9);
      if (pick == 0) col = 101 + rnd.Below(256);
      if (pick == 1) {
        w.Raw("lc10 ").Int(rnd.Below(1 << 24)).End();
      } else {
        w.Raw("lc").Int(col).End();
      }
    }
    if (rnd.Chance(0.04)) {
      const int ltp = rnd.Chance(0.9) ? 1 + rnd.Below(9) : 31 + rnd.Below(32);
      w.Raw("lt").Int(ltp).End();
    }
    if (rnd.Chance(0.04)) {
      w.Raw("lw").Int(kWidths[static_cast<std::size_t>(rnd.Below(12))]).End();
    }
    if (rnd.Chance(0.005)) w.Raw("z1").End();
  }

  void Line() {
    const double x = Coord(), y = Coord();
    const double a = Angle() * 3.141592653589793 / 180, len = Length();
    w.Num(x).Sp().Num(y).Sp().Num(x + len * std::cos(a)).Sp().Num(y + len * std::sin(a)).End();
  }

  // Writes one entity (a polyline counts its segments); returns how many
  // entities it added.
  long long Entity(long long room) {
    const int k = rnd.Below(1000);
    if (k < 400) {
      Line();
      return 1;
    }
    if (k < 480) {  // polyline of a few segments
      const long long n = std::min<long long>(room, 2 + rnd.Below(7));
      w.Raw("pl").End();
      double x = Coord(), y = Coord();
      for (long long i = 0; i < n; ++i) {
        const double nx = x + rnd.Range(-3000, 3000), ny = y + rnd.Range(-3000, 3000);
        w.Num(x).Sp().Num(y).Sp().Num(nx).Sp().Num(ny).End();
        x = nx, y = ny;
      }
      w.Raw("#").End();
      return n;
    }
    if (k < 560) {
      w.Raw("ci ").Num(Coord()).Sp().Num(Coord()).Sp().Num(Length() / 4).End();
      return 1;
    }
    if (k < 660) {
      w.Raw("ci ").Num(Coord()).Sp().Num(Coord()).Sp().Num(Length() / 4).Sp().Num(Angle());
      w.Sp().Num(Angle()).Raw(" 1 0").End();
      return 1;
    }
    if (k < 680) {  // elliptic arc
      w.Raw("ci ").Num(Coord()).Sp().Num(Coord()).Sp().Num(Length() / 4).Sp().Num(Angle());
      w.Sp().Num(Angle()).Sp().Num(rnd.Range(0.2, 0.9)).Sp().Num(Angle()).End();
      return 1;
    }
    if (k < 760) {
      if (rnd.Chance(0.1)) w.Raw("cn").Int(1 + rnd.Below(10)).End();
      w.Raw("ch ").Num(Coord()).Sp().Num(Coord()).Raw(" 1 0 \"");
      w.Text(kTexts[static_cast<std::size_t>(rnd.Below(10))]).End();
      return 1;
    }
    if (k < 790) {
      w.Raw("pt ").Num(Coord()).Sp().Num(Coord()).End();
      return 1;
    }
    if (k < 800) {
      w.Raw("pt ").Num(Coord()).Sp().Num(Coord()).Raw(" 1 0 ").Int(1 + rnd.Below(4)).End();
      return 1;
    }
    if (k < 840) {  // dimension: its line, then its text
      const double x = Coord(), y = Coord(), len = Length();
      w.Raw("msg").End();
      w.Num(x).Sp().Num(y).Sp().Num(x + len).Sp().Num(y).End();
      w.Raw("cs ").Num(x + len / 2).Sp().Num(y + 50).Raw(" 1 0 \"");
      w.Int(static_cast<long long>(len)).End();
      w.Raw("#").End();
      return 1;
    }
    if (k < 860) {
      w.Raw("BL ").Num(Coord()).Sp().Num(Coord()).Raw(" \"");
      w.Text(kBlocks[static_cast<std::size_t>(rnd.Below(4))]).End();
      return 1;
    }
    if (k < 940) {  // linear solid
      const double x = Coord(), y = Coord();
      w.Raw("sl ").Num(x).Sp().Num(y).Sp().Num(x + Length()).Sp().Num(y - Length()).End();
      return 1;
    }
    if (k < 955) {  // three points
      w.Raw("sl ");
      for (int i = 0; i < 6; ++i) w.Num(Coord()).Raw(i < 5 ? " " : "");
      w.End();
      return 1;
    }
    if (k < 975) {  // four points, sometimes degenerate ones
      const double x = Coord(), y = Coord(), d = Length();
      if (rnd.Chance(0.2)) {
        w.Raw("sl ").Num(x).Sp().Num(y).Sp().Num(x).Sp().Num(y).Sp().Num(x + d).Sp().Num(y);
        w.Sp().Num(x + d).Sp().Num(y).End();
      } else {
        w.Raw("sl ").Num(x).Sp().Num(y).Sp().Num(x + d).Sp().Num(y).Sp().Num(x + d).Sp();
        w.Num(y + d).Sp().Num(x).Sp().Num(y + d).End();
      }
      return 1;
    }
    static constexpr const char* kRound[] = {"se", "se", "se", "sc", "so", "sg"};
    const char* kw = kRound[rnd.Below(6)];
    w.Raw(kw).Sp().Num(Coord()).Sp().Num(Coord()).Sp().Num(Length() / 4).Sp();
    w.Raw(rnd.Chance(0.9) ? "1" : "0.5").Raw(" 0 ").Num(rnd.Range(0, 6.28)).Sp();
    w.Num(rnd.Range(-6.3, 6.3)).Sp().Raw(kw[1] == 'o' || kw[1] == 'g' ? "0.5" : "1").End();
    return 1;
  }

  void Drawing(long long n) {
    Header();
    for (long long made = 0; made < n;) {
      Attributes();
      made += Entity(n - made);
    }
  }
};

int Usage(const char* msg) {
  if (msg != nullptr) std::fprintf(stderr, "q734-gen-drawing: %s\n", msg);
  std::fprintf(stderr,
               "Usage: q734-gen-drawing [--seed S] [--encoding sjis|utf8] "
               "[--mix even|varied|star|chain|lines|overlap|copies|hatch] N "
               "OUT\n"
               "       q734-gen-drawing --tile FILE N OUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 734;
  Encoding enc = Encoding::Sjis;
  std::string_view mix = "even";
  std::vector<std::string_view> positional;
  std::string tile;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      const std::string_view v = argv[++i];
      if (std::from_chars(v.data(), v.data() + v.size(), seed).ptr != v.data() + v.size()) {
        return Usage("the seed is a whole number");
      }
    } else if (a == "--encoding" && i + 1 < argc) {
      const std::string_view v = argv[++i];
      if (v == "sjis") {
        enc = Encoding::Sjis;
      } else if (v == "utf8") {
        enc = Encoding::Utf8;
      } else {
        return Usage("the encoding is sjis or utf8");
      }
    } else if (a == "--mix" && i + 1 < argc) {
      const std::string_view v = argv[++i];
      if (v != "even" && v != "varied" && !gen::NetworkNamed(v)) {
        return Usage("the mix is even, varied, star, chain, lines, overlap, copies or hatch");
      }
      mix = v;
    } else if (a == "--tile" && i + 1 < argc) {
      tile = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage("unknown option");
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) return Usage(nullptr);
  long long n = 0;
  const std::string_view ns = positional[0];
  if (std::from_chars(ns.data(), ns.data() + ns.size(), n).ptr != ns.data() + ns.size() || n < 0) {
    return Usage("N is the number of entities");
  }

  const std::string out(positional[1]);
  std::FILE* f = std::fopen(out.c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "q734-gen-drawing: cannot create %s\n", out.c_str());
    return 1;
  }
  bool ok = true;
  if (!tile.empty()) {
    std::string source, error;
    if (std::FILE* in = std::fopen(tile.c_str(), "rb")) {
      char buf[65536];
      for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, in)) > 0;)
        source.append(buf, got);
      std::fclose(in);
    } else {
      std::fclose(f);
      std::fprintf(stderr, "q734-gen-drawing: cannot read %s\n", tile.c_str());
      return 1;
    }
    if (!gen::WriteTiledDrawing(f, source, n, error)) {
      std::fclose(f);
      std::fprintf(stderr, "q734-gen-drawing: %s\n", error.c_str());
      return 1;
    }
  } else {
    Writer w(f, enc);
    if (mix == "varied") {
      gen::WriteVariedDrawing(w, seed, n);
    } else if (const auto shape = gen::NetworkNamed(mix)) {
      gen::WriteNetworkDrawing(w, seed, n, *shape);
    } else {
      Generator g{Random(seed), w};
      g.Drawing(n);
    }
    ok = w.Flush();
  }
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "q734-gen-drawing: writing %s failed\n", out.c_str());
    return 1;
  }
  return 0;
}
