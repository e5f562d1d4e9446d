// q734-draw-temp: draws a JWC_TEMP.TXT as ImageMagick drawing commands (MVG)
// on standard output, so that tools/draw-temp.sh can turn it into a PNG.
//
//   q734-draw-temp [--scale PX_PER_MM] FILE [RESULT]
//
// FILE is read as the program reads it. RESULT, a result file that q734
// wrote for it, is read on top of it as Jw_cad reads it back: in the same
// drawing, with FILE's text kinds, and drawn in red over FILE's grey. Lines, circles, arcs,
// solids, points, blocks, dimensions and texts are drawn; each text with
// the outline of the box Jw_cad gives it (its base point code, its kind's
// sizes, its direction) and its string in IPA Gothic, squeezed to the
// kind's width. Point markers ("pt ... code") are drawn as a shape of
// their own per code, distinct from each other though not Jw_cad's own.
// RESULT may come with a signature or, as q734-tally --table prints it,
// as UTF-8 without one.
// Everything is drawn in paper mm, as Jw_cad shows it: under "bz" the
// coordinates as they stand, without it each entity's real coordinates
// divided by its layer group's scale (text sizes are paper mm either way).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "EntityRecords.h"
#include "MyFunc.h"
#include "TJGdata.h"
#include "TableLayout.h"
#include "TextMeasure.h"
#include "Unicode.h"

namespace {

using namespace JwwGaibu;

constexpr const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr double kMargin = 20.0;  // pixels around the drawing

struct Point {
  double x = 0.0, y = 0.0;
};

struct Canvas {
  double scale = 4.0;  // pixels per mm
  drawing::Box box;    // what is drawn, in mm
  std::string out;

  double X(double x) const { return (x - box.x1) * scale + kMargin; }
  double Y(double y) const { return (box.y2 - y) * scale + kMargin; }
  int Width() const { return static_cast<int>((box.x2 - box.x1) * scale + 2 * kMargin); }
  int Height() const { return static_cast<int>((box.y2 - box.y1) * scale + 2 * kMargin); }

  void Line(const char* fmt, auto... args) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, fmt, args...);
    out += buffer;
    out += '\n';
  }
  void Pen(const std::string& colour) {
    Line("stroke '%s'", colour.c_str());
    Line("fill none");
  }
  void Segment(Point a, Point b) {
    Line("line %.2f,%.2f %.2f,%.2f", X(a.x), Y(a.y), X(b.x), Y(b.y));
  }
  void Polyline(const std::vector<Point>& points, bool closed) {
    std::string s = closed ? "polygon" : "polyline";
    for (const Point& p : points) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, " %.2f,%.2f", X(p.x), Y(p.y));
      s += buffer;
    }
    out += s + '\n';
  }
};

constexpr double kDegree = std::numbers::pi / 180.0;

// An elliptic arc as Jw_cad gives it: semi-axis r along the tilt, r * he
// across it, parametric angles in degrees from the tilt axis.
std::vector<Point> ArcPoints(double cx, double cy, double r, double sa, double sweep, double he,
                             double tilt) {
  std::vector<Point> points;
  const int steps = std::max(16, static_cast<int>(std::abs(sweep) / kDegree / 3));
  const double c = std::cos(tilt), s = std::sin(tilt);
  for (int i = 0; i <= steps; ++i) {
    const double t = sa + sweep * i / steps;
    const double u = r * std::cos(t), v = r * he * std::sin(t);
    points.push_back({cx + u * c - v * s, cy + u * s + v * c});
  }
  return points;
}

std::vector<Point> DegreeArc(const TJwwEntArc& a) {
  double sweep = std::fmod(a.ea - a.sa, 360.0);
  if (sweep <= 0) sweep += 360.0;
  return ArcPoints(a.cx, a.cy, a.cr, a.sa * kDegree, sweep * kDegree, a.he, a.ka * kDegree);
}

// The four corners of a text's box, counter-clockwise from its left bottom.
std::vector<Point> TextBox(const TJwwEntText& t, double width, double height) {
  const double length = std::hypot(t.x2, t.y2);
  const Point u = length > 0 ? Point{t.x2 / length, t.y2 / length} : Point{1, 0};
  const Point v{-u.y, u.x};
  const double across = (t.cc % 3) * 0.5, up = (t.cc / 3) * 0.5;
  const Point lb{t.x1 - across * width * u.x - up * height * v.x,
                 t.y1 - across * width * u.y - up * height * v.y};
  return {lb,
          {lb.x + width * u.x, lb.y + width * u.y},
          {lb.x + width * u.x + height * v.x, lb.y + width * u.y + height * v.y},
          {lb.x + height * v.x, lb.y + height * v.y}};
}

