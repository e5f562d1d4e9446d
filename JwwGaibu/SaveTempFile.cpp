// Saving the output list as the result file that the host reads back.
#include <span>
#include <string>

#include "MyFunc.h"
#include "TJGdata.h"
#include "TextFile.h"

namespace JwwGaibu {

namespace {

struct ResultFile {
  std::span<const std::u16string> lines;
  MyFunc::SaveEncoding encoding;
};

// The result goes out in the encoding the input came in: UTF-8 with its
// signature after a UTF-8 input, the ANSI code page otherwise. An empty list
// becomes "hq" alone, which the host takes as "nothing to draw".
ResultFile ResultOf(const TJGdata& g) {
  static const std::u16string kNothing[] = {u"hq"};
  return {g.t_MemN > 0
              ? std::span<const std::u16string>(g.t_Mem.data(), static_cast<std::size_t>(g.t_MemN))
              : std::span<const std::u16string>(kNothing),
          g.MojiCode ? MyFunc::SaveEncoding::Utf8WithSignature : MyFunc::SaveEncoding::Ansi};
}

}  // namespace

bool TJGdata::TempFileBytes(std::string& bytes) const {
  const ResultFile r = ResultOf(*this);
  return MyFunc::EncodeLines(r.lines, r.encoding, bytes);
}

// A half written or stale result must not be read back as commands, so on
// failure no file named fn is left at all.
bool TJGdata::SaveTempFile(const std::u16string& fn) const {
  const ResultFile r = ResultOf(*this);
  if (MyFunc::SaveTextFile(fn, r.lines, r.encoding)) return true;
  if (MyFunc::FileExistsEx(fn)) MyFunc::DeleteFileEx(fn);
  return false;
}

}  // namespace JwwGaibu
