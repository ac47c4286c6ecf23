// The mission items' action button, reward claim and reward panels.
#include "ActivityCenter/Mission/LMMissionItemUIBase.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <string>
#include <vector>

#include "ActivityCenter/Cgi/LMActivityCGIRequestMgr.h"
#include "ActivityCenter/Common/ActivityCenterInterface.h"
#include "ActivityCenter/Common/ActivityWidgetHelpers.h"
#include "ActivityCenter/EventBus/ActivityCenterEventManager.h"
#include "ActivityCenter/MainUI/LMActivityCenterMainUI.h"
#include "ActivityCenter/Manager/ActivityCenterManager.h"
#include "ActivityCenter/Mission/LMMissionActivityLogic.h"
#include "Source/GUI/CustomButton.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/reader/GUIReader.h"
#include "framework/DateTime.h"
#include "platform/JsonRead.h"
#include "sdk/JsonObject.h"
#include "sdk/Log/LMLog.h"
#include "sdk/Network/CurlHttp/HttpFormText.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::Button;
using cocos2d::ui::ImageView;
using cocos2d::ui::Label;
using cocos2d::ui::Widget;

namespace {

// Gives the mission widgets their shared parts: the scaled layout, the reward panels, the action
// button and the claiming of a reward. A widget fills them from records owned by
// LMMissionActivityLogic and keeps only addresses, together with the generation number at which
// they were taken; liveMission refuses an address once that number has changed. A press on the
// button either sends a claim or passes the mission's action to the event bus. The claim's answer
// comes back as an event, is read by ParseMissionGiftAnswer, marks the record as taken and sets
// off the reward display and the module's rebuild.
constexpr char kMissionItemTag[] = "ActivityCenter";
// 领奖失败，请稍后重试！ and 领奖失败，请检查网络 (GBK)
constexpr char kMissionClaimFailed[] =
    "\xC1\xEC\xBD\xB1\xCA\xA7\xB0\xDC\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3\xD6\xD8\xCA\xD4\xA3\xA1";
constexpr char kMissionClaimOtherMission[] =
    "\xC1\xEC\xBD\xB1\xCA\xA7\xB0\xDC\xA3\xAC\xC7\xEB\xBC\xEC\xB2\xE9\xCD\xF8\xC2\xE7";

// A result code that is no number is no success.
int32_t MissionReadCode(const rapidjson::Value& doc, const char* name) {
  int32_t value = -1;
  NOVA::JsonAnyNumber(doc, name, &value);
  return value;
}

void MissionReport(int nSubtype, int32_t nActivityID, int32_t nMissionID) {
  activityReport(nSubtype, {static_cast<uint32_t>(nActivityID), static_cast<uint32_t>(nMissionID)});
}

void MissionButtonTouch(Button* button, bool on) {
  button->setTouchEnabled(on);
  button->setBright(on);
}

}  // namespace

