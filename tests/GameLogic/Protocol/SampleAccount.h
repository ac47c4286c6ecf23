// The account the request filler tests fill their requests from.
#pragma once

#include "GameLogic/Protocol/ServiceRequests.h"

namespace prototest {

inline Protocol::ServiceAccount SampleAccount() {
  Protocol::ServiceAccount a;
  a.uin = 4242;
  a.gameId = 260;
  a.clientType = 5;
  a.accountType = 2;
  a.openId = "OID";
  a.openKey = "OKEY";
  a.pf = "desktop";
  a.payToken = "PAY";
  return a;
}

}  // namespace prototest
