// DirUtil lives in the SDK, whose configuration readers use it too; the game side's
// spelling of its include.
#pragma once

#include "sdk/DirUtil.h"
