// The operating panel's icons switched at run time (show/hide requests of other panels and of
// the operations SDK, and the SDK's information about its functions), the bean bank's floating
// button with its add-beans animation and tips, and the bean field's entry with its count-down.
#include <algorithm>
#include <string>
#include <vector>

#include "ConfigTables/Config/ConfigManager.h"
#include "ConfigTables/Config/LMConfigDataBase.h"
#include "Data/Sub/BankruptCareInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/BehaviorOuterRoom.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/CustomButton.h"
#include "Source/GUI/UIUtils.h"
#include "engine/core/base/CCArray.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"
#include "framework/Base/FakeUrlOps.h"

namespace NDisplay {

namespace {

using cocos2d::CCPoint;
using cocos2d::ui::Widget;

// Keeps the icons as items in vec_PositionInfo and m_vecLeftInfo; requests and answers change an
// item, and the layouts are then rebuilt. The bean animation spans several events:
// onStorageTankAdd floats a copy of the icon and prepares the action, onResultShowPanel plays it,
// and onAnimationCallback drops it and queries the function again. A query starts a one-second
// timer, so an answer that stays away hides the icon. The bean field's entry counts down to
// m_llTaoDouEndTime with a timer of its own and asks for new information at zero. Each timer is
// unscheduled before it is scheduled again, so one never runs twice.
cocos2d::CCScheduler* OperatingScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// The name serves only the log, so a caller can pass a lookup's result straight in, found or not.
void OperatingExtrasShow(Widget* pWidget, bool bShow, const char* name) {
  if (!pWidget) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "[SHOW_CTRL]: node not valid! --> %s", name);
    return;
  }
  pWidget->setVisible(bShow);
}

// Null covers three cases: no root, no child of that name, or a child of another widget type.
// Callers need one check for all of them.
template <class T>
T* OperatingExtrasFind(Widget* pRoot, const char* name) {
  return pRoot ? dynamic_cast<T*>(pRoot->getOffspringByName(name)) : nullptr;
}

}  // namespace

// --- show/hide requests

bool CRecipientOperating::onNotifyIconButtonShowHide(LMFramework::LMEventParamBase* pParam) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOperating::onNotifyIconButtonShowHide");
  if (!pParam) return false;
  // 1 or more shows the icon; zero and negative values hide it.
  const bool show = pParam->nParam1 >= 1;
  const std::string& name = pParam->strParam1;
  bool found = false;
  // One row is kept for a name. A show followed by a hide, both before the icon exists, leaves a
  // single row that says hide.
  for (OperatingIconShowRequest& request : m_vecIconShowRequests) {
    if (request.name != name) continue;
    request.show = show;
    found = true;
  }
  if (!found) {
    m_vecIconShowRequests.push_back({name, show});
    LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOperating::onNotifyIconButtonShowHide::pushback:%s", name.c_str());
  }
  // The request is stored first and applied second, so one for an icon that is in neither list yet
  // waits for a later call. The layouts are rebuilt only if a flag really changed.
  if (applyIconShowRequests()) {
    CreateLayout();
    createLeftLayout();
  }
  return false;
}

// Repacks the flag of bParam1 as 1 or 0 in nParam1, the form onNotifyIconButtonShowHide reads, and
// sends it on as a local event instead of touching the lists here.
int CRecipientOperating::onNotifyCassiaIconShow(int, LMFramework::LMEventParam* pParam) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "CRecipientOperating::onNotifyCassiaIconShow");
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LMFramework::LMEventParamBase request;
  request.nParam1 = param->bParam1 ? 1 : 0;
  request.strParam1 = param->strParam1;
  sendLocalEvent(LOCAL_EVENT_RECIPIENT_SHOWHIDE_OPERATING_ICON, &request);
  return 0;
}

