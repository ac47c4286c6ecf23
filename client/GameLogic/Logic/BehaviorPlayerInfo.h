// NLogic::CBehaviorPlayerInfo keeps the client's picture of players up to date: the bit-flag
// query of the own values (beans, diamonds, power, avatars, level, offline ticket, newbie
// guide, welfare cards, relief state, ranked tier), the personal information of any player with
// its cache by uin and level title, the server's money-change notice, the daily bean present,
// the own profile the game service fetched, the change of the current avatar and the table's
// like and dislike. One unit in every unit manager; replies fill the data store and raise
// local events for the UI.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/BehaviorResultSeams.h"
#include "GameLogic/Logic/PlayerInfoSeams.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "framework/Logic/Behavior.h"

namespace Protocol {
struct BitflagValues;
}  // namespace Protocol
namespace LogicSvc_PersonalInfo {
struct CRspQueryInfoByBitflag;
}  // namespace LogicSvc_PersonalInfo

namespace NLogic {

// One player's cached personal information. The fields the panels read carry the panels' names
// (the base); the reply's other values follow under the reply's names.
struct TPersonalInfo : public PlayerInfoRecord {
  int32_t iPetID = 0;
  int32_t nPetLvl = 0;
  int32_t iFightScore = 0;
  int32_t iCtrlFlag = 0;
  int32_t nSpare = 0;  // not written here; a merge copies it
  int32_t iGameScore = 0;
  int8_t chIsGameVip = 0;
  int8_t chIsSuperGameVip = 0;
  int8_t chIsYearGameVip = 0;
  int8_t chGameVipLvl = 0;
  uint64_t ullWjRanking = 0;
  std::string szWjLevelName;
  uint32_t dwWjLevel = 0;
  uint64_t ullWjGoldScore = 0;
  uint64_t ullWjSilverScore = 0;
  uint64_t ullWjRedScore = 0;
  int32_t iFightSeasonID = 0;
  int32_t iFightPoint = 0;

  // The level title of iGameScore (UTF-8).
  void updateTitle();
  // The title of a game score: the highest level whose lowest score it reaches.
  static const std::string& titleOf(int32_t nGameScore);
};

class CBehaviorPlayerInfo : public LMFramework::CBehavior,
                            public IPlayerInfoEvents,
                            public IPlayerInfoRecords,
                            public IPlayerInfoQueries,
                            public IPlayerInfoComplain,
                            public ILobbyPlayerInfo {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorPlayerInfo";
  static constexpr int kQueryMsgId = 16033;
  static constexpr int kPersonalInfoMsgId = 16010;
  static constexpr int kMoneyChangeMsgId = 11015;
  static constexpr int kReliefFundsMsgId = 15929;
  static constexpr uint8_t kService = 160;
  static constexpr int kTimeoutMs = 8000;
  // Table message of likes and dislikes.
  static constexpr int kLikeMsg = 47;
  // Text of the outer-game string table shown when the session has no pay token.
  static constexpr uint32_t kTextRelogin = 164;
  static constexpr int kDialogRelogin = 12;
  static constexpr int32_t kDefaultRoleID = 10000000;
  static constexpr int32_t kDefaultHeadFrameID = 32010000;
  // Window-event types of the notices to the main UI.
  static constexpr int kQueryErrorEventType = 0;
  static constexpr int kComplainEventType = 8;
  static constexpr int kTicketEventType = 11;
  // Query bits.
  static constexpr int64_t kBitBean = 1;
  static constexpr int64_t kBitDiamond = 2;
  static constexpr int64_t kBitPower = 4;
  static constexpr int64_t kBitAvatar = 8;
  static constexpr int64_t kBitPlayInfo = 16;
  static constexpr int64_t kBitTicket = 32;
  static constexpr int64_t kBitNewbieGuide = 128;
  static constexpr int64_t kBitFuKa = 256;
  static constexpr int64_t kBitTaoDou = 512;
  static constexpr int64_t kBitFightDuan = 1024;

  CBehaviorPlayerInfo() = default;
  ~CBehaviorPlayerInfo() override = default;

  // Binds 16033, 16010, 11015 and 15929 to this unit, and the table's message 47.
  void registerEvents() override;
  void OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) override;

