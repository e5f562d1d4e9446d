// Implementations arrive with the helpers.
#include "MyFunc.h"
