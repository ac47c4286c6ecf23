// CBehaviorStorageTank turns the server's storage-tank notice (beans added, tank full) into a
// local event for the operations icons. A table unit, named outside the logic namespace.
#pragma once

#include "framework/Logic/Behavior.h"

class CBehaviorStorageTank : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class CBehaviorStorageTank";
  static constexpr int kStorageTankAddMsgId = 31917;

  void registerEvents() override;
  // 31917 with a body: posts 100675 with the amount (nParam1) and the full flag (nParam2).
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;
};
