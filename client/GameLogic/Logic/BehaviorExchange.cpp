// The welfare and activity exchanges, the exchange records and limits, and the winner's
// personal details on the register-info web service.
#include "GameLogic/Logic/BehaviorExchange.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <memory>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ExchangeDataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/Command/Base64.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

constexpr int kTextRoom = 128;
constexpr int kReqInfoRoom = 1024;
constexpr int kIdRoom = 20;
constexpr int kTransparentRoom = 100;
constexpr int kDecodeRoom = 2048;

// At most `room` bytes of a text into a counted field.
template <class Setter>
void SetCut(const std::string& text, size_t room, Setter set) {
  set(text.data(), std::min(text.size(), room));
}

// A counted text of a reply, bounded by its field and by `room`.
template <size_t N>
std::string ExchangeText(const char (&field)[N], int16_t length, size_t room = N) {
  const size_t n = length <= 0 ? 0 : std::min({static_cast<size_t>(length), N, room});
  return std::string(field, n);
}

template <class M>
std::unique_ptr<M> UnpackExchangeReply(const NOVA::CUnknowMsgPara& body) {
  auto message = std::make_unique<M>();
  if (message->Unpack(body.GetData(), body.GetLength()) != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "an exchange reply of %d bytes does not unpack", body.GetLength());
    return nullptr;
  }
  return message;
}

void SendExchangeEvent(int nEventID, int nResult) {
  LMFramework::LMEventParamBase param;
  param.nResult = nResult;
  CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
}

// The integer member of a JSON object; false when missing or not an integer.
bool JsonInt(const rapidjson::Value& object, const char* name, int& out) {
  const auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsInt()) return false;
  out = it->value.GetInt();
  return true;
}

std::string JsonString(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsString()) return std::string();
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace

void CBehaviorExchange::registerEvents() {
  subscribeEvent(LM_EV_UTE_REQ_EXCHANGE_STUFF, this, &CBehaviorExchange::onReqExchangeStuff);
  subscribeEvent(LM_EV_UTE_REQ_SAVE_EXCHANGE_INFORMATION, this, &CBehaviorExchange::onReqSavePersonInformation);
  subscribeEvent(LM_EV_UTE_REQ_EXCHANGE_RECORD, this, &CBehaviorExchange::onReqExchangeRecord);
  NovaMsgManager* registry = NovaMsgManager::GetInstance();
  registry->registerCgiHandler(kUploadCgiId, this);
  registry->registerCgiHandler(kDownloadCgiId, this);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  for (int id : {kExchangeMsgId, kRecordMsgId, kConfigMsgId, kActivityInfoMsgId, kActivityExchangeMsgId}) {
    registry->registerMsgHandler(id, this);
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
}

void CBehaviorExchange::fillUserInfo(ItemExchangeMsgPara::TClientUserInfo& info, int32_t gameId) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  info.iGameID = gameId;
  info.iAccountType = facade != nullptr ? facade->getAccountType() : 0;
  info.iClientType = facade != nullptr ? facade->getClientType() : 0;
  info.iClientVersion = NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  SetCut(facade != nullptr ? facade->getOpenId() : std::string(), kTextRoom,
         [&](const void* data, size_t size) { info.set_szOpenId(data, size); });
  info.nTransLen = 0;
}

void CBehaviorExchange::fillExchangeReqInfo(ItemExchangeMsgPara::TReqInfo& info) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  SetCut(facade->getOpenId(), kReqInfoRoom, [&](const void* d, size_t n) { info.set_szOpenId(d, n); });
  SetCut(facade->getOpenKey(), kReqInfoRoom, [&](const void* d, size_t n) { info.set_szOpenKey(d, n); });
  SetCut(facade->getPfKey(), kReqInfoRoom, [&](const void* d, size_t n) { info.set_szPfKey(d, n); });
  SetCut(facade->getPf(), kReqInfoRoom, [&](const void* d, size_t n) { info.set_szPf(d, n); });
  SetCut(facade->getPayToken(), kReqInfoRoom, [&](const void* d, size_t n) { info.set_szPayToken(d, n); });
}