// Moves the waiting requests into the items whose IconUrl equals the request's name and returns
// whether a show flag changed. A request is used up by its first match, with vec_PositionInfo
// searched before m_vecLeftInfo; one without a match stays for the next call.
bool CRecipientOperating::applyIconShowRequests() {
  bool changed = false;
  for (std::vector<OperatingIconItem>* list : {&vec_PositionInfo, &m_vecLeftInfo}) {
    for (OperatingIconItem& item : *list) {
      auto it = m_vecIconShowRequests.begin();
      while (it != m_vecIconShowRequests.end()) {
        if (it->name != item.IconUrl) {
          ++it;
          continue;
        }
        // The comparison has to come before the assignment, or no change would ever be seen.
        if (item.show != it->show) changed = true;
        item.show = it->show;
        // erase gives the iterator after the removed row, so this path must not advance it again.
        // The request goes even when the item already had the wanted flag.
        it = m_vecIconShowRequests.erase(it);
      }
    }
  }
  return changed;
}

// --- the operations SDK's information about its functions

int CRecipientOperating::runUrlCommand(const std::string& command, bool bFlag) {
  ILMFakeUrlHandler* handler = DisplayServices::fakeUrlHandler;
  // Returns the handler's own result, or 4 when no handler is set.
  return handler ? handler->go(command, bFlag ? 1 : 0) : 4;
}

void CRecipientOperating::queryCassiaInfo(const std::string& name) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, strName = %s", "CRecipientOperating::queryCassiaInfo", name.c_str());
  // The timer starts before the command is sent. An answer that came back during the command would
  // otherwise find no timer to stop, and the timer started afterwards would hide an icon that had
  // just been answered for.
  startCassiaInfoTimer(name);
  // The function name is the table's: it ends the command's argument list, never starts another
  // command (a "~" in it would add arguments of its own).
  std::string argument = name;
  // "a~b" is sent as "ab".
  argument.erase(std::remove(argument.begin(), argument.end(), '~'), argument.end());
  runUrlCommand(
      std::string("llcustom@") + FAKE_URL_OP_CMD_STRING_2_CASSIA + "~queryInfo,name," + argument + ",useSvrData,1",
      true);
}

// Allows one second for the answer. The list is cleared before the name is added, so it holds only
// the name of the latest query, and a new query begins the second anew.
void CRecipientOperating::startCassiaInfoTimer(const std::string& name) {
  OperatingScheduler()->unscheduleSelector(schedule_selector(CRecipientOperating::onCassiaInfoTimeout), this);
  OperatingScheduler()->scheduleSelector(schedule_selector(CRecipientOperating::onCassiaInfoTimeout), this, 1.0f,
                                         false);
  m_vecCassiaQueryNames.clear();
  m_vecCassiaQueryNames.push_back(name);
}

void CRecipientOperating::onCassiaInfoTimeout(float) {
  // The scheduler would repeat this each second; unscheduling on the first tick makes it a single
  // shot.
  OperatingScheduler()->unscheduleSelector(schedule_selector(CRecipientOperating::onCassiaInfoTimeout), this);
  // Works on a copy with the member already emptied, so a query started while the layouts are
  // rebuilt can store its name without disturbing this loop.
  const std::vector<std::string> names = m_vecCassiaQueryNames;
  m_vecCassiaQueryNames.clear();
  for (const std::string& name : names) {
    // The result -1 stands for no answer: updateCassiaIcon then clears the show flag, and with an
    // empty path and status 0 the picture name becomes "0". A name found in neither list causes no
    // rebuild.
    if (updateCassiaIcon(name, "", -1, 0)) {
      CreateLayout();
      createLeftLayout();
    }
  }
}

