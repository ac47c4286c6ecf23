// The two requests of a room entry once the game-server connection is up: the route booking
// and the game-server login, both filled from the SDK data store and timed as monitor events.
#pragma once

namespace NOVAPARA {
class NOVATLV;
}

#include <cstdint>
#include <memory>

namespace NOVA {

class CMsg;
class CMsgPara;
class IBaseTransaction;

class CEnterRoomCommand {
public:
  static constexpr int kMaxLoginTlvs = 32;
  static constexpr int kBookRouteMsgId = 7601;
  static constexpr int kLoginMsgId = 15801;

  // 0 when the transaction manager took the message, else its code (reported at once to the
  // monitor). The reply goes to the transaction.
  static int RequestBookRouter(IBaseTransaction* transaction, int monitorType);
  static int RequestLogin(IBaseTransaction* transaction, int monitorType);
  // Fills the login request's extras: 10012, 5 and 7, then the stored ones of the room-entry
  // data. count: the slots available in (32), the slots to send out.
  static void AddLoginTlvs(int& count, NOVAPARA::NOVATLV* tlvs);

  static constexpr int kPreambleBufSize = 260;

  // The gateway's plain-text forwarding request naming the target server, sent raw on the
  // fresh game connection. 0 or the send's code; 123070025 (nothing sent) when the gateway
  // host does not fit the text's 260 bytes.
  static int SendGatewayPreamble(int monitorType);
  // Reads the game server's login answer (raw bytes in msg's para unless answer is given) and
  // keeps the dialog id and table, or the lock that refused the login. 0, 123070024, 123070033
  // or errorCode when it is not 0.
  static int DecodeAndSaveRspLogin(int monitorType, int errorCode, CMsg* msg, CMsgPara* answer);
  // The para of a reply a room entry waits for; none for other ids.
  static std::unique_ptr<CMsgPara> CreateMsgPara(uint16_t msgId);

  // The steps once the game-server connection of an entry or a reconnection is open: the
  // dialog id forgotten, then the gateway preamble, the route booking and the login, stopping
  // at the first step that fails (its code). Both replies go to the requester. monitorType:
  // 3000 for the room entries, 7000 for the reconnection.
  static int StartGameSvrLogin(IBaseTransaction* requester, int monitorType);
  // Asks the directory server to release the player from the lock the data store holds. Not
  // kept pending: no reply or time-out comes back. The send's code.
  static int RequestUnlock(IBaseTransaction* requester);
  // Keeps the entry value (with bit 0x1000), the entry parameter and copies of the non-null
  // extras among the first 32 given, for the login request.
  static void SaveEntryData(int16_t count, NOVAPARA::NOVATLV* const* extras, uint32_t entryValue,
                            uint32_t entryParameter);
  // The book-route reply (or its failure) only goes to the monitor; it never stops an entry.
  static void OnRspBookRouter(int monitorType, int errorCode, CMsg* msg);

  static constexpr int kUnlockMsgId = 2053;
  static constexpr uint32_t kEntryValueFlag = 0x1000;

  // Monitor event ids: type 3000 is the foreground room entry, any other type the background one.
  static int BookRouteMonitorId(int monitorType) { return monitorType == 3000 ? 30004 : 70005; }
  static int LoginMonitorId(int monitorType) { return monitorType == 3000 ? 30005 : 70006; }
};

}  // namespace NOVA