bool CBehaviorExchange::parseMessengerNumber(const std::string& text, uint32_t& out) {
  if (text.empty() || text.size() > 10) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > 0xFFFFFFFFu) return false;
  out = static_cast<uint32_t>(value);
  return true;
}

int CBehaviorExchange::onReqExchangeStuff(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "NLogic::CBehaviorExchange::onReqExchangeStuff");
  const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  const auto* req = base != nullptr ? static_cast<const ExchangeInformationReq*>(base->pParam) : nullptr;
  if (req == nullptr) return 0;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return 0;
  uint32_t pingo = 0;
  if (!req->strPingo.empty() && !parseMessengerNumber(req->strPingo, pingo)) {
    // Its low 32 bits would name another account: the exchange is refused instead.
    LM_LOG(NOVA::LOG_ERROR, kGame, "CBehaviorExchange::onReqExchangeStuff: the messenger number is not a 32-bit "
                                   "decimal (%zu characters)", req->strPingo.size());
    SendExchangeEvent(LM_EV_LGE_RSP_EXCAHGNE_STUFF, -1);
    return 0;
  }
  const PersonInformation person = LMExchangeDataManager::getInstancePtr()->getPersonInfor();
  auto msg = std::make_unique<ItemExchangeMsgPara::CRequestItemExchange>();
  fillUserInfo(msg->stUserInfo, LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);
  msg->iExchangeID = req->iExchangeID;
  msg->iSourceItemNum = req->iSourceItemNum;
  msg->iSourceItemID = req->iSourceItemID;
  msg->iDestItemNum = req->iDestItemNum;
  msg->iDestItemID = req->iDestItemID;
  SetCut(req->strPhone, kIdRoom, [&](const void* d, size_t n) { msg->set_szPhoneNum(d, n); });
  SetCut(person.idCardNo, kIdRoom, [&](const void* d, size_t n) { msg->set_szIDCard(d, n); });
  msg->dwPingoNum = pingo;
  msg->nNickNameLen = 0;
  fillExchangeReqInfo(msg->stReqInfo);
  LM_LOG(NOVA::LOG_EVENT, kGame,
         "CBehaviorExchange::onReqExchangeStuff exId = %d,src = %d | %d, dst = %d | %d, pingo length = %zu, IDCard "
         "length = %zu, phone length = %zu",
         req->iExchangeID, req->iSourceItemID, req->iSourceItemNum, req->iDestItemID, req->iDestItemNum,
         req->strPingo.size(), person.idCardNo.size(), req->strPhone.size());
  facade->StartMonitor(kMonitorKind, kMonitorExchange, std::string());
  facade->SendMsgPara(kExchangeMsgId, 0, 0, kWarehouseService, msg.get(), kTimeoutMs, nullptr);
  return 0;
}

int CBehaviorExchange::onReqExchangeRecord(int, LMFramework::LMEventParam* pParam) {
  const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (base == nullptr || facade == nullptr) return 0;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorExchange::onReqExchangeRecord");
  auto msg = std::make_unique<ItemExchangeMsgPara::CRequestFetchExchangeRecord>();
  fillUserInfo(msg->stUserInfo, LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);
  msg->iFrom = base->nParam1;
  msg->iTo = base->nParam2;
  facade->SendMsgPara(kRecordMsgId, 0, 0, kInfoService, msg.get(), kTimeoutMs, nullptr);
  return 0;
}

void CBehaviorExchange::reqFetchExchangeCfg() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  auto msg = std::make_unique<ItemExchangeMsgPara::CRequestFetchExchangeCfg>();
  fillUserInfo(msg->stUserInfo, LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID);
  const std::string& kept = LMExchangeDataManager::getInstancePtr()->m_strCfgTransparent;
  SetCut(kept, kTransparentRoom, [&](const void* d, size_t n) { msg->stUserInfo.set_szTransparent(d, n); });
  msg->nExchangeCount = 0;
  facade->SendMsgPara(kConfigMsgId, 0, 0, kWarehouseService, msg.get(), kTimeoutMs, nullptr);
}

