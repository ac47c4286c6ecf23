// The head-frame cell.
#include "Source/Scene/Bag/HeadFrameItemInBag.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/PlayerInfoNeighbourSeams.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

using cocos2d::ui::Widget;

// Draws one head frame the player holds and lets them put it on. A press checks the frame again,
// updates the local player at view chair 0, sends the request and posts the head-frame event.
// Cells that subscribed in show answer that event by comparing their own frame with the player's,
// so the old and the new cell both change their marks without knowing each other. The player
// pointer can be null, and the users of this helper test it.
LMPlayerData* selfAtTable() { return LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(0); }

}  // namespace

LMHeadFrameItemInBag::LMHeadFrameItemInBag(Widget* pRoot, const LMHeadFrameInfo& entry)
    : LMBagCell(pRoot, nullptr, 0), m_entry(entry) {
  initItem();
}

bool LMHeadFrameItemInBag::show() {
  subscribeEvent(LM_EV_UI_UPDATE_HAED_FRAME_REQ, this, &LMHeadFrameItemInBag::onHeadFrameChanged);
  return true;
}

bool LMHeadFrameItemInBag::hide() {
  unRegisterAllEvents();
  return true;
}

void LMHeadFrameItemInBag::initItem() {
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(getCtrl("Img_shangpintupian_bag")))
    icon->loadTexture(m_entry.sFrameIcon.c_str());
  auto* name = dynamic_cast<cocos2d::ui::Label*>(getCtrl("Label_mingcheng_bag"));
  // The configured name wins, and the entry's own name fills in when the configured one is empty.
  // With no configured item the label is left as it was.
  if (const ItemInfo* configured = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(m_entry.nFrameID))) {
    if (name != nullptr) name->setText(configured->m_sName.empty() ? m_entry.sFrameName : configured->m_sName);
  }
  auto* lastDay = dynamic_cast<cocos2d::ui::Label*>(getCtrl("Label_lastday"));
  // The end time is looked up again in the frame data instead of being taken from the copy in
  // m_entry.
  const LMHeadFrameInfo& current = LMHeadFrameData::getInstance()->findHeadFrame(m_entry.nFrameID);
  if (lastDay != nullptr) {
    // An end time of 0 or less gets the fixed text kStrNoEnd. Otherwise the remaining seconds are
    // formatted, and when none are left the label isn't written.
    if (current.nFrameValidTime <= 0) {
      lastDay->setText(lobbyText(kStrNoEnd));
    } else {
      const int left = LMServersTime::getInstance()->getLeftSeconds(current.nFrameValidTime);
      if (left > 0) lastDay->setText(formatLeftTimeText(left));
    }
  }
  updateUsedState();
}

void LMHeadFrameItemInBag::updateUsedState() {
  if (m_pRootWidget == nullptr) return;
  Widget* use = getCtrl("Btn_shiyong_bag");
  if (use != nullptr) {
    // The frame ID travels on the button itself, and the touch handler reads it back from the
    // sender with the reverse cast.
    use->setUserDataInt(static_cast<unsigned int>(m_entry.nFrameID));
    use->setTouchEnabled(true);
    use->addTouchEventListener(this, toucheventselector(LMHeadFrameItemInBag::onTouchBtnUse));
  }
  const LMPlayerData* self = selfAtTable();
  // Without player data the frame counts as not in use, so the button is shown. Button and mark
  // are always opposites, while the selection picture follows the mark.
  const bool used = self != nullptr && self->GetHeadFrameItemID() == m_entry.nFrameID;
  if (use != nullptr) use->setVisible(!used);
  if (Widget* mark = getCtrl("Img_Used")) mark->setVisible(used);
  NDisplay::ShowWidget(getCtrl("Img_xuanzhong_bag"), used, "Img_xuanzhong_bag");
}

int LMHeadFrameItemInBag::onHeadFrameChanged(int, LMFramework::LMEventParam*) {
  updateUsedState();
  return 0;
}

void LMHeadFrameItemInBag::onTouchBtnUse(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* button = dynamic_cast<Widget*>(pSender);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || button == nullptr) return;
  const auto id = static_cast<int32_t>(button->getUserDataInt());
  LMHeadFrameData* frames = LMHeadFrameData::getInstance();
  LMPlayerData* self = selfAtTable();
  NLogic::IFightHeadFrameUpdate* items = nullptr;
  const bool withItems = getBehavior(&items);
  // Usability is asked again at the press, because a frame may run out while the cell is on
  // display.
  if (frames->isHeadFrameUsable(id)) {
    if (self != nullptr) self->SetHeadFrameItemID(id);
    if (withItems) {
      items->reqUpdateFightHeadFrame(id);
      LMUIUtility::showTimerTips2(lobbyText(kStrFrameInUse), kTipsSeconds);
    }
  } else {
    // A frame that is no longer usable is removed from the data, and the player falls back to the
    // default frame both locally and in the request. The tip appears just when the request could
    // be made.
    frames->clearHeadFrame(id);
    if (self != nullptr) self->SetHeadFrameItemID(LMHeadFrameData::kDefaultFrameID);
    if (withItems) {
      items->reqUpdateFightHeadFrame(LMHeadFrameData::kDefaultFrameID);
      LMUIUtility::showTimerTips(lobbyText(kStrFrameExpired), kTipsSeconds);
    }
  }
  // Posted after the local frame ID has been set in either branch, so the cells that redraw on it
  // read the new value.
  CEventManager::GetInstancePtr()->PostEvent(LM_EV_UI_UPDATE_HAED_FRAME_REQ, nullptr);
}