int CRecipientOperating::onCassiaInfoData(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  // The answer has come, so the timeout must not hide the icon afterwards.
  OperatingScheduler()->unscheduleSelector(schedule_selector(CRecipientOperating::onCassiaInfoTimeout), this);
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s strFunName=%s, nResult=%d, nStatus=%d, bRedPoint=%d",
         "CRecipientOperating::onCassiaInfoData", param->strParam1.c_str(), param->nParam1, param->nParam2,
         param->bParam1 ? 1 : 0);
  // An answer for a function that has no icon ends here, without a rebuild and without touching
  // the reminders.
  if (!updateCassiaIcon(param->strParam1, param->strParam2, param->nParam1, param->nParam2)) return 0;
  CreateLayout();
  createLeftLayout();
  // The bank's dot has one reminder key during play and another outside it; only the one for the
  // present state is updated.
  const std::string key = m_bPlaying ? kStorageTankDotPlaying : kStorageTankDotMain;
  CRemindWareData* reminders = CRemindWareData::getInstance();
  if (reminders->countByKey(key) > 0) {
    TRemindWareItem* item = reminders->itemByIndex(reminders->indexByName(key));
    if (item) {
      // The flag is set before the event goes out, so whoever handles the event finds the new
      // value.
      item->bOperateShow = param->bParam1;
      reminders->indexOf(item);
      CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_TIMEOUT_REMIND_CHECK, nullptr);
    }
  }
  return 0;
}

// Stores an answer in the first item whose AuxilliaryFunction equals the name. The icon shows only
// for result 0 with a status other than 0. Result 0, status 2 and path "bank_" give a shown icon
// with IconRes "bank_2"; status 0 hides it. True means the item was found, not that something
// changed, so callers rebuild after each match.
bool CRecipientOperating::updateCassiaIcon(const std::string& name, const std::string& iconPath, int nResult,
                                           int nStatus) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, strFunName = %s, strIconPath = %s, nResult = %d, nStatus = %d",
         "CRecipientOperating::updateCassiaIcon", name.c_str(), iconPath.c_str(), nResult, nStatus);
  OperatingIconItem* found = nullptr;
  for (std::vector<OperatingIconItem>* list : {&vec_PositionInfo, &m_vecLeftInfo}) {
    for (OperatingIconItem& item : *list) {
      if (item.AuxilliaryFunction == name) {
        found = &item;
        break;
      }
    }
    // The break above leaves only the inner loop; this one keeps a match in the first list from
    // being replaced by one in the second.
    if (found) break;
  }
  if (!found) return false;
  found->show = nResult == 0 && nStatus != 0;
  found->IconRes = iconPath + std::to_string(nStatus);
  return true;
}

// --- the bean bank

cocos2d::ui::CustomButton* CRecipientOperating::storageTankIcon(std::string* pKey) {
  for (const OperatingIconItem& item : vec_PositionInfo) {
    // Matches a part of the function's name, so a name with additions around kStorageTank counts
    // too. The first such item decides, and the left list is not searched.
    if (item.AuxilliaryFunction.find(kStorageTank) == std::string::npos) continue;
    // The key is filled before the widget is looked up, so it can be set even though null is
    // returned. Callers that don't need it pass null.
    if (pKey) *pKey = item.IconUrl;
    if (!m_IconsContainer) return nullptr;
    return dynamic_cast<cocos2d::ui::CustomButton*>(m_IconsContainer->getOffspringByName(item.IconUrl.c_str()));
  }
  return nullptr;
}

void CRecipientOperating::placeOverIcon(Widget* pFloating, Widget* pIcon) {
  if (!pFloating || !pIcon) return;
  const CCPoint world = pIcon->convertToWorldSpace(CCPoint(0, 0));
  cocos2d::CCNode* parent = pFloating->getParent();
  // The icon's lower left corner, where the floating copy's lower left corner goes (the copy
  // keeps the icon's anchor).
  const CCPoint local = parent ? parent->convertToNodeSpace(world) : world;
  // setPosition places the anchor point, not the corner, so the anchor's offset is added. A corner
  // at (100, 40) with an anchor at (30, 30) gives the position (130, 70).
  const CCPoint& anchor = pFloating->getAnchorPointInPoints();
  pFloating->setPosition(CCPoint(local.x + anchor.x, local.y + anchor.y));
}

