// NOVA::CChatTransaction: table chat lines out to the game server, the table chat of others
// and the answers to our lines back to the common event handler as raw bytes.
#pragma once

#include "sdk/NOVASingleton.h"
#include "sdk/Transaction/Interface/ChatTransaction.h"

namespace NOVA {

class CChatTransaction : public IChatTransaction, public NOVASingleton<CChatTransaction> {
public:
  static constexpr int kMaxChatText = 1023;

  ~CChatTransaction() override;

  // first/second: the line's two 16-bit values; trailing and leading: its 32-bit values;
  // timeoutMs -1 takes the game-server protocol time-out. A longer text is cut to 1023 bytes.
  int SendTableChat(int first, int second, const char* text, int length, int trailing, int timeoutMs,
                    uint32_t* sequenceOut, int leading) override;
  bool OnRecvMsg(int result, CMsg* msg) override;
  std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) override;
};

}  // namespace NOVA
