// The player's configuration sections between memory, the cache file and the server.
#include "GameLogic/Logic/BehaviorServerAccess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/ServerAccess/ServerAccessRecord.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/Logic/SessionAccount.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/PlayerConfigEntries.h"
#include "framework/DirUtil.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/LogicServicePlayerConfig/MRPlayerConfigMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

// Key 0 of a section's values, set to 1 once a pull has been answered. It is written to the cache
// file like the other keys, so it comes back with the next load, and no real setting can use key
// 0.
constexpr int kPulledMark = 0;
// Bytes of a section's data shown in the log, as hexadecimal.
constexpr int kLoggedDataBytes = 64;

LMPlayerConfigManager* AccessSections() { return LMPlayerConfigManager::getInstance(); }

// Without the game service the number is 0, and a per-user cache path then ends in "0.ini".
uint32_t AccessUin() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  return facade != nullptr ? facade->getUserNumber() : 0;
}

// Section data in the log: at most kLoggedDataBytes bytes as hexadecimal, "..." after a cut.
std::string AccessDataHex(const char* data, int length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  const int shown = length < kLoggedDataBytes ? length : kLoggedDataBytes;
  for (int i = 0; i < shown; ++i) {
    // Plain char may be signed, so the cast keeps a byte such as 0xA7 from giving a negative
    // index; it comes out as "a7", from 10 and 7.
    const auto byte = static_cast<unsigned char>(data[i]);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  if (length > shown) out += "...";
  return out;
}

std::string AccessDataHex(const LogicServicePlayerConfig::CRspManipulatePlayerConfig& rsp) {
  // The length comes from the server: a negative one counts as 0 and a large one is cut to the
  // buffer, so the dump never reads past szData.
  const int length = rsp.nDataLen < 0 ? 0 : std::min<int>(rsp.nDataLen, sizeof rsp.szData);
  return AccessDataHex(rsp.szData, length);
}

// A key of the cache file: a whole decimal number of 32 bits (as written, or unsigned), else
// refused.
bool AccessKeyOf(const std::string& text, int32_t* key) {
  // Only a leading minus is let through, and at least one digit must follow: "-5" passes, while
  // "-", "+5", " 5" and the empty text are refused. strtoll alone would accept the plus sign and
  // the space.
  const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos) return false;
  // strtoll reports overflow through errno and does not reset it on success, so a value left by an
  // earlier call would refuse a good key.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // The range joins the signed and the unsigned 32-bit forms. Both "-1" and "4294967295" therefore
  // end up as key -1, while "4294967296" is refused.
  if (errno != 0 || value < INT32_MIN || value > 0xFFFFFFFFll) return false;
  *key = static_cast<int32_t>(static_cast<uint32_t>(value));
  return true;
}

// Each value record received or packed: its key and its dump, cut to the dump's room.
void LogAccessRecord(uint32_t key, const ServerAccess::ServerAccessTlv& record) {
  LM_LOG(NOVA::LOG_DEBUG, kGame, "%s,  %s ", std::to_string(key).c_str(), ServerAccessRecord::Dump(record).c_str());
}

LMConfigDataBase* AccessCacheFile(const LMPlayerConfig& section) {
  ConfigManager* manager = ConfigManager::GetInstance();
  return manager != nullptr ? manager->GetConfigData(CBehaviorServerAccess::cachePath(section), CONFIG_FILE_INI, false)
                            : nullptr;
}

}  // namespace

CBehaviorServerAccess::CBehaviorServerAccess()
    : m_random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

// Replies need this object registered as the handler of the message id; the id is also announced
// to the game service, but only if the service already exists when this runs.
void CBehaviorServerAccess::registerEvents() {
  subscribeEvent(LM_EV_UI_LOGIC_CHECK_SERVERDATA, this, &CBehaviorServerAccess::onCheckServerData);
  subscribeEvent(LM_EV_LOGIC_SET_PLAYER_CONFIG_MODULE_REQ, this, &CBehaviorServerAccess::onSetPlayerConfigModuleReq);
  NovaMsgManager::GetInstance()->registerMsgHandler(kPlayerConfigMsgId, this);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(kPlayerConfigMsgId);
}

// The path is built from the current player number at each call, so it changes with the player.
// For a per-user section named "guide" and player 1234 the file is "guide1234.ini". No separator
// is added between the folder and the name.
std::string CBehaviorServerAccess::cachePath(const LMPlayerConfig& section) {
  std::string path = DirUtil::getWritableDir() + section.m_saveFileName;
  if (section.m_bPerUserFile) path += std::to_string(AccessUin());
  return path + ".ini";
}

int CBehaviorServerAccess::onCheckServerData(int, LMFramework::LMEventParam*) {
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorServerAccess::onCheckServerData");
  checkServerData();
  return 0;
}

