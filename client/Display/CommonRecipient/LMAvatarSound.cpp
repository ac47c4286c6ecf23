/*
 * Maps a seat's action to a sound path and sends it out as an event. playEffect finds the avatar,
 * gets its folder from voiceFolder, builds the path from a pattern and hands it to playSoundFile,
 * which drops an empty path; an empty path is thus the usual way to say "no voice". Rob and pass
 * voices step through counters shared by all seats. The try phrase keeps a state: tryVoicePath
 * stores its path, and further try requests yield nothing until onSoundPlayCallBack sees that path
 * reported and clears it. The chat voice lists are read from the configuration table anew on each
 * call.
 */
#include "Display/CommonRecipient/LMAvatarSound.h"

#include <cstring>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/RecordTable.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/TableRandom.h"
#include "Display/Logic/LobbyUnits.h"
#include "Source/Audio/GameSound.h"
#include "Source/Audio/MusicController.h"
#include "engine/core/platform/CCFileUtils.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMMusicParam.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

#pragma pack(push, 1)
// The avatar table's record: key, sex (0 male), a value, the own-voice count, three texts (the
// second the folder of the avatar's own voices).
struct AvatarVoiceRecord {
  // Stands before the key, which therefore sits at byte offset 4. The fields mirror the table's
  // stored bytes, 32 in all, so their order and widths must not change.
  int32_t iMinClientVersion;
  int32_t nAvatarID;
  int32_t nSex;
  int32_t nReserved;
  int32_t nOwnVoiceCount;
  int32_t nText1;
  // An index, not the text itself: voiceFolder resolves it with GetRecordByIndex, and only when
  // nOwnVoiceCount is above 0.
  int32_t nVoiceFolder;
  int32_t nText3;
};
// The chat voice table's record: phrase id (key), avatar id (0: common), own-voice flag, the
// phrase text and the scenes that exclude it (offsets of texts stored in the table).
struct ChatVoiceRecord {
  int32_t iMinClientVersion;
  int32_t nPhraseID;
  int32_t nAvatarID;
  int32_t nOwnVoice;
  int32_t nText;
  int32_t nSceneList;
};
#pragma pack(pop)

// Process-wide: every seat and every game shares them.
int g_nRobCount = 1;
int g_nPassCount = 1;
// -1 means no phrase has been drawn yet, so the first draw leaves out no phrase with a real id.
int g_nLastTryPhrase = -1;

// Card type and path pattern; both "%s" take the folder. A pattern with "%d" needs its type in the
// numbered test of playEffect (1, 3 and 5 now), otherwise the number in the file name is 0.
const char* const kCardTypeSounds[][2] = {
    {"1", "%s/%s_%d.ogg"},       {"2", "%s/%s_shunzi.ogg"},      {"3", "%s/%s_dui%d.ogg"},
    {"4", "%s/%s_liandui.ogg"},  {"5", "%s/%s_tuple%d.ogg"},     {"6", "%s/%s_feiji.ogg"},
    {"7", "%s/%s_sandaiyi.ogg"}, {"8", "%s/%s_sandaiyidui.ogg"}, {"9", "%s/%s_feiji.ogg"},
    {"10", "%s/%s_feiji.ogg"},   {"13", "%s/%s_sidaier.ogg"},    {"14", "%s/%s_sidailiangdui.ogg"},
    {"15", "%s/%s_zhadan.ogg"},  {"20", "%s/%s_zhadan.ogg"},     {"21", "%s/%s_zhadan.ogg"},
    {"22", "%s/%s_zhadan.ogg"},  {"23", "%s/%s_zhadan.ogg"},     {"24", "%s/%s_zhadan.ogg"},
    {"25", "%s/%s_wangzha.ogg"},
};

// A folder name from the configuration is used only as one plain path element.
bool plainFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  // Any double dot is refused, even inside a name such as "a..b", because the name becomes part of
  // a file path.
  if (name.find(':') != std::string::npos || name.find("..") != std::string::npos) return false;
  return true;
}

// "%s/%s<rest>" with the folder twice and an optional number.
std::string voicePath(const char* pattern, const std::string& folder, int value = 0) {
  char path[1024];
  // "%s/%s_Rob%d.ogg" with "Man" and 2 gives "Man/Man_Rob2.ogg". A pattern without "%d" leaves the
  // value unused.
  StringUtil::format(path, sizeof path, pattern, folder.c_str(), folder.c_str(), value);
  return path;
}

