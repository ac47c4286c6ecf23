// The client's one data store: the three seats and the records of the round, the lobby, the
// login and the other features, a set of table-state flags, and the seat model and play-mode
// families that the table and the lobby consult. It holds data only and raises no events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/AdvertInfo.h"

class LMPlayerData;
class LMOuterGameData;
class LMGameUpdateData;
class LMViewSeatUserData;
class LMRoundData;
class LMLoginInfoData;
class LMDateInfoData;
class LMSystemData;
class LMPingoShareData;
class LMLastWeekRankData;
class CCardManager;
class LMInGameUserData;
class LMMailData;
class LMCompetitiveData;
class LMChallengeData;
class CWelfareDuobaoData;
class CWelfareDuobaoRecordData;
class CWelfareRecommendData;
class CWelfareDuobaoLuckyPlayerData;
class CWelfareLotteryCodeData;
class CWelfareDuobaoAward;
class CWelfareWeeklyReportData;
class CBankruptCareInfoManager;

namespace LMFramework {
class LMEventParamBase;
class LMEventParamBuff;
}  // namespace LMFramework

// Row 22 of the store's records: two numbers and a flag that their behaviour writes.
struct LMDataManagerSmallRecord {
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
  bool bFlag = false;
};

class LMDataManager {
public:
  static constexpr int kSeatCount = 3;

  // The one store, created on first use and destroyed at process exit; never null.
  static LMDataManager* GetInstancePtr();

  // Public so that a test can build and destroy a store of its own; the program uses the
  // one instance of GetInstancePtr.
  LMDataManager();
  ~LMDataManager();
  LMDataManager(const LMDataManager&) = delete;
  LMDataManager& operator=(const LMDataManager&) = delete;

  // Told of each record as it is created and destroyed (null: nobody), so that the order of
  // the store's life can be checked.
  using RecordTrace = void (*)(const char* record, bool created);
  static void SetRecordTrace(RecordTrace trace);

  // Records; each getter has a second name ending in Ptr for scripts.
  LMOuterGameData* getOuterGameData() const { return m_pOuterGameData.get(); }
  LMOuterGameData* getOuterGameDataPtr() const { return getOuterGameData(); }
  LMGameUpdateData* getGameUpdateData() const { return m_pGameUpdateData.get(); }
  LMGameUpdateData* getGameUpdateDataPtr() const { return getGameUpdateData(); }
  LMViewSeatUserData* getViewSeatUserData() const { return m_pViewSeatUserData.get(); }
  LMViewSeatUserData* getViewSeatUserDataPtr() const { return getViewSeatUserData(); }
  LMRoundData* getRoundData() const { return m_pRoundData.get(); }
  LMRoundData* getRoundDataPtr() const { return getRoundData(); }
  LMMailData* getMailData() const { return m_pMailData.get(); }
  LMMailData* getMailDataPtr() const { return getMailData(); }
  LMLoginInfoData* getLoginInfoData() const { return m_pLoginInfoData.get(); }
  LMLoginInfoData* getLoginInfoDataPtr() const { return getLoginInfoData(); }
  LMChallengeData* getChallengeData() const { return m_pChallengeData.get(); }
  LMChallengeData* getChallengeDataPtr() const { return getChallengeData(); }
  LMCompetitiveData* getCompetitiveData() const { return m_pCompetitiveData.get(); }
  LMCompetitiveData* getCompetitiveDataPtr() const { return getCompetitiveData(); }
  LMDateInfoData* getDateInfoData() const { return m_pDateInfoData.get(); }
  LMAdvertList* getAdvertList() const { return m_pAdvertList.get(); }
  LMSystemData* getSystemData() const { return m_pSystemData.get(); }
  LMPingoShareData* getPingoShareData() const { return m_pPingoShareData.get(); }
  LMLastWeekRankData* getLastWeekRankData() const { return m_pLastWeekRankData.get(); }
  LMDataManagerSmallRecord* getSmallRecord() const { return m_pSmallRecord.get(); }
  // Hands and cards of the table.
  CCardManager* getCardManager() const { return m_pCardManager.get(); }
  LMInGameUserData* getInGameUserData() const { return m_pInGameUserData.get(); }
  LMInGameUserData* getInGameUserDataPtr() const { return getInGameUserData(); }
  // The welfare centre's records, the weekly report and the bankrupt-care notice.
  CWelfareDuobaoData* getWelfareDuobaoData() const { return m_pWelfareDuobaoData.get(); }
  CWelfareDuobaoRecordData* getWelfareDuobaoRecordData() const { return m_pWelfareDuobaoRecordData.get(); }
  CWelfareRecommendData* getWelfareRecommendData() const { return m_pWelfareRecommendData.get(); }
  CWelfareDuobaoLuckyPlayerData* getWelfareDuobaoLuckyPlayerData() const {
    return m_pWelfareDuobaoLuckyPlayerData.get();
  }
  CWelfareLotteryCodeData* getWelfareLotteryCodeData() const { return m_pWelfareLotteryCodeData.get(); }
  CWelfareDuobaoAward* getWelfareDuobaoAward() const { return m_pWelfareDuobaoAward.get(); }
  CWelfareWeeklyReportData* getWelfareWeeklyReportData() const { return m_pWelfareWeeklyReportData.get(); }
  CBankruptCareInfoManager* getBankruptCareInfoManager() const { return m_pBankruptCareInfoManager.get(); }

