// Interface of every SDK transaction: the receiver of replies, time-outs and notifications, and
// the maker of the message class a reply or notification is unpacked into.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/NewMsgPara/MsgPara.h"

namespace NOVA {

class CMsg;
class CMsgPara;

class IBaseTransaction {
public:
  // A reply, a time-out (123060011), a bulk failure or a notification. True when the
  // transaction is done with the request; false keeps the request pending.
  virtual bool OnRecvMsg(int result, CMsg* msg) {
    (void)result;
    (void)msg;
    return true;
  }
  // A new, empty message class for an incoming body of that id, or null.
  virtual std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId) {
    (void)msgId;
    return nullptr;
  }

protected:
  ~IBaseTransaction() = default;
};

}  // namespace NOVA
