// The round in progress: start values, the reset between rounds and the round's card objects.
#include "Data/Sub/RoundData.h"

#include "Data/Source/CardManager.h"
#include "Data/Source/CardsHinter.h"
#include "Data/Source/CardsIntelligenceAuto.h"
#include "Data/Source/CardsRule.h"
#include "Data/Sub/DataManager.h"
#include "framework/Event/Param/LMEventParamBuff.h"
#include "sdk/Log/LMLog.h"

LMRoundData::LMRoundData() {
  CreateCardObjects();
  ResetMultiData();
}

LMRoundData::~LMRoundData() { DestroyCardObjects(); }

// ---- Card objects of the round -------------------------------------------------------------
// The hint search, the rule checker and the automatic selection come from the card model;
// they are created here, in this order, and the automatic selection is given the other two.
void LMRoundData::CreateCardObjects() {
  m_ownHinter = std::make_unique<CCardsHinter>();
  m_ownRule = std::make_unique<CCardsRule>();
  m_ownIntelligenceAuto = std::make_unique<CCardsIntelligenceAuto>();
  m_ownIntelligenceAuto->attach(m_ownHinter.get(), m_ownRule.get());
  m_pCCardsHinter = m_ownHinter.get();
  m_pRule = m_ownRule.get();
  m_pCCardsIntelligenceAuto = m_ownIntelligenceAuto.get();
}

// Deleted in the order automatic selection, hint search, rule checker.
void LMRoundData::DestroyCardObjects() {
  m_pCCardsIntelligenceAuto = nullptr;
  m_pCCardsHinter = nullptr;
  m_pRule = nullptr;
  m_ownIntelligenceAuto.reset();
  m_ownHinter.reset();
  m_ownRule.reset();
}

bool LMRoundData::SetCardsHinter(CCardsHinter* hinter) {
  if (hinter != nullptr && hinter != m_ownHinter.get()) return false;
  m_pCCardsHinter = hinter;
  return true;
}

bool LMRoundData::SetCCardsIntelligenceAuto(CCardsIntelligenceAuto* automatic) {
  if (automatic != nullptr && automatic != m_ownIntelligenceAuto.get()) return false;
  m_pCCardsIntelligenceAuto = automatic;
  return true;
}

bool LMRoundData::SetCardsRule(CCardsRule* rule) {
  if (rule != nullptr && rule != m_ownRule.get()) return false;
  m_pRule = rule;
  return true;
}

bool LMRoundData::IsMyselfFirstGiveCard() const {
  const CCardManager* cards = LMDataManager::GetInstancePtr()->getCardManager();
  if (cards == nullptr) return false;
  return cards->GetHandCards(0)->GetCount() == static_cast<int>(kFirstGiveHandSize);
}

void LMRoundData::SetOnTurnViewChair(int8_t viewChair) {
  m_cOnTurnViewChair = viewChair;
  // Every turn of the local player is a new search cycle, even when it was already his turn.
  if (viewChair == 0 && m_pCCardsIntelligenceAuto != nullptr) m_pCCardsIntelligenceAuto->resetSearch();
}
// ---------------------------------------------------------------------------------------------

void LMRoundData::Reset() {
  m_bIsPlaying = false;
  m_bReplay = false;
  m_cFirstFinish = -1;
  m_bStartSkill = false;
  m_cCurSkillChair = -1;
  m_nWildNumber = 0;
  m_nExWildNumber = 0;
  m_cWildType = 0;
  m_bIsUseContinuousWin = false;
  m_vecInGameUseItemList.clear();
  for (auto& list : m_vecReplayItemList) list.clear();
  m_cLordViewChair = -1;
  m_cMaxShareTimes = 1;
  m_strRoundDetail.clear();
  m_bIsChallengeFinalShown = false;
  m_bFinalPending = false;
  m_nTimerOutNumber = 0;
  m_bIsSpecialClock = false;
  m_nBottomMulti = 0;
  ResetMultiData();
}

void LMRoundData::ResetMultiData() {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    for (auto& detail : m_stMultiDetail[seat].astDetail) {
      detail.MultiType = seat;
      detail.TypeCount = 0;
    }
  }
}

void LMRoundData::ResetCheatReport() {
  m_strRoundID.clear();
  m_nSceneID = 0;
}

void LMRoundData::setRoundData(int sceneId, const std::string& roundId) {
  m_nSceneID = sceneId;
  m_strRoundID = roundId;
}

int8_t LMRoundData::getViewChairWaitToGive(int8_t viewChair) const {
  // Anything that is not a seat hands the turn to the local player.
  if (viewChair < 0 || viewChair >= kSeatCount) return 0;
  return static_cast<int8_t>((viewChair + 1) % kSeatCount);
}

void LMRoundData::setIsPlaying(bool playing) {
  LM_LOG(NOVA::LOG_DEBUG, "GAME", "[setIsPlaying]: [[DataChg]] change value %d to %d", m_bIsPlaying ? 1 : 0,
         playing ? 1 : 0);
  m_bIsPlaying = playing;
}

bool LMRoundData::IsOnTurnChairValid() const { return m_cOnTurnViewChair >= 0 && m_cOnTurnViewChair < kSeatCount; }