int CRecipientOperating::onStorageTankAdd(int, LMFramework::LMEventParam* pParam) {
  auto* param = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
  if (!param) return 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, nAddCount = %d, bIsFull = %d", "CRecipientOperating::onStorageTankAdd",
         param->nParam1, param->nParam2);
  std::string key;
  cocos2d::ui::CustomButton* icon = storageTankIcon(&key);
  if (!icon) return 0;
  // Set once the icon is known but before the steps that may fail, so that onResultShowFinish can
  // tell a copy that was due from a hand without beans.
  m_bStorageTankDue = true;
  cocos2d::ui::Layout* body = m_pProvider ? m_pProvider->getBody(3) : nullptr;
  // A scene without a third body has nowhere to float the copy: no animation there.
  if (!body) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "Panel_body_3");
    return 0;
  }
  // A copy left from an earlier hand is found by its name, the icon's IconUrl, and used again.
  // Only the first time is the icon cloned, so the body does not collect copies.
  m_pBtnResultStorageTank = dynamic_cast<cocos2d::ui::Button*>(body->getChildByName(key.c_str()));
  if (!m_pBtnResultStorageTank) {
    m_pBtnResultStorageTank = dynamic_cast<cocos2d::ui::Button*>(icon->clone());
    if (!m_pBtnResultStorageTank) return 0;
    m_pBtnResultStorageTank->setName(key.c_str());
    body->addChild(m_pBtnResultStorageTank);
    if (!m_pBtnResultStorageTank->getOffspringByName(kStorageTankLabel)) {
      if (cocos2d::ui::Label* label = cocos2d::ui::Label::create()) {
        label->setFontSize(16);
        label->setColor(cocos2d::ccc3(255, 223, 91));
        label->enableOutline(cocos2d::ccc4(121, 90, 17, 255), 1);
        label->setName(kStorageTankLabel);
        const cocos2d::CCSize size = m_pBtnResultStorageTank->getSize();
        // Starts the amount left of the button's origin at half height: a button of 80 by 60 gives
        // (-40, 30). The animation's moves are measured from this point.
        label->setPosition(CCPoint(-size.width / 2, size.height / 2));
        m_pBtnResultStorageTank->addChild(label);
      }
    }
    m_pBtnResultStorageTank->setTouchEnabled(true);
    m_pBtnResultStorageTank->addTouchEventListener(this, toucheventselector(CRecipientOperating::onTouchYunyingIcon));
  }
  // The amount stays hidden until onResultShowPanel starts the animation. The two dots belong to
  // the icon itself and are not shown on the copy.
  OperatingExtrasShow(m_pBtnResultStorageTank->getOffspringByName(kStorageTankLabel), false, kStorageTankLabel);
  OperatingExtrasShow(m_pBtnResultStorageTank->getOffspringByName(kStorageTankDotPlaying), false,
                      kStorageTankDotPlaying);
  OperatingExtrasShow(m_pBtnResultStorageTank->getOffspringByName(kStorageTankDotMain), false, kStorageTankDotMain);
  // Must come before createStorageTankAni, which takes the button's position as the middle of its
  // shake. A copy used again is placed anew as well, since the icon may have moved.
  placeOverIcon(m_pBtnResultStorageTank, icon);
  createStorageTankAni(m_pBtnResultStorageTank, param->nParam1, param->nParam2 != 0);
  m_pBtnResultStorageTank->setVisible(true);
  return 0;
}

// Drops the prepared or running action and gives back the reference createStorageTankAni took. The
// member is cleared first, so nothing that runs during the stop finds an action that is on its way
// out.
void CRecipientOperating::releaseStorageTankAni() {
  cocos2d::extension::ActionObject* action = m_pStorageTankAni;
  if (!action) return;
  m_pStorageTankAni = nullptr;
  // Stopping also forgets the end callback.
  action->stop();
  // The scheduler must forget the action before the release, which may destroy it.
  OperatingScheduler()->unscheduleAllForTarget(action);
  action->release();
}