  // Seats. Seat i is view chair i; view chair 0 is the local player.
  LMPlayerData* GetSelfPlayer() const;
  // The seat, or the shared empty record for a view chair outside 0..2.
  LMPlayerData* GetPlayerDataByViewChair(int8_t viewChair) const;
  // The first seat (in view-chair order) holding that server chair, else the empty record.
  LMPlayerData* GetPlayerDataByChair(int8_t chair) const;
  // The first seat with that uin or player id; null when none.
  LMPlayerData* GetPlayerDataByUin(uint32_t uin) const;
  LMPlayerData* GetPlayerDataByID(int32_t id) const;
  int GetPlayerCount() const;
  // Seats with a uin.
  int GetValidPlayerCount() const;
  // The seat's state is 2, 3 or 4, or it holds a uin and a server chair.
  bool IsPlayerOnTable(int8_t viewChair) const;
  // The same test for the seat holding that server chair.
  bool IsPlayerOnTableBySeatID(int8_t seat) const;
  int GetPlayerOnTableCount() const;
  // Makes the player of that view chair the landlord; an invalid chair changes nothing.
  void setPlayerLord(int8_t viewChair);
  void ResetPrivateRoomPlayerData();

  // Play-mode families and scene classification (a scene by its id in the outer-game data).
  bool isMatchScene(int sceneID) const;
  bool isGlobalMatchScene(int sceneID) const;
  bool isNormalMatchScene(int sceneID) const;
  static bool isCompetitiveMode(int playMode);
  bool isCompetitiveScene(int sceneID) const;
  bool isCategory4Scene(int sceneID) const;
  bool isMode28Scene(int sceneID) const;
  bool isBaseModeScene(int sceneID) const;
  bool isWildScene(int sceneID) const;
  bool isDoubleWildScene(int sceneID) const;
  bool isClassicRuleScene(int sceneID) const;
  // 2 wild, 3 double wild, 1 any other mode or an unknown scene.
  int getSceneWildKind(int sceneID) const;
  // 1 classic, 2 wild, 3 double wild, 4 the further modes, 0 unknown.
  static int getModeCategory(int playMode);
  // The local player's punishment forbids the welfare exchange, the draw and daily rewards.
  bool isSelfSeverelyPunished() const;