void CBehaviorExchange::reqFetchActivityItemExchangeInfo(const std::vector<int32_t>& exchangeIds) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  auto msg = std::make_unique<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoReq>();
  NOVA::UserInfo* user = facade->GetUserInfo();
  fillUserInfo(msg->stUserInfo, user != nullptr ? user->wGameId : 0);
  const size_t room = sizeof msg->ExchangeID / sizeof msg->ExchangeID[0];
  const size_t n = std::min(exchangeIds.size(), room);
  msg->nExchangeIDNum = static_cast<int16_t>(n);
  std::copy_n(exchangeIds.begin(), n, msg->ExchangeID);
  facade->SendMsgPara(kActivityInfoMsgId, 0, 0, kInfoService, msg.get(), kTimeoutMs, nullptr);
}

void CBehaviorExchange::reqActivityItemExchange(int32_t exchangeId) {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  auto msg = std::make_unique<ItemExchangeMsgPara::CActivityItemExchangeReq>();
  msg->iExchangeID = exchangeId;
  NOVA::UserInfo* user = facade->GetUserInfo();
  fillUserInfo(msg->stUserInfo, user != nullptr ? user->wGameId : 0);
  fillExchangeReqInfo(msg->stReqExchangeDiamondInfo);
  facade->SendMsgPara(kActivityExchangeMsgId, 0, 0, kInfoService, msg.get(), kTimeoutMs, nullptr);
}

void CBehaviorExchange::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  const bool hasBody = pMsg != nullptr && pMsg->GetData() != nullptr && pMsg->GetLength() > 0;
  const NOVA::CUnknowMsgPara* body = hasBody ? pMsg : nullptr;
  switch (static_cast<uint16_t>(pMsgHead->shMsgID)) {
    case kExchangeMsgId: onRspExchangeStuff(nResult, body); break;
    case kRecordMsgId: onRspExchangeRecord(nResult, body); break;
    case kConfigMsgId:
      if (body != nullptr) onExtraExchangeItemRsp(*body);
      break;
    case kActivityInfoMsgId:
    case kActivityExchangeMsgId: onRspActivity(nResult, body, static_cast<uint16_t>(pMsgHead->shMsgID)); break;
    default: break;
  }
}

void CBehaviorExchange::onRspExchangeStuff(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "NLogic::CBehaviorExchange::onRspExchangeStuff");
  std::unique_ptr<ItemExchangeMsgPara::CResponseItemExchange> rsp;
  if (nResult == 0 && pMsg != nullptr) rsp = UnpackExchangeReply<ItemExchangeMsgPara::CResponseItemExchange>(*pMsg);
  if (rsp == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspExchangeStuff nResult = %d", nResult);
    SendExchangeEvent(LM_EV_LGE_RSP_EXCAHGNE_STUFF, nResult != 0 ? nResult : -1);
    return;
  }
  IItemQuery* items = nullptr;
  if (getBehavior(&items)) items->reqQueryItems();
  ExchangeInformationRsp info;
  info.strTransparent = ExchangeText(rsp->szTransparent, rsp->nTransLen, kTextRoom);
  info.iSourceItemID = rsp->iSourceItemID;
  info.iSourceItemRemain = rsp->iSourceItemRemain;
  info.iDestItemID = rsp->iDestItemID;
  info.iDestItemNum = rsp->iDestItemNum;
  info.strDesc = ExchangeText(rsp->szDesc, rsp->nDescLen, kTextRoom);
  LMFramework::LMEventParamBase param;
  param.nResult = rsp->nResultID;
  // The record travels by address (never in an integer field) and lives for the dispatch.
  if (rsp->nResultID == 0) param.pParam = &info;
  param.strParam1 = info.strDesc;
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspExchangeStuff result = %d", rsp->nResultID);
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspExchangeStuff DstItemId = %d,num = %d", info.iDestItemID,
         info.iDestItemNum);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_EXCAHGNE_STUFF, &param);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    const std::string text =
        "iExchangeID=" + std::to_string(rsp->iExchangeID) + "&iDestItemID=" + std::to_string(rsp->iDestItemID);
    facade->ReportMonitor(kMonitorKind, kMonitorExchange, rsp->nResultID, "", text.c_str());
  }
  reqFetchExchangeCfg();
}