// Checks the answer in stages and stops at the first that fails, with failure naming the reason;
// on success it stays null. The codes are judged before the reward fields are looked for, so a
// refused claim without rewards is reported as a result error and not as missing parameters.
MissionGiftAnswer ParseMissionGiftAnswer(const char* pBody, size_t nLength) {
  MissionGiftAnswer answer;
  rapidjson::Document doc;
  if (pBody == nullptr) {
    answer.strParseError = "no body";
    answer.failure = "json error";
    return answer;
  }
  const lm::JsonRead read = lm::ReadJson(&doc, pBody, nLength);
  if (read != lm::JsonRead::kParsed) {
    answer.strParseError =
        read == lm::JsonRead::kTooDeep ? lm::JsonReadText(read) : rapidjson::GetParseError_En(doc.GetParseError());
    answer.failure = "json error";
    return answer;
  }
  // HasMember may be called only on an object; RapidJSON asserts otherwise.
  if (!doc.IsObject()) {
    answer.failure = "not item";
    return answer;
  }
  if (!doc.HasMember("result") || !doc.HasMember("resultstr") || !doc.HasMember("CgiRet") || !doc.HasMember("RPCRet") ||
      !doc.HasMember("ServiceRet")) {
    answer.failure = "not item";
    return answer;
  }
  answer.nResult = MissionReadCode(doc, "result");
  answer.nCgiRet = MissionReadCode(doc, "CgiRet");
  answer.nRpcRet = MissionReadCode(doc, "RPCRet");
  answer.nServiceRet = MissionReadCode(doc, "ServiceRet");
  // Success needs all four codes at 0; a code that was no number reads as -1 and fails here too.
  if (answer.nResult != 0 || answer.nCgiRet != 0 || answer.nRpcRet != 0 || answer.nServiceRet != 0) {
    answer.failure = "result error";
    return answer;
  }
  if (!doc.HasMember("RewardNum") || !doc.HasMember("RewardInfo") || !doc.HasMember("MissionID")) {
    answer.failure = "not para";
    return answer;
  }
  const rapidjson::Value& info = doc["RewardInfo"];
  if (!info.IsArray()) {
    answer.failure = "RewardInfo no array!\n";
    return answer;
  }
  NOVA::JsonAnyNumber(doc, "MissionID", &answer.nMissionID);
  int32_t rewardNum = 0;
  NOVA::JsonAnyNumber(doc, "RewardNum", &rewardNum);
  // Compared unsigned: a negative count sets no bound.
  const uint32_t bound = static_cast<uint32_t>(rewardNum);
  int stored = 0;
  // Three limits apply: the array's size, RewardNum and kMaxRewards. A RewardNum of -1 becomes
  // 4294967295, which leaves the other two. A skipped element still counts against RewardNum: with
  // RewardNum 2 and an unusable second element, one reward is stored even if a third follows.
  for (uint32_t i = 0; i < info.Size() && i < bound && stored < ActivityRewardList::kMaxRewards; ++i) {
    const rapidjson::Value& element = info[i];
    if (!element.IsObject()) continue;
    ActivityGiftInfo gift;
    if (!NOVA::JsonAnyNumber(element, "ItemID", &gift.nItemID) ||
        !NOVA::JsonAnyNumber(element, "ItemCount", &gift.nCount))
      continue;
    answer.rewards.arrRewards[stored++] = gift;
  }
  answer.rewards.nCount = stored;
  return answer;
}

LMMissionItemUIBase::LMMissionItemUIBase() {
  ActivityCenterEventManager::getInstance()->registerEvent(AC_EV_CGI_RESPONSE, this,
                                                           &LMMissionItemUIBase::OnGetMissionGiftCgiRsp);
}

LMMissionItemUIBase::~LMMissionItemUIBase() {
  // The module can drop an item during a rebuild, so the item must leave the bus here or a later
  // answer would reach a deleted object.
  if (ActivityCenterEventManager* bus = ActivityCenterEventManager::GetInstancePtr()) bus->unregisterEvent(this);
}

bool LMMissionItemUIBase::init() { return Widget::init(); }

// To be called whenever new record addresses are stored, as they hold only for the number read
// here. The logic counts from 1, so 0 marks that there was none.
void LMMissionItemUIBase::takeMissions() {
  LMMissionActivityLogic* logic = LMMissionActivityLogic::getInstance();
  m_nMissionGeneration = logic != nullptr ? logic->generation() : 0;
}

// Judges the address by the number alone and does not read through it, since it may point into
// freed memory. Example: an address taken at 7 is refused once a parse has raised the number to 8,
// even if the record did not move.
ActivityMissionItem* LMMissionItemUIBase::liveMission(ActivityMissionItem* pMission, uint32_t nGeneration) const {
  LMMissionActivityLogic* logic = LMMissionActivityLogic::getInstance();
  if (pMission == nullptr || logic == nullptr || logic->generation() != nGeneration) return nullptr;
  return pMission;
}

bool LMMissionItemUIBase::loadItemLayout(const char* fileName, const char* logName, float width) {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr) return false;
  m_fItemWidth = width;
  const std::string path = manager->m_strLayoutDir + fileName;
  m_pRoot = cocos2d::extension::GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
  if (m_pRoot == nullptr) return false;
  Widget* background = nullptr;
  // A layout without its background gives no size to fit.
  if (!getChildAs(m_pRoot, background, "ImageView_bg")) return false;
  const CCSize size = background->getSize();
  if (size.width <= 0.f) return false;
  // A background 400 wide and 95 high in a width of 600 gives scale 1.5 and an item height of 1.5
  // * (95 + 5) = 150. The added 5 is an empty strip below the background, which is raised by 5 for
  // it.
  const float scale = width / size.width;
  m_fItemHeight = scale * (size.height + 5.f);
  LM_LOG(NOVA::LOG_DEBUG, kMissionItemTag, "%s w=%f,h=%f,scale=%f\n", logName, size.width, size.height, scale);
  background->setPosition(CCPoint(0.f, 5.f));
  m_pRoot->setSize(CCSize(size.width, size.height + 5.f));
  m_pRoot->setScale(scale);
  addChild(m_pRoot);
  findRewardPanels();
  return true;
}

