// The configuration-table dispatch: program start, downloads, customised configurations,
// after login, and the requests of customised configurations.
#include "GameLogic/Logic/BehaviorConfigFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ConfigTables/Config/Md5.h"
#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/ConfigFileSeams.h"
#include "GameLogic/Logic/CustomizedConfigCopy.h"
#include "GameLogic/Logic/OuterBaseSection.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "GameLogic/Protocol/PfKey.h"
#include "framework/DirUtil.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/CustomizeConfigMsgPara/CustomizeConfigMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/ProgramDir.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/Msg.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

using namespace CustomizeConfigMsgPara;

// Keeps two maps from table ids to parser methods, one for downloaded stuff ids and one for
// customised configuration ids, and runs the parsers when their tables may have changed.
// registerEvents() fills both maps and subscribes to the events and messages that feed them, so a
// dispatch before it finds no parser. A customised reply first writes new content to the online
// copy, then runs the parser for its id, then posts an event. In the other direction the request
// methods collect the player's data and the digests of the stored copies and hand the message to
// SendTransparent().
constexpr const char* kConfigFileTag = "GAME";
// Tags of the typed values of the single request and reply.
constexpr int16_t kPlayerInfoTag = 1;
constexpr int16_t kReqConfigTag = 2;
constexpr int16_t kReserveTag = 3;
constexpr int16_t kRspConfigTag = 5;
// iRet of a reply entry: 0 new content, 1 nothing to do.
constexpr int32_t kNewContent = 0;
constexpr int32_t kUnchanged = 1;
// The directory server's requests go with the logic services' number in the second flag byte.
constexpr uint8_t kTransparentService = 0xA0;
constexpr int32_t kGroupByIds = 2;
// Length of an MD5 digest in bytes; it has to agree with the 16-byte digest fields that
// OnlineCopyDigest() and the group requests copy into.
constexpr int kDigestBytes = 16;

struct CustomizedFile {
  int32_t id;
  const char* file;
};
// The paths are relative to the resource folder. An id listed here gets its new content written to
// disk by handleConfigEntry() and its digest sent by OnlineCopyDigest(); an id missing here has
// neither.
const CustomizedFile kCustomizedFiles[] = {
    {60002, "Config/Marquee_OL.ini"},      {60003, "Config/Advert_OL.ini"},
    {60004, "Config/RemindConfig_OL.ini"}, {60005, "Config/Yunying_OL.ini"},
    {60006, "Config/YunyingNew_OL.ini"},   {60007, "Config/MissionSystemTabConfig_OL.ini"},
};

// The requested order is kept in the message. Five ids fit under kMaxRequestIds, so none is cut;
// 60005 has a file above but is not asked for here.
const std::vector<int32_t>& OnlineConfigIds() {
  static const std::vector<int32_t> ids = {60004, 60002, 60003, 60006, 60007};
  return ids;
}

// Copies at most the field's room; returns the bytes copied.
template <size_t N>
int16_t CopyCut(const std::string& text, char (&field)[N]) {
  // The field gets no terminating zero, so the returned length is the only mark of where the text
  // ends. With a field of 4 chars, "abcdef" stores "abcd" and returns 4; an empty text stores
  // nothing and returns 0.
  const size_t length = std::min(text.size(), N);
  std::memcpy(field, text.data(), length);
  return static_cast<int16_t>(length);
}

