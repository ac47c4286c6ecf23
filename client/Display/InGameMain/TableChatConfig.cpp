/*
 * Resolves chat notifications and configured ids into speakers, texts and image names.
 * dispatchChat sorts a notification by type: typed text is parsed and matched to its speaker here,
 * while phrase and emoji ids go to the sink unresolved. For those ids, phraseSpeaker combines the
 * table check, the avatar's phrase list and the scene filter, and emojiName reads the emoji table.
 * The class keeps no state, so each call looks up the current data.
 */
#include "Display/InGameMain/TableChatConfig.h"

#include <cstdint>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/LMAvatarSound.h"
#include "Display/InGameMain/TableTextChat.h"
#include "framework/Event/Param/LMEventParamUIChatMsgParamRsp.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

#pragma pack(push, 1)
// The emoji table's record: emoji id (key) and the offset of its image name.
struct EmojiRecord {
  // Overlaid on the table's raw bytes at offsets 0, 4 and 8, so the order and width of the fields
  // must follow the table's layout.
  int32_t iMinClientVersion;
  int32_t nEmojiID;
  int32_t nImageName;
};
#pragma pack(pop)

}  // namespace

int TableChatConfig::currentSceneID() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  return store ? store->getInGameUserData()->getSceneID() : 0;
}

// The list names the scenes that exclude a phrase. Whole entries are compared: with "12;30", scene
// 12 is refused while scene 1 is allowed. An entry written "012" would not match scene 12.
bool TableChatConfig::isChatAllowedInScene(const std::string& strSceneList, int nSceneID) {
  if (strSceneList.empty()) return true;
  std::vector<std::string> scenes;
  StringUtil::split(strSceneList, ";", scenes);
  const std::string id = std::to_string(nSceneID);
  for (const std::string& scene : scenes)
    if (scene == id) return false;
  return true;
}

bool TableChatConfig::hasPhraseTable() {
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  return configs && configs->GetTable(kPhraseTable) != nullptr;
}

std::string TableChatConfig::phraseText(int nAvatarID, int nPhraseID) {
  std::vector<LMChatVoiceEntry> phrases;
  LMAvatarSound::getInstance()->getChatVoiceList(nAvatarID, phrases);
  for (const LMChatVoiceEntry& phrase : phrases) {
    if (phrase.nPhraseID != nPhraseID) continue;
    // The first phrase with the id decides; if the scene excludes it, no later entry with the same
    // id is tried.
    return isChatAllowedInScene(phrase.strSceneList, currentSceneID()) ? phrase.strText : std::string();
  }
  return std::string();
}

bool TableChatConfig::emojiName(int nEmojiID, std::string* pName) {
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  if (!configs) return false;
  const EmojiRecord* record = configs->GetRecord<EmojiRecord>(kEmojiTable, nEmojiID, 4);
  // When this refuses the id, pName is left as it was; id 0 is refused outright.
  if (record->nEmojiID != nEmojiID || nEmojiID == 0) return false;
  *pName = configs->GetTableString(kEmojiTable, record->nImageName);
  return true;
}

// The ".." test covers the whole name, so "a..b" is refused although it has no separator; "a/b"
// and "C:a" fail on the character test.
bool TableChatConfig::isPlainName(const std::string& strName) {
  if (strName.empty() || strName.find("..") != std::string::npos) return false;
  return strName.find_first_of("/\\:") == std::string::npos;
}

void TableChatConfig::dispatchChat(LMFramework::LMEventParam* pParam, ITableChatSink* pSink) {
  // A parameter of another event type gives null here and is ignored.
  auto* chat = dynamic_cast<NLogic::LMEventParamUIChatMsgParamRsp*>(pParam);
  if (!chat || !pSink) return;
  switch (chat->shChatType) {
    case 1: {
      std::string text;
      if (LMPlayerData* speaker = textChatSpeaker(*chat, &text)) pSink->onTextChat(speaker->m_cViewChair, text);
      break;
    }
    case 3: pSink->InsertUserChatMsgByID(chat->iSpeakerPlayerID, chat->shChatID); break;
    case 7: pSink->InsertUserEmojiMsgByID(chat->iSpeakerPlayerID, chat->shChatID); break;
    default: break;
  }
}

LMPlayerData* TableChatConfig::textChatSpeaker(const NLogic::LMEventParamUIChatMsgParamRsp& chat, std::string* pText) {
  TableTextChat text;
  if (!TableTextChat::read(chat, &text) || !text.isShown()) return nullptr;
  LMPlayerData* speaker = LMDataManager::GetInstancePtr()->GetPlayerDataByID(chat.iSpeakerPlayerID);
  // An exact uin match is required. A line with uin 0, which isShown accepts when its text is
  // longer than 4 bytes, is therefore still dropped here. pText is written only after this check.
  if (!speaker || speaker->m_uUin == 0 || speaker->m_uUin != text.uUin) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "a text chat of player %d names uin %u; dropped", chat.iSpeakerPlayerID, text.uUin);
    return nullptr;
  }
  *pText = std::move(text.strText);
  return speaker;
}

// The text is looked up before the speaker is checked, with avatar id 0 for an unknown player, so
// a missing phrase is logged ahead of a missing speaker. pText may thus hold a text although the
// result is null; go by the returned pointer.
LMPlayerData* TableChatConfig::phraseSpeaker(const char* szCaller, int32_t nPlayerID, int nPhraseID,
                                             std::string* pText) {
  if (!hasPhraseTable()) {
    LM_LOG(NOVA::LOG_ERROR, "GAME", "%s, not found pRecordTable", szCaller);
    return nullptr;
  }
  LMPlayerData* speaker = LMDataManager::GetInstancePtr()->GetPlayerDataByID(nPlayerID);
  *pText = phraseText(speaker ? speaker->GetAvatarID() : 0, nPhraseID);
  if (pText->empty()) {
    LM_LOG(NOVA::LOG_EVENT, "GAME", "%s, not found unChatIndex = %d", szCaller, nPhraseID);
    return nullptr;
  }
  if (!speaker || speaker->m_uUin == 0) {
    LM_LOG(NOVA::LOG_DEBUG, "GAME", "LMBubbleDialog : InsertUserChatMsgByID playerData == Null");
    return nullptr;
  }
  return speaker;
}

}  // namespace NDisplay
