// The prize activities' requests and answers.
#include "ActivityCenter/Prize/LMPrizeActivityLogic.h"

#include <rapidjson/error/en.h>

#include <memory>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/Common/ActivityCommon.h"
#include "ActivityCenter/Config/ActivityCenterConfigStore.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "platform/JsonRead.h"
#include "sdk/JsonObject.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

namespace {

// Sends the prize service's status and draw requests and turns each answer into stored state and
// bus events. A request is built from the activity's record and the login data and handed to the
// request manager; the answer comes back through the event bus, is parsed in one step, and ends as
// a message event or a success event. Successful answers also update the owned status list and the
// shared record in the config store, before the events that make listeners look at them.
constexpr char kPrizeTag[] = "LMPrizeActivityLogic";
// GBK bytes written as escapes, so they don't depend on the encoding of the source; callers
// convert them with gbkToUtf8Cached before raising them.
constexpr char kPlTextNetError[] =
    "\xCD\xF8\xC2\xE7\xB4\xED\xCE\xF3\xA3\xAC\xC7\xEB\xBC\xEC\xB2\xE9\xCD\xF8\xC2\xE7";  // 网络错误，请检查网络
constexpr char kPlTextBadAnswer[] = "\xB7\xB5\xBB\xD8\xB2\xCE\xCA\xFD\xB4\xED\xCE\xF3\xA3\xA1";  // 返回参数错误！
constexpr char kPlTextBusy[] =
    "\xBB\xEE\xB6\xAF\xBF\xAA\xD0\xA1\xB2\xEE\xC1\xCB\xA3\xAC\xD5\xFD\xD4\xDA\xC6\xB4\xC3\xFC\xB8\xCF\xBB\xD8\xC0\xB4"
    "\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF2\xD4\xD9\xCA\xD4";  // 活动开小差了，正在拼命赶回来，请稍候再试

// The logic the manager makes at its construction.
const bool kPrizeLogicInstalled = [] {
  // Runs during static initialisation; the bool exists only to give the lambda a place to run.
  setPrizeActivityLogicMaker([] { return std::unique_ptr<IPrizeActivityLogic>(new LMPrizeActivityLogic()); });
  return true;
}();

}  // namespace

// bUsable is set last, so each early return leaves it false while some fields may already be
// filled. Callers must test bUsable before reading the rest.
PrizeAnswer ParsePrizeAnswer(const char* pBody, size_t nLength) {
  PrizeAnswer answer;
  rapidjson::Document doc;
  const lm::JsonRead read = lm::ReadJson(&doc, pBody, pBody != nullptr ? nLength : 0);
  if (read != lm::JsonRead::kParsed) {
    // Too deep a nesting is ReadJson's own result, so its text comes from there and not from
    // rapidjson's error code.
    answer.strParseError =
        read == lm::JsonRead::kTooDeep ? lm::JsonReadText(read) : rapidjson::GetParseError_En(doc.GetParseError());
    return answer;
  }
  // Valid JSON of another type, such as an array, leaves the answer unusable with an empty
  // strParseError.
  if (!doc.IsObject()) return answer;
  // Every required key must be there as an integer; an answer that breaks this is unusable.
  if (!NOVA::JsonInt(doc, "ret", &answer.nRet) || !NOVA::JsonInt(doc, "activityid", &answer.nActivityID) ||
      !NOVA::JsonInt(doc, "target", &answer.nTarget) || !NOVA::JsonInt(doc, "total_cnt", &answer.nTotalCount) ||
      !NOVA::JsonInt(doc, "progress", &answer.nProgress) || !NOVA::JsonInt(doc, "max_cnt", &answer.nMaxCount) ||
      !NOVA::JsonInt(doc, "used_cnt", &answer.nUsedCount))
    return answer;
  // The index is optional: its absence marks an answer without a draw result. A present index that
  // is no integer rejects the whole answer, so it can't pass for a plain status.
  if (NOVA::JsonMember(doc, "reward_idx") != nullptr) {
    int32_t idx = 0;
    if (!NOVA::JsonInt(doc, "reward_idx", &idx)) return answer;
    answer.nRewardIdx = idx;
  }
  NOVA::JsonString(doc, "msg", &answer.strMsg);
  const rapidjson::Value* playerItems = NOVA::JsonMember(doc, "player_item_num");
  // The three cost keys count only together. nCostItemID may be filled even when a later key is
  // missing, so read the cost fields only when bHasCost is true.
  if (NOVA::JsonInt(doc, "cost_item_id", &answer.nCostItemID) &&
      NOVA::JsonInt(doc, "cost_item_num", &answer.nCostItemNum) && playerItems != nullptr && playerItems->IsInt64()) {
    answer.llPlayerItemNum = playerItems->GetInt64();
    answer.bHasCost = true;
  }
  answer.bUsable = true;
  return answer;
}

