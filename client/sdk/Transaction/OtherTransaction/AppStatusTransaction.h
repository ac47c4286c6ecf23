// NOVA::CAppStatusTransaction: tells the directory server who runs the client and on what —
// at login (with the device, network and account items), at logout, in a hello every hello
// interval while logged in, and in the hello that asks for the server time.
#pragma once

#include <cstdint>

#include "sdk/NOVASingleton.h"
#include "sdk/RunLoopObserver.h"
#include "sdk/Transaction/BaseTransaction.h"
#include "sdk/Transaction/Interface/AppStatusTransaction.h"

namespace NOVA {

class CAppStatusTransaction : public IAppStatusTransaction,
                              public IBaseTransaction,
                              public IRunLoopObserver,
                              public NOVASingleton<CAppStatusTransaction> {
public:
  static constexpr uint16_t kLoginMsgId = 14700;
  static constexpr uint16_t kLogOutMsgId = 14701;
  static constexpr uint16_t kHelloMsgId = 14702;
  // Room of every client-information buffer.
  static constexpr int kInfoRoom = 1024;

  ~CAppStatusTransaction() override;

  // Sends the login notification; a sent one (re)starts the hello timer and says hello at
  // once. The send's result, or the first hello's.
  int NotifyLogin() override;
  // Stops the hello timer and sends the logout notification.
  int NotifyLogOut() override;
  int RequestSayHello();
  // The hello with reserve word 1 and no game block.
  int RequestSyncSvrTime() override;

  // Each fills up to kInfoRoom bytes and returns the bytes written; an item that does not fit
  // is left out and the next one is still tried.
  static int EncodeLoginTLVBuffer(char* buffer);
  static int EncodeHelloTLVBuffer(char* buffer);
  static int EncodeLogOutTLVBuffer(char* buffer);

  void OnTimer(uint32_t timerId, int64_t elapsed) override;
  uint32_t GetHelloTimerId() const { return m_unHelloTimerId; }

private:
  int SendHello(int32_t reserve, bool withGameInfo);
  void StopHelloTimer();

  uint32_t m_unHelloTimerId = 0;
};

}  // namespace NOVA