// Builds the action without playing it; a frame lasts 0.1 s. With an amount, the text shows from
// frame 8 to 25, the button shakes from 26 to 31, and the tips fade in at 31, stay until 50 and
// are gone at 51, after 5.1 s. Without an amount only the tips are animated: in at 6, gone at 26.
void CRecipientOperating::createStorageTankAni(cocos2d::ui::Button* pButton, int nAdded, bool bFull) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s nAddCount=%d", "CRecipientOperating::createStorageTankAni", nAdded);
  // An action that was prepared but never played still holds its reference, so it is released
  // before the member is overwritten.
  releaseStorageTankAni();
  auto* label = pButton ? dynamic_cast<cocos2d::ui::Label*>(pButton->getOffspringByName(kStorageTankLabel)) : nullptr;
  const bool counted = nAdded > 0 && label;
  if (counted) {
    std::string amount;
    LMUIUtils::formatNumberWithUnits(amount, nAdded, true);
    const std::string format = LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(kStrAddedBeans);
    label->setText(StringUtil::formatText(format, {amount}));
  }
  cocos2d::ui::Layout* tips = getStorageTankTips(nAdded, bFull);

  using namespace cocos2d::extension;
  ActionObject* action = ActionObject::create();
  action->setName(kStorageTankAnim);
  action->setLoop(false);
  action->setUnitTime(0.1f);
  m_pStorageTankAni = action;
  int start = 5;
  if (counted) {
    const CCPoint p = label->getPosition();
    ActionNode* text = ActionNode::create();
    text->setObject(label);
    cocos2d::CCArray* move = text->getFrameList(kKeyframeMove);
    // The text waits 30 below its place while still invisible, jumps to 40 above it by frame 10
    // and settles on it at frame 11.
    LMUIUtility::addMoveFrame(0, CCPoint(p.x, p.y - 30), move, 0);
    LMUIUtility::addMoveFrame(8, CCPoint(p.x, p.y - 30), move, 0);
    LMUIUtility::addMoveFrame(10, CCPoint(p.x, p.y + 40), move, 3);
    LMUIUtility::addMoveFrame(11, CCPoint(p.x, p.y), move, 2);
    cocos2d::CCArray* scale = text->getFrameList(kKeyframeScale);
    // Scale and fade agree: nothing to see up to frame 7, a pop to 1.1 at frame 10, normal size
    // from 11 to 25, gone at 26.
    const std::pair<int, float> scales[] = {{0, 0.f},  {7, 0.f},  {8, 1.03f}, {10, 1.1f},
                                            {11, 1.f}, {25, 1.f}, {26, 0.f}};
    for (const auto& frame : scales) LMUIUtility::addScaleFrame(frame.first, frame.second, scale, 0);
    cocos2d::CCArray* fade = text->getFrameList(kKeyframeFade);
    const std::pair<int, int> fades[] = {{0, 0}, {7, 0}, {8, 255}, {10, 255}, {25, 255}, {26, 0}};
    for (const auto& frame : fades) LMUIUtility::addFadeFrame(frame.first, frame.second, fade, 0);
    action->addActionNode(text);

    const CCPoint b = pButton->getPosition();
    ActionNode* shake = ActionNode::create();
    shake->setObject(pButton);
    cocos2d::CCArray* shakes = shake->getFrameList(kKeyframeMove);
    // Offsets from the button's own x. The last one is 0, so the button ends where it began.
    const std::pair<int, float> offsets[] = {{0, 0.f},   {26, 0.f}, {27, -6.f}, {28, 6.f},
                                             {29, -1.f}, {30, 1.f}, {31, 0.f}};
    for (const auto& frame : offsets)
      LMUIUtility::addMoveFrame(frame.first, CCPoint(b.x + frame.second, b.y), shakes, 0);
    action->addActionNode(shake);
    // Moves the tips behind the amount and the shake, so the two are not read at once.
    start = 30;
  }
  if (tips) {
    for (const char* name : {"Img_Body", "Lbl_Content"}) {
      Widget* part = tips->getOffspringByName(name);
      if (!part) continue;
      ActionNode* node = ActionNode::create();
      node->setObject(part);
      cocos2d::CCArray* fade = node->getFrameList(kKeyframeFade);
      LMUIUtility::addFadeFrame(0, 0, fade, 0);
      // A second frame of 0 holds the part invisible up to the start; with the frame at 0 alone it
      // would fade in slowly from the beginning.
      LMUIUtility::addFadeFrame(start, 0, fade, 0);
      LMUIUtility::addFadeFrame(start + 1, 255, fade, 0);
      LMUIUtility::addFadeFrame(start + 20, 255, fade, 0);
      LMUIUtility::addFadeFrame(start + 21, 0, fade, 0);
      action->addActionNode(node);
    }
  }
  // create gives an autoreleased action, but play comes with a later event. This reference keeps
  // it until releaseStorageTankAni or onAnimationCallback gives it back.
  action->retain();
}