LMPrizeActivityLogic::LMPrizeActivityLogic() {
  // The handler captures this, so the registration must not outlive the object; the destructor
  // removes it.
  ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_CGI_RESPONSE, this, [this](void* pParam) {
    return OnGetPrizeCgiRsp(static_cast<const ActivityCgiResponse*>(pParam));
  });
}

LMPrizeActivityLogic::~LMPrizeActivityLogic() {
  // The bus pointer may be null here, in which case there is nothing to unregister from.
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
  clearPrizeStatus();
}

void LMPrizeActivityLogic::clearPrizeStatus() {
  // Pointers obtained earlier from findPrizeStatus dangle after this.
  for (PrizeStatus* status : m_vecPrizeStatus) delete status;
  m_vecPrizeStatus.clear();
}

PrizeStatus* LMPrizeActivityLogic::findPrizeStatus(int32_t nActivityID) {
  for (PrizeStatus* status : m_vecPrizeStatus)
    if (status->nActivityID == nActivityID) return status;
  return nullptr;
}

bool LMPrizeActivityLogic::GetPrizeCgiRequest(int nCmd, int32_t nActivityID) {
  LM_LOG(NOVA::LOG_INFO, kPrizeTag, "GetPrizeCgiRequest#start uActivityID:%d", nActivityID);
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr) return false;
  // Stays 0 and is sent as configid=0 when the manager has no entry for the activity.
  int32_t nConfigID = 0;
  auto it = manager->m_mapPrizeConfigID.find(nActivityID);
  if (it != manager->m_mapPrizeConfigID.end()) nConfigID = it->second;
  const ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(nActivityID);
  // The query needs the record's award list, so without a record no request is made.
  if (record == nullptr) return false;
  const ActivityAccountInfo& account = manager->m_accountInfo;
  // The texts are percent-encoded: the award list comes from the server's records and the keys
  // from the login, and none of them may add or change a field of the query (a "&cmd=2" in the
  // award list would turn a status query into a draw).
  using NOVA::PercentEncode;
  // The activity id goes out unsigned: an id of -1 would be written as 4294967295.
  const std::string url =
      manager->m_strLotteryCgi + "accounttype=" + std::to_string(account.accounttype) + "&cmd=" + std::to_string(nCmd) +
      "&uin=" + std::to_string(account.uin) + "&gameid=" + std::to_string(account.gameid) +
      "&clienttype=" + std::to_string(account.clienttype) + "&openid=" + PercentEncode(account.openid) +
      "&openkey=" + PercentEncode(account.openkey) + "&pfkey=pfKey" + "&pf=" + PercentEncode(account.pf) +
      "&paytoken=" + PercentEncode(account.paytoken) + "&webskey=" + PercentEncode(account.webskey) +
      "&activityid=" + std::to_string(static_cast<uint32_t>(nActivityID)) +
      "&iteminfo=" + PercentEncode(record->awardlist()) + "&configid=" + std::to_string(nConfigID);
  // The session keys of the query never reach the log.
  LM_LOG(NOVA::LOG_DEBUG, kPrizeTag, "GetPrizeCgiRequest.request URL = %s", NOVA::MaskSecretValues(url).c_str());
  LMActivityCGIRequestMgr* requests = LMActivityCGIRequestMgr::getInstance();
  return requests != nullptr && requests->request(ACTIVITY_CGI_PRIZE, nActivityID, 0, url, this);
}

void LMPrizeActivityLogic::raiseMessage(const std::string& strText) {
  // The parameter lives on this stack frame, so a handler must copy what it wants to keep.
  ActivityEventPara para;
  para.m_nIntValue = 0;
  para.m_strValue = strText;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_PRIZE_MESSAGE, &para);
}