void CBehaviorExchange::onRspExchangeRecord(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  std::unique_ptr<ItemExchangeMsgPara::CResponseFetchExchangeRecord> rsp;
  if (nResult == 0 && pMsg != nullptr) rsp = UnpackExchangeReply<ItemExchangeMsgPara::CResponseFetchExchangeRecord>(*pMsg);
  int result = nResult != 0 ? nResult : -1;
  if (rsp != nullptr) {
    result = rsp->nResultID;
    if (rsp->nResultID == 0) {
      LMExchangeDataManager* data = LMExchangeDataManager::getInstancePtr();
      data->clearExchangeRecord();
      data->m_nTotalExchangeRecord = rsp->nTotalRecordNum;
      data->m_nExchangeStart = rsp->iFrom;
      data->m_nExchangeTo = rsp->iTo;
      const int count = std::clamp<int>(rsp->nRecordNum, 0, static_cast<int>(std::size(rsp->astExchangeRecord)));
      for (int i = 0; i < count; ++i) {
        const auto& record = rsp->astExchangeRecord[i];
        auto entry = std::make_unique<ExchangeRecordListData>();
        entry->nDataIndex = rsp->iFrom + i;
        entry->strGiftName = ExchangeText(record.szItemDesc, record.nItemDescLen, kTextRoom);
        entry->strExchanger = ExchangeText(record.szName, record.nNameLen, kTextRoom);
        entry->unExchangeTime = record.dwTime;
        data->m_vecExchangeRecord.push_back(std::move(entry));
      }
    } else {
      LM_LOG(NOVA::LOG_ERROR, kNova, "CBehaviorExchange::onRspExchangeRecord ret = %d", rsp->nResultID);
    }
  }
  SendExchangeEvent(LM_EV_LGE_RSP_EXCHANGE_RECORD, result);
}

void CBehaviorExchange::onExtraExchangeItemRsp(const NOVA::CUnknowMsgPara& body) {
  auto rsp = UnpackExchangeReply<ItemExchangeMsgPara::CResponseFetchExchangeCfg>(body);
  if (rsp == nullptr) return;
  LMExchangeDataManager* data = LMExchangeDataManager::getInstancePtr();
  data->m_strCfgTransparent = ExchangeText(rsp->szTransparent, rsp->nTransLen);
  LM_LOG(NOVA::LOG_EVENT, kGame, "onExtraExchangeItemRsp resultID = %d", rsp->nResultID);
  if (rsp->nResultID != 0) return;
  bool stored = false;
  const int count = std::clamp<int>(rsp->nCfgNum, 0, static_cast<int>(std::size(rsp->astExchangeCfg)));
  for (int i = 0; i < count; ++i) {
    const auto& cfg = rsp->astExchangeCfg[i];
    if (cfg.nDynamicCfgNum <= 0) continue;
    const auto& dynamic = cfg.stDynamicCfg[0];
    LM_LOG(NOVA::LOG_INFO, kGame,
           "exchange dynamic config, iLimitRemain=%d, iLimitTotal=%d, iPersonRemain=%d, iPersonTotal=%d",
           dynamic.iLimitRemain, dynamic.iLimitTotal, dynamic.iPersonRemain, dynamic.iPersonTotal);
    ExchangeDynamicLimit limit;
    limit.dwExchangeID = static_cast<uint32_t>(cfg.iExchangeID);
    limit.iLeftNum = dynamic.iLimitRemain;
    limit.iTotalNum = dynamic.iLimitTotal;
    limit.iMyLeftNum = dynamic.iPersonRemain;
    limit.iMyTotalNum = dynamic.iPersonTotal;
    // The durations first, then the reserved values the reply carries.
    limit.aiReserved[0] = dynamic.iPersonDuration;
    limit.aiReserved[1] = dynamic.iLimitDuration;
    const int reserved = std::clamp<int>(dynamic.nReserveNum, 0, static_cast<int>(std::size(dynamic.Reserve)));
    for (int r = 0; r < reserved && r + 2 < ExchangeDynamicLimit::kReservedCount; ++r)
      limit.aiReserved[r + 2] = dynamic.Reserve[r];
    data->setExchangeLimit(limit);
    stored = true;
  }
  LMFramework::LMEventParamBase param;
  param.bParam1 = stored;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LIMIT_EXCHANGE_CONFIG_RSP, &param);
}