// The voice's file where the music controller looks for it.
bool soundFileExists(const std::string& path) {
  cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
  return files && files->isFileExist(LMMusicController::rewritePath(path));
}

}  // namespace

LMAvatarSound* LMAvatarSound::getInstance() {
  static LMAvatarSound* s_instance = new LMAvatarSound();
  return s_instance;
}

// Loads the pattern table into the map by number and subscribes to the playback report, without
// which a started try phrase would block all later ones.
LMAvatarSound::LMAvatarSound() {
  for (const auto& entry : kCardTypeSounds) m_mapCardTypeSound[std::stoi(entry[0])] = entry[1];
  subscribeEvent(LM_EV_SOUND_PLAY_CALL_BACK, this, &LMAvatarSound::onSoundPlayCallBack);
}

void LMAvatarSound::resetCounters() {
  g_nRobCount = 1;
  g_nPassCount = 1;
  g_nLastTryPhrase = -1;
  getInstance()->m_strTryVoicePath.clear();
  getInstance()->m_setRefusedFolders.clear();
}

// True with an empty folder is a result of its own: the avatar exists, but its configured folder
// name was refused. Callers must test both the return value and the text.
bool LMAvatarSound::voiceFolder(int nAvatarID, std::string& folder) {
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  if (!configs) return false;
  const auto* record = configs->GetRecord<AvatarVoiceRecord>(kAvatarTable, nAvatarID, 4);
  // The id is checked again on the record that came back; one with another id counts as no record.
  if (record->nAvatarID != nAvatarID) return false;
  folder = record->nSex == 0 ? "Man" : "Woman";
  if (record->nOwnVoiceCount > 0) {
    std::string own = configs->GetRecordByIndex(kAvatarTable, record->nVoiceFolder);
    if (!plainFolderName(own)) {
      // insert reports true only for a name not yet in the set, which keeps a bad table entry from
      // filling the log on every sound.
      if (m_setRefusedFolders.insert(own).second)
        LM_LOG(NOVA::LOG_ERROR, "GAME", "avatar %d: voice folder \"%s\" is not a plain name, no voice", nAvatarID,
               own.c_str());
      own.clear();
    }
    folder = own;
  }
  return true;
}