// Chooses the text of the bubble on the floating copy and fits its width; null means no tips. A
// full bank always asks for them. Otherwise StorageTankTips in the section "cassia" of CommonInfo
// must be 1, and a missing configuration counts as off. Making the bubble visible is left to
// onResultShowPanel.
cocos2d::ui::Layout* CRecipientOperating::getStorageTankTips(int nAdded, bool bFull) {
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, nAddCount = %d, bIsFull = %d", "CRecipientOperating::getStorageTankTips", nAdded,
         bFull ? 1 : 0);
  bool show = bFull;
  if (!bFull) {
    ConfigManager* configs = ConfigManager::GetInstance();
    LMConfigDataBase* common = configs ? configs->GetConfigDataEx("CommonInfo", CONFIG_FILE_INI, true) : nullptr;
    show = common && common->getIntValue("cassia", "StorageTankTips", false, 0) == 1;
  }
  if (!show || !m_pBtnResultStorageTank) return nullptr;
  auto* bubble = OperatingExtrasFind<cocos2d::ui::Layout>(m_pBtnResultStorageTank, kStorageTankBubble);
  if (!bubble) return nullptr;
  auto* label = OperatingExtrasFind<cocos2d::ui::Label>(bubble, "Lbl_Content");
  auto* image = OperatingExtrasFind<cocos2d::ui::ImageView>(bubble, "Img_Body");
  float w = 0.f;
  if (label) {
    // The label has to follow its text here, or the width read below would not be that of the new
    // text.
    label->ignoreContentAdaptWithSize(true);
    LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
    label->setText(bFull ? outer->getStringByID(kStrTankFull)
                         : StringUtil::formatText(outer->getStringByID(kStrTankTips), {nAdded}));
    w = label->getSize().width;
  }
  if (image) {
    cocos2d::CCSize size = image->getSize();
    image->ignoreContentAdaptWithSize(false);
    // The picture leaves 30 around the text and never gets narrower than 142, which is 112 plus
    // 30. A text of 150 gives 180; one of 80 gives 142, and the label then stops following its
    // text.
    if (w > 112.f) {
      size.width = w + 30.f;
    } else {
      size.width = 142.f;
      if (label) label->ignoreContentAdaptWithSize(false);
    }
    image->setSize(size);
  }
  return bubble;
}

void CRecipientOperating::onAnimationCallback(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode*, bool bFlag) {
  // Other actions, and calls with the flag set, are ignored.
  if (!pAction || bFlag || std::string(pAction->getName()) != kStorageTankAnim) return;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s", "CRecipientOperating::onAnimationCallback");
  // Only the current action gives up the member and its reference. If the member already holds
  // another one, that stays for its own play.
  if (pAction == m_pStorageTankAni) {
    m_pStorageTankAni = nullptr;
    pAction->stop();
    OperatingScheduler()->unscheduleAllForTarget(pAction);
    // The action holds itself while it calls back: this reference can go now.
    pAction->release();
  }
  if (m_pBtnResultStorageTank) {
    if (Widget* bubble = m_pBtnResultStorageTank->getOffspringByName(kStorageTankBubble)) bubble->setVisible(false);
  }
  // The amount has been added by now, so the icon's state is asked for again.
  queryCassiaInfo(kStorageTank);
  // Carries out the hiding that onResultShowFinish put off while the action was there.
  if (m_bHideStorageTankAfterAni && m_pBtnResultStorageTank) m_pBtnResultStorageTank->setVisible(false);
}