void CBehaviorExchange::onRspActivity(int nResult, const NOVA::CUnknowMsgPara* pMsg, int nMsgId) {
  const int eventId =
      nMsgId == kActivityInfoMsgId ? LM_EV_UI_FETCH_ACT_EXCHANGE_INFO_RSP : LM_EV_UI_ACT_EXCHANGE;
  CEventManager* events = CEventManager::GetInstancePtr();
  if (nResult == 0 && pMsg != nullptr) {
    // The reply object travels by address in pParam, for the dispatch only.
    LMFramework::LMEventParamBase param;
    std::unique_ptr<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp> info;
    std::unique_ptr<ItemExchangeMsgPara::CActivityItemExchangeRsp> exchange;
    if (nMsgId == kActivityInfoMsgId) {
      info = UnpackExchangeReply<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp>(*pMsg);
      param.pParam = info.get();
    } else {
      exchange = UnpackExchangeReply<ItemExchangeMsgPara::CActivityItemExchangeRsp>(*pMsg);
      param.pParam = exchange.get();
    }
    if (param.pParam != nullptr) {
      events->SendEvent(eventId, &param);
      return;
    }
  }
  events->PostEvent(eventId, nullptr);
}

std::string CBehaviorExchange::makePersonInfoJson(const PersonInformation& info) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  const std::pair<const char*, const std::string*> members[] = {
      {"name", &info.name},        {"ident", &info.idCardNo}, {"phone", &info.phoneNum},
      {"address", &info.address}, {"post", &info.zipCode}};
  for (const auto& member : members) {
    writer.Key(member.first);
    writer.String(member.second->data(), static_cast<rapidjson::SizeType>(member.second->size()));
  }
  writer.Key("sex");
  writer.String("0");
  writer.Key("pingo");
  writer.String(info.pingo.data(), static_cast<rapidjson::SizeType>(info.pingo.size()));
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool CBehaviorExchange::readPersonInfoJson(const std::string& text, PersonInformation& out) {
  rapidjson::Document doc;
  doc.Parse(text.data(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) return false;
  out = PersonInformation();
  out.pingo = JsonString(doc, "pingo");
  out.name = JsonString(doc, "name");
  out.phoneNum = JsonString(doc, "phone");
  out.address = JsonString(doc, "address");
  out.zipCode = JsonString(doc, "post");
  out.idCardNo = JsonString(doc, "ident");
  out.bSave = true;
  return true;
}

int CBehaviorExchange::onReqSavePersonInformation(int, LMFramework::LMEventParam*) {
  const std::string json = makePersonInfoJson(LMExchangeDataManager::getInstancePtr()->getPersonInfor());
  LM_LOG(NOVA::LOG_EVENT, kGame, "LMNOVACgiEvent::onRequestSaveExchangePersonInforamtion: info length:%zu",
         json.size());
  // Base64 grows by a third: more than 2047 characters is refused, never cut into invalid text.
  if ((json.size() + 2) / 3 * 4 > static_cast<size_t>(kMaxUploadBase64)) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "the personal details are too long to upload (%zu bytes)", json.size());
    sendUploadAnswer(-1);
    return 0;
  }
  char encoded[kMaxUploadBase64 + 1] = {};
  int encodedLen = static_cast<int>(sizeof encoded);
  NOVA::Base64Encode(reinterpret_cast<const unsigned char*>(json.data()), static_cast<int>(json.size()), encoded,
                     &encodedLen);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return 0;
  const std::string body =
      "cmd=102&info=" + StringUtil::urlEncode(std::string(encoded, static_cast<size_t>(std::max(0, encodedLen))));
  facade->SendCgiRequest(kUploadCgiId, facade->getCgiBaseUrl() + kRegisterInfoPath, body, kCgiRequestType,
                         kWebTimeoutSec, 0);
  return 0;
}