// An avatar id in the request wins; cViewChair then serves only the log line. With id 0 the seat's
// player supplies it, and a seat without a player or avatar stays silent.
void LMAvatarSound::playEffect(LMAvatarSoundParam param) {
  int nAvatarID = param.nAvatarID;
  if (nAvatarID == 0) {
    LMDataManager* store = LMDataManager::GetInstancePtr();
    LMPlayerData* player = store ? store->GetPlayerDataByViewChair(param.cViewChair) : nullptr;
    nAvatarID = player ? player->GetAvatarID() : 0;
    if (nAvatarID == 0) return;
  }
  std::string folder;
  if (!voiceFolder(nAvatarID, folder)) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "LMGameBaseLayer::playEffect enmResType=%d, viewSeta=%d, avatarid:%d, dirc:%s",
         param.enmResType, param.cViewChair, nAvatarID, folder.c_str());
  // Leaves before the switch, so an avatar with a refused folder also plays none of the fixed
  // sounds, dealing included.
  if (folder.empty()) return;

  std::string path;
  switch (param.enmResType) {
    case LM_EFFECT_DEAL: path = kDealSound; break;
    case LM_EFFECT_ORDER:
      // Sent before the voice, as its own request; the voice follows at the end of the method.
      playSoundFile(kMultiplySound, LM_EFFECT_PLAY);
      path = voicePath("%s/%s_Order.ogg", folder);
      break;
    case LM_EFFECT_NOT_ORDER: path = voicePath("%s/%s_NoOrder.ogg", folder); break;
    case LM_EFFECT_ROB:
      playSoundFile(kMultiplySound, LM_EFFECT_PLAY);
      path = voicePath("%s/%s_Rob%d.ogg", folder, g_nRobCount);
      // Steps 1, 2, 3 and back to 1: after 3 the remainder is 0, which is lifted to 1 because the
      // numbering starts there.
      g_nRobCount = (g_nRobCount + 1) % 4;
      if (g_nRobCount == 0) g_nRobCount = 1;
      break;
    case LM_EFFECT_NOT_ROB: path = voicePath("%s/%s_NoRob.ogg", folder); break;
    case LM_EFFECT_NOT_GIVE:
      path = voicePath("%s/%s_buyao%d.ogg", folder, g_nPassCount);
      // The same stepping with four voices: 1, 2, 3, 4, then 1 again.
      g_nPassCount = (g_nPassCount + 1) % 5;
      if (g_nPassCount == 0) g_nPassCount = 1;
      break;
    case LM_EFFECT_MUTIPLY:
      playSoundFile(kMultiplySound, LM_EFFECT_PLAY);
      path = voicePath("%s/%s_jiabei.ogg", folder);
      break;
    case LM_EFFECT_NOT_MUTIPLY: path = voicePath("%s/%s_bujiabei.ogg", folder); break;
    case LM_EFFECT_SHARE:
      playSoundFile(kMultiplySound, LM_EFFECT_PLAY);
      path = voicePath("%s/%s_Share.ogg", folder);
      break;
    case LM_EFFECT_MUTIPLY_SUPER: path = voicePath("%s/%s_chaojijiabei.ogg", folder); break;
    // Only the fixed sound: path stays empty, so the final playSoundFile call does nothing.
    case LM_EFFECT_MUTIPLY_SUPER_SPECIAL: playSoundFile(kSuperMultiplySound, LM_EFFECT_PLAY); break;
    case LM_EFFECT_SCORE_ORDER: path = voicePath("%s/%s_ScoreOrder%d.ogg", folder, param.nValue); break;
    case LM_EFFECT_SCORE_NOT_ORDER: path = voicePath("%s/%s_ScoreNoOrder.ogg", folder); break;
    case LM_EFFECT_CHAT: path = voicePath("%s/%s_Chat_%d.ogg", folder, param.nValue); break;
    case LM_EFFECT_TRY_VOICE: path = tryVoicePath(folder, nAvatarID); break;
    case LM_EFFECT_WARNING:
      // Warnings exist for one or two; any other count leaves the path empty and is silent.
      if (param.nValue == 1 || param.nValue == 2) path = voicePath("%s/%s_baojing%d.ogg", folder, param.nValue);
      break;
    case LM_EFFECT_CARD_TYPE: {
      auto it = m_mapCardTypeSound.find(param.nCardType);
      if (it == m_mapCardTypeSound.end() || it->second.empty()) return;
      const bool numbered = param.nCardType == 1 || param.nCardType == 3 || param.nCardType == 5;
      // Type 3 with value 11 and folder "Woman" gives "Woman/Woman_dui11.ogg"; type 4 gives
      // "Woman/Woman_liandui.ogg" whatever the value.
      path = voicePath(it->second.c_str(), folder, numbered ? param.nValue : 0);
      break;
    }
    case LM_EFFECT_BEAT: path = voicePath("%s/%s_dani%d.ogg", folder, NDisplay::TableRandom() % 3 + 1); break;
    default:  // LM_EFFECT_GIVE (card voices go by type) and unknown types
      break;
  }
  playSoundFile(path, param.nMusicKind);
}

// Picks one of the avatar's own phrases and marks it as playing. Returns an empty path, which
// playEffect drops, while another try phrase is marked, effects are off, the avatar has no own
// phrase or the file is absent.
std::string LMAvatarSound::tryVoicePath(const std::string& folder, int nAvatarID) {
  if (!m_strTryVoicePath.empty() || !getGameSound().isEffectsEnabled()) return std::string();
  std::vector<LMChatVoiceEntry> own;
  getOwnVoiceList(nAvatarID, own);
  if (own.empty()) return std::string();
  int chosen = own.front().nPhraseID;
  if (own.size() > 1) {
    // Drawn among the phrases that differ from the last one; when none does, the last one again.
    std::vector<int> others;
    for (const LMChatVoiceEntry& entry : own)
      if (entry.nPhraseID != g_nLastTryPhrase) others.push_back(entry.nPhraseID);
    // With own phrases 5, 7 and 9 and 7 drawn last, the draw is between 5 and 9.
    if (!others.empty()) chosen = others[static_cast<size_t>(NDisplay::TableRandom()) % others.size()];
  }
  // Remembered before the file check, so after a phrase with no file the next request draws a
  // different one if the avatar has any.
  g_nLastTryPhrase = chosen;
  const std::string path = voicePath("%s/%s_Chat_%d.ogg", folder, chosen);
  // Only a sound that starts ever reports its end, which lets the next try phrase play: a phrase
  // whose file is not there (not downloaded yet) is not played, and the next request may try.
  if (!soundFileExists(path)) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "try voice %s: no such sound file", path.c_str());
    return std::string();
  }
  // Set before playEffect sends the request, so that even a report arriving during the sending
  // finds the path to clear.
  m_strTryVoicePath = path;
  NLogic::IClientStatisticInts* statistic = nullptr;
  if (fetchLogicBehavior(&statistic))
    statistic->oWrenClientStatistic_int_int(kStatAvatarDetail, kStatTrySound, nAvatarID, chosen);
  return m_strTryVoicePath;
}