bool CBehaviorServerAccess::drawCompetitiveNewbie() {
  // The mask clears the top bit but leaves the low two, and those alone decide the remainder: a
  // draw of 8 gives true, while 9, 10 and 11 give false.
  const uint32_t draw = m_random() & 0x7FFFFFFFu;
  return draw % 4 == 0;
}

void CBehaviorServerAccess::checkServerData() {
  // The cache goes into memory first, so that the choice below judges each section with its stored
  // values and not just with what memory held before.
  loadDataFromDisk();
  IClientTestKeys* keys = nullptr;
  const bool competitiveNewbie = getBehavior(&keys) && keys->hasClientTestKey(kCompetitiveNewbieKey);
  // The sections to pull are chosen first: a reply may come while the requests go out.
  std::vector<std::pair<int, const LMPlayerConfig*>> pulls;
  for (const auto& [type, section] : AccessSections()->getSections()) {
    // The condition covers both tests before the question mark, so with the switch on the draw
    // replaces the usual check for the unlock section: three times in four it is not pulled, even
    // if the check would have asked for it.
    const bool pull = type == E_PLAYER_CONFIG_UNLOCK && competitiveNewbie ? drawCompetitiveNewbie()
                                                                          : needCheckServerData(type, section);
    if (pull) pulls.emplace_back(type, &section);
  }
  for (const auto& [type, section] : pulls) {
    LM_LOG(NOVA::LOG_INFO, kGame, "checkServerData m_saveFileName:%s m_sectionName:%s", section->m_saveFileName.c_str(),
           section->m_sectionName.c_str());
    sendPlayerConfigReq(Protocol::kPlayerConfigGet, section->m_bKeyByClientType, type, nullptr, 0);
  }
}

// Both pulls and stores go out here. A pull passes no data and length 0, which skips the copy; a
// store must pass a length that fits szData, as the one caller does by handing over the buffer of
// another request of the same type. Without the game service nothing is sent and the caller is not
// told.
void CBehaviorServerAccess::sendPlayerConfigReq(int32_t cmd, bool keyByClientType, int32_t type, const char* data,
                                                int length) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  LogicServicePlayerConfig::CReqManipulatePlayerConfig req;
  Protocol::FillPlayerConfigRequest(req, SessionServiceAccount(*facade), cmd, type);
  // This must follow the fill, because it copies the request's own client type into the key.
  // Sections without the flag keep the key that the fill chose.
  if (keyByClientType) req.iKeyClientType = req.iClientType;
  if (length > 0) {
    std::memcpy(req.szData, data, static_cast<size_t>(length));
    req.nDataLen = static_cast<int16_t>(length);
  }
  LM_LOG(NOVA::LOG_INFO, kGame,
         "CReqManipulatePlayerConfig++++++++++dwUin:%u, iGameID:%d, iAccountType:%d, iClientType:%d, iCmd:%d, "
         "iKeyGameID:%d, iKeyAccountType:%d, iKeyClientType:%d iDataType:%d, nDataLen:%d, szData:%s",
         req.dwUin, req.iGameID, req.iAccountType, req.iClientType, req.iCmd, req.iKeyGameID, req.iKeyAccountType,
         req.iKeyClientType, req.iDataType, req.nDataLen, AccessDataHex(req.szData, req.nDataLen).c_str());
  // The answer comes back through OnRecvMsg, which is registered for the same message id; the call
  // itself does not wait for it.
  facade->SendMsgPara(kPlayerConfigMsgId, 0, 0, kPlayerConfigService, &req, kTimeoutMs, nullptr);
}

// Packs the section as memory holds it now and sends it whole, the pulled mark included. An
// unknown type, a value that does not convert or a packing error drops the request, so the server
// never gets part of a section. The cache file is not touched here; that waits for the server's
// answer.
int CBehaviorServerAccess::onSetPlayerConfigModuleReq(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (param == nullptr) return 0;
  const int type = param->nParam1;
  const auto& sections = AccessSections()->getSections();
  auto it = sections.find(type);
  if (it == sections.end()) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "ServerAccess-%s, %d type error++++++++++++uin:%d, type:%d", __func__, __LINE__,
           static_cast<int>(AccessUin()), type);
    return 0;
  }
  const LMPlayerConfig section = it->second;
  std::vector<Protocol::PlayerConfigEntry> entries;
  int ret = 0;
  for (const auto& [key, value] : section.m_mapValues) {
    Protocol::PlayerConfigEntry entry;
    entry.key = static_cast<uint32_t>(key);
    ret = entry.value.FromText(value.data(), static_cast<uint32_t>(value.size()));
    if (ret != 0) break;
    entries.push_back(entry);
  }
  // Used only as a buffer for the packed bytes and their length; sendPlayerConfigReq builds the
  // request that really goes out, with the account fields filled in.
  LogicServicePlayerConfig::CReqManipulatePlayerConfig packed;
  if (ret == 0) ret = Protocol::BuildPlayerConfigData(packed, entries, LogAccessRecord);
  if (ret != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "ServerAccess-%s, %d+++++pack error, ret:%d", __func__, __LINE__, ret);
    LM_LOG(NOVA::LOG_ERROR, kGame, "ServerAccess-%s, %d nrx error++++++++++++uin:%d, ret:%d, nDataLen:%d", __func__,
           __LINE__, static_cast<int>(AccessUin()), ret, static_cast<int>(packed.nDataLen));
    return 0;
  }
  section.print();
  LM_LOG(NOVA::LOG_INFO, kGame, "ServerAccess-%s, %d, +++++++++++++module type:%d", __func__, __LINE__, type);
  sendPlayerConfigReq(Protocol::kPlayerConfigSet, section.m_bKeyByClientType, type, packed.szData, packed.nDataLen);
  return 0;
}

