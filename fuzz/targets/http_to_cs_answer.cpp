// Fuzz target: an answer 15502 of the directory server as the HTTP-to-CS bridge takes it
// (decode, then the content as it stands or inflated). Whatever arrives, the CGI's handler
// gets at most one reply whose text fits the content's room.
#include <string>

#include "FuzzTarget.h"
#include "GameLogic/NOVA/HttpToCsProtocol.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace {

class Replies : public LMFramework::CBehavior {
public:
  void OnCgiRsp(int, int bSuccess, int, const std::string& text) override {
    ++count;
    if (text.size() > static_cast<size_t>(HttpToCsProtocol::kContentRoom)) __builtin_trap();
    if (bSuccess != (text.empty() ? 0 : 1)) __builtin_trap();
  }
  int count = 0;
};

}  // namespace

LM_FUZZ_TARGET(http_to_cs_answer) {
  NOVA::CUnknowMsgPara raw;
  const int16_t length = static_cast<int16_t>(size > 32767 ? 32767 : size);
  if (raw.Unpack(reinterpret_cast<const char*>(data), length) != 0) return 0;
  Replies replies;
  HttpToCsProtocol bridge;
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  registry->clearHandlers();
  for (int id : {0, 77}) registry->registerCgiHandler(id, &replies);
  NOVA::CMsgHead head;
  head.shMsgID = HttpToCsProtocol::kMsgId;
  head.unSequence = 1;
  bridge.OnRecvMsg(0, &head, &raw);
  registry->clearHandlers();
  // Handlers of other CGI ids are not registered: at most one reply reached these.
  if (replies.count > 1) __builtin_trap();
  return 0;
}
