// Plays cards for the local player and follows every player's plays: checks the selection,
// sends the 40-byte play command, applies the server's play notices, keeps the turn clock,
// offers hints and the automatic choice, and plays by itself under trusteeship.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Logic/Behavior.h"

class CardSet;

namespace LMFramework {
class LMEventParam;
}

namespace NLogic {

class CBehaviorGive : public LMFramework::CBehavior {
public:
  static constexpr const char* kUnitName = "class NLogic::CBehaviorGive";

  enum EGiveCardResult {
    E_GIVE_CARD_PASS = 1,
    E_GIVE_CARD_OK = 0,
    E_GIVE_CARD_NONE = -1,
    E_GIVE_CARD_INVALID = -2,
    E_GIVE_CARD_LESS = -3,
    E_GIVE_CARD_TYPE_TOO_MANY = -4,
    E_GIVE_CARD_RULE_FORBID = -5,
  };
  enum ETrustMode { kTrustNone = 0, kTrustAsked = 1, kTrustTimeOut = 3 };

  static constexpr int kGiveCmdSize = 40;
  static constexpr int kMaxPlayCards = 20;
  // Table messages and local events of the play.
  static constexpr int kMsgGive = 4;
  static constexpr int kMsgReplay = 18;
  static constexpr int kMsgSyncHandCard = 20;
  static constexpr int kMsgFirstGive = 46;
  static constexpr int kEvSelfGiveResult = 100093;
  static constexpr int kEvSoGiveRsp = 100095;
  static constexpr int kEvTips = 100096;
  static constexpr int kEvGiveCardTime = 100164;
  static constexpr int kEvHint = 100100;
  static constexpr int kEvAiChosen = 100091;
  static constexpr int kEvFirstGive = 100067;
  static constexpr int kEvNewbieTips = 100479;
  // Player-configuration section of the table tips and its counters.
  static constexpr int kTipModule = 7;

  void init() override;
  void registerEvents() override;

  // Applies the local player's own play to the card manager, before the server's notice.
  virtual void updateSelfGive(int nResult);
  // Sends the play command (nothing for a negative result; a pass empties the current play).
  virtual void doSendNOVAGiveCard(int nResult, int32_t nGiveTimeMs, int32_t nOpTimeMs);
  // The turn began that many seconds ago.
  virtual void setGiveStartTime(int32_t nSeconds);

  // Checks a selection against the card types and the play to beat; the candidates receive
  // the typed readings. Returns an EGiveCardResult.
  int checkGiveCard(CardSet& selection, std::vector<std::unique_ptr<CardSet>>& candidates);
  // True when the local player can only pass; seconds is the clock to run.
  bool canOnlyPass(int32_t* pSeconds);
  // The 40-byte play command of a play (little-endian integers, codes in set order).
  static void formGiveCmd(const CardSet& play, int32_t nGiveTimeMs, int32_t nOpTimeMs, char* out);

  int getTrustMode() const { return m_nTrustMode; }
  int64_t getGiveStartTime() const { return m_n64GiveStartTime; }

  void onPressTrust(int nEventID, LMFramework::LMEventParam* pParam);
  void onPressGive(int nEventID, LMFramework::LMEventParam* pParam);
  void onNotifyGive(int nEventID, LMFramework::LMEventParam* pParam);
  void onFirstGive(int nEventID, LMFramework::LMEventParam* pParam);
  void onHint(int nEventID, LMFramework::LMEventParam* pParam);
  void onNextPlayerGive(int nEventID, LMFramework::LMEventParam* pParam);
  void onAIChooseCards(int nEventID, LMFramework::LMEventParam* pParam);
  void onClockTimeOut(int nEventID, LMFramework::LMEventParam* pParam);
  void onPressDontTrust(int nEventID, LMFramework::LMEventParam* pParam);
  void onNotifyReplay(int nEventID, LMFramework::LMEventParam* pParam);

protected:
  // Plays the whole hand when it is one play, else the hint or the lead suggestion.
  void doTrust();
  // The hint set (cycling) or the lead suggestion.
  void fillAutoPlay(CardSet& out);
  // Every set of hand 0 that beats the last play, without the kinds card rule 1 forbids.
  void fillHintList();
  // The common start of a play notice: a count within 20, both chairs at the table and codes
  // of the deck, else false (logged); then the play section, the log line and the played set.
  bool takeGiveNotice(int16_t nCardNum, uint8_t bGiveChair, uint8_t bNextChair, const uint8_t* acCards,
                      int32_t iCardType, uint8_t bMaxCard, int nEno, CardSet& played);
  // The play notice once its body is known to be sound; played holds the play's cards.
  void doNotifyGive(int8_t cGiveChair, int8_t cNextChair, int32_t nTotalTimeOutLeft, int nEno, const CardSet& played);
  // True, logged, when the local hand holds no card: nothing is played for it any more.
  bool ownHandPlayedOut() const;
  // The current play as it goes out: emptied for a pass, else labelled as recognition reads
  // its cards.
  CardSet& ownPlayToSend(int nResult);
  void sendSelfGiveResult(int nResult);
  void requestSyncHandCard();
  // Raises the tip text when its counter of the tip section is below the limit, then counts it.
  void showCountedTip(int nKey, uint32_t unTextId);
  bool hasPlayToBeat() const;
  int32_t elapsedMs() const;

  int64_t m_n64GiveStartTime = 0;
  int m_nTrustMode = kTrustNone;
};

}  // namespace NLogic
