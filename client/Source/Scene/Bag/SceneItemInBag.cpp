// The scene (lobby background) cell.
#include "Source/Scene/Bag/SceneItemInBag.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Control/LobbyUnitSeams.h"
#include "GameLogic/Logic/PlayerConfigSave.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "framework/Event/EventManager.h"
#include "gen/framework/Event/LMEventId.h"

namespace {

using cocos2d::ui::Widget;

}  // namespace

// Draws one lobby background the player owns and lets them choose it. The constructor fills
// picture, name and remaining time from a copied entry, then sets the use button and marks. A
// press writes the background's ID to the player configuration, saves that section and sends the
// background event. Cells that subscribed in show redraw on that event, each comparing its own ID
// with the current background, so the previous cell gives up its mark as the new one takes it.
LMSceneItemInBag::LMSceneItemInBag(Widget* pRoot, const SceneUIData& entry)
    : LMBagCell(pRoot, nullptr, 0), m_entry(entry) {
  initItem();
}

bool LMSceneItemInBag::show() {
  subscribeEvent(LM_EV_UI_BACKGROUND_INFO_RSP, this, &LMSceneItemInBag::onBackgroundChanged);
  return true;
}

// Undoes the subscription made in show; from then on a background change no longer redraws this
// cell.
bool LMSceneItemInBag::hide() {
  unRegisterAllEvents();
  return true;
}

void LMSceneItemInBag::initItem() {
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(getCtrl("Img_shangpintupian_bag")))
    icon->loadTexture(m_entry.sIconUrl.c_str());
  auto* name = dynamic_cast<cocos2d::ui::Label*>(getCtrl("Label_mingcheng_bag"));
  // An empty configured name falls back to the entry's own, and an ID without a configured item
  // leaves the label untouched.
  if (const ItemInfo* configured = LMItemInfoConfig::getInstance()->find(static_cast<uint32_t>(m_entry.nID))) {
    if (name != nullptr) name->setText(configured->m_sName.empty() ? m_entry.sName : configured->m_sName);
  }
  auto* lastDay = dynamic_cast<cocos2d::ui::Label*>(getCtrl("Label_lastday"));
  // The validity is read from the data manager at drawing time, not from the copy held in m_entry.
  const SceneUIData& current = SceneUIDataManager::getInstancePtr()->getSceneUIDataByID(m_entry.nID);
  if (lastDay != nullptr) {
    if (current.nValidTime <= 0) {
      lastDay->setText(lobbyText(kStrNoEnd));
    } else {
      // The text is computed once while drawing and isn't refreshed by a timer here. With zero or
      // fewer seconds left the label keeps its earlier text.
      const int left = LMServersTime::getInstance()->getLeftSeconds(current.nValidTime);
      if (left > 0) lastDay->setText(formatLeftTimeText(left));
    }
  }
  updateUsedState();
}

void LMSceneItemInBag::updateUsedState() {
  if (m_pRootWidget == nullptr) return;
  Widget* use = getCtrl("Btn_shiyong_bag");
  if (use != nullptr) {
    // The ID is stored on the button as an unsigned value and cast back to int32_t in the handler,
    // which takes it from the sender and not from m_entry.
    use->setUserDataInt(static_cast<unsigned int>(m_entry.nID));
    use->setTouchEnabled(true);
    use->addTouchEventListener(this, toucheventselector(LMSceneItemInBag::onTouchBtnUse));
  }
  // The current background is asked for on each call, so this method can be repeated at any time
  // and needs no stored flag.
  const bool used = SceneUIDataManager::getInstancePtr()->getCurSceneUIData().nID == m_entry.nID;
  if (use != nullptr) use->setVisible(!used);
  if (Widget* mark = getCtrl("Img_Used")) mark->setVisible(used);
  NDisplay::ShowWidget(getCtrl("Img_xuanzhong_bag"), used, "Img_xuanzhong_bag");
}

int LMSceneItemInBag::onBackgroundChanged(int, LMFramework::LMEventParam*) {
  updateUsedState();
  return 0;
}

void LMSceneItemInBag::onTouchBtnUse(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type) {
  auto* button = dynamic_cast<Widget*>(pSender);
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED || button == nullptr) return;
  const auto id = static_cast<int32_t>(button->getUserDataInt());
  // The value must be set before its section is saved, and both come before the event, so a
  // listener that reads the configuration finds the new choice.
  LMPlayerConfigManager::getInstance()->setValue(kConfigSection, kConfigSceneKey, static_cast<int>(id));
  NLogic::savePlayerConfigModule(kConfigSection);
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_BACKGROUND_INFO_RSP, nullptr);
  NLogic::IClientStatisticInts* statistic = nullptr;
  // The click report carries the chosen background's ID; it is skipped when the statistics
  // behavior isn't available, and the choice stands either way.
  if (getBehavior(&statistic)) statistic->oWrenClientStatistic_int_int(kWrenCommon, kWrenClickedBagSceneUse, id, 0);
}
