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

// The line with its first count numbers shifted by dx (x) and dy (y).
void Shifted(std::string_view s, int count, double dx, double dy, std::string& out) {
  std::size_t at = 0;
  if (s[0] != ' ') {
    at = s.find(' ');
    out.append(s.substr(0, at));
  }
  for (int k = 0; k < count; ++k) {
    const std::size_t begin = s.find_first_not_of(' ', at);
    if (begin == std::string_view::npos) break;
    std::size_t end = s.find(' ', begin);
    if (end == std::string_view::npos) end = s.size();
    double v = 0;
    const auto r = std::from_chars(s.data() + begin, s.data() + end, v);
    out.push_back(' ');
    if (r.ptr != s.data() + end) {
      out.append(s.substr(begin, end - begin));
    } else {
      Put(out, v + (k % 2 == 0 ? dx : dy));
    }
    at = end;
  }
  out.append(s.substr(at));
}

}  // namespace

bool WriteTiledDrawing(std::FILE* out, const std::string& source, long long n, std::string& error) {
  const std::vector<Line> lines = SplitLines(source);
  // The header runs to "bz" (or to "#" in a drawing without it), the data
  // to the layer-state block.
  std::size_t body = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text == "bz") {
      body = i + 1;
      break;
    }
    if (lines[i].text == "#") body = i + 1;
  }
  std::size_t tail = lines.size();
  for (std::size_t i = body; i < lines.size(); ++i) {
    if (IsStateLine(lines[i].text)) {
      tail = i;
      break;
    }
  }
  long long perTile = 0;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (std::size_t i = body; i < tail; ++i) {
    const int c = Coordinates(lines[i].text);
    if (c == 0) continue;
    ++perTile;
    std::string_view s = lines[i].text;
    std::size_t at = s[0] == ' ' ? 0 : s.find(' ');
    for (int k = 0; k < c; ++k) {
      const std::size_t begin = s.find_first_not_of(' ', at);
      if (begin == std::string_view::npos) break;
      std::size_t end = s.find(' ', begin);
      if (end == std::string_view::npos) end = s.size();
      double v = 0;
      std::from_chars(s.data() + begin, s.data() + end, v);
      (k % 2 == 0 ? x0 : y0) = std::min(k % 2 == 0 ? x0 : y0, v);
      (k % 2 == 0 ? x1 : y1) = std::max(k % 2 == 0 ? x1 : y1, v);
      at = end;
    }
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
  for (std::size_t i = 0; i < body; ++i) {
    if (StartsWith(lines[i].text, "hn ")) {
      text.append("hn ");
      Put(text, x0);
      text.push_back(' ');
      Put(text, y0);
      text.push_back(' ');
      Put(text, x1 + stepX * static_cast<double>(columns - 1));
      text.push_back(' ');
      Put(text, y1 + stepY * static_cast<double>(rows - 1));
      text.append(lines[i].end);
      continue;
    }
    putLine(lines[i]);
  }
  for (long long t = 0; t < tiles; ++t) {
    const double dx = stepX * static_cast<double>(t % columns);
    const double dy = stepY * static_cast<double>(t / columns);
    for (std::size_t i = body; i < tail; ++i) {
      const int c = Coordinates(lines[i].text);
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