void LMMissionItemUIBase::findRewardPanels() {
  for (int i = 0; i < kRewardPanels; ++i) {
    // A layout may have fewer panels than kRewardPanels; fillRewardPanels passes over the null
    // ones.
    const std::string name = "Panel_with_gift" + std::to_string(i);
    getChildAs(m_pRoot, m_arrRewardPanels[i], name.c_str());
  }
}

void LMMissionItemUIBase::fillRewardPanels(const ActivityMissionItem& mission) {
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr();
  const size_t n = mission.vecReward.size();
  for (size_t i = 0; i < kRewardPanels; ++i) {
    Widget* panel = m_arrRewardPanels[i];
    if (panel == nullptr) continue;
    // Items are used again for other missions, so a panel without a reward must lose its listener
    // and be hidden, or it would still offer the earlier mission's reward. Rewards beyond
    // kRewardPanels are not shown.
    if (i >= n) {
      panel->addTouchEventListener(nullptr, nullptr);
      panel->setVisible(false);
      continue;
    }
    panel->setVisible(true);
    Label* name = nullptr;
    Label* number = nullptr;
    ImageView* icon = nullptr;
    if (!getChildAs(panel, name, "Label_name") || !getChildAs(panel, number, "Label_number") ||
        !getChildAs(panel, icon, "ImageView_icon"))
      return;
    const ActivityGiftInfo& entry = mission.vecReward[i];
    panel->addTouchEventListener(nullptr, nullptr);
    // The item id is kept as the panel's user data, where onTouchRewardIcon reads it back on
    // hover.
    panel->setUserDataInt(static_cast<unsigned>(entry.nItemID));
    panel->addTouchEventListener(this, toucheventselector(LMMissionItemUIBase::onTouchRewardIcon));
    if (host == nullptr || manager == nullptr) continue;
    ActivityGiftInfo info;
    host->getGiftInfoByID(static_cast<uint32_t>(entry.nItemID), info);
    if (info.nItemID < 0) continue;
    name->setText(info.strName);
    number->setText(formatShortNumber(entry.nCount, true));
    const std::string resolved =
        host->getValidFilePath(info.strIcon, manager->m_strImageDir + "activity_default_gift_icon.png");
    icon->loadTexture(resolved.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
    // A picture missing here is fetched by the image view and shown when it arrives.
    icon->loadTexture(info.strIcon.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
  }
}

void LMMissionItemUIBase::onTouchRewardIcon(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_HOVER_IN && type != cocos2d::ui::TOUCH_EVENT_HOVER_OUT) return;
  auto* panel = dynamic_cast<Widget*>(pSender);
  if (panel == nullptr) return;
  // Entering and leaving send the same event; m_bValue is true on entering, and m_nIntValue2
  // carries the item id.
  ActivityEventPara para;
  para.m_nIntValue = 4;
  para.m_bValue = type == cocos2d::ui::TOUCH_EVENT_HOVER_IN;
  para.m_nIntValue2 = panel->getUserDataInt();
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_ITEM_HOVER, &para);
}