void CBehaviorServerAccess::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr || pMsgHead->shMsgID != kPlayerConfigMsgId) return;
  onRspPlayerConfigAccess(nResult, pMsg);
}

void CBehaviorServerAccess::onRspPlayerConfigAccess(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  // A failed or empty answer ends here without a log or an event, so the sections stay as the
  // cache left them and nobody is told of a change.
  if (nResult != 0 || pMsg == nullptr || pMsg->GetData() == nullptr || pMsg->GetLength() <= 0) return;
  LogicServicePlayerConfig::CRspManipulatePlayerConfig rsp;
  const int rc = rsp.Unpack(pMsg->GetData(), pMsg->GetLength());
  if (rc != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "ServerAccess-%s, %d the reply does not decode, ret:%d", __func__, __LINE__, rc);
    return;
  }
  if (rsp.iCmd == Protocol::kPlayerConfigGet) {
    rspGetPlayerConfigData(rsp);
  } else if (rsp.iCmd == Protocol::kPlayerConfigSet) {
    rspSetPlayerConfigData(rsp);
  } else {
    LM_LOG(NOVA::LOG_ERROR, kGame,
           "onRspPlayerConfigAccess iCmd error++++++++++iResult:%d, iCmd:%d, iDataType:%d, szData:%s", rsp.iResult,
           rsp.iCmd, rsp.iDataType, AccessDataHex(rsp).c_str());
  }
}

// "No data" is treated as a valid answer, not an error: the server simply has nothing stored for
// this section. Other non-zero results leave memory and the cache file as they were.
void CBehaviorServerAccess::rspGetPlayerConfigData(const LogicServicePlayerConfig::CRspManipulatePlayerConfig& rsp) {
  if (rsp.iResult != 0 && rsp.iResult != Protocol::kPlayerConfigNoData) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "ServerAccess-%s, %d error++++++++++iResult:%d, iCmd:%d, iDataType:%d, szData:%s",
           __func__, __LINE__, rsp.iResult, rsp.iCmd, rsp.iDataType, AccessDataHex(rsp).c_str());
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "ServerAccess-%s, %d+++++++type:%d  iResult:%d", __func__, __LINE__, rsp.iDataType,
         rsp.iResult);
  const auto& sections = AccessSections()->getSections();
  auto it = sections.find(rsp.iDataType);
  if (it == sections.end()) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "ServerAccess-%s, %d+++++++error not found the type:%d", __func__, __LINE__,
           rsp.iDataType);
    return;
  }
  // The work is done on a copy, so a reply that fails to unpack halfway changes nothing in the
  // store.
  LMPlayerConfig copy = it->second;
  if (rsp.iResult == Protocol::kPlayerConfigNoData) {
    // With nothing on the server, these two section types get explicit zeros for the listed keys,
    // replacing any local values there; other types receive only the pulled mark.
    if (rsp.iDataType == E_PLAYER_CONFIG_UNLOCK) {
      copy.setValue(50003, 0);
      copy.setValue(50004, 0);
    } else if (rsp.iDataType == E_PLAYER_CONFIG_NEWBIE) {
      copy.setValue(10010, 0);
    }
  } else {
    LM_LOG(NOVA::LOG_INFO, kGame, "ServerAccess-%s", "unpackData");
    std::vector<Protocol::PlayerConfigEntry> entries;
    const int ret = Protocol::ReadPlayerConfigEntries(rsp, entries, LogAccessRecord);
    if (ret != 0) {
      LM_LOG(NOVA::LOG_ERROR, kGame, "ServerAccess-%s, %d+++++unpackData error, ret:%d", __func__, __LINE__, ret);
      LM_LOG(NOVA::LOG_ERROR, kGame, "ServerAccess-%s, %d+++++++unpack error, ret:%d, uin:%u", __func__, __LINE__, ret,
             AccessUin());
      return;
    }
    for (const Protocol::PlayerConfigEntry& entry : entries) {
      // Values from the server win over local ones with the same key, while keys the reply lacks
      // keep their local value. An unsigned key above 2147483647 wraps to a negative one:
      // 4294967295 is stored as -1.
      copy.m_mapValues[static_cast<int32_t>(entry.key)] = entry.value.ToText();
    }
  }
  // Set after the entries are applied, so that a key 0 sent by the server cannot overwrite the
  // mark.
  copy.setValue(kPulledMark, 1);
  const int type = rsp.iDataType;
  // The order matters: saveDataToDisk reads the section from the store and not from the copy, and
  // listeners told by the event should find the merged values there.
  AccessSections()->mergeSection(type, copy);
  saveDataToDisk(type);
  AccessSections()->getSections().at(type).print();
  LMFramework::LMEventParamBase param;
  param.nParam1 = type;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_PLAYER_CONFIG_CHANGE_RSP, &param);
}

