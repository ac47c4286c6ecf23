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
#include "GameLogic/Logic/ExchangeReplies.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/Logic/LogicNames.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/GameLogic/ItemExchangeMsgPara/ItemExchangeMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "platform/JsonRead.h"
#include "sdk/Data/NovaDataMgr.h"
#include "sdk/LMDeviceInfo.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Transaction/Command/Base64.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"

namespace NLogic {

namespace {

// Phone and ID card are each cut to this many bytes on their own: a text of 25 bytes keeps its
// first 20, and a shorter one passes whole.
constexpr int kIdRoom = 20;
// Room for the decoded details of a download. The upload lets at most 1533 bytes of JSON through,
// so whatever this class uploaded fits here.
constexpr int kDecodeRoom = 2048;

// The session the exchange requests carry, with the game id the request names.
ExchangeSession ExchangeSessionNow(int32_t gameId) {
  ExchangeSession session;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  session.account.gameId = gameId;
  session.clientVersion = NOVA::LMDeviceInfo::GetInstance()->GetClientVersionNumber();
  // The game id and client version are set before this test, so without the facade the session
  // still carries those two, while the account fields and pfKey keep their defaults.
  if (facade == nullptr) return session;
  session.account.uin = facade->getUserNumber();
  session.account.accountType = facade->getAccountType();
  session.account.clientType = facade->getClientType();
  session.account.openId = facade->getOpenId();
  session.account.openKey = facade->getOpenKey();
  session.account.pf = facade->getPf();
  session.account.payToken = facade->getPayToken();
  session.pfKey = facade->getPfKey();
  return session;
}

// The item exchange, record and limit requests name this game id; the two activity requests name
// SdkGameId instead. The two ids come from different records, so don't swap the helpers.
int32_t LobbyGameId() { return LMDataManager::GetInstancePtr()->getOuterGameData()->m_nGameID; }

// The SDK client record's game id, which the activity exchanges name.
int32_t SdkGameId() {
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  NOVA::UserInfo* user = facade != nullptr ? facade->GetUserInfo() : nullptr;
  // 0 stands for no facade or no user record yet, and the activity requests are still built with
  // it.
  return user != nullptr ? user->wGameId : 0;
}

// Returns the unpacked reply, owned by the caller, or null when Unpack gives anything but 0. The
// unpack code goes to result in both cases, because the Apply functions for records and limits
// take it as an argument. The body is a reference, so callers test their pointer first.
template <class M>
std::unique_ptr<M> UnpackExchangeReply(const NOVA::CUnknowMsgPara& body, int* result = nullptr) {
  auto message = std::make_unique<M>();
  const int unpacked = message->Unpack(body.GetData(), body.GetLength());
  if (result != nullptr) *result = unpacked;
  if (unpacked != 0) {
    LM_LOG(NOVA::LOG_ERROR, kNova, "an exchange reply of %d bytes does not unpack", body.GetLength());
    return nullptr;
  }
  return message;
}

// Tells the panels a bare result code. The parameter lives on this stack frame, so a listener must
// not keep its address.
void SendExchangeEvent(int nEventID, int nResult) {
  LMFramework::LMEventParamBase param;
  param.nResult = nResult;
  CEventManager::GetInstancePtr()->SendEvent(nEventID, &param);
}

// Without the facade nothing is sent and the caller isn't told. The para stays owned by the
// caller's unique_ptr, which destroys it when the request method returns.
void SendToService(uint16_t msgId, uint8_t service, NOVA::CMsgPara* para) {
  if (NovaGameService* facade = NovaGameService::GetInstancePtr())
    facade->SendMsgPara(msgId, 0, 0, service, para, CBehaviorExchange::kTimeoutMs, nullptr);
}

// The integer member of a JSON object; false when missing or not an integer.
bool JsonInt(const rapidjson::Value& object, const char* name, int& out) {
  const auto it = object.FindMember(name);
  // IsInt holds just for whole numbers that fit 32 signed bits: "5" in quotes, 1.0 and 3000000000
  // all give false. On false, out is left untouched, so a caller's preset value survives.
  if (it == object.MemberEnd() || !it->value.IsInt()) return false;
  out = it->value.GetInt();
  return true;
}

// A missing member, one of another type and an empty text all come back as the empty string. The
// explicit length keeps a text with an embedded zero byte whole.
std::string JsonString(const rapidjson::Value& object, const char* name) {
  const auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsString()) return std::string();
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace

// Joins the three ways in: panel events go to the onReq methods, web answers to OnCgiRsp and
// server messages to OnRecvMsg. A new message id has to be added both to this list and to the
// switch in OnRecvMsg.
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
    // The handler is registered even when there is no facade; just the notify registration is
    // skipped then.
    if (facade != nullptr) facade->RegisterNotifyMsgId(id);
  }
}

