// An SDK message: the head and one body para. A sent message borrows the sender's para; a
// received message makes and owns the para its expecting transaction asks for.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NOVASingleton.h"
#include "sdk/NewMsgPara/CSPacket.h"
#include "sdk/Transaction/MsgHead.h"

namespace NOVA {

class CMsgPara;

class CMsg : public IPacketMsg {
public:
  static constexpr int kMaxMsgLen = 32768;
  static constexpr int kMaxBodyLen = 32767;

  CMsg() = default;
  ~CMsg() override;
  CMsg(const CMsg&) = delete;
  CMsg& operator=(const CMsg&) = delete;

  // Head, then the para's body, into at most min(capacity, 32768) bytes (a capacity of 0 or
  // less offers 32768). The message forgets its para afterwards, whatever the result.
  // *length (may be null) = head + body.
  int Pack(char* buffer, int capacity, int* length) override;
  // Head, then a para made for the message id, filled from the rest (at most 32767 bytes).
  int Unpack(const char* buffer, int length) override;
  // Replaces any owned para with one made by the transaction manager for the message id, or a
  // raw-bytes para when no transaction expects it.
  bool CreatePara();
  // A fresh message for a received packet body (the CS packet's message maker).
  static std::unique_ptr<IPacketMsg> MakeForPacket();

  // Borrows the sender's para (not owned).
  void SetPara(CMsgPara* para);
  CMsgPara* GetPara() const { return m_pPara; }
  bool OwnsPara() const { return m_pOwned != nullptr; }

  CMsgHead m_stHead;

private:
  void DropPara();

  CMsgPara* m_pPara = nullptr;
  std::unique_ptr<CMsgPara> m_pOwned;  // set only while m_pPara was made here
};

// Made the first time a message makes a para; holds nothing.
class CMsgParaCenter : public NOVASingleton<CMsgParaCenter> {};

}  // namespace NOVA
