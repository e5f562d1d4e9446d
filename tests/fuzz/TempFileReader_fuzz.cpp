// libFuzzer target for the temp file reader: the bytes of a would-be
// JWC_TEMP.TXT go through the same decoding and line reading as
// OpenTempFile, only without the disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TJGdata.h"
#include "TJGdataProbe.h"
#include "TextFile.h"

namespace {

// What the tally relies on, whatever the file held.
void CheckStore(const JwwGaibu::TJGdata& g) {
  using namespace JwwGaibu;
  const Integer counts[] = {0,          g.EntLineN, g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,
                            g.EntMarkN, g.EntDimN,  g.EntBlkN,  g.EntSld2N, g.EntSld3N, g.EntSld4N,
                            g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
  Integer seen[16] = {};
  for (Integer i = 0; i < g.EntN; ++i) {
    const TJwwEntNo& e = g.EntNo[static_cast<std::size_t>(i)];
    if (e.yn < kLine || e.yn > kSolidG || e.no != seen[e.yn]) std::abort();
    ++seen[e.yn];
  }
  for (Integer k = kLine; k <= kSolidG; ++k) {
    if (seen[k] != counts[k]) std::abort();
  }
  for (Integer i = 0; i < g.EntLineN; ++i) {
    const TJwwEntAttr& a = g.EntLine[static_cast<std::size_t>(i)].att;
    if (a.LGrp < 0 || a.LGrp > 15 || a.Lay < 0 || a.Lay > 15) std::abort();
  }
  if (g.LGrpName.size() != 16 || g.LayName.size() != 256 || g.IPoints.size() != 100) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MyFunc::TextFileReader file;
  if (!file.OpenBytes(std::string(bytes))) return 0;
  JwwGaibu::TJGdata g;
  JwwGaibu::TJGdataProbe::ReadLines(g, file);
  CheckStore(g);
  return 0;
}