// Merges the panel's request with the stored ID card into one order, fills the server message from
// it and sends it. The answer comes back through OnRecvMsg to onRspExchangeStuff, which raises the
// same event as the refusal below.
int CBehaviorExchange::onReqExchangeStuff(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "NLogic::CBehaviorExchange::onReqExchangeStuff");
  const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  // The request travels by address in pParam. The static_cast can't check what lies there, so the
  // sender must point it at an ExchangeInformationReq that stays alive during the dispatch.
  const auto* req = base != nullptr ? static_cast<const ExchangeInformationReq*>(base->pParam) : nullptr;
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (req == nullptr || facade == nullptr) return 0;
  // Just the ID card is taken from the stored details; phone and messenger number come from the
  // panel's request.
  const PersonInformation person = LMExchangeDataManager::getInstancePtr()->getPersonInfor();
  ItemExchangeOrder order;
  order.exchangeId = req->iExchangeID;
  order.sourceItemNum = req->iSourceItemNum;
  order.sourceItemId = req->iSourceItemID;
  order.destItemNum = req->iDestItemNum;
  order.destItemId = req->iDestItemID;
  // Phone and ID card are cut to their fields; no messenger number is 0.
  order.phone = req->strPhone.substr(0, kIdRoom);
  order.idCard = person.idCardNo.substr(0, kIdRoom);
  order.messenger = req->strPingo.empty() ? std::string("0") : req->strPingo;
  auto msg = std::make_unique<ItemExchangeMsgPara::CRequestItemExchange>();
  if (!FillItemExchangeRequest(*msg, ExchangeSessionNow(LobbyGameId()), order)) {
    // A messenger number whose low 32 bits would name another account, or an open id that
    // does not fit: refused, and the panel told so that it stops waiting.
    SendExchangeEvent(LM_EV_LGE_RSP_EXCAHGNE_STUFF, -1);
    return 0;
  }
  // Of the personal texts only the lengths are written, never their content; keep it so when
  // adding fields.
  LM_LOG(NOVA::LOG_EVENT, kGame,
         "CBehaviorExchange::onReqExchangeStuff exId = %d,src = %d | %d, dst = %d | %d, pingo length = %zu, IDCard "
         "length = %zu, phone length = %zu",
         req->iExchangeID, req->iSourceItemID, req->iSourceItemNum, req->iDestItemID, req->iDestItemNum,
         req->strPingo.size(), person.idCardNo.size(), req->strPhone.size());
  // The monitor starts after the order was accepted and just before it is sent, so a refused order
  // starts none. onRspExchangeStuff reports under the same kind and id.
  facade->StartMonitor(kMonitorKind, kMonitorExchange, std::string());
  SendToService(kExchangeMsgId, kWarehouseService, msg.get());
  return 0;
}

int CBehaviorExchange::onReqExchangeRecord(int, LMFramework::LMEventParam* pParam) {
  const auto* base = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  if (base == nullptr) return 0;
  LM_LOG(NOVA::LOG_INFO, kGame, "%s", "NLogic::CBehaviorExchange::onReqExchangeRecord");
  auto msg = std::make_unique<ItemExchangeMsgPara::CRequestFetchExchangeRecord>();
  // The two integer parameters of the event go to the filler as they came, and nothing is sent
  // when it refuses them. The answer ends in onRspExchangeRecord.
  if (FillExchangeRecordRequest(*msg, ExchangeSessionNow(LobbyGameId()), base->nParam1, base->nParam2))
    SendToService(kRecordMsgId, kInfoService, msg.get());
  return 0;
}

void CBehaviorExchange::reqFetchExchangeCfg() {
  auto msg = std::make_unique<ItemExchangeMsgPara::CRequestFetchExchangeCfg>();
  // The text kept from the last limits reply goes back to the server unread.
  // onExtraExchangeItemRsp hands this same member to ApplyExchangeCfg, so both must keep using one
  // place.
  const std::string& kept = LMExchangeDataManager::getInstancePtr()->m_strCfgTransparent;
  if (FillExchangeCfgRequest(*msg, ExchangeSessionNow(LobbyGameId()), kept))
    SendToService(kConfigMsgId, kWarehouseService, msg.get());
}

