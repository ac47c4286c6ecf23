// The round in progress at the table: turns, landlord, wild numbers, multiples, the last
// bidding notification, items used, cheat-report ids and the round's card objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/StItem.h"

namespace LMFramework {
class LMEventParamBuff;
}

class CCardsHinter;
class CCardsRule;
class CCardsIntelligenceAuto;

// Kinds of multiple, the index of a seat's multiple-detail entries.
enum enMultiType {
  enum_Normal_Multi = 0,
  enum_Share_Multi = 1,
  enum_Rob_Multi = 2,
  enum_Bottom_Multi = 3,
  enum_Bomb_Multi = 4,
  enum_Spring_Multi = 5,
  MAX_MULTITYPE = 6,
};

// Which end-of-round button was clicked last.
enum enLastRoundClick {
  enum_Close_LClick = 0,
  enum_None_LClick = 1,
  enum_Change_LClick = 2,
  enum_Share_LClick = 3,
  enum_Start_LClick = 4,
};

struct MultiDetail_t {
  int32_t MultiType = 0;
  int32_t TypeCount = 0;
};

// One seat's multiple breakdown.
struct MultiDetailBlock_t {
  static constexpr int kEntries = 7;
  MultiDetail_t astDetail[kEntries];
  int32_t nExtra = 0;
};

class LMRoundData {
public:
  static constexpr int kSeatCount = 3;
  // A hand of this size is the landlord's before his first play.
  static constexpr size_t kFirstGiveHandSize = 20;

  LMRoundData();
  virtual ~LMRoundData();
  LMRoundData(const LMRoundData&) = delete;
  LMRoundData& operator=(const LMRoundData&) = delete;

  // Between rounds: clears the round, keeps the turn members, the last bidding
  // notification and the cheat-report ids.
  void Reset();
  // Every entry of seat block i gets MultiType i and TypeCount 0.
  void ResetMultiData();
  void ResetCheatReport();
  void setRoundData(int sceneId, const std::string& roundId);

  bool IsMySelfLord() const { return m_cLordViewChair == 0; }
  int8_t GetViewChairOfLord() const { return m_cLordViewChair; }
  void SetViewChairOfLord(int8_t viewChair) { m_cLordViewChair = viewChair; }
  void setSpring(int spring) { m_cSpring = static_cast<int8_t>(spring); }
  // The view chair after the given one.
  int8_t getViewChairWaitToGive(int8_t viewChair) const;
  void setIsPlaying(bool playing);
  bool getIsPlaying() const { return m_bIsPlaying; }

  bool IsOnTurnChairValid() const;
  int8_t GetOnTurnViewChair() const { return m_cOnTurnViewChair; }
  // The turn coming to the local player starts a new automatic-selection cycle.
  void SetOnTurnViewChair(int8_t viewChair);
  int8_t GetLastTurnChair() const { return m_cLastTurnChair; }
  void SetLastTurnChair(int8_t chair) { m_cLastTurnChair = chair; }
  bool IsLastPlayerTurnEnd() const { return m_cLastTurnViewChair == 2; }
  // The local player's hand holds all 20 cards, so he leads the first play.
  bool IsMyselfFirstGiveCard() const;

  CCardsIntelligenceAuto* GetCCardsIntelligenceAuto() const { return m_pCCardsIntelligenceAuto; }
  CCardsHinter* GetCardsHinter() const { return m_pCCardsHinter; }
  CCardsRule* GetCardsRule() const { return m_pRule; }
  // Scripts may take a card object out of use (null) and put it back: the round keeps owning
  // the three objects it made and frees them with itself, so an object of another round is
  // refused (false) rather than shared or one of the round's own lost.
  bool SetCardsHinter(CCardsHinter* hinter);
  bool SetCCardsIntelligenceAuto(CCardsIntelligenceAuto* automatic);
  bool SetCardsRule(CCardsRule* rule);

  void SetBottomMulti(int multi) { m_nBottomMulti = multi; }
  int GetBottomMulti() const { return m_nBottomMulti; }
  void SetBottomMultiDesc(const std::string& text) { m_strBottomMultiText = text; }
  std::string GetBottomMultiDesc() const { return m_strBottomMultiText; }

  bool m_bIsPlaying = false;
  uint32_t m_unSuggestIndex = 0;
  bool m_bReplay = false;
  uint32_t m_nLastRoundEndClicked = enum_None_LClick;
  int8_t m_cSpring = 0;
  int32_t m_nCurSOSection = 1;
  int8_t m_cFirstFinish = -1;
  bool m_bStartSkill = false;
  int8_t m_cCurSkillChair = -1;
  int32_t m_iCurSkillID = 0;
  int32_t m_nWildNumber = 0;
  int32_t m_nExWildNumber = 0;
  // The type byte of the last wild-number announcement.
  int8_t m_cWildType = 0;
  bool m_bIsUseContinuousWin = false;
  std::vector<ST_ITEM> m_vecInGameUseItemList;
  // Items of each view chair as a replay shows them.
  std::vector<ST_ITEM> m_vecReplayItemList[kSeatCount];
  bool m_bLastRoundWin = false;
  bool m_bFirstGame = true;
  int8_t chChair = 0;
  int8_t chMultiMode = 0;
  int8_t chMulti = 0;
  int8_t chEnd = 0;
  int8_t chCurChair = 0;
  int8_t chNextChar = 0;
  int8_t chOrder = 0;
  int8_t chFirstChair = 0;
  MultiDetailBlock_t m_stMultiDetail[kSeatCount];
  int8_t m_cLordViewChair = -1;
  int32_t m_cMaxShareTimes = 1;
  // Text of the round's result message.
  std::string m_strRoundDetail;
  int32_t m_nSceneID = 0;
  std::string m_strRoundID;
  bool m_bIsChallengeFinalShown = false;
  // A match final board waits to be shown after the result board; cleared by Reset.
  bool m_bFinalPending = false;
  // Call-player messages kept until the result boards are closed (copies, in arrival order).
  std::vector<std::unique_ptr<LMFramework::LMEventParamBuff>> m_vecDeferredCallPlayer;
  // The result board was closed; the table clears it at game start.
  bool m_bResultClosed = false;
  int8_t m_cOnTurnViewChair = -1;
  int32_t m_nTimerOutNumber = 0;
  int8_t m_cLastGiveViewChair = -1;
  int8_t m_cLastTurnViewChair = 0;
  int8_t m_cLastTurnChair = -1;
  bool m_bIsSpecialClock = false;
  int32_t m_nBottomMulti = 0;
  std::string m_strBottomMultiText;

private:
  // The round's card objects; owned, created by the constructor, deleted by the destructor.
  void CreateCardObjects();
  void DestroyCardObjects();

  std::unique_ptr<CCardsHinter> m_ownHinter;
  std::unique_ptr<CCardsIntelligenceAuto> m_ownIntelligenceAuto;
  std::unique_ptr<CCardsRule> m_ownRule;
  // The objects in use: the round's own, or null while taken out of use.
  CCardsHinter* m_pCCardsHinter = nullptr;
  CCardsIntelligenceAuto* m_pCCardsIntelligenceAuto = nullptr;
  CCardsRule* m_pRule = nullptr;
};
