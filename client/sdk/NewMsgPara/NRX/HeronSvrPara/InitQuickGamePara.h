// Puts a recommended-room reply back to the values it is constructed with (no room found:
// room -1, no lock), so a reply object can be reused for the next decode.
#pragma once

#include "gen/sdk/AppQuickGameSvr/AppQuickGameMsgPara.h"

namespace AppQuickGameSvr {

inline int InitQuickGamePara(CRspRecommandRoom& para) { return para.construct(); }

}  // namespace AppQuickGameSvr
