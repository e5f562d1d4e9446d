// The rules a batch file of an external transformation must keep for
// Jw_cad to do what q734 needs, as Jw_cad's sample batch file (JWW_SMPL.BAT)
// and the public pages that repeat it describe them. The shipped batch
// files pass this check, and each broken copy of them fails it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace q734_test {

// One text per broken rule, empty when the file keeps them all. bytes are
// the file as it lies on the disk.
std::vector<std::string> BatchFileProblems(std::string_view bytes);

// The directive of a line ("#hc" for "REM #hc 範囲を..."), or empty when
// the line is none.
std::string DirectiveOf(std::string_view line);

}  // namespace q734_test
