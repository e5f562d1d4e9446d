// Ids of the program's resources, shared by the resource script and the code
// that loads them. Plain macros: the resource compiler reads this file too.
#pragma once

// The application icon. Explorer shows the icon group with the lowest id,
// so it must stay the first.
#define Q734_ICON 1