// Unlike the item exchange, this goes to the info service and names the SDK's game id. The reply
// is handed on whole by onRspActivity.
void CBehaviorExchange::reqFetchActivityItemExchangeInfo(const std::vector<int32_t>& exchangeIds) {
  auto msg = std::make_unique<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoReq>();
  if (FillActivityExchangeInfoRequest(*msg, ExchangeSessionNow(SdkGameId()), exchangeIds))
    SendToService(kActivityInfoMsgId, kInfoService, msg.get());
}

void CBehaviorExchange::reqActivityItemExchange(int32_t exchangeId) {
  auto msg = std::make_unique<ItemExchangeMsgPara::CActivityItemExchangeReq>();
  if (FillActivityExchangeRequest(*msg, ExchangeSessionNow(SdkGameId()), exchangeId))
    SendToService(kActivityExchangeMsgId, kInfoService, msg.get());
}

void CBehaviorExchange::OnRecvMsg(int nResult, const NOVA::CMsgHead* pMsgHead, const NOVA::CUnknowMsgPara* pMsg) {
  if (pMsgHead == nullptr) return;
  // A body with no data or no length counts as absent, so the handlers below need to test only for
  // a null pointer before unpacking.
  const bool hasBody = pMsg != nullptr && pMsg->GetData() != nullptr && pMsg->GetLength() > 0;
  const NOVA::CUnknowMsgPara* body = hasBody ? pMsg : nullptr;
  // The unsigned 16-bit form keeps an id from turning negative in the comparison with the case
  // constants.
  const auto id = static_cast<uint16_t>(pMsgHead->shMsgID);
  switch (id) {
    case kExchangeMsgId: onRspExchangeStuff(nResult, body); break;
    case kRecordMsgId: onRspExchangeRecord(nResult, body); break;
    case kConfigMsgId:
      // The limits have no failure path: nResult is not looked at, and without a body nothing
      // happens and the stored limits stay.
      if (body != nullptr) onExtraExchangeItemRsp(*body);
      break;
    case kActivityInfoMsgId:
    // Both activity replies share one handler; the id passed along picks the reply type and the
    // event.
    case kActivityExchangeMsgId: onRspActivity(nResult, body, id); break;
    default: break;
  }
}

void CBehaviorExchange::onRspExchangeStuff(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "NLogic::CBehaviorExchange::onRspExchangeStuff");
  std::unique_ptr<ItemExchangeMsgPara::CResponseItemExchange> rsp;
  if (nResult == 0 && pMsg != nullptr) rsp = UnpackExchangeReply<ItemExchangeMsgPara::CResponseItemExchange>(*pMsg);
  if (rsp == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspExchangeStuff nResult = %d", nResult);
    // A failure must not reach the panel as 0. A transport error of 5 is passed on as 5, while a
    // transport result of 0 with an empty or unreadable body becomes -1.
    SendExchangeEvent(LM_EV_LGE_RSP_EXCAHGNE_STUFF, nResult != 0 ? nResult : -1);
    return;
  }
  IItemQuery* items = nullptr;
  // The items are asked for again after any readable reply, also when the server's own result is a
  // refusal.
  if (getBehavior(&items)) items->reqQueryItems();
  // Declared outside the branch that takes its address, so that it is still alive when SendEvent
  // runs.
  ExchangeInformationRsp info = ExchangeInformationFrom(*rsp);
  LMFramework::LMEventParamBase param;
  param.nResult = rsp->nResultID;
  // The record travels by address (never in an integer field) and lives for the dispatch.
  if (rsp->nResultID == 0) param.pParam = &info;
  // The description goes along even on a refusal, when pParam stays null; listeners must test
  // pParam before reading the record.
  param.strParam1 = info.strDesc;
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspExchangeStuff result = %d", rsp->nResultID);
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspExchangeStuff DstItemId = %d,num = %d", info.iDestItemID,
         info.iDestItemNum);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_RSP_EXCAHGNE_STUFF, &param);
  if (NovaGameService* facade = NovaGameService::GetInstancePtr()) {
    const std::string text =
        "iExchangeID=" + std::to_string(rsp->iExchangeID) + "&iDestItemID=" + std::to_string(rsp->iDestItemID);
    // Reports the server's result, not the transport's, which is already known to be 0 here.
    facade->ReportMonitor(kMonitorKind, kMonitorExchange, rsp->nResultID, "", text.c_str());
  }
  // The limits are fetched afresh because an exchange can use some of them up. This comes last,
  // after the panels have had their answer.
  reqFetchExchangeCfg();
}