std::string MvgString(const std::u16string& text) {
  std::string utf8;
  MyFunc::Utf16ToUtf8(text, utf8);
  std::string quoted;
  for (char c : utf8) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted;
}

void DrawText(Canvas& canvas, const TJwwEntText& t) {
  const JwwGaibu::TextKind kind{t.cn, t.mw, t.mh, t.md, 0};
  const double width = JwwGaibu::TextWidth(t.st, kind);
  const std::vector<Point> box = TextBox(t, width, t.mh);
  canvas.Line("push graphic-context");
  canvas.Line("stroke '#b0b0b0'");
  canvas.Line("stroke-dasharray 3 3");
  canvas.Polyline(box, true);
  canvas.Line("pop graphic-context");
  const double angle = std::atan2(t.y2, t.x2) / kDegree;
  const double size = t.mh * canvas.scale;
  canvas.Line("push graphic-context");
  canvas.Line("stroke none");
  canvas.Line("fill '%s'", "#202020");
  canvas.Line("font '%s'", kFont);
  canvas.Line("font-size %.2f", size);
  canvas.Line("translate %.2f,%.2f", canvas.X(box[0].x), canvas.Y(box[0].y));
  canvas.Line("rotate %.2f", -angle);
  canvas.Line("scale %.4f,1", t.mh > 0 ? t.mw / t.mh : 1.0);
  // Character by character, each where the width rule puts it, so that
  // the picture shows the rule and not the font's own advances. The
  // glyphs' baseline lies about an eighth of the height above the box.
  const double unit = canvas.scale * (t.mw > 0 ? t.mh / t.mw : 1.0);  // mm to pre-scale px
  double at = 0.0;
  for (std::size_t i = 0; i < t.st.size();) {
    const std::size_t n = i + 1 < t.st.size() && t.st[i] >= 0xD800 && t.st[i] <= 0xDBFF ? 2 : 1;
    const std::u16string one = t.st.substr(i, n);
    canvas.Line("text %.2f,%.2f '%s'", at * unit, -0.12 * size, MvgString(one).c_str());
    const bool half = n == 1 && MyFunc::IsHalfWidth(one);
    at += (half ? t.mw + t.md : 2 * t.mw + 2 * t.md) / 2;
    i += n;
  }
  canvas.Line("pop graphic-context");
}