void LMMissionItemUIBase::updateActionButton(Button* pButton, ActivityMissionItem* pMission) {
  ImageView* status = nullptr;
  if (pButton == nullptr || pMission == nullptr || !getChildAs(pButton, status, "Img_btn_status")) return;
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  if (manager == nullptr) return;
  // The button stores a plain record address, which onTouchActionButton must pass through
  // liveMission before use.
  pButton->setUserData(pMission);
  pButton->addTouchEventListener(this, toucheventselector(LMMissionItemUIBase::onTouchActionButton));
  // A begin time still ahead overrides the status for display only: a mission with status 3 that
  // begins tomorrow is shown as not started with its button disabled, while the record keeps 3.
  int shown = pMission->nStatus;
  if (!pMission->strBeginTime.empty() && DateTime::now() < ActivityParseTime(pMission->strBeginTime)) shown = 0;

  auto textures = [&](const char* normal, const char* pressed, const char* hover) {
    const std::string dir = manager->m_strLayoutDir;
    pButton->loadTextureNormal((dir + normal).c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
    pButton->loadTexturePressed((dir + pressed).c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
    if (auto* custom = dynamic_cast<cocos2d::ui::CustomButton*>(pButton))
      custom->loadTextureHover((dir + hover).c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
  };
  auto label = [&](const std::string& picture) {
    status->loadTexture(picture.c_str(), cocos2d::ui::UI_TEX_TYPE_FRAME_OR_FILE);
  };
  const std::string& images = manager->m_strImageDir;
  // In progress: with an action the button leads there; without one it is disabled and its picture
  // depends on the reward type.
  if (shown == 2) {
    textures("btn_mission.png", "btn_mission_click.png", "btn_mission_hover.png");
    if (!pMission->strMissionAction.empty()) {
      MissionButtonTouch(pButton, true);
      label(images + "text_go.png");
    } else {
      MissionButtonTouch(pButton, false);
      if (pMission->nRewardType == 1) label(images + "text_get_Ex.png");
      if (pMission->nRewardType == 2) label(images + "text_extract.png");
    }
  } else if (shown == 3) {
    textures("getbtn_1_normal.png", "getbtn_3_down.png", "getbtn_2_hover.png");
    MissionButtonTouch(pButton, true);
    if (pMission->nRewardType == 1) label(images + "text_get.png");
    if (pMission->nRewardType == 2) label(images + "text_extract.png");
  } else if (shown == 4) {
    MissionButtonTouch(pButton, false);
    label(images + "text_hasget.png");
  } else {
    // Reached by any status other than 2, 3 and 4, and by a begin time not yet reached.
    MissionButtonTouch(pButton, false);
    const std::string path = images + "text_notstart.png";
    ActivityCenterInterface* host = ActivityCenterInterface::GetInstancePtr();
    label(host != nullptr ? host->getValidFilePath(path, path) : path);
  }
  Label* notice = nullptr;
  if (getChildAs(pButton, notice, "Label_action_notice")) notice->setText(pMission->strRewardDeclare);
}

void LMMissionItemUIBase::onTouchActionButton(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  auto* button = dynamic_cast<Widget*>(pSender);
  if (button == nullptr) return;
  // A button set up before the records were rebuilt points at a record that is gone.
  ActivityMissionItem* mission = liveMission(static_cast<ActivityMissionItem*>(button->getUserData()));
  if (mission == nullptr) return;
  m_pCurMission = mission;
  // The number is stored beside the address because takeMissions may renew m_nMissionGeneration
  // while the claim is under way; checked against the renewed number, the old address would pass
  // as live.
  m_nCurGeneration = m_nMissionGeneration;
  LM_LOG(NOVA::LOG_DEBUG, kMissionItemTag, "touch onTouchActionButton nMissionID=%d", mission->nMissionID);
  // A waiting reward goes first: a mission with status 3 is claimed even when it also has an
  // action.
  if (mission->nStatus == 3) {
    GetMissionGiftCgiRequest(mission->nMissionID);
    return;
  }
  if (mission->strMissionAction.empty()) return;
  MissionReport(5000000, m_nActivityID, mission->nMissionID);
  ActivityEventPara para;
  para.m_nIntValue = 2;
  para.m_strValue = mission->strMissionAction;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_NOTIFICATION_OUT, &para);
}

// The result is true on every path, so it does not tell whether a request was sent. The report
// goes out only when the request manager accepted the request.
bool LMMissionItemUIBase::GetMissionGiftCgiRequest(int32_t nMissionID) {
  LM_LOG(NOVA::LOG_INFO, kMissionItemTag, "GetMissionGiftCgiRequest#start");
  ActivityCenterManager* manager = ActivityCenterManager::getInstance();
  LMActivityCGIRequestMgr* requests = LMActivityCGIRequestMgr::getInstance();
  if (manager == nullptr || requests == nullptr) return true;
  const ActivityAccountInfo& account = manager->m_accountInfo;
  // The login's texts are percent-encoded, so that none of them can add or change a field.
  using NOVA::PercentEncode;
  std::string url = manager->m_strMissionCgi;
  // The first field has no leading &, so m_strMissionCgi has to end with the character that starts
  // or continues the query.
  url += "accounttype=" + std::to_string(account.accounttype);
  url += "&cmd=submit";
  url += "&uin=" + std::to_string(account.uin);
  url += "&gameid=" + std::to_string(account.gameid);
  url += "&clienttype=" + std::to_string(account.clienttype);
  url += "&openid=" + PercentEncode(account.openid);
  url += "&openkey=" + PercentEncode(account.openkey);
  url += "&pfkey=pfKey";
  url += "&pf=" + PercentEncode(account.pf);
  url += "&paytoken=" + PercentEncode(account.paytoken);
  url += "&missionid=" + std::to_string(static_cast<uint32_t>(nMissionID));
  if (requests->request(ACTIVITY_CGI_MISSION, m_nActivityID, nMissionID, url, this))
    MissionReport(6000000, m_nActivityID, nMissionID);
  return true;
}

void LMMissionItemUIBase::showActivityTips(int nKind, const std::string& strText) {
  ActivityEventPara para;
  para.m_nIntValue = nKind;
  para.m_strValue = strText;
  ActivityCenterEventManager::getInstance()->sendEvent(AC_EV_NOTIFICATION_OUT, &para);
}

bool LMMissionItemUIBase::OnGetMissionGiftCgiRsp(void* pResponse) {
  LM_LOG(NOVA::LOG_DEBUG, kMissionItemTag, "OnGetMissionGiftCgiRsp");
  // Each failure path shows one tip and returns false, before the record, the stored rewards or
  // the two events are touched.
  auto fail = [this](const char* text) {
    showActivityTips(0, gbkToUtf8Cached(text));
    return false;
  };
  const auto* response = static_cast<const ActivityCgiResponse*>(pResponse);
  if (response == nullptr) {
    LM_LOG(NOVA::LOG_EVENT, kMissionItemTag, "NULL == pResponse. return");
    return fail(kMissionClaimFailed);
  }
  if (response->nErrorCode != 0) {
    LM_LOG(NOVA::LOG_EVENT, kMissionItemTag, "not success");
    return fail(kMissionClaimFailed);
  }
  // The body as a zero-terminated text: it is logged, and may be cut anywhere.
  const size_t length = response->data != nullptr && response->length > 0 ? static_cast<size_t>(response->length) : 0;
  // A null body or a length of 0 or less gives an empty text, which the parser turns down; a
  // negative length cast to size_t would be huge.
  const std::string body(response->data != nullptr ? response->data : "", length);
  const MissionGiftAnswer answer = ParseMissionGiftAnswer(body.c_str(), body.size());
  LM_LOG(NOVA::LOG_DEBUG, kMissionItemTag, "return str=%s,json parse=%s", NOVA::MaskSecretValues(body).c_str(),
         answer.strParseError.c_str());
  if (answer.failure != nullptr) {
    // Only a result error comes with the four codes read, so only then are they logged. The test
    // is by content, so this text must match the one set in ParseMissionGiftAnswer.
    if (std::string(answer.failure) == "result error")
      LM_LOG(NOVA::LOG_INFO, kMissionItemTag, "result error result=%d,cgiret=%d,rpcret=%d,serciceret=%d",
             answer.nResult, answer.nCgiRet, answer.nRpcRet, answer.nServiceRet);
    else
      LM_LOG(NOVA::LOG_EVENT, kMissionItemTag, "%s", answer.failure);
    return fail(kMissionClaimFailed);
  }
  // If the records were rebuilt since the press, there is no current mission: the id check and the
  // status change are skipped, and the rewards are still shown.
  if (ActivityMissionItem* current = currentMission()) {
    if (answer.nMissionID != current->nMissionID) {
      LM_LOG(NOVA::LOG_EVENT, kMissionItemTag, "nMissionID not the same!\n");
      return fail(kMissionClaimOtherMission);
    }
    // Set before the reward-taken event, because the module's rebuild sorts and draws by this
    // status: the mission moves from rank 0 to rank 2.
    current->nStatus = 4;
  }
  // Copied into a member because the event carries its address, while answer ends with this call.
  m_stRewardList = answer.rewards;
  // The module's rebuild on event 2 may drop this item: it lives to the end of the frame.
  retain();
  // The extra reference is given up when the autorelease pool is next emptied, so this method can
  // finish even if the module removes the item meanwhile.
  autorelease();
  ActivityEventPara para;
  para.m_pData = reinterpret_cast<uintptr_t>(&m_stRewardList);
  ActivityCenterEventManager* bus = ActivityCenterEventManager::getInstance();
  // The reward display is asked for first, since the second event rebuilds the list and may take
  // this item off its parent.
  bus->sendEvent(AC_EV_SHOW_REWARD, &para);
  bus->sendEvent(AC_EV_MISSION_REWARD_TAKEN, nullptr);
  return true;
}