// The player as both requests carry it (the single request adds the channel).
template <class Player>
void FillReqPlayerInfo(Player& player) {
  // Each source may be missing on its own, for example the account before login. Its values then
  // become 0, and a text field gets length 0 with its bytes left as they were.
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  const NOVA::LoginResult* account = facade != nullptr ? facade->GetAccountInfo() : nullptr;
  const NOVA::UserInfo* user = facade != nullptr ? facade->GetUserInfo() : nullptr;
  LMDataManager* data = LMDataManager::GetInstancePtr();
  NOVA::LMDeviceInfo* device = NOVA::LMDeviceInfo::GetInstance();
  player.dwUin = account != nullptr ? account->dwUin : 0;
  player.nOpenIDLen = facade != nullptr ? CopyCut(facade->getOpenId(), player.szOpenID) : 0;
  player.iAccountType = account != nullptr ? account->nAccountType : 0;
  player.iClieneType = user != nullptr ? static_cast<int32_t>(user->dwClientType) : 0;
  // Without the data manager the built-in game id is used instead of 0.
  player.iGameID = data != nullptr ? data->getOuterGameData()->m_nGameID : LMOuterGameData::kGameID;
  player.dwVersion = device != nullptr ? static_cast<uint32_t>(device->GetClientVersionNumber()) : 0;
  player.nOpenKeyLen = facade != nullptr ? CopyCut(facade->getOpenKey(), player.szOpenKey) : 0;
  // Built with an explicit length, so the key is taken to its full kPfKeyLen even if it holds zero
  // bytes.
  player.nPfKeyLen = CopyCut(std::string(Protocol::kPfKey, Protocol::kPfKeyLen), player.szPfKey);
  player.nPfLen = facade != nullptr ? CopyCut(facade->getPf(), player.szPf) : 0;
  player.nPayTokenLen = facade != nullptr ? CopyCut(facade->getPayToken(), player.szPayToken) : 0;
}

// The digest of the online copy of a configuration id: 16 when the id has a file and it
// exists, else 0.
int16_t OnlineCopyDigest(int32_t id, char (&digest)[16]) {
  // The digest is written only on the last step. On each early return the caller's field stays as
  // it was, and the returned 0 says that no digest goes with the id.
  const std::string file = CBehaviorConfigFile::getCustomizeCfgFileName(id);
  if (file.empty()) return 0;
  // The folder and the name are joined as they are, so the separator has to come from the folder's
  // text.
  const std::string path = DirUtil::getResourceDir() + file;
  if (!DirUtil::isPathExist(path)) return 0;
  unsigned char bytes[kDigestBytes];
  // getFileMd5() reports success as 1, not 0; any other result counts as no copy.
  if (getFileMd5(path, bytes) != 1) return 0;
  std::memcpy(digest, bytes, kDigestBytes);
  return kDigestBytes;
}

// Wraps the request in a message of the directory server and sends it; the caller deletes it.
void SendTransparent(uint16_t msgId, NOVA::CMsgPara* request) {
  // Without the service the request is dropped silently; the callers get no result back.
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  NOVA::CMsg msg;
  msg.m_stHead.shMsgID = msgId;
  msg.m_stHead.shMsgType = 0xFFFF;
  msg.m_stHead.unSequence = 0xFFFFFFFFu;
  msg.m_stHead.chFlag1 = 0;
  msg.m_stHead.chFlag2 = kTransparentService;
  msg.m_stHead.shReserved = 0xFFFF;
  msg.m_stHead.shDialogID = 0xFFFF;
  msg.SetPara(request);
  // The callers hold the request in a unique_ptr that frees it soon after this returns, so nothing
  // may use the body through that pointer later.
  facade->SendMsg(&msg, CBehaviorConfigFile::kTimeoutMs, nullptr);
}

// The id travels in nParam1. With post true the event goes through PostEvent(), as for customised
// configurations; with false through SendEvent(), as for downloaded stuff ids. The parameter lives
// on this stack frame, so a handler must not keep its address.
void PostWithId(int eventId, int32_t id, bool post) {
  LMFramework::LMEventParamBase param;
  param.nParam1 = id;
  if (post) {
    CEventManager::GetInstancePtr()->PostEvent(eventId, &param);
  } else {
    CEventManager::GetInstancePtr()->SendEvent(eventId, &param);
  }
}

}  // namespace

// Example: 60005 gives "Config/Yunying_OL.ini" and 635 gives "". Callers test for the empty name
// before they build a path, as the folder alone would otherwise be taken for the file.
std::string CBehaviorConfigFile::getCustomizeCfgFileName(int32_t id) {
  for (const CustomizedFile& entry : kCustomizedFiles) {
    if (entry.id == id) return entry.file;
  }
  return std::string();
}