void CBehaviorExchange::onRspExchangeRecord(int nResult, const NOVA::CUnknowMsgPara* pMsg) {
  // Starts as a failure and is replaced by the server's result only once the reply unpacks. With
  // transport result 0 and no body, the panel gets -1.
  int result = nResult != 0 ? nResult : -1;
  if (nResult == 0 && pMsg != nullptr) {
    int unpacked = -1;
    if (auto rsp = UnpackExchangeReply<ItemExchangeMsgPara::CResponseFetchExchangeRecord>(*pMsg, &unpacked)) {
      result = rsp->nResultID;
      // A refusal by ApplyExchangeRecords is only logged; the event still carries the server's
      // nResultID.
      if (!ApplyExchangeRecords(unpacked, *rsp, *LMExchangeDataManager::getInstancePtr()))
        LM_LOG(NOVA::LOG_ERROR, kNova, "CBehaviorExchange::onRspExchangeRecord ret = %d", rsp->nResultID);
    }
  }
  // Reached on every path, so a panel waiting for its records hears about failures too.
  SendExchangeEvent(LM_EV_LGE_RSP_EXCHANGE_RECORD, result);
}

void CBehaviorExchange::onExtraExchangeItemRsp(const NOVA::CUnknowMsgPara& body) {
  int unpacked = -1;
  auto rsp = UnpackExchangeReply<ItemExchangeMsgPara::CResponseFetchExchangeCfg>(body, &unpacked);
  if (rsp == nullptr) return;
  LM_LOG(NOVA::LOG_EVENT, kGame, "onExtraExchangeItemRsp resultID = %d", rsp->nResultID);
  LMExchangeDataManager* data = LMExchangeDataManager::getInstancePtr();
  // Stores the limits and gets the address of the transparent text, which the next
  // reqFetchExchangeCfg sends. When nothing was applied, the method ends without an event.
  const ExchangeCfgOutcome outcome = ApplyExchangeCfg(unpacked, *rsp, *data, &data->m_strCfgTransparent);
  if (!outcome.applied) return;
  // The count comes from the network, so it is held between 0 and the array's size before it is
  // used as a loop bound. A count of -3 gives no turns, and one beyond the array stops at its last
  // entry.
  const int count = std::clamp<int>(rsp->nCfgNum, 0, static_cast<int>(std::size(rsp->astExchangeCfg)));
  for (int i = 0; i < count; ++i) {
    // This loop only writes the log. An entry whose number of dynamic records is not exactly 1 is
    // passed over here, but that has no effect on the event.
    if (rsp->astExchangeCfg[i].nDynamicCfgNum != 1) continue;
    const auto& limit = rsp->astExchangeCfg[i].stDynamicCfg[0];
    LM_LOG(NOVA::LOG_INFO, kGame,
           "exchange dynamic config, iLimitRemain=%d, iLimitTotal=%d, iPersonRemain=%d, iPersonTotal=%d",
           limit.iLimitRemain, limit.iLimitTotal, limit.iPersonRemain, limit.iPersonTotal);
  }
  LMFramework::LMEventParamBase param;
  param.bParam1 = outcome.anyDynamic;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_LIMIT_EXCHANGE_CONFIG_RSP, &param);
}

void CBehaviorExchange::onRspActivity(int nResult, const NOVA::CUnknowMsgPara* pMsg, int nMsgId) {
  // Chosen before the reply is looked at, because success and failure raise the same event and
  // differ just in the parameter.
  const int eventId = nMsgId == kActivityInfoMsgId ? LM_EV_UI_FETCH_ACT_EXCHANGE_INFO_RSP : LM_EV_UI_ACT_EXCHANGE;
  CEventManager* events = CEventManager::GetInstancePtr();
  if (nResult == 0 && pMsg != nullptr) {
    // The reply object travels by address in pParam, for the dispatch only.
    LMFramework::LMEventParamBase param;
    // Both owners are declared outside the branches, so the reply that pParam points at lives
    // until SendEvent has returned. Moving them inward would leave a dangling address.
    std::unique_ptr<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp> info;
    std::unique_ptr<ItemExchangeMsgPara::CActivityItemExchangeRsp> exchange;
    if (nMsgId == kActivityInfoMsgId) {
      info = UnpackExchangeReply<ItemExchangeMsgPara::CFetchActivityItemExchangeInfoRsp>(*pMsg);
      param.pParam = info.get();
    } else {
      exchange = UnpackExchangeReply<ItemExchangeMsgPara::CActivityItemExchangeRsp>(*pMsg);
      param.pParam = exchange.get();
    }
    // A reply that does not unpack leaves pParam null and falls through to the failure event
    // below.
    if (param.pParam != nullptr) {
      events->SendEvent(eventId, &param);
      return;
    }
  }
  // Failure carries no parameter at all, so listeners must accept null. It is also posted, whereas
  // a good reply is sent directly, as its object lives only in this call.
  events->PostEvent(eventId, nullptr);
}

