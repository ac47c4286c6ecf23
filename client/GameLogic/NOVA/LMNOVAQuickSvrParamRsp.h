// The quick-server notice of a player held in a room (LM_EV_SERVICE_QUICKSVR_RSP): where he is
// held and the life style the quick-game server reported for it.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

class LMNOVAQuickSvrParamRsp : public LMFramework::LMEventParam {
public:
  LMFramework::LMEventParam* Clone() const override { return new LMNOVAQuickSvrParamRsp(*this); }

  // m_nResultID (the base's value slot) is 0 for these notices.
  uint8_t m_cIsInGame = 0;
  int16_t iLifeStyle = 0;
  int16_t nSvrID = 0;
  int16_t nRoomID = 0;
  int32_t m_iSceneID = 0;
  int32_t m_iSearchSceneID = 0;
};