void CBehaviorServerAccess::rspSetPlayerConfigData(const LogicServicePlayerConfig::CRspManipulatePlayerConfig& rsp) {
  if (rsp.iResult != 0) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "%s, %d error++++++++++iResult:%d, iCmd:%d, iDataType:%d, szData:%s", __func__,
           __LINE__, rsp.iResult, rsp.iCmd, rsp.iDataType, AccessDataHex(rsp).c_str());
    return;
  }
  LM_LOG(NOVA::LOG_INFO, kGame, "CBehaviorServerAccess::rspSetPlayerConfigData result == 0,accessType = %d",
         rsp.iDataType);
  // Writes what memory holds when the answer arrives, which may already differ from what was sent.
  // If the server refused the store, the cache file keeps its old content.
  saveDataToDisk(rsp.iDataType);
}

void CBehaviorServerAccess::loadDataFromDisk() {
  LMPlayerConfigManager* manager = AccessSections();
  // Merged after the walk: merging may not disturb the sections walked.
  std::vector<std::pair<int, LMPlayerConfig>> pending;
  for (const auto& [type, section] : manager->getSections()) {
    const std::string path = cachePath(section);
    // A missing file is normal for a player without a cache on this device; the section then keeps
    // its values in memory.
    if (!DirUtil::isPathExist(path)) {
      LM_LOG(NOVA::LOG_INFO, kGame, "ServerAccess-%s, %d, error++++++++++++++not found the file:%s\n", __func__,
             __LINE__, path.c_str());
      continue;
    }
    LMConfigDataBase* file = AccessCacheFile(section);
    if (file == nullptr) continue;
    LMConfigDataBase::KeyMap values;
    file->getSectionKeys(section.m_sectionName, values);
    if (values.empty()) {
      LM_LOG(NOVA::LOG_INFO, kGame, "ServerAccess-%s, %d++++++sectionName:%s, size:%d\n", __func__, __LINE__,
             section.m_sectionName.c_str(), 0);
    }
    LMPlayerConfig loaded;
    for (const auto& [keyText, value] : values) {
      LM_LOG(NOVA::LOG_DEBUG, kGame, "ServerAccess-%s, %d+++++++++++++++++uin:%u, key:%s, value:%s\n", __func__,
             __LINE__, AccessUin(), keyText.c_str(), value.c_str());
      int32_t key = 0;
      // A key that is not a number would land on the pulled mark: skipped.
      if (AccessKeyOf(keyText, &key)) loaded.m_mapValues[key] = value;
    }
    pending.emplace_back(type, std::move(loaded));
  }
  for (const auto& [type, loaded] : pending) manager->mergeSection(type, loaded);
}

bool CBehaviorServerAccess::saveDataToDisk(int type) {
  const auto& sections = AccessSections()->getSections();
  auto it = sections.find(type);
  if (it == sections.end()) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "ServerAccess-%s, %d+++++++++error, type:%d", __func__, __LINE__, type);
    return false;
  }
  const LMPlayerConfig& section = it->second;
  LMConfigDataBase* file = AccessCacheFile(section);
  if (file == nullptr) return false;
  // All keys are handed over first and flushed once at the end. Keys that are in the file but no
  // longer in memory are not removed by this loop.
  file->setOption(true);
  for (const auto& [key, value] : section.m_mapValues) {
    file->setString(section.m_sectionName, std::to_string(key), value, false, false);
  }
  file->flush();
  return true;
}

void CBehaviorServerAccess::writeModulesToIni() {
  // Results are ignored, so one section that cannot be written does not stop the others.
  for (const auto& entry : AccessSections()->getSections()) saveDataToDisk(entry.first);
}

}  // namespace NLogic