// Calls the two parsers directly, not through the maps, so it works before registerEvents() has
// filled them. The string table is read once more at program start through its id 635.
void CBehaviorConfigFile::init() {
  parseStringInfo(0);
  parseSoundInfo(0);
}

void CBehaviorConfigFile::registerEvents() {
  // The ids without a parser here are those whose tables have their parsers beside their own
  // families; until one is set, its id is dispatched as an id without parser.
  m_mapTransformCfgFunc.clear();
  // Both maps are emptied first because emplace() below does not replace an entry that is already
  // there; a second call would otherwise keep the old parsers.
  m_mapCustomizeCfgFunc.clear();
  const std::pair<int32_t, Parser> kStuff[] = {
      {635, &CBehaviorConfigFile::parseStringInfo},
      {621, &CBehaviorConfigFile::parseShopUI},
      {624, &CBehaviorConfigFile::parseBagUI},
      {601, nullptr},  // avatar level-up
      {744, nullptr},  // avatar configuration
      {628, &CBehaviorConfigFile::parseItemInfo},
      {703, &CBehaviorConfigFile::parseExchangeData},
      {632, nullptr},  // ranked-play settings
      {636, nullptr},  // newbie gift bag
      {643, nullptr},  // sessions and rooms
      {630, &CBehaviorConfigFile::parseShopData},
      {633, nullptr},  // common information
      {136, nullptr},  // mission library
      {629, &CBehaviorConfigFile::readCfgSceneInfo},
      {701, &CBehaviorConfigFile::parseWelfareExchangeDetail},
      {699, nullptr},  // explanations
      {700, nullptr},  // explanations, the same parser as 699
      {709, nullptr},  // marquee notices
      {708, nullptr},  // version-update illustration
      {727, nullptr},  // rank tiers
      {728, nullptr},  // tier rewards
      {730, nullptr},  // ranked-play display
      {743, nullptr},  // ranked-play strategy
      {740, &CBehaviorConfigFile::parseAvatarExchangeConfigSvr},
  };
  for (const auto& [id, parser] : kStuff) m_mapTransformCfgFunc.emplace(id, parser);
  const std::pair<int32_t, Parser> kCustomized[] = {
      {60002, &CBehaviorConfigFile::parseMarquee},
      {60004, &CBehaviorConfigFile::onRemindConfigUpdated},
      {60003, nullptr},  // advertisement hand-over
      {60007, nullptr},  // mission tabs
  };
  for (const auto& [id, parser] : kCustomized) m_mapCustomizeCfgFunc.emplace(id, parser);
  // These calls set parsers for tables that are handled in other units, among them ids entered
  // above with nullptr. An id still at nullptr afterwards is skipped at program start and logged
  // as an error when its table arrives.
  addLobbyTableParsers();
  addRankedTableParsers();
  addAvatarTableParsers();
  addDisplayTableParsers();

  subscribeEvent(LM_EV_UIE_PROGRAM_INIT, this, &CBehaviorConfigFile::onProgramInit);
  // Both replies come back through OnRecvMsg() of this object. The handler is registered with the
  // message manager, and the id is also announced to the service when there is one.
  for (int msgId : {kCustomizedConfigMsgId, kGroupConfigMsgId}) {
    NovaMsgManager::GetInstance()->registerMsgHandler(msgId, this);
    if (NovaGameService* facade = NovaGameService::GetInstancePtr()) facade->RegisterNotifyMsgId(msgId);
  }
}

// The parser must not be null: the member call does not check it, and the callers test it first.
// The id is not used here but is there for an override that wants to know which table is running.
void CBehaviorConfigFile::runParser(int32_t id, Parser parser, int32_t nArg) {
  (void)id;
  (this->*parser)(nArg);
}