// A marker's outline: one shape per code, about 2 mm across on paper.
std::vector<std::vector<Point>> MarkerPaths(const TJwwEntMark& m) {
  const double r = 1.0 * (m.bai > 0 ? m.bai : 1.0);
  const double x = m.px, y = m.py;
  const auto polygon = [&](int corners, double turn) {
    std::vector<Point> p;
    for (int i = 0; i <= corners; ++i) {
      const double a = turn + 2 * std::numbers::pi * i / corners;
      p.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    return p;
  };
  const auto lines = [](std::initializer_list<std::vector<Point>> p) {
    return std::vector<std::vector<Point>>(p);
  };
  const std::vector<Point> cross1 = {{x - r, y - r}, {x + r, y + r}};
  const std::vector<Point> cross2 = {{x - r, y + r}, {x + r, y - r}};
  const std::vector<Point> plus1 = {{x - r, y}, {x + r, y}};
  const std::vector<Point> plus2 = {{x, y - r}, {x, y + r}};
  const std::vector<Point> circle = ArcPoints(x, y, r, 0, 2 * std::numbers::pi, 1, 0);
  // The pages use codes 1 to 11, a kind each; codes beyond come round again.
  switch (((m.cod - 1) % 11 + 11) % 11 + 1) {
    case 1:
      return lines({circle});
    case 2:
      return lines({cross1, cross2});
    case 3:  // a square
      return lines({polygon(4, std::numbers::pi / 4)});
    case 4:  // a triangle, point up
      return lines({polygon(3, std::numbers::pi / 2)});
    case 5:  // a diamond
      return lines({polygon(4, 0)});
    case 6:
      return lines({plus1, plus2});
    case 7:  // a triangle, point down
      return lines({polygon(3, -std::numbers::pi / 2)});
    case 8:  // a pentagon
      return lines({polygon(5, std::numbers::pi / 2)});
    case 9:  // a hexagon
      return lines({polygon(6, 0)});
    case 10:  // a star of eight rays
      return lines({cross1, cross2, plus1, plus2});
    default:  // a circle with a cross in it
      return lines({circle, cross1, cross2});
  }
}

// One entity as it is drawn, in paper mm.
struct Item {
  bool result = false;  // of the result file: drawn in red
  bool solid = false;
  std::vector<std::vector<Point>> paths;
  bool hasText = false;
  TJwwEntText text;
};

// The entities of JG in paper mm: those before firstResult as the input
// file gave them ("bz" or real size), the rest, the result's, in paper mm.
std::vector<Item> Collect(const TJGdata& JG, Integer firstResult, bool inputInPaper) {
  std::vector<Item> items;
  for (Integer i = 0; i < JG.EntN; ++i) {
    const TJwwEntNo& n = JG.EntNo[static_cast<std::size_t>(i)];
    const auto k = static_cast<std::size_t>(n.no);
    const TJwwEntAttr* att = nullptr;
    Item item;
    auto& paths = item.paths;
    const TJwwEntText* text = nullptr;
    switch (n.yn) {
      case kLine: {
        const auto& e = JG.EntLine[k];
        att = &e.att;
        paths.push_back({{e.x1, e.y1}, {e.x2, e.y2}});
        break;
      }
      case kCircle: {
        const auto& e = JG.EntCirc[k];
        att = &e.att;
        paths.push_back(ArcPoints(e.cx, e.cy, e.cr, 0, 2 * std::numbers::pi, 1, 0));
        break;
      }
      case kArc:
        att = &JG.EntArc[k].att;
        paths.push_back(DegreeArc(JG.EntArc[k]));
        break;
      case kText:
        att = &JG.EntText[k].att;
        text = &JG.EntText[k];
        break;
      case kPoint: {
        const auto& e = JG.EntPnt[k];
        att = &e.att;
        paths.push_back({{e.px - 0.3, e.py}, {e.px + 0.3, e.py}});
        paths.push_back({{e.px, e.py - 0.3}, {e.px, e.py + 0.3}});
        break;
      }
      case kMark:
        att = &JG.EntMark[k].att;
        paths = MarkerPaths(JG.EntMark[k]);
        break;
      case kDim:
        att = &JG.EntDim[k].att;
        paths.push_back({{JG.EntDim[k].lin.x1, JG.EntDim[k].lin.y1},
                         {JG.EntDim[k].lin.x2, JG.EntDim[k].lin.y2}});
        text = &JG.EntDim[k].txt;
        break;
      case kBlock: {
        const auto& e = JG.EntBlk[k];
        att = &e.att;
        paths.push_back({{e.px - 1, e.py - 1}, {e.px + 1, e.py + 1}});
        paths.push_back({{e.px - 1, e.py + 1}, {e.px + 1, e.py - 1}});
        break;
      }
      case kSolid2: {
        const auto& e = JG.EntSld2[k];
        att = &e.att;
        paths.push_back({{e.x1, e.y1}, {e.x2, e.y2}});
        break;
      }
      case kSolid3: {
        const auto& e = JG.EntSld3[k];
        att = &e.att;
        paths.push_back({{e.x1, e.y1}, {e.x2, e.y2}, {e.x3, e.y3}, {e.x1, e.y1}});
        break;
      }
      case kSolid4: {
        const auto& e = JG.EntSld4[k];
        att = &e.att;
        paths.push_back({{e.x1, e.y1}, {e.x2, e.y2}, {e.x3, e.y3}, {e.x4, e.y4}, {e.x1, e.y1}});
        break;
      }
      case kSolidC:
      case kSolidE: {
        const auto& e = n.yn == kSolidC ? JG.EntSldC[k] : JG.EntSldE[k];
        att = &e.att;
        paths.push_back(ArcPoints(e.cx, e.cy, e.cr, e.sa, e.da, e.he, e.ka));
        break;
      }
      case kSolidO:
      case kSolidG: {
        const auto& e = n.yn == kSolidO ? JG.EntSldO[k] : JG.EntSldG[k];
        att = &e.att;
        paths.push_back(ArcPoints(e.cx, e.cy, e.cr, e.sa, e.da, e.he, e.ka));
        break;
      }
      default:
        break;
    }
    if (att == nullptr) continue;
    item.result = i >= firstResult;
    item.solid = n.yn >= kSolid2;
    // Real size in the entity's own layer group's scale, back to paper.
    double f = 1.0;
    if (!item.result && !inputInPaper) {
      const double s = tally::ScaleOf(JG, *att);
      if (std::isfinite(s) && s > 0) f = 1.0 / s;
    }
    for (auto& path : paths) {
      for (Point& p : path) p = {p.x * f, p.y * f};
    }
    if (text != nullptr) {
      item.hasText = true;
      item.text = *text;
      item.text.x1 *= f;
      item.text.y1 *= f;
    }
    items.push_back(std::move(item));
  }
  return items;
}

void Draw(Canvas& canvas, const std::vector<Item>& items) {
  for (const Item& item : items) {
    canvas.Pen(item.result ? "#d00000" : "#808080");
    if (item.solid) canvas.Line("stroke-width 2.5");
    for (const auto& p : item.paths) canvas.Polyline(p, false);
    if (item.solid) canvas.Line("stroke-width 1");
    if (item.hasText) DrawText(canvas, item.text);
  }
}

void Grow(drawing::Box& box, const std::vector<Item>& items) {
  for (const Item& item : items) {
    for (const auto& path : item.paths) {
      for (const Point& p : path) box.Add(p.x, p.y);
    }
    if (!item.hasText) continue;
    const TJwwEntText& t = item.text;
    const JwwGaibu::TextKind kind{t.cn, t.mw, t.mh, t.md, 0};
    for (const Point& p : TextBox(t, JwwGaibu::TextWidth(t.st, kind), t.mh)) box.Add(p.x, p.y);
  }
}

std::u16string Arg(const char* s) {
  std::u16string out;
  MyFunc::Utf8ToUtf16(s, out);
  return out;
}

}  // namespace