int CRecipientOperating::onResultShowPanel(int, LMFramework::LMEventParam*) {
  // A result panel that opens cancels a hiding still waiting from before.
  m_bHideStorageTankAfterAni = false;
  if (!m_pStorageTankAni) return 0;
  if (m_pBtnResultStorageTank) {
    if (Widget* bubble = m_pBtnResultStorageTank->getOffspringByName(kStorageTankBubble)) {
      bubble->setVisible(true);
      for (const char* name : {"Img_Body", "Lbl_Content"}) {
        if (Widget* part = bubble->getOffspringByName(name)) {
          part->setVisible(true);
          // The parts become visible but fully transparent, so they don't flash up before the fade
          // frames take over.
          part->setOpacity(0);
        }
      }
    }
    m_pBtnResultStorageTank->setVisible(true);
    if (Widget* label = m_pBtnResultStorageTank->getOffspringByName(kStorageTankLabel)) label->setVisible(true);
  }
  m_pStorageTankAni->play(this, actionobjecteventselector(CRecipientOperating::onAnimationCallback));
  return 0;
}

int CRecipientOperating::onResultShowFinish(int, LMFramework::LMEventParam*) {
  m_bHideStorageTankAfterAni = false;
  // While an action exists the copy is not hidden at once, which would cut the animation off; the
  // flag leaves that to onAnimationCallback.
  if (m_pStorageTankAni) {
    m_bHideStorageTankAfterAni = true;
    return 0;
  }
  // The floating bank is made only when beans reach the bank: a hand without that leaves none to
  // hide, which is no fault. One that was due and is missing is.
  if (m_pBtnResultStorageTank)
    m_pBtnResultStorageTank->setVisible(false);
  else if (m_bStorageTankDue)
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "null ptr! name=%s", "m_pBtnResultStorageTank");
  return 0;
}

// The copy hangs in the body, not under the icon, so it does not follow when the layout moves the
// icon and has to be placed again.
int CRecipientOperating::onResizeFinish(int, LMFramework::LMEventParam*) {
  if (!m_pBtnResultStorageTank) return 0;
  if (cocos2d::ui::CustomButton* icon = storageTankIcon(nullptr)) placeOverIcon(m_pBtnResultStorageTank, icon);
  return 0;
}

// --- the bean field

int CRecipientOperating::onRefreshBankruptTaoDouInfo(int, LMFramework::LMEventParam*) {
  CBankruptCareInfoManager* info = LMDataManager::GetInstancePtr()->getBankruptCareInfoManager();
  // Without the manager the status is 0, which takes the closing path below. Status 1 therefore
  // implies that info is not null.
  const int status = info ? info->getTaoDouStatus() : 0;
  LM_LOG(NOVA::LOG_INFO, "GAME", "%s, status = %d", "CRecipientOperating::onRefreshBankruptTaoDouInfo", status);
  if (status == 1) {
    // End time and flag are set before the list is rebuilt. The timer comes last, because starting
    // it writes the remaining time into the label at once.
    m_llTaoDouEndTime = info->getEndTimeStamp();
    m_bShowTaoDou = true;
    createLeftLayout();
    startCountDownTimer();
    return 0;
  }
  // Status 2 asks for the reward and then closes the entry like any other status that is not 1.
  if (status == 2) CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_CHECK_REQUEST_TAODOU_REWARD, nullptr);
  OperatingScheduler()->unscheduleSelector(schedule_selector(CRecipientOperating::onCountDownTick), this);
  m_bShowTaoDou = false;
  createLeftLayout();
  return 0;
}

