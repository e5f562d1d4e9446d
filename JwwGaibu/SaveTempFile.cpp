// Saving the output list as the result file that the host reads back.
#include <span>
#include <string>

#include "MyFunc.h"
#include "TJGdata.h"
#include "TextFile.h"

namespace JwwGaibu {

// The result goes out in the encoding the input came in: UTF-8 with its
// signature after a UTF-8 input, the ANSI code page otherwise. An empty list
// becomes "hq" alone, which the host takes as "nothing to draw". A half
// written or stale result must not be read back as commands, so on failure
// no file named fn is left at all.
bool TJGdata::SaveTempFile(const std::u16string& fn) const {
  static const std::u16string kNothing[] = {u"hq"};
  const std::span<const std::u16string> lines =
      t_MemN > 0 ? std::span<const std::u16string>(t_Mem.data(), static_cast<std::size_t>(t_MemN))
                 : std::span<const std::u16string>(kNothing);
  const auto encoding =
      MojiCode ? MyFunc::SaveEncoding::Utf8WithSignature : MyFunc::SaveEncoding::Ansi;
  if (MyFunc::SaveTextFile(fn, lines, encoding)) return true;
  if (MyFunc::FileExistsEx(fn)) MyFunc::DeleteFileEx(fn);
  return false;
}

}  // namespace JwwGaibu