// A result as q734 writes it into JWC_TEMP.TXT, or as q734-tally --table
// prints it: UTF-8 without a signature, which the reader alone would take
// for Shift_JIS. Such a file is read through a copy with the signature.
bool OpenResult(TJGdata& JG, const std::u16string& name) {
  std::ifstream in(std::filesystem::path(name), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::u16string decoded;
  const bool signed_ = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                       bytes.starts_with("\xFE\xFF");
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (signed_ || ascii || !MyFunc::Utf8ToUtf16(bytes, decoded)) return JG.OpenTempFile(name);
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("q734-draw-temp-" + std::to_string(::getpid()));
  {
    std::ofstream out(copy, std::ios::binary);
    out << "\xEF\xBB\xBF" << bytes;
  }
  const bool ok = JG.OpenTempFile(copy.u16string());
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  return ok;
}

int main(int argc, char** argv) {
  Canvas canvas;
  std::vector<std::u16string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--scale" && i + 1 < argc) {
      canvas.scale = std::atof(argv[++i]);
    } else {
      files.push_back(Arg(argv[i]));
    }
  }
  if (files.empty() || files.size() > 2 || !(canvas.scale > 0)) {
    std::fprintf(stderr, "usage: q734-draw-temp [--scale PX_PER_MM] FILE [RESULT]\n");
    return 2;
  }
  TJGdata JG;
  if (!JG.OpenTempFile(files[0])) {
    std::fprintf(stderr, "q734-draw-temp: cannot read %s\n",
                 argv[argc - static_cast<int>(files.size())]);
    return 1;
  }
  const Integer firstResult = JG.EntN;
  const bool inputInPaper = JG.Zusun;
  if (files.size() == 2 && !OpenResult(JG, files[1])) {
    std::fprintf(stderr, "q734-draw-temp: cannot read %s\n", argv[argc - 1]);
    return 1;
  }
  const std::vector<Item> items = Collect(JG, firstResult, inputInPaper);
  Grow(canvas.box, items);
  if (canvas.box.empty) canvas.box.Add(0, 0);
  canvas.Line("viewbox 0 0 %d %d", canvas.Width(), canvas.Height());
  canvas.Line("fill white");
  canvas.Line("rectangle 0,0 %d,%d", canvas.Width(), canvas.Height());
  canvas.Line("stroke-width 1");
  Draw(canvas, items);
  std::fwrite(canvas.out.data(), 1, canvas.out.size(), stdout);
  return 0;
}
