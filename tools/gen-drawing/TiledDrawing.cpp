#include "TiledDrawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace gen {

namespace {

struct Line {
  std::string_view text;  // without its line end
  std::string_view end;   // "\r\n", "\n" or nothing
};

std::vector<Line> SplitLines(const std::string& s) {
  std::vector<Line> lines;
  std::size_t at = 0;
  while (at < s.size()) {
    std::size_t nl = s.find('\n', at);
    const std::size_t next = nl == std::string::npos ? s.size() : nl + 1;
    std::size_t stop = nl == std::string::npos ? s.size() : nl;
    if (stop > at && s[stop - 1] == '\r') --stop;
    lines.push_back(
        {std::string_view(s).substr(at, stop - at), std::string_view(s).substr(stop, next - stop)});
    at = next;
  }
  return lines;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// A state line of the layer-state block: "lg0 11", "ly3 11", "lgn...",
// "lyn...".
bool IsStateLine(std::string_view s) {
  if (StartsWith(s, "lgn") || StartsWith(s, "lyn")) return true;
  return (StartsWith(s, "lg") || StartsWith(s, "ly")) && s.size() > 3 && s[3] == ' ';
}

// How many leading numbers of an entity line are coordinates (x, y pairs):
// a line's four, a circle's, text's or point's first two; 0 for a line
// that is no entity.
int Coordinates(std::string_view s) {
  if (!s.empty() && s[0] == ' ') return 4;
  if (StartsWith(s, "ci ") || StartsWith(s, "ch ") || StartsWith(s, "pt ")) return 2;
  return 0;
}

void Put(std::string& out, double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Where the line's keyword ends (0 for a line of coordinates only), and
// then, for each of its first count fields, f(k, field); returns where the
// last of them ends.
template <class F>
std::size_t ForEachField(std::string_view s, int count, F&& f) {
  std::size_t at = s[0] == ' ' ? 0 : s.find(' ');
  for (int k = 0; k < count && at != std::string_view::npos; ++k) {
    const std::size_t begin = s.find_first_not_of(' ', at);
    if (begin == std::string_view::npos) break;
    std::size_t end = s.find(' ', begin);
    if (end == std::string_view::npos) end = s.size();
    f(k, s.substr(begin, end - begin));
    at = end;
  }
  return at == std::string_view::npos ? s.size() : at;
}

bool Number(std::string_view field, double& v) {
  return std::from_chars(field.data(), field.data() + field.size(), v).ptr ==
         field.data() + field.size();
}

// The line with its first count numbers shifted by dx (x) and dy (y).
void Shifted(std::string_view s, int count, double dx, double dy, std::string& out) {
  if (s[0] != ' ') out.append(s.substr(0, s.find(' ')));
  const std::size_t rest = ForEachField(s, count, [&](int k, std::string_view field) {
    double v = 0;
    out.push_back(' ');
    if (Number(field, v)) {
      Put(out, v + (k % 2 == 0 ? dx : dy));
    } else {
      out.append(field);
    }
  });
  out.append(s.substr(rest));
}

}  // namespace

bool WriteTiledDrawing(std::FILE* out, const std::string& source, long long n, std::string& error) {
  const std::vector<Line> lines = SplitLines(source);
  // The header runs to "bz" (or, in a drawing without it, over the
  // leading header lines), the data to the layer-state block at the end;
  // header lines among the data ("hn", "hp1") stay where they are, once.
  std::size_t body = 0;
  while (body < lines.size() &&
         (lines[body].text.starts_with("h") || lines[body].text.starts_with("file="))) {
    ++body;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text == "bz") {
      body = i + 1;
      break;
    }
  }
  std::size_t tail = lines.size();
  while (tail > body && IsStateLine(lines[tail - 1].text)) --tail;
  long long perTile = 0;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (std::size_t i = body; i < tail; ++i) {
    const int c = Coordinates(lines[i].text);
    if (c == 0) continue;
    ++perTile;
    ForEachField(lines[i].text, c, [&](int k, std::string_view field) {
      double v = 0;
      if (!Number(field, v)) return;
      double& lo = k % 2 == 0 ? x0 : y0;
      double& hi = k % 2 == 0 ? x1 : y1;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    });
  }
  if (perTile == 0 || !(x1 >= x0) || !(y1 >= y0)) {
    error = "the drawing to tile has no entities";
    return false;
  }
  const long long tiles = std::max(1LL, (n + perTile - 1) / perTile);
  const auto columns = static_cast<long long>(std::ceil(std::sqrt(static_cast<double>(tiles))));
  // Whole steps a tenth of the drawing's size apart, so that the shifted
  // coordinates stay as tidy as the drawing's own.
  const double stepX = std::ceil((x1 - x0) * 1.1 / 10) * 10 + 10;
  const double stepY = std::ceil((y1 - y0) * 1.1 / 10) * 10 + 10;
  const long long rows = (tiles + columns - 1) / columns;

  std::string text;
  const auto flush = [&] {
    const bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    text.clear();
    return ok;
  };
  const auto putLine = [&](const Line& l) {
    text.append(l.text);
    text.append(l.end.empty() ? std::string_view("\r\n") : l.end);
  };
  const auto putHeaderLine = [&](const Line& l) {
    if (!StartsWith(l.text, "hn ")) {
      putLine(l);
      return;
    }
    text.append("hn ");
    Put(text, x0);
    text.push_back(' ');
    Put(text, y0);
    text.push_back(' ');
    Put(text, x1 + stepX * static_cast<double>(columns - 1));
    text.push_back(' ');
    Put(text, y1 + stepY * static_cast<double>(rows - 1));
    text.append(l.end);
  };
  for (std::size_t i = 0; i < body; ++i) putHeaderLine(lines[i]);
  for (long long t = 0; t < tiles; ++t) {
    const double dx = stepX * static_cast<double>(t % columns);
    const double dy = stepY * static_cast<double>(t / columns);
    for (std::size_t i = body; i < tail; ++i) {
      const int c = Coordinates(lines[i].text);
      if (lines[i].text.starts_with("h")) {
        if (t == 0) putHeaderLine(lines[i]);
        continue;
      }
      if (c == 0) {
        putLine(lines[i]);
        continue;
      }
      Shifted(lines[i].text, c, dx, dy, text);
      text.append(lines[i].end.empty() ? std::string_view("\r\n") : lines[i].end);
    }
    if (text.size() > (1u << 20) && !flush()) return false;
  }
  for (std::size_t i = tail; i < lines.size(); ++i) putLine(lines[i]);
  if (!flush()) {
    error = "writing failed";
    return false;
  }
  return true;
}

}  // namespace gen