void LMAvatarSound::stopEffect(int enmResType) {
  LMMusicParam param;
  param.m_enmOperation = LM_EFFECT_STOP;
  if (enmResType == LM_EFFECT_DEAL) param.m_strResPath = kDealSound;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MUSIC_CONTROL, &param);
}

// Copies the whole chat voice table into entries that own their texts, so callers may keep them. A
// missing or empty table gives an empty list.
std::vector<LMChatVoiceEntry> LMAvatarSound::chatVoices() {
  std::vector<LMChatVoiceEntry> out;
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  std::vector<const char*> records;
  if (!configs || configs->GetRecordsOfTable(kChatVoiceTable, records) <= 0) return out;
  auto* table = static_cast<CRecordTable*>(configs->GetTable(kChatVoiceTable));
  // A table with shorter records than the struct is not read at all, since the memcpy below would
  // run past the end of a record.
  if (!table || table->getUnitSize() < static_cast<int>(sizeof(ChatVoiceRecord))) return out;
  for (const char* bytes : records) {
    ChatVoiceRecord record;
    // Copied rather than cast, because the raw bytes need not be aligned for the struct.
    std::memcpy(&record, bytes, sizeof record);
    const char* text = table->stringAt(record.nText);
    const char* scenes = table->stringAt(record.nSceneList);
    out.push_back({record.nPhraseID, record.nAvatarID, record.nOwnVoice, text ? text : "", scenes ? scenes : ""});
  }
  return out;
}

// False does not mean an empty result: out then holds the common phrases, if the table has any.
bool LMAvatarSound::getChatVoiceList(int nAvatarID, std::vector<LMChatVoiceEntry>& out) {
  out.clear();
  const std::vector<LMChatVoiceEntry> all = chatVoices();
  for (const LMChatVoiceEntry& entry : all)
    if (entry.nAvatarID == nAvatarID) out.push_back(entry);
  if (!out.empty()) return true;
  for (const LMChatVoiceEntry& entry : all)
    if (entry.nAvatarID == 0) out.push_back(entry);
  return false;
}

void LMAvatarSound::getOwnVoiceList(int nAvatarID, std::vector<LMChatVoiceEntry>& out) {
  out.clear();
  for (const LMChatVoiceEntry& entry : chatVoices())
    if (entry.nAvatarID == nAvatarID && entry.nOwnVoice > 0) out.push_back(entry);
}

// Needs both tables to agree: a positive voice count in the avatar's record and at least one
// flagged phrase in the chat voice table.
bool LMAvatarSound::hasOwnVoice(int nAvatarID) {
  LMConfigMgr* configs = LMConfigMgr::GetInstance();
  if (!configs) return false;
  const auto* record = configs->GetRecord<AvatarVoiceRecord>(kAvatarTable, nAvatarID, 4);
  if (record->nAvatarID != nAvatarID || record->nOwnVoiceCount <= 0) return false;
  std::vector<LMChatVoiceEntry> own;
  getOwnVoiceList(nAvatarID, own);
  return !own.empty();
}

// Answers for the try phrase only; any other type is false even while its sound plays. With
// effects off it is false although the stored path remains.
bool LMAvatarSound::isTryVoicePlaying(int enmResType) {
  return enmResType == LM_EFFECT_TRY_VOICE && !m_strTryVoicePath.empty() && getGameSound().isEffectsEnabled();
}

// Central exit for every play request. nMusicKind travels as the operation code, and the parameter
// lives on the stack, so it is valid only during SendEvent.
void LMAvatarSound::playSoundFile(const std::string& path, int nMusicKind) {
  if (path.empty()) return;
  LMMusicParam param;
  param.m_strResPath = path;
  param.m_enmOperation = nMusicKind;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_MUSIC_CONTROL, &param);
}

int LMAvatarSound::onSoundPlayCallBack(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  // Searched as a part of the reported text, so a report carrying a longer path around the stored
  // one also counts. The empty test matters: an empty string would be found in any report.
  if (param && !m_strTryVoicePath.empty() && param->strParam1.find(m_strTryVoicePath) != std::string::npos)
    m_strTryVoicePath.clear();
  return 0;
}