// Returns false for a failed transfer, an unusable answer and the codes 2 and 8; other refusals by
// the service count as handled and return true.
bool LMPrizeActivityLogic::OnGetPrizeCgiRsp(const ActivityCgiResponse* pResponse) {
  LM_LOG(NOVA::LOG_INFO, kPrizeTag, "OnGetPrizeCgiRsp#start");
  if (pResponse == nullptr) {
    LM_LOG(NOVA::LOG_INFO, kPrizeTag, "NULL == pResponse. return");
    raiseMessage(gbkToUtf8Cached(kPlTextNetError));
    return false;
  }
  if (pResponse->nErrorCode != 0) {
    LM_LOG(NOVA::LOG_INFO, kPrizeTag, "pResponse->nErrorCode != 0. return");
    raiseMessage(gbkToUtf8Cached(kPlTextNetError));
    return false;
  }
  // A null buffer or a length of zero or less becomes an empty body, which then fails to parse and
  // raises the bad-answer text. Casting a negative length directly would give a huge size.
  const size_t length =
      pResponse->data != nullptr && pResponse->length > 0 ? static_cast<size_t>(pResponse->length) : 0;
  const std::string body(pResponse->data != nullptr ? pResponse->data : "", length);
  const PrizeAnswer answer = ParsePrizeAnswer(body.c_str(), body.size());
  // The answer can carry the player's identifiers: the logged copy is masked.
  LM_LOG(NOVA::LOG_INFO, kPrizeTag, "return str=%s,json parse=%s", NOVA::MaskSecretValues(body).c_str(),
         answer.strParseError.empty() ? "No error." : answer.strParseError.c_str());
  if (!answer.bUsable) {
    raiseMessage(gbkToUtf8Cached(kPlTextBadAnswer));
    return false;
  }
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
  PrizeStatus* status = findPrizeStatus(answer.nActivityID);
  ActivityCenterConfig* record = ActivityCenterConfigStore::getInstance()->findConfig(answer.nActivityID);
  if (answer.nRet != 0) {
    LM_LOG(NOVA::LOG_INFO, kPrizeTag, "return=%d,=%s\n", answer.nRet, answer.strMsg.c_str());
    // These two codes show the fixed busy text instead of the service's msg, then request the
    // configuration again.
    if (answer.nRet == 2 || answer.nRet == 8) {
      raiseMessage(gbkToUtf8Cached(kPlTextBusy));
      bus->sendEvent(AC_EV_REQUEST_CONFIG, nullptr);
      bus->sendEvent(AC_EV_READ_STATE_CHANGED, nullptr);
      return false;
    }
    std::string text = answer.strMsg;
    // Without a reward index the message event is still sent, but with empty text. With one, code
    // 3 also sets the record's remaining draws to 0, provided an earlier answer created a status.
    if (!answer.nRewardIdx) {
      text.clear();
    } else if (answer.nRet == 3 && status != nullptr && record != nullptr) {
      record->set_leftgetcount(0);
    }
    raiseMessage(text);
    return true;
  }
  if (status == nullptr) {
    status = new PrizeStatus();
    m_vecPrizeStatus.push_back(status);
  }
  status->nActivityID = answer.nActivityID;
  status->nTarget = answer.nTarget;
  status->nProgress = answer.nProgress;
  status->nMaxCount = answer.nMaxCount;
  status->nUsedCount = answer.nUsedCount;
  // An answer without cost data keeps the cost from before; on a new status nCostItemID therefore
  // stays -1.
  if (answer.bHasCost) {
    status->nCostItemID = answer.nCostItemID;
    status->llPlayerItemNum = answer.llPlayerItemNum;
    status->nCostItemNum = answer.nCostItemNum;
  }
  const uint32_t total = static_cast<uint32_t>(answer.nTotalCount);
  const uint32_t used = static_cast<uint32_t>(answer.nUsedCount);
  // The comparison prevents unsigned wrap-around: 5 total and 3 used leave 2, while 3 total and 5
  // used leave 0 instead of 4294967294.
  const uint32_t left = total >= used ? total - used : 0;
  if (record != nullptr) {
    record->set_leftgetcount(static_cast<int32_t>(left));
    record->set_redflag(left > 0 ? 2 : 1);
  }
  bus->sendEvent(AC_EV_RED_FLAG_CHANGED, nullptr);
  LM_LOG(NOVA::LOG_EVENT, kPrizeTag, "activityid=%u,totalstep=%d,finishstep=%d,totalcount=%d,leftCount=%u\n",
         static_cast<uint32_t>(answer.nActivityID), answer.nTarget, answer.nProgress, answer.nTotalCount, left);
  ActivityEventPara para;
  para.m_nIntValue = answer.nActivityID;
  // True means a status without a draw result; false means m_nIntValue2 carries the winning index.
  para.m_bValue = !answer.nRewardIdx.has_value();
  if (answer.nRewardIdx) {
    para.m_nIntValue2 = static_cast<uint32_t>(*answer.nRewardIdx);
    LM_LOG(NOVA::LOG_EVENT, kPrizeTag, "nowindex=%d\n", *answer.nRewardIdx);
  }
  bus->sendEvent(AC_EV_PRIZE_SUCCESS, &para);
  return true;
}
