// The quick-game server's answer (LM_EV_SERVICE_QUICKSVR_RSP): the room to go to, the scene that
// holds it, whether the player is already in a game there, and the room's life style.
#pragma once

#include <cstdint>

#include "framework/Event/Param/LMEventParam.h"

class LMNOVAQuickSvrParamRsp : public LMFramework::LMEventParam {
public:
  // A new parameter holding the eight fields of this one (m_nResultID, the base's value slot,
  // first); the caller owns it.
  LMFramework::LMEventParam* Clone() const override;

  // m_nResultID: the request's result, 0 for success (the facade posts 0).
  int8_t m_cIsInGame = 0;  // above 0 when the player is already in a game
  int16_t iLifeStyle = 0;
  int16_t nSvrID = 0;
  int16_t nRoomID = 0;
  int32_t m_iSceneID = 0;
  int32_t m_iSearchSceneID = 0;  // the scene the server searched; only logged
  int8_t m_cFlag = 0;            // posted 0; when set the login behaviour skips its usual handling
};