std::string CBehaviorExchange::makePersonInfoJson(const PersonInformation& info) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  // These keys are the stored format: readPersonInfoJson looks for the same names, such as "ident"
  // for the ID card and "post" for the zip code. Change both methods together.
  const std::pair<const char*, const std::string*> members[] = {{"name", &info.name},
                                                                {"ident", &info.idCardNo},
                                                                {"phone", &info.phoneNum},
                                                                {"address", &info.address},
                                                                {"post", &info.zipCode}};
  for (const auto& member : members) {
    writer.Key(member.first);
    // The writer escapes quotes, backslashes and control characters, so free text in a name or
    // address can't break the object.
    writer.String(member.second->data(), static_cast<rapidjson::SizeType>(member.second->size()));
  }
  writer.Key("sex");
  // A fixed value that is not taken from the details; readPersonInfoJson does not read it back.
  writer.String("0");
  writer.Key("pingo");
  writer.String(info.pingo.data(), static_cast<rapidjson::SizeType>(info.pingo.size()));
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool CBehaviorExchange::readPersonInfoJson(const std::string& text, PersonInformation& out) {
  rapidjson::Document doc;
  const lm::JsonRead read = lm::ReadJson(&doc, text.data(), text.size());
  // A text that parses but is an array or a bare number is refused as well. On false, out is
  // untouched, and only the too-deep case is logged here.
  if (read != lm::JsonRead::kParsed || !doc.IsObject()) {
    if (read == lm::JsonRead::kTooDeep)
      LM_LOG(NOVA::LOG_ERROR, kGame, "the personal details are refused: they %s", lm::JsonReadText(read));
    return false;
  }
  // Cleared first, so a member missing from the text ends up empty instead of keeping an older
  // value.
  out = PersonInformation();
  out.pingo = JsonString(doc, "pingo");
  out.name = JsonString(doc, "name");
  out.phoneNum = JsonString(doc, "phone");
  out.address = JsonString(doc, "address");
  out.zipCode = JsonString(doc, "post");
  out.idCardNo = JsonString(doc, "ident");
  // Set for any JSON object: even {} gives true, with all texts empty and the details marked as
  // saved.
  out.bSave = true;
  return true;
}

int CBehaviorExchange::onReqSavePersonInformation(int, LMFramework::LMEventParam*) {
  const std::string json = makePersonInfoJson(LMExchangeDataManager::getInstancePtr()->getPersonInfor());
  LM_LOG(NOVA::LOG_EVENT, kGame, "LMNOVACgiEvent::onRequestSaveExchangePersonInforamtion: info length:%zu",
         json.size());
  // Base64 grows by a third: more than 2047 characters is refused, never cut into invalid text.
  if ((json.size() + 2) / 3 * 4 > static_cast<size_t>(kMaxUploadBase64)) {
    // The limit in numbers: 1533 bytes make 511 groups of three and 2044 characters, which pass;
    // 1534 bytes start group 512 and make 2048, which is over 2047.
    LM_LOG(NOVA::LOG_ERROR, kGame, "the personal details are too long to upload (%zu bytes)", json.size());
    sendUploadAnswer(-1);
    return 0;
  }
  char encoded[kMaxUploadBase64 + 1] = {};
  // Goes in as the room of the buffer and comes out as the length written, which the body below
  // relies on. The buffer has one byte more than the largest text allowed.
  int encodedLen = static_cast<int>(sizeof encoded);
  NOVA::Base64Encode(reinterpret_cast<const unsigned char*>(json.data()), static_cast<int>(json.size()), encoded,
                     &encodedLen);
  NovaGameService* facade = NovaGameService::GetInstancePtr();
  if (facade == nullptr) return 0;
  // Base64 uses +, / and =, which mean something else in a form body, where a plain + reads as a
  // space. Hence the URL encoding on top.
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
  // The command stands in the query and the body is empty, whereas the upload puts its command and
  // data in the body. The differing CGI ids let OnCgiRsp tell the two answers apart.
  facade->SendCgiRequest(kDownloadCgiId, facade->getCgiBaseUrl() + kRegisterInfoPath + "?cmd=101", std::string(),
                         kCgiRequestType, kWebTimeoutSec, 0);
}

