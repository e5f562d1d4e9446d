// The folder that holds the program, with its trailing separator. The main
// window sets it when it is first shown; the temp file and the workbook
// dialog start from it. It is the one value the whole program shares.
#pragma once

#include <string>

inline std::u16string ExePath;
