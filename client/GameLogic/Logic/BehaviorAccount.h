// CBehaviorAccount: the player's real-name identity between the match views and the identity
// service (message 17052): the query of what is on record, the first bind of a name and an
// identity number, and later updates. The identity record of the match data store holds the
// state; each reply ends in one local event the views show. Names and numbers never reach a
// log: lines show their lengths only.
#pragma once

#include <cstdint>

#include "framework/Logic/Behavior.h"

class CBehaviorAccount : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class CBehaviorAccount";
  static constexpr int kIdentityMsgId = 17052;
  static constexpr uint8_t kIdentityService = 160;
  static constexpr int kTimeoutMs = 8000;
  // Commands of the identity service.
  static constexpr uint32_t kCmdQuery = 0;
  static constexpr uint32_t kCmdBind = 1;
  static constexpr uint32_t kCmdUpdate = 3;
  // Result of a bind or update refused here: an entry longer than its field; nothing was sent.
  static constexpr int32_t kEntryTooLong = -20;

  // Registers the reply id with the message registry and subscribes it at the SDK.
  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // The query; the low 32 bits of the send result (-1 without a game service).
  int requestIdentificationInfo();
  // Sent only when the record has a name and an identity number.
  void requestIdentificationBind();
  void requestIdentificationUpdate();

private:
  void sendIdentity(uint32_t cmd);
};