int CBehaviorConfigFile::onProgramInit(int nEventID, LMFramework::LMEventParam* pParam) {
  (void)nEventID, (void)pParam;
  // std::map iterates by key, so the order follows the ids and not the lists in registerEvents():
  // 60002 runs before 60004, and 136 is the lowest stuff id listed there. The argument 0 keeps
  // parseShopData() from sending its server request at start.
  for (const auto& [id, parser] : m_mapCustomizeCfgFunc) {
    if (parser != nullptr) runParser(id, parser, 0);
  }
  for (const auto& [id, parser] : m_mapTransformCfgFunc) {
    if (parser != nullptr) runParser(id, parser, 0);
  }
  return 0;
}

void CBehaviorConfigFile::onTransformCfgDownloaded(uint16_t stuffId, bool newFile, const std::string& fileName) {
  (void)fileName;
  // The record tables are told first, so that a parser reading them next finds the new state.
  if (LMConfigMgr* records = LMConfigMgr::GetInstance()) records->OnStuffUpdated(stuffId, newFile);
  const auto found = m_mapTransformCfgFunc.find(stuffId);
  if (found != m_mapTransformCfgFunc.end() && found->second != nullptr) {
    // The argument 1 marks a download; parseShopData() uses it to ask for the purchase limits.
    runParser(stuffId, found->second, 1);
  } else {
    LM_LOG(NOVA::LOG_ERROR, kConfigFileTag, "no such cfg in Transform id! id=%d", stuffId);
  }
  // Sent after the parser has run, so that listeners see the common information it has just read.
  if (stuffId == kCommonInfoStuff)
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_UPDATE_MODE_COMPETITIVE_LOCK, nullptr);
  // Goes out for an id without a parser too; a listener learns that the download ended, not that a
  // table was parsed.
  PostWithId(LM_EV_NTE_TRANSFORM_NOTIFY_DOWNLOAD_COMPLETE, stuffId, false);
}

bool CBehaviorConfigFile::parseAfterLogin() {
  // The && chain stops at the first failure: if the level curve cannot be read, the voice phrases
  // are not tried. The scene table is read with false here, while stuff id 629 reads it with true.
  const bool read = LMOuterBaseSection::readCfgSceneInfo(false) && parseGlobalLevelExp(0) && parseSysVoiceData();
  IMissionConfigReload* mission = nullptr;
  if (getBehavior(&mission)) mission->reloadMissionConfig();
  return read;
}

void CBehaviorConfigFile::readCfgSceneInfo(int32_t nArg) {
  (void)nArg;
  LMOuterBaseSection::readCfgSceneInfo(true);
}

void CBehaviorConfigFile::onRemindConfigUpdated(int32_t nArg) {
  (void)nArg;
  IRemindConfigReload* remind = nullptr;
  if (!getBehavior(&remind)) return;
  // The configuration is loaded before the local data, and both are skipped when no unit offers
  // the interface.
  remind->loadRemindConfigData();
  remind->loadLocalData();
}

bool CBehaviorConfigFile::hasClientTestKey(const std::string& key) {
  return NovaGameService::SwitchFileHasKey(lm::ProgramDir() + NovaGameService::kTestKeysFile, key);
}

// Routes by message id only and passes nResult on unchanged, since the two replies treat a failed
// result differently. Other ids are ignored.
void CBehaviorConfigFile::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  if (pMsgHead->shMsgID == kCustomizedConfigMsgId) {
    onCustomizedConfigRsp(nResult, pMsg);
  } else if (pMsgHead->shMsgID == kGroupConfigMsgId) {
    onGroupCustomizedConfigRsp(nResult, pMsg);
  }
}

void CBehaviorConfigFile::onCustomizedConfigRsp(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  if (nResult != 0 || pMsg == nullptr || pMsg->GetData() == nullptr) return;
  auto rsp = std::make_unique<CRspCustomizedConfig>();
  // A body that does not decode whole is used as far as it decoded.
  (void)rsp->Unpack(pMsg->GetData(), pMsg->GetLength());
  // The count comes from the message, so it is held to the array: -1 gives 0 entries, and a count
  // above the array's size gives that size.
  const int entries = std::clamp<int>(rsp->nRspConfigNum, 0, static_cast<int>(std::size(rsp->astRspConfigInfo)));
  for (int i = 0; i < entries; ++i) {
    const ConfigTLV& value = rsp->astRspConfigInfo[i];
    // The tag tells which member of stValue is filled, so the entry may be read only under
    // kRspConfigTag.
    if (value.nType != kRspConfigTag) continue;
    const RspConfigInfo& entry = value.stValue.stRspConfigInfo;
    // The stored copy is still current: no write, no parser and no event for this id.
    if (entry.iRet == kUnchanged) continue;
    handleConfigEntry(entry);
  }
}