void CBehaviorExchange::OnCgiRsp(int nCgiId, int bSuccess, int nResponseCode, const std::string& strResponse) {
  (void)bSuccess;
  // bSuccess plays no part: the upload is judged by its response code and body, the download by
  // its body alone.
  if (nCgiId == kUploadCgiId) onRspUploadPersonalInformation(nResponseCode, strResponse);
  if (nCgiId == kDownloadCgiId) onRspDownloadPersoalInformation(strResponse);
}

// Used both for a local refusal of too long details and for the web answer, so the panel waits for
// just one event.
void CBehaviorExchange::sendUploadAnswer(int nResult) {
  SendExchangeEvent(LM_EV_LGE_CGI_RSP_UPLOAD_PERSON_INFORMATION, nResult);
}

void CBehaviorExchange::onRspUploadPersonalInformation(int nResponseCode, const std::string& strBody) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspUploadPersonalInformation: body length:%zu", strBody.size());
  // The response code stands unless the body is an object with an integer "result". A code of 200
  // with {"result":0} reports 0, while 200 with unreadable text reports 200.
  int result = nResponseCode;
  rapidjson::Document doc;
  const lm::JsonRead read = lm::ReadJson(&doc, strBody.data(), strBody.size());
  if (read == lm::JsonRead::kTooDeep)
    LM_LOG(NOVA::LOG_ERROR, kGame, "the upload answer is refused: it %s", lm::JsonReadText(read));
  int value = 0;
  if (read == lm::JsonRead::kParsed && doc.IsObject() && JsonInt(doc, "result", value)) {
    LM_LOG(NOVA::LOG_EVENT, kGame, "result=%d", value);
    result = value;
  }
  sendUploadAnswer(result);
}

// Unwraps two layers: the answer is a JSON object, and its "info" member is Base64 text holding a
// second JSON object with the details.
void CBehaviorExchange::onRspDownloadPersoalInformation(const std::string& strBody) {
  LM_LOG(NOVA::LOG_EVENT, kGame, "CBehaviorExchange::onRspDownloadPersoalInformation: body length:%zu", strBody.size());
  rapidjson::Document doc;
  const lm::JsonRead read = lm::ReadJson(&doc, strBody.data(), strBody.size());
  if (read != lm::JsonRead::kParsed || !doc.IsObject()) {
    LM_LOG(NOVA::LOG_ERROR, kGame, "the personal-details answer is refused: it %s",
           read == lm::JsonRead::kParsed ? "is no object" : lm::JsonReadText(read));
    return;
  }
  int code = 0;
  // Either member can report a failure, and one that is missing does not count.
  // {"ret":0,"result":3} stops here, while an answer with neither goes on. The stored details stay
  // as they were.
  if ((JsonInt(doc, "ret", code) && code != 0) || (JsonInt(doc, "result", code) && code != 0)) return;
  const auto info = doc.FindMember("info");
  if (info == doc.MemberEnd()) return;
  const std::string text =
      info->value.IsString() ? std::string(info->value.GetString(), info->value.GetStringLength()) : std::string();
  unsigned char decoded[kDecodeRoom] = {};
  // Room on the way in, decoded length on the way out.
  int decodedLen = static_cast<int>(sizeof decoded);
  NOVA::Base64Decode(text.data(), static_cast<int>(text.size()), decoded, &decodedLen);
  // A negative length is raised to 0 first, since cast to size_t it would become a huge one.
  const std::string details(reinterpret_cast<const char*>(decoded), static_cast<size_t>(std::max(0, decodedLen)));
  LM_LOG(NOVA::LOG_EVENT, kGame, "LMNOVACgiEvent::onGetExchangePersonInformationRsp: length %zu", details.size());
  PersonInformation person;
  // The stored details are replaced only when the decoded text is a JSON object.
  if (readPersonInfoJson(details, person)) LMExchangeDataManager::getInstancePtr()->setPersonInfor(person);
  // Sent whether or not new details were stored, and without a parameter, so listeners have to
  // read them from LMExchangeDataManager.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_RSP_PERSON_INFOR, nullptr);
}

}  // namespace NLogic