void CBehaviorExchange::reqDownloadPersonalInformation() {
  // Saved and complete: nothing to fetch.
  if (LMExchangeDataManager::getInstancePtr()->isHasSavePersonInfo()) return;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return;
  facade->SendCgiRequest(kDownloadCgiId, facade->getCgiBaseUrl() + kRegisterInfoPath + "?cmd=101", std::string(),
                         kCgiRequestType, kWebTimeoutSec, 0);
}

void CBehaviorExchange::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  (void)bSuccess;
  if (nCgiId == kUploadCgiId) onRspUploadPersonalInformation(nResponseCode, strResponse);
  if (nCgiId == kDownloadCgiId) onRspDownloadPersoalInformation(strResponse);
}

void CBehaviorExchange::sendUploadAnswer(int nResult) {
  SendExchangeEvent(LM_EV_LGE_CGI_RSP_UPLOAD_PERSON_INFORMATION, nResult);
}

void CBehaviorExchange::onRspUploadPersonalInformation(int nResponseCode, const std::string& strBody) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspUploadPersonalInformation: body length:%zu", strBody.size());
  int result = nResponseCode;
  rapidjson::Document doc;
  doc.Parse(strBody.data(), strBody.size());
  int value = 0;
  if (!doc.HasParseError() && doc.IsObject() && JsonInt(doc, "result", value)) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "result=%d", value);
    result = value;
  }
  sendUploadAnswer(result);
}

void CBehaviorExchange::onRspDownloadPersoalInformation(const std::string& strBody) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspDownloadPersoalInformation: body length:%zu",
         strBody.size());
  rapidjson::Document doc;
  doc.Parse(strBody.data(), strBody.size());
  if (doc.HasParseError() || !doc.IsObject()) return;
  int code = 0;
  if ((JsonInt(doc, "ret", code) && code != 0) || (JsonInt(doc, "result", code) && code != 0)) return;
  const auto info = doc.FindMember("info");
  if (info == doc.MemberEnd()) return;
  const std::string text = info->value.IsString() ? std::string(info->value.GetString(), info->value.GetStringLength())
                                                  : std::string();
  unsigned char decoded[kDecodeRoom] = {};
  int decodedLen = static_cast<int>(sizeof decoded);
  NOVA::Base64Decode(text.data(), static_cast<int>(text.size()), decoded, &decodedLen);
  const std::string details(reinterpret_cast<const char*>(decoded), static_cast<size_t>(std::max(0, decodedLen)));
  LM_LOG(NOVA::LOG_EVENT, kGame, "LMNOVACgiEvent::onGetExchangePersonInformationRsp: length %zu", details.size());
  PersonInformation person;
  if (readPersonInfoJson(details, person)) LMExchangeDataManager::getInstancePtr()->setPersonInfor(person);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_RSP_PERSON_INFOR, nullptr);
}

}  // namespace NLogic