void CBehaviorConfigFile::handleConfigEntry(const RspConfigInfo& entry) {
  // Example: 60002 with iRet 0 is written to "Config/Marquee_OL.ini", then parseMarquee(0) runs,
  // then the event is posted. An entry with another iRet, or an id without a file, skips the write
  // but still goes on to the parser and the event.
  const std::string file = getCustomizeCfgFileName(entry.iID);
  // A refused entry keeps the old copy and changes nothing: no parser, no event.
  if (entry.iRet == kNewContent && !file.empty() &&
      WriteConfigCopy(entry, DirUtil::getResourceDir() + file) != ConfigCopyResult::kWritten) {
    return;
  }
  // The write has to come before this point, as the parser may read the copy just stored. A
  // missing parser is only logged, and the event below follows all the same.
  const auto found = m_mapCustomizeCfgFunc.find(entry.iID);
  if (found != m_mapCustomizeCfgFunc.end() && found->second != nullptr) {
    runParser(entry.iID, found->second, 0);
  } else {
    LM_LOG(NOVA::LOG_ERROR, kConfigFileTag, "no such cfg in CustomizeConfig id! id=%d", entry.iID);
  }
  PostWithId(LM_EV_NTE_CUSTOMCFG_NOTIFY_DOWNLOAD_COMPLETE, entry.iID, true);
}

void CBehaviorConfigFile::onGroupCustomizedConfigRsp(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_EVENT, kConfigFileTag, "ID_C2S_GET_CUSTOM_CONFIG_BY_GROUP result = %d", nResult);
  // nResult is logged but does not decide anything here; a reply without a body ends the handling,
  // and after that iRet must be 0.
  if (pMsg == nullptr || pMsg->GetData() == nullptr) return;
  auto rsp = std::make_unique<CRspGroupCustomizedConfig>();
  (void)rsp->Unpack(pMsg->GetData(), pMsg->GetLength());
  LM_LOG(NOVA::LOG_DEBUG, kConfigFileTag, "ID_C2S_GET_CUSTOM_CONFIG_BY_GROUP rspConfig->iRet = %d", rsp->iRet);
  if (rsp->iRet != 0) return;
  LMFramework::LMEventParamBase param;
  // The parameter points into rsp, which is freed when this method returns. That is why the event
  // goes through SendEvent(), and why a handler must copy what it wants to keep.
  param.pParam = rsp.get();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_NTE_HALL_CUSTOM_CONFIG_RSP, &param);
}

void CBehaviorConfigFile::reqOnlineConfigs() { reqCustomizedConfig(OnlineConfigIds()); }

