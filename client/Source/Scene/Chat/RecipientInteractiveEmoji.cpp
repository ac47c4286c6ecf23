// The table's interactive emoji: one throw per chat notice.
#include "Source/Scene/Chat/RecipientInteractiveEmoji.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Logic/IProvider.h"
#include "Source/Scene/Chat/InteractiveEmojiFly.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "gen/framework/Event/LMEventId.h"

namespace NDisplay {

CRecipientInteractiveEmoji::~CRecipientInteractiveEmoji() { releaseFlies(); }

void CRecipientInteractiveEmoji::registerEvents() {
  subscribeEvent(LM_EV_CHAT_UI_SVR_NOTIFY_UI, this, &CRecipientInteractiveEmoji::onSvrChatNotify);
  subscribeEvent(LM_EV_CHAT_UI_LOCAL_NOTIFY_UI, this, &CRecipientInteractiveEmoji::onLocalChatNotify);
}

void CRecipientInteractiveEmoji::onExit() {
  releaseFlies();
  CRecipient::onExit();
}

void CRecipientInteractiveEmoji::releaseFlies() {
  // Each throw is stopped before its reference is given back, so its nodes and scheduled callbacks
  // are gone whoever else may still hold the object. The emptied list lets the destructor run this
  // again after onExit without releasing twice.
  for (CInteractiveEmojiFly* fly : m_flies) {
    fly->stop();
    fly->release();
  }
  m_flies.clear();
}

int CRecipientInteractiveEmoji::onSvrChatNotify(int, LMFramework::LMEventParam* pParam) {
  auto* chat = dynamic_cast<NLogic::LMEventParamUIChatMsgParamRsp*>(pParam);
  if (!chat || chat->shChatType != kEmojiChatKind) return 0;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  // The notice names players by id, while a throw needs chairs as seen from the local player, so
  // both are looked up. For this kind of message iTargetValue holds the receiver's id.
  const LMPlayerData* sender = store->GetPlayerDataByID(chat->iSpeakerPlayerID);
  const LMPlayerData* receiver = store->GetPlayerDataByID(chat->iTargetValue);
  // The local player's own throw was shown when it was made.
  if (!sender || !receiver || sender->m_cViewChair == 0) return 0;
  throwEmoji(sender->m_cViewChair, receiver->m_cViewChair, static_cast<int>(chat->shChatID));
  return 0;
}

int CRecipientInteractiveEmoji::onLocalChatNotify(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // A local notice already carries the two chairs and the emoji id, so no player lookup is needed.
  throwEmoji(static_cast<int8_t>(param->nParam1), static_cast<int8_t>(param->nParam2), param->nParam3);
  return 0;
}

void CRecipientInteractiveEmoji::throwEmoji(int8_t cFrom, int8_t cTo, int nEmojiID) {
  // Without a provider the body is null; startFly then finds no place for a container and returns
  // early.
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(kBody) : nullptr;
  auto* fly = new CInteractiveEmojiFly(body);
  fly->startFly(cFrom, cTo, nEmojiID);
  // The reference from new is handed to the autorelease pool, and the retain is the list's own. It
  // is taken before the pool drains, so the object survives until releaseFlies gives that
  // reference back.
  fly->autorelease();
  fly->retain();
  m_flies.push_back(fly);
}

}  // namespace NDisplay