  // Asks for the own values the flag selects; without a pay token, the relogin dialog instead.
  void QueryInfoBitFlag(int64_t llQueryFlag) override;
  // Asks for one player's information; a client or account type of 0 takes the session's.
  void QueryPlayerInfo(uint32_t uUin, int32_t nClientType, int32_t nAccountType, int nCtrlFlag) override;
  // The cached record of the uin, made empty when there is none.
  TPersonalInfo& getPlayerInfo(uint32_t uUin) override;
  const PlayerInfoRecord* findPlayerInfo(uint32_t uUin) const override;
  // A record exists and a reply for it arrived since the last invalidation.
  bool hasPlayerInfo(uint32_t uUin) const;
  void invalidateAllPlayerInfo();
  void resetLikeMarks();
  // The like (or dislike) of the player at the view chair, as table message 47.
  void sendLikeOrNot(uint8_t cViewChair, uint8_t cChoice);
  // Asks the main UI for the report panel of the player at the view chair.
  void showComplain(int nViewChair) override;
  void OnFetchSelfInfo(int nResult, const std::string& strNickname, int nGender,
                       const std::string& strFaceUrl) override;
  // Makes the role current (the default role when the shop data does not know it).
  void changeAvatar(int32_t nRoleID, int32_t nRoleType);
  // Asks for the day's relief funds; the send result.
  int reqPresentBeans();
  // The relogin dialog with the text.
  void onCommondRelogin(const std::string& strText);
  uint32_t getLastUin() const { return m_uLastUin; }

  // What the panels, the table and the lobby call by other names.
  void sendTableMessage(int nType, const std::vector<uint8_t>& bytes) override;
  void clearRequestMarks() override { resetLikeMarks(); }
  void requestReliefFunds() override { reqPresentBeans(); }
  void clearCachedRecordFlags() override { invalidateAllPlayerInfo(); }
  void addGameResult(uint32_t uUin, int32_t nOffsetScore, bool bWin) override;
  void setBeanOf(uint32_t uUin, int64_t n64Bean) override { getPlayerInfo(uUin).n64Bean = n64Bean; }
  void removePlayer(uint32_t uUin) override { m_mapPlayerInfo.erase(uUin); }

  // Merges a fresh reply record into the cached one (nickname and face only when given; the
  // like mark and the valid flag stay) and renews the title.
  static void updateInfo(TPersonalInfo& cached, const TPersonalInfo& fresh);

private:
  enum RetryRecord { kRetryBean, kRetryDiamond, kRetryPower, kRetryAvatar, kRetryPlayInfo, kRetryNewbie, kRetryFuKa };

  void OnResponseQueryInfoByBitflag(const NOVA::CUnknowMsgPara& msg);
  void onRspPersonalInfo(const NOVA::CUnknowMsgPara& msg);
  void OnNotifyMessageChange(const NOVA::CUnknowMsgPara& msg);
  void onRspPresentBeans(const NOVA::CUnknowMsgPara& msg);
  int onLikeOrNot(int nEventID, LMFramework::LMEventParam* pParam);

  void decodeBit(int64_t bit, const Protocol::BitflagValues& values,
                 const LogicSvc_PersonalInfo::CRspQueryInfoByBitflag& rsp);
  void DecodeTLVBean(const Protocol::BitflagValues& values);
  void DecodeTLVDiamond(const Protocol::BitflagValues& values);
  void DecodeTLVPower(const Protocol::BitflagValues& values);
  void DecodeTLVAvatarList(const Protocol::BitflagValues& values);
  void DecodeTLVPlayerInfo(const Protocol::BitflagValues& values);
  void DecodeTLVTicketInfo(const Protocol::BitflagValues& values);
  void DecodeTLVNewbieGuideFlag(const Protocol::BitflagValues& values);
  void DecodeTLVFukaFlag(const Protocol::BitflagValues& values);
  void DecodeTLVFightDuan(const Protocol::BitflagValues& values);
  // Success resets the record's counter; the first failure asks the bit again, the second
  // reports it (true then) and resets the counter.
  bool retryOrReport(RetryRecord record, int64_t bit, const char* errorText, bool failed);
  void reportQueryError(int64_t bit);

  int32_t m_anRetry[7] = {};
  std::map<uint32_t, TPersonalInfo> m_mapPlayerInfo;
  uint32_t m_uLastUin = 0;
};

}  // namespace NLogic