  // Table state, read and written by the table logic and the UI.
  bool m_bNewRound = false;
  int8_t m_cOrderStatus = 0;
  int8_t m_cOrderRsp = 0;
  int32_t m_nDealHandCardSize = 0;
  int32_t m_nDealHandCardIndex = 0;
  int32_t m_nCurGiveCardType = 0;
  uint32_t m_unTotalTimer = 0;
  int32_t m_nGiveCardTypeAniIDBomb = 0;
  int32_t m_nGiveCardTypeAniIDKingBomb = 0;
  int32_t m_nGiveCardTypeAniIDPlane = 0;
  int32_t m_nGiveCardTypeAniIDConSingle = 0;
  int32_t m_nGiveCardTypeAniIDConTuple = 0;
  int8_t m_cViewChairWaitToGive = 0;
  int8_t m_cCurGiveChair = 0;
  bool m_bIsShowingLastRound = false;
  bool m_bIsHintDisableGiveBtn = false;
  bool m_bDealChoodeCard = false;
  bool m_bIsTurnToSelf = false;
  std::string m_strCurrentSceneName;
  // The game logic is at a table; opponents are masked only then.
  bool m_bIsLogicInGame = false;
  bool m_bIsNewbie = false;
  bool m_bIsFirstToPlay = false;
  int16_t m_avatarCnt = 0;
  bool m_bClickedQuickStart = false;
  // The outer-room behaviour may recommend a scene; cleared on entering a table.
  bool m_bRecommendScene = false;

  // Queued notifications: client commands (then local event 100436) and call-player
  // notifications (then local event 100054). The lists own what is queued; a reader takes a
  // parameter off its list, and the store deletes whatever is still queued when it ends.
  std::vector<std::unique_ptr<LMFramework::LMEventParamBase>> m_vecClientCommandParams;
  std::vector<std::unique_ptr<LMFramework::LMEventParamBuff>> m_vecCallPlayerParams;

private:
  // The scene of that id when it is known, for the classifications.
  bool SceneModeOf(int sceneID, int32_t* playMode) const;

  std::vector<std::unique_ptr<LMPlayerData>> m_vecPlayerData;
  std::unique_ptr<LMPlayerData> m_pEmptyPlayer;

  // Records in the order of their creation list (the order of declaration).
  std::unique_ptr<LMOuterGameData> m_pOuterGameData;
  std::unique_ptr<LMGameUpdateData> m_pGameUpdateData;
  std::unique_ptr<LMViewSeatUserData> m_pViewSeatUserData;
  std::unique_ptr<LMRoundData> m_pRoundData;
  std::unique_ptr<LMMailData> m_pMailData;
  std::unique_ptr<LMLoginInfoData> m_pLoginInfoData;
  std::unique_ptr<LMDateInfoData> m_pDateInfoData;
  std::unique_ptr<LMChallengeData> m_pChallengeData;
  std::unique_ptr<LMCompetitiveData> m_pCompetitiveData;
  std::unique_ptr<LMInGameUserData> m_pInGameUserData;
  std::unique_ptr<LMAdvertList> m_pAdvertList;
  std::unique_ptr<LMSystemData> m_pSystemData;
  std::unique_ptr<LMPingoShareData> m_pPingoShareData;
  std::unique_ptr<LMLastWeekRankData> m_pLastWeekRankData;
  std::unique_ptr<CCardManager> m_pCardManager;
  std::unique_ptr<CWelfareDuobaoData> m_pWelfareDuobaoData;
  std::unique_ptr<CWelfareDuobaoRecordData> m_pWelfareDuobaoRecordData;
  std::unique_ptr<CWelfareRecommendData> m_pWelfareRecommendData;
  std::unique_ptr<CWelfareDuobaoLuckyPlayerData> m_pWelfareDuobaoLuckyPlayerData;
  std::unique_ptr<CWelfareLotteryCodeData> m_pWelfareLotteryCodeData;
  std::unique_ptr<CWelfareDuobaoAward> m_pWelfareDuobaoAward;
  std::unique_ptr<LMDataManagerSmallRecord> m_pSmallRecord;
  std::unique_ptr<CWelfareWeeklyReportData> m_pWelfareWeeklyReportData;
  std::unique_ptr<CBankruptCareInfoManager> m_pBankruptCareInfoManager;
};
