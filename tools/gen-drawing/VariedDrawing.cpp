#include "VariedDrawing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace gen {

namespace {

constexpr std::array<std::u16string_view, 8> kGroupNames = {
    u"1階平面図", u"2階平面図", u"立面図", u"断面図", u"配置図", u"矩計図", u"設備図", u"図枠"};
constexpr std::array<std::u16string_view, 12> kLayerNames = {
    u"通り芯", u"壁",     u"建具",   u"寸法",   u"家具",       u"衛生設備",
    u"文字",   u"ハッチ", u"補助線", u"仕上げ", u"電気・照明", u"外構"};
constexpr std::array<std::u16string_view, 16> kTexts = {u"寝室",
                                                        u"居間・食堂",
                                                        u"台所",
                                                        u"浴室",
                                                        u"玄関",
                                                        u"ＷＩＣ",
                                                        u"洋室（１）",
                                                        u"和室　６帖",
                                                        u"バルコニー",
                                                        u"FL+450",
                                                        u"住宅計画 1階平面図 S=1:50",
                                                        u"外壁：窯業系サイディング ｔ＝１６",
                                                        u"天井：PB t=9.5 EP塗装",
                                                        u"床：フローリング張り 12mm",
                                                        u"ｱﾙﾐｻｯｼ W1690 H2030",
                                                        u"※寸法は芯々とする"};
constexpr std::array<std::u16string_view, 6> kBlocks = {u"便器", u"洗面台",   u"ドア W800",
                                                        u"窓",   u"キッチン", u"収納 扉"};
constexpr std::array<std::u16string_view, 3> kFonts = {u"ＭＳ ゴシック", u"ＭＳ 明朝",
                                                       u"ＭＳ Ｐゴシック"};
constexpr std::array<std::string_view, 10> kTextKeys = {"ch", "cv", "cs", "cr", "co",
                                                        "cp", "ct", "ck", "cz", "c2"};
constexpr char kHex[] = "0123456789ABCDEF";

class Varied {
 public:
  Varied(Writer& w, std::uint64_t seed) : w_(w), rnd_(seed) {}

  void Drawing(long long n) {
    Header();
    for (long long made = 0; made < n;) {
      Attributes();
      made += Entity(n - made);
    }
    LayerStates();
  }

 private:
  // A number as a CAD program writes it: short when the value is tidy,
  // with as many digits as it takes otherwise, and near-zero values that
  // come out of rotations in the exponent form with three digits.
  Varied& Raw(std::string_view s) {
    w_.Raw(s);
    return *this;
  }
  Varied& Text(std::u16string_view s) {
    w_.Text(s);
    return *this;
  }
  Varied& Int(long long v) {
    w_.Int(v);
    return *this;
  }
  Varied& Sp() {
    w_.Sp();
    return *this;
  }
  void End() { w_.End(); }
  // The shortest text that reads back as v, for the header's tidy values.
  Varied& Exact(double v) {
    w_.Num(v);
    return *this;
  }

  Varied& Num(double v) {
    if (v != 0 && std::fabs(v) < 1e-4) return Exponent(v, 1 + rnd_.Below(17));
    const int pick = rnd_.Below(100);
    if (pick < 4) {
      // A value that should have been 0.
      const double tiny = rnd_.Range(1, 10) * std::pow(10.0, -4 - rnd_.Below(10));
      return Exponent(v < 0 ? -tiny : tiny, 1 + rnd_.Below(17));
    }
    if (pick < 40) return Digits(v, 1 + rnd_.Below(5));  // 1 to 5
    if (pick < 60) return Digits(v, 6 + rnd_.Below(9));  // 6 to 14
    return Digits(v, 15 + rnd_.Below(3));                // 15 to 17
  }

  // v rounded to k significant digits, in fixed notation, without trailing
  // zeros.
  Varied& Digits(double v, int k) {
    char buf[400];
    if (v == 0 || !std::isfinite(v)) return Raw("0");
    const int e10 = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::max(0, k - 1 - e10);
    // Round to k digits first, so that digits left of the point beyond k
    // become zeros as they do in a CAD program's output.
    const double scale = std::pow(10.0, k - 1 - e10);
    const double rounded = e10 >= k ? std::round(v * scale) / scale : v;
    char* end =
        std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, decimals).ptr;
    if (std::string_view(buf, static_cast<std::size_t>(end - buf)).find('.') !=
        std::string_view::npos) {
      while (end[-1] == '0') --end;
      if (end[-1] == '.') --end;
    }
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    if (text == "-0") text = "0";
    return Raw(text);
  }

