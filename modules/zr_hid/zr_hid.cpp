// Unity source of the zr_hid module: every implementation file of the module is included here.

#include "zr_hid.h"