void CBehaviorConfigFile::reqCustomizedConfig(const std::vector<int32_t>& ids) {
  auto req = std::make_unique<CReqCustomizedConfig>();
  req->stReqPlayerInfo.nType = kPlayerInfoTag;
  // The type field and construct() must get the same tag, and only the member belonging to that
  // tag is filled afterwards. The reserve and configuration values below follow the same pattern.
  req->stReqPlayerInfo.stValue.construct(kPlayerInfoTag);
  ReqPlayerInfoWithChannel& player = req->stReqPlayerInfo.stValue.stReqPlayerInfo;
  FillReqPlayerInfo(player);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  player.dwChannelID = facade != nullptr ? static_cast<uint32_t>(facade->getPlatformId()) : 0;
  req->stReqReserve.nType = kReserveTag;
  req->stReqReserve.stValue.construct(kReserveTag);
  // With 10 ids the first 8 go and the cut is logged. The count sent and the loop below both use
  // this value, so the message never announces more entries than were filled.
  const size_t count = std::min(ids.size(), kMaxRequestIds);
  if (ids.size() > count) {
    LM_LOG(NOVA::LOG_ERROR, kConfigFileTag, "reqCustomizedConfig: %d ids asked, the first %d go",
           static_cast<int>(ids.size()), static_cast<int>(count));
  }
  req->nReqConfigNum = static_cast<int16_t>(count);
  for (size_t i = 0; i < count; ++i) {
    ConfigTLV& value = req->astReqConfigInfo[i];
    value.nType = kReqConfigTag;
    value.stValue.construct(kReqConfigTag);
    value.stValue.stReqConfigInfo.iID = ids[i];
    // An id without a file or without a stored copy still goes, with digest length 0.
    value.stValue.stReqConfigInfo.nMd5Len = OnlineCopyDigest(ids[i], value.stValue.stReqConfigInfo.szMd5);
  }
  SendTransparent(kCustomizedConfigMsgId, req.get());
}

void CBehaviorConfigFile::reqGroupCustomizedConfig(int32_t groupId, int32_t count, const GroupConfigEntry* entries) {
  auto req = std::make_unique<CReqGroupCustomizedConfig>();
  FillReqPlayerInfo(req->stReqPlayerInfo);
  req->iReqGroupID = groupId;
  // Null entries give 0 whatever count says; otherwise -3 becomes 0 and 40 becomes 32. The request
  // is sent even when no entry is left.
  const int32_t sent = entries != nullptr ? std::clamp<int32_t>(count, 0, static_cast<int32_t>(kMaxGroupEntries)) : 0;
  req->nReqGroupConfigNum = static_cast<int16_t>(sent);
  for (int32_t i = 0; i < sent; ++i) {
    ReqConfigInfo& out = req->astReqGroupConfigInfo[i];
    out.iID = entries[i].iID;
    // A digest length beyond its field is cut to the field.
    out.nMd5Len = static_cast<int16_t>(std::clamp<int>(entries[i].nMd5Len, 0, kDigestBytes));
    // A stated length of 20 copies 16 bytes, and -1 or 0 copies none.
    if (out.nMd5Len >= 1) std::memcpy(out.szMd5, entries[i].szMd5, static_cast<size_t>(out.nMd5Len));
  }
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  // In this request the channel is a field of the request itself, not of the player as in
  // reqCustomizedConfig().
  req->dwChannelID = facade != nullptr ? static_cast<uint32_t>(facade->getPlatformId()) : 0;
  SendTransparent(kGroupConfigMsgId, req.get());
}

void CBehaviorConfigFile::reqGroupCustomizedConfigByIds(const std::vector<ConfigIdData>& entries) {
  auto req = std::make_unique<CReqGroupCustomizedConfig>();
  FillReqPlayerInfo(req->stReqPlayerInfo);
  req->iReqGroupID = kGroupByIds;
  // Entries beyond the 32nd are left out without a log line.
  const size_t count = std::min(entries.size(), kMaxGroupEntries);
  req->nReqGroupConfigNum = static_cast<int16_t>(count);
  for (size_t i = 0; i < count; ++i) {
    ReqConfigInfo& out = req->astReqGroupConfigInfo[i];
    out.iID = entries[i].nId;
    // The caller's digest wins when it has one: nLen 20 sends 16 bytes and nLen 16 all of them.
    // With 0 or a negative length the stored copy's digest is sent, or length 0 when there is no
    // copy.
    if (entries[i].nLen > 0) {
      out.nMd5Len = static_cast<int16_t>(std::min(entries[i].nLen, kDigestBytes));
      std::memcpy(out.szMd5, entries[i].data, static_cast<size_t>(out.nMd5Len));
    } else {
      out.nMd5Len = OnlineCopyDigest(entries[i].nId, out.szMd5);
    }
  }
  SendTransparent(kGroupConfigMsgId, req.get());
}

}  // namespace NLogic