  // v with k significant digits in the exponent form: "1.5e-005".
  Varied& Exponent(double v, int k) {
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, k - 1).ptr;
    const std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string_view::npos) {
      while (mantissa.back() == '0') mantissa.remove_suffix(1);
      if (mantissa.back() == '.') mantissa.remove_suffix(1);
    }
    int exponent = 0;
    const std::string_view digits = text.substr(e + (text[e + 1] == '+' ? 2 : 1));
    std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    char expText[16];
    std::snprintf(expText, sizeof expText, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return Raw(mantissa).Raw(expText);
  }

  double Coord() { return rnd_.Range(-20000, 20000); }
  double Length() { return rnd_.Chance(0.6) ? rnd_.Range(5, 4000) : rnd_.Range(0.1, 30000); }
  double Angle() { return rnd_.Chance(0.5) ? rnd_.Below(8) * 45.0 : rnd_.Range(0, 360); }

  void Header() {
    Raw("hq").End();
    Raw("file=C:\\jww\\").Text(u"住宅計画\\2025 新築工事 平面詳細図").Raw(".jww").End();
    Raw("hk 0").End();
    Raw("hs");
    constexpr int kScales[] = {50, 100, 20, 1, 30, 200, 50, 1};
    for (int g = 0; g < 16; ++g) Sp().Int(kScales[g % 8]);
    End();
    Raw("hzs 841 594").End();
    for (const char* k : {"hcw", "hch", "hcd"}) {
      Raw(k);
      constexpr double kSizes[] = {2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10};
      for (const double s : kSizes) Sp().Exact(k[2] == 'd' ? s / 4 : s);
      End();
    }
    Raw("hcc 1 1 2 2 3 3 4 5 6 7").End();
    Raw("bz").End();
    Raw("hn 10 10 831 584").End();
    Raw("hrgb");
    for (int i = 0; i < 9; ++i) Sp().Int(rnd_.Below(1 << 24));
    End();
    for (int p = 1; p <= 4; ++p) {
      static constexpr const char* kSuffix[] = {"", "ln", "ci", "-"};
      Raw("hp").Int(p).Raw(kSuffix[p - 1]).Sp().Num(Coord()).Sp().Num(Coord()).End();
    }
  }

  // Nearly every entity comes after a line or two that set its attributes,
  // as a selection gathered from many layers does.
  void Attributes() {
    if (rnd_.Chance(0.15)) Raw("lg").Raw(std::string(1, kHex[rnd_.Below(16)])).End();
    if (rnd_.Chance(0.35)) Raw("ly").Raw(std::string(1, kHex[rnd_.Below(16)])).End();
    if (rnd_.Chance(0.4)) {
      const int pick = rnd_.Below(20);
      if (pick == 0) {
        Raw("lc10 ").Int(rnd_.Below(1 << 24)).End();
      } else {
        Raw("lc").Int(pick == 1 ? 101 + rnd_.Below(256) : 1 + rnd_.Below(9)).End();
      }
    }
    if (rnd_.Chance(0.3))
      Raw("lt").Int(rnd_.Chance(0.9) ? 1 + rnd_.Below(9) : 31 + rnd_.Below(32)).End();
    if (rnd_.Chance(0.3)) Raw("lw").Int(rnd_.Below(8)).End();
    if (rnd_.Chance(0.01)) Raw("z").Int(1 + rnd_.Below(5)).End();
    if (rnd_.Chance(0.01))
      Raw("hhp").Int(1 + rnd_.Below(4)).Raw(rnd_.Chance(0.5) ? "ln" : "").End();
  }

  void Segment(double x1, double y1, double x2, double y2) {
    Sp().Num(x1).Sp().Num(y1).Sp().Num(x2).Sp().Num(y2).End();
  }

  void TextLine(std::string_view key, double x, double y) {
    const double a = Angle() * 3.141592653589793 / 180;
    Raw(key).Sp().Num(x).Sp().Num(y).Sp().Num(std::cos(a)).Sp().Num(std::sin(a));
    Raw(" \"").Text(kTexts[static_cast<std::size_t>(rnd_.Below(16))]).End();
  }

  // Writes one entity (a curve counts its segments); returns how many it
  // added.
  long long Entity(long long room) {
    const int k = rnd_.Below(1000);
    if (k < 430) {
      const double x = Coord(), y = Coord(), a = Angle() * 3.141592653589793 / 180;
      const double len = Length();
      Segment(x, y, x + len * std::cos(a), y + len * std::sin(a));
      return 1;
    }
    if (k < 500) {  // a curve: many short segments at full precision
      const long long n = std::min<long long>(room, 8 + rnd_.Below(40));
      Raw("pl").End();
      double x = Coord(), y = Coord(), a = rnd_.Range(0, 6.283185307179586);
      const double step = rnd_.Range(5, 200), turn = rnd_.Range(-0.3, 0.3);
      for (long long i = 0; i < n; ++i, a += turn) {
        const double nx = x + step * std::cos(a), ny = y + step * std::sin(a);
        Segment(x, y, nx, ny);
        x = nx, y = ny;
      }
      Raw("#").End();
      return n;
    }
    if (k < 540) {
      Raw("ci ").Num(Coord()).Sp().Num(Coord()).Sp().Num(Length() / 4).End();
      return 1;
    }
    if (k < 610) {
      Raw("ci ").Num(Coord()).Sp().Num(Coord()).Sp().Num(Length() / 4).Sp().Num(Angle());
      Sp().Num(Angle()).Raw(" 1 0").End();
      return 1;
    }
    if (k < 620) {  // elliptic arc
      Raw("ci ").Num(Coord()).Sp().Num(Coord()).Sp().Num(Length() / 4).Sp().Num(Angle());
      Sp().Num(Angle()).Sp().Num(rnd_.Range(0.1, 0.95)).Sp().Num(Angle()).End();
      return 1;
    }
    if (k < 740) {  // text, often after its kind, font or position
      if (rnd_.Chance(0.3)) {
        if (rnd_.Chance(0.2)) {
          Raw("cn0 ")
              .Num(rnd_.Range(1, 8))
              .Sp()
              .Num(rnd_.Range(1, 8))
              .Raw(" 0 ")
              .Int(1 + rnd_.Below(9))
              .End();
        } else {
          Raw("cn").Int(1 + rnd_.Below(10)).End();
        }
      }
      if (rnd_.Chance(0.05)) Raw("cn$").Text(kFonts[static_cast<std::size_t>(rnd_.Below(3))]).End();
      if (rnd_.Chance(0.1)) Raw("cc").Int(rnd_.Below(9)).End();
      TextLine(kTextKeys[static_cast<std::size_t>(rnd_.Chance(0.8) ? 0 : rnd_.Below(10))], Coord(),
               Coord());
      return 1;
    }
    if (k < 800) {  // dimension: its line, then its text
      const double x = Coord(), y = Coord(), len = Length(), a = Angle() * 3.141592653589793 / 180;
      const double dx = len * std::cos(a), dy = len * std::sin(a);
      Raw("msg").End();
      Segment(x, y, x + dx, y + dy);
      Raw("cs ").Num(x + dx / 2).Sp().Num(y + dy / 2).Sp().Num(std::cos(a)).Sp().Num(std::sin(a));
      Raw(" \"").Int(static_cast<long long>(len)).End();
      return 1;
    }
    if (k < 820) {
      if (rnd_.Chance(0.3)) Raw("pn").Int(1 + rnd_.Below(9)).End();
      Raw("pt ").Num(Coord()).Sp().Num(Coord()).End();
      return 1;
    }
    if (k < 825) {
      Raw("pt ").Num(Coord()).Sp().Num(Coord()).Sp().Num(rnd_.Range(0.5, 3)).Sp().Num(Angle());
      Sp().Int(1 + rnd_.Below(9)).End();
      return 1;
    }
    if (k < 860) {
      Raw("BL ").Num(Coord()).Sp().Num(Coord()).Raw(" \"");
      Text(kBlocks[static_cast<std::size_t>(rnd_.Below(6))]).End();
      return 1;
    }
    if (k < 930) {  // linear solid
      const double x = Coord(), y = Coord();
      Raw("sl ").Num(x).Sp().Num(y).Sp().Num(x + Length()).Sp().Num(y - Length()).End();
      return 1;
    }
    if (k < 970) {  // four points, sometimes degenerate ones
      const double x = Coord(), y = Coord(), d = Length();
      Raw("sl ").Num(x).Sp().Num(y).Sp().Num(x + d).Sp().Num(y).Sp().Num(x + d).Sp();
      if (rnd_.Chance(0.2)) {
        Num(y + d).Sp().Num(x + d).Sp().Num(y + d).End();
      } else {
        Num(y + d).Sp().Num(x).Sp().Num(y + d).End();
      }
      return 1;
    }
    static constexpr const char* kRound[] = {"se", "se", "se", "sc", "so", "sg"};
    const char* kw = kRound[rnd_.Below(6)];
    Raw(kw).Sp().Num(Coord()).Sp().Num(Coord()).Sp().Num(Length() / 4).Sp();
    Raw(rnd_.Chance(0.9) ? "1" : "0.5").Raw(" 0 ").Num(rnd_.Range(0, 6.28)).Sp();
    Num(rnd_.Range(-6.3, 6.3)).Sp().Raw(kw[1] == 'o' || kw[1] == 'g' ? "0.5" : "1").End();
    return 1;
  }

  // The state and name of every layer group and layer, after the entities.
  void LayerStates() {
    for (int g = 0; g < 16; ++g) {
      Raw("lg").Raw(std::string(1, kHex[g])).Sp().Int(g == 0 ? 2 : rnd_.Below(3)).End();
      Raw("lgn").Text(g < 8 ? kGroupNames[static_cast<std::size_t>(g)] : u"").End();
      for (int l = 0; l < 16; ++l) {
        Raw("ly").Raw(std::string(1, kHex[l])).Sp().Int(rnd_.Below(3)).End();
        Raw("lyn");
        if (l < 12) Text(kLayerNames[static_cast<std::size_t>(l)]);
        End();
      }
    }
  }

  Writer& w_;
  Random rnd_;
};

}  // namespace

void WriteVariedDrawing(Writer& w, std::uint64_t seed, long long n) { Varied(w, seed).Drawing(n); }

}  // namespace gen
