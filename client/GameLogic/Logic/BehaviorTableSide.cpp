// The card counter's reset, the beginner tips and the preset deals.
#include "GameLogic/Logic/BehaviorTableSide.h"

#include <cstring>
#include <memory>

#include "Data/Source/RecordCardData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/PlayerData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/TileConfigDef.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace NLogic {

namespace {

constexpr int kDealId = 1;
constexpr int kBaseInfoId = 13;
// Tips: shown on the first and second chance to play, and when the player cannot follow.
constexpr uint32_t kFirstTip = 316, kSecondTip = 318, kCannotFollowTip = 317;
constexpr int kFirstKey = 70013, kSecondKey = 70014, kCannotFollowKey = 70015;
constexpr int kPulledKey = 0;

// One chooser for all instances, empty until SetFileChooser is called; ProcessConfigCard treats an
// empty one like a cancelled dialog.
CBehaviorConfigCard::FileChooser& Chooser() {
  static CBehaviorConfigCard::FileChooser chooser;
  return chooser;
}

// Writes the lowest byte first whatever the machine's own byte order is: 20 becomes 14 00 00 00 in
// hex.
void PutSideLe32(unsigned char* at, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(u >> (8 * i));
}

// Card counts at 4 + 24 i, codes at 8 + 24 i, after the leading value's byte.
void FillLists(unsigned char* block, const TileConfigInfo& info, int lists) {
  // Only the low byte of the chair is kept. Bytes 1 to 3 stay 0 because fillBlocks clears the
  // block first.
  block[0] = static_cast<unsigned char>(static_cast<uint32_t>(info.iChair) & 0xFF);
  for (int i = 0; i < lists; ++i) {
    // Each list takes 24 bytes: a 4-byte count and room for 20 codes. List 3 has its count at 76
    // and its codes at 80 to 99, which just fills the classic block. A count over 20 would run
    // into the next list or past the end, so fillBlocks checks the counts before calling.
    PutSideLe32(block + 4 + 24 * i, info.aiCardNum[i]);
    for (int k = 0; k < info.aiCardNum[i]; ++k) block[8 + 24 * i + k] = static_cast<unsigned char>(info.aiCards[i][k]);
  }
}

}  // namespace

// ---------------------------------------------------------------- card counter

bool CBehaviorCardRecorder::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  (void)pParam;
  // True lets the message go on to the units after this one; false ends its way here.
  if (nType != kTypeGameMsg || nEventID != kDealId) return true;
  LMRecordCardData::getInstance()->reset();
  return false;
}

// ---------------------------------------------------------------- beginner tips

void CBehaviorInGameNewbieTipsNormal::registerEvents() {
  subscribeEvent(LM_EV_UI_SELF_CAN_GIVE_CARD, this, &CBehaviorInGameNewbieTipsNormal::onSelfCanGiveCard);
  subscribeEvent(LM_EV_UI_SELF_CAN_NOT_GIVE_CARD, this, &CBehaviorInGameNewbieTipsNormal::onSelfCanNotGiveCard);
}

bool CBehaviorInGameNewbieTipsNormal::mayShow(int key) {
  const LMPlayerConfigManager* config = LMPlayerConfigManager::getInstance();
  // Until the section has come from the server every tip counts as shown: a tip seen on
  // another machine is not shown again.
  if (config->getValue(kSection, kPulledKey, 0) == 0) return false;
  // A key without a stored value also counts as shown, so a tip appears only when its key holds 0.
  return !config->getValue(kSection, key, true);
}

int CBehaviorInGameNewbieTipsNormal::onSelfCanGiveCard(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  if (mayShow(kFirstKey)) {
    showTips(kFirstTip, kFirstKey);
  } else if (mayShow(kSecondKey)) {
    showTips(kSecondTip, kSecondKey);
  }
  return 0;
}

int CBehaviorInGameNewbieTipsNormal::onSelfCanNotGiveCard(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID;
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  // The event is left alone when its nParam2 is 4. A missing parameter, or one of another type,
  // does not hold the tip back.
  if (param != nullptr && param->nParam2 == 4) return 0;
  if (mayShow(kCannotFollowKey)) showTips(kCannotFollowTip, kCannotFollowKey);
  return 0;
}

void CBehaviorInGameNewbieTipsNormal::showTips(uint32_t stringId, int key) {
  LMFramework::LMEventParamBase param;
  if (LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData())
    param.strParam1 = outer->getStringByID(stringId);
  CEventManager::GetInstancePtr()->DispatchEvent(LM_EV_UI_SHOW_INGAME_NEWBIE_TIPS, &param);
  // Marks the key so that mayShow answers false from now on. It has to come before the save, which
  // sends the section as it then stands.
  LMPlayerConfigManager::getInstance()->setValue(kSection, key, 1);
  savePlayerConfigModule(kSection);
}