// The offer's news reach only the panels of the scene shown: one that comes while the player is
// away (in the bean field itself, most often) would leave this scene's entry counting a closed
// offer, or stuck at zero. On entering, the entry follows the offer the store holds now; the
// reward of a closed offer was asked for by the panel that heard of it.
void CRecipientOperating::syncTaoDouEntry() {
  // A scene without the left list has no entry to bring up to date.
  if (!m_pLeftPanels) return;
  CBankruptCareInfoManager* info = LMDataManager::GetInstancePtr()->getBankruptCareInfoManager();
  if (!info || info->getTaoDouStatus() != 1) {
    // An entry that is already hidden needs no rebuild.
    if (!m_bShowTaoDou) return;
    OperatingScheduler()->unscheduleSelector(schedule_selector(CRecipientOperating::onCountDownTick), this);
    m_bShowTaoDou = false;
    createLeftLayout();
    return;
  }
  const int64_t endTime = info->getEndTimeStamp();
  // Compared before the members are overwritten. The same offer with the same end keeps its
  // layout, and only its timer is started again.
  const bool changed = !m_bShowTaoDou || m_llTaoDouEndTime != endTime;
  m_llTaoDouEndTime = endTime;
  m_bShowTaoDou = true;
  if (changed) createLeftLayout();
  startCountDownTimer();
}

// Returns the time left and writes it into the label if there is one. It never goes below zero: an
// end of 1000 at server time 1010 gives 0.
int64_t CRecipientOperating::updateLeftTime() {
  int64_t left = m_llTaoDouEndTime - LMServersTime::getInstance()->calcCurServersTime();
  if (left < 0) left = 0;
  if (m_pLeftTimeLabel) m_pLeftTimeLabel->setText(LMUIUtility::getTimeStringHMS(left));
  return left;
}

void CRecipientOperating::startCountDownTimer() {
  OperatingScheduler()->unscheduleSelector(schedule_selector(CRecipientOperating::onCountDownTick), this);
  // Refreshes the label now rather than a second later. If the time is already over, no timer
  // starts, so no request follows from here either.
  if (updateLeftTime() <= 0) {
    LM_LOG(NOVA::LOG_INFO, "GAME", "%s, leftTime == 0", "CRecipientOperating::startCountDownTimer");
    return;
  }
  OperatingScheduler()->scheduleSelector(schedule_selector(CRecipientOperating::onCountDownTick), this, 1.0f, false);
}

void CRecipientOperating::onCountDownTick(float) {
  if (updateLeftTime() > 0) return;
  // Sent once, at zero: the timer is stopped right after, or the request would be repeated each
  // second.
  requestTaoDouInfo();
  OperatingScheduler()->unscheduleSelector(schedule_selector(CRecipientOperating::onCountDownTick), this);
}

void CRecipientOperating::requestTaoDouInfo() {
  NLogic::IPlayerInfoEvents* info = nullptr;
  // If the behavior can't be fetched, no query is sent.
  if (fetchLogicBehavior(&info)) info->QueryInfoBitFlag(kTaoDouQueryFlag);
}

void CRecipientOperating::onTouchTaoDouBtn(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  // Acts only when the touch ends on the button, not when it begins or moves.
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_REQ_SHOW_ENTER_ROOM_LOADING, nullptr);
  NLogic::CBehaviorOuterRoom* room = nullptr;
  if (!fetchLogicBehavior(&room)) return;
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const int32_t sceneId = store->getBankruptCareInfoManager()->getSceneId();
  // The scene is stored before the room is entered, so code that reads it on the way in finds the
  // new one.
  store->getInGameUserData()->setSceneID(sceneId);
  room->EnterGame(static_cast<uint32_t>(sceneId), 0);
}

}  // namespace NDisplay
