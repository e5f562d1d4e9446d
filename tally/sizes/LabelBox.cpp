/*
 * Turns a text's start point, direction vector and character metrics into a rectangle with unit
 * axes, or into nothing when no usable rectangle comes out.
 */
#include "LabelBox.h"

#include <cmath>

#include "TextMeasure.h"

namespace tally {

std::optional<LabelBox> LabelBoxOf(const JwwGaibu::TJwwEntText& text, double toFile) {
  const bool noDirection = std::abs(text.x2) <= 1e-10 && std::abs(text.y2) <= 1e-10;
  if (noDirection) return std::nullopt;
  const double norm = std::hypot(text.x2, text.y2);
  const JwwGaibu::TextKind kind{text.cn, text.mw, text.mh, text.md, text.att.Col};
  LabelBox box;
  box.origin = {text.x1, text.y1};
  box.along = {text.x2 / norm, text.y2 / norm};
  box.across = {-box.along.y, box.along.x};
  box.length = JwwGaibu::TextWidth(text.st, kind) * toFile;
  box.height = text.mh * toFile;
  // An infinite direction part passes the zero test above, but infinity over an infinite norm is
  // NaN, so it is caught here, as a NaN part is.
  const bool finite = std::isfinite(box.origin.x) && std::isfinite(box.origin.y) &&
                      std::isfinite(box.along.x) && std::isfinite(box.along.y) &&
                      std::isfinite(box.length) && std::isfinite(box.height);
  if (!finite || !(box.height > 0) || box.length < 0) return std::nullopt;
  return box;
}

}  // namespace tally