// ---------------------------------------------------------------- preset deals

void CBehaviorConfigCard::SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

void CBehaviorConfigCard::registerEvents() {
  subscribeEvent(LM_EV_UIE_BTN_PRESS_CONFIG_CARD, this, &CBehaviorConfigCard::ProcessConfigCard);
}

// Decides, together with the row count, which block a preset goes into. An unknown scene counts as
// not wild.
bool CBehaviorConfigCard::isWildScene() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMOneSceneData* scene =
      store->getOuterGameData()->getSceneDataBySceneID(store->getInGameUserData()->getSceneID());
  if (scene == nullptr) return false;
  switch (scene->nPlayMode) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 21:
    case 22:
    case 23:
    case 24: return true;
    default: return false;
  }
}

bool CBehaviorConfigCard::fillBlocks(const TileConfigInfo& info, bool wildScene) {
  // Both conditions are needed. The fifth row of a wild preset is not a card list but holds two
  // single codes, so just four lists are filled. A four-row preset in a wild scene goes out as a
  // classic one.
  const bool wild = wildScene && info.iRowNum == 5;
  const int lists = wild ? kMaxLists : info.iRowNum;
  // This also refuses five rows outside a wild scene, as lists is then 5.
  if (lists > kMaxLists) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[ProcessConfigCard]: preset refused, %d lists", info.iRowNum);
    return false;
  }
  // All counts are checked before any block is cleared, so a refused preset leaves the earlier
  // block and the choice of message as they were.
  for (int i = 0; i < lists; ++i) {
    if (info.aiCardNum[i] < 0 || info.aiCardNum[i] > kMaxListCards) {
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "[ProcessConfigCard]: preset refused, %d cards in list %d", info.aiCardNum[i], i);
      return false;
    }
  }
  if (wild) {
    std::memset(m_abWild, 0, sizeof m_abWild);
    FillLists(m_abWild, info, lists);
    // The two codes follow the last list, at bytes 100 and 101. A value of 0 or less leaves the
    // byte 0, and bytes 102 and 103 are not used.
    if (info.aiCards[4][0] > 0) m_abWild[100] = static_cast<unsigned char>(info.aiCards[4][0]);
    if (info.aiCards[4][1] > 0) m_abWild[101] = static_cast<unsigned char>(info.aiCards[4][1]);
  } else {
    std::memset(m_abClassic, 0, sizeof m_abClassic);
    FillLists(m_abClassic, info, lists);
  }
  // Tells send() which block is current. A waiting preset is sent later, so the choice must be
  // kept with it.
  m_bSendWild = wild;
  return true;
}

int CBehaviorConfigCard::ProcessConfigCard(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  std::string path;
  if (!Chooser() || !Chooser()(path)) return 0;
  auto info = std::make_unique<TileConfigInfo>();
  if (!GetConfigInfo(info.get(), path)) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[ProcessConfigCard]: config card failed!");
    return 0;
  }
  // A file without rows is dropped here, since fillBlocks would accept it and produce a block of
  // zeros.
  if (info->iRowNum <= 0 || !fillBlocks(*info, isWildScene())) return 0;
  const LMPlayerData* own = LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0);
  // With no own player yet, or in state 0 or 5, the preset waits for the next BaseInfo message.
  // There is one waiting place, so a newer preset replaces the one before it.
  if (own != nullptr && own->m_nPlayerState != 0 && own->m_nPlayerState != 5) {
    send();
  } else {
    m_bPending = true;
  }
  return 0;
}

bool CBehaviorConfigCard::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  (void)pParam;
  if (nType == kTypeGameMsg && nEventID == kBaseInfoId && m_bPending) {
    // Cleared before sending, so the next BaseInfo message does not send the same preset again.
    m_bPending = false;
    send();
  }
  return true;
}

void CBehaviorConfigCard::send() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  // Message id, buffer and length belong together: 104 bytes for the wild message and 100 for the
  // classic one.
  if (m_bSendWild) {
    facade->SendGameMsg(kWildMsg, reinterpret_cast<const char*>(m_abWild), static_cast<int32_t>(kWildBlock));
  } else {
    facade->SendGameMsg(kClassicMsg, reinterpret_cast<const char*>(m_abClassic), static_cast<int32_t>(kClassicBlock));
  }
}

}  // namespace NLogic
