// The experience-card cell.
#include "Source/Scene/Bag/ExpCardItemInBag.h"

#include "Data/Sub/AvatarExchangeConfig.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/ShopData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Functional/LMUIUtility.h"
#include "Display/Logic/Provider.h"
#include "GameLogic/Control/GetBehavior.h"
#include "GameLogic/Logic/BehaviorAvartarExpCard.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/SceneManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace {

using cocos2d::ui::Widget;

// Fills one bag cell for an avatar experience card and turns a press on its use button into an
// exchange request. The constructor draws the cell and binds two touch handlers, one for the
// button and one for hovering over the whole cell. A press passes the level gate, the in-game
// check and the exchange table lookup, then compares the card with the role data the shop holds.
// That comparison either sends the request at once or opens a dialog whose OK handler sends it.
// Both routes end in exchangeCard, so the request is made in one place.
constexpr int kConfirmBody = 2;

// Sends nothing when the card behavior can't be obtained; the caller gets no sign of it.
void exchangeCard(int nItemID) {
  NLogic::CBehaviorAvartarExpCard* cards = nullptr;
  if (getBehavior(&cards)) cards->reqExchangeExpCard(nItemID);
}

// The player's answer to the exchange confirmation. The grid may be drawn again, or the bag
// closed, while the dialog is up, which releases the cell that asked; the dialog keeps this
// instead, so its OK still exchanges the card it was opened for.
class ExchangeConfirmation : public cocos2d::CCObject {
public:
  explicit ExchangeConfirmation(int nItemID) : m_nItemID(nItemID) {}
  void OnReqExchangeDialogOK(int, cocos2d::ui::LMDialogBase*) {
    LM_LOG(NOVA::LOG_EVENT, "NOVA", "OnReqExchangeDialogOK");
    exchangeCard(m_nItemID);
  }

private:
  int m_nItemID;
};

}  // namespace

// The item is copied into the cell, so later presses and hovers don't depend on the caller's
// object. A null root skips initItem, which uses the root without checking it.
LMExpCardItemInBag::LMExpCardItemInBag(Widget* pRoot, const ItemInfo& item)
    : LMBagCell(pRoot, nullptr, 0), m_itemInfo(item) {
  if (pRoot != nullptr) initItem();
}

// The tips box is a shared singleton, so a cell released under the pointer must take its text down
// here instead of relying on a later hover-out.
LMExpCardItemInBag::~LMExpCardItemInBag() { DetailTipsSprite::getInstance()->hideTips(); }

bool LMExpCardItemInBag::hide() {
  unRegisterAllEvents();
  return true;
}

void LMExpCardItemInBag::initItem() {
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(getCtrl("Img_shangpintupian_bag"))) {
    icon->loadTexture(m_itemInfo.m_sIconName.c_str());
    icon->ignoreContentAdaptWithSize(false);
  }
  if (auto* name = dynamic_cast<cocos2d::ui::Label*>(getCtrl("Label_mingcheng_bag"))) name->setText(m_itemInfo.m_sName);
  // The switches set both shown and hidden children, so the result doesn't depend on the state the
  // layout starts in. Btn_shiyong_exp_bag takes the place of the ordinary use button here.
  const struct {
    const char* name;
    bool show;
  } kSwitches[] = {{"Panel_Normal_Good_Bag", true}, {"Img_wenzi_diban", false}, {"Label_shengyu1_bag", true},
                   {"Label_shengyu2_bag", false},   {"Btn_shiyong_bag", false}, {"Btn_shiyong_exp_bag", true},
                   {"Btn_kaiqi_bag", false},        {"Panel_tishi_bag", false}, {"Img_ExchangeIcon", false}};
  for (const auto& s : kSwitches) showNamed(m_pRootWidget, s.name, s.show);
  auto* count = dynamic_cast<cocos2d::ui::Label*>(getCtrl("Label_shengyu1_bag"));
  // The count is written just for unit type 1: a count of 3 with the quantifier "张" reads "共有3张".
  // With another unit type the label stays visible and keeps the text it already had.
  if (count != nullptr && m_itemInfo.m_nUnitType == 1)
    count->setText("共有" + std::to_string(m_itemInfo.m_nCount) + m_itemInfo.m_sQuantifier);
  NDisplay::BindChild(this, m_pRootWidget, "Btn_shiyong_exp_bag",
                      toucheventselector(LMExpCardItemInBag::onTouchBtnUse));
  m_pRootWidget->addTouchEventListener(this, toucheventselector(LMExpCardItemInBag::onTouchItem));
}

void LMExpCardItemInBag::exchange(int nItemID) { exchangeCard(nItemID); }

void LMExpCardItemInBag::onTouchBtnUse(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  if (!LMLevelGateData::getInstance()->isSelfLevelReached()) {
    const std::string text = StringUtil::formatText(lobbyText(kStrLevelGate),
                                                    {LMCommonInfoManager::getInstance()->m_nUnlockCompetitiveLevel});
    LMUIUtility::showTimerTips(text, kTipsSeconds);
    return;
  }
  // Both gates come before the table lookup, so a refused press shows its tip and neither
  // exchanges nor opens a dialog.
  if (LMDataManager::GetInstancePtr()->m_bIsLogicInGame) {
    LMUIUtility::showTimerTips(lobbyText(kStrInGame), kTipsSeconds);
    return;
  }
  const int id = static_cast<int>(m_itemInfo.m_nID);
  LM_LOG(NOVA::LOG_INFO, "NOVA", "%s, %d", "LMExpCardItemInBag::onTouchBtnUse", id);
  const LMAvatarExchangeItem* entry = LMAvatarExchangeConfig::getInstance()->find(m_itemInfo.m_nID);
  if (entry == nullptr) {
    LM_LOG(NOVA::LOG_ERROR, "NOVA", "AvatarExchangeInfo, not found %d", id);
    return;
  }
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  const auto role = static_cast<int32_t>(entry->dwAvatarID);
  const auto level = static_cast<int32_t>(entry->dwValue);
  // The second argument picks the kind of holding: 0 is read here as the owned role, 1 as held by
  // time and 2 as held by count. A null result means there is no such record, so each pointer is
  // tested before use.
  const RoleSvrData* owned = shop->getRoleSvrDataByType(role, 0);
  const RoleSvrData* byTime = shop->getRoleSvrDataByType(role, 1);
  const RoleSvrData* byCount = shop->getRoleSvrDataByType(role, 2);
  // A non-null reason means the exchange goes ahead without asking; the text itself is just
  // logged. The first matching case wins: an owned role above the card's level, no timed or
  // counted holding, or a holding of the card's own kind at the same level. For a level 3 card by
  // time, a timed holding at level 3 exchanges at once, while one at level 2 leaves reason null
  // and asks first, unless the owned role is above level 3.
  const char* reason = nullptr;
  if (owned != nullptr && level < owned->m_nCurrentLevel)
    reason = "AvatarLevel smaller";
  else if (byTime == nullptr && byCount == nullptr)
    reason = "not found roleData";
  else if (entry->dwKind == kCardByTime && byTime != nullptr && byTime->m_nCurrentLevel == level)
    reason = "pRoleDataTime equel";
  else if (entry->dwKind == kCardByCount && byCount != nullptr && byCount->m_nCurrentLevel == level)
    reason = "pRoleDataCount equel";
  if (reason == nullptr) {
    openConfirmDialog(id);
    return;
  }
  LM_LOG(NOVA::LOG_EVENT, "NOVA", "%s", reason);
  exchange(id);
}

void LMExpCardItemInBag::openConfirmDialog(int nItemID) {
  m_nExchangeID = nItemID;
  LMSceneManager* scenes = LMSceneManager::GetInstancePtr();
  // Each step tolerates a missing scene manager, provider or dialog manager; without a dialog the
  // function returns and no exchange takes place.
  NDisplay::CProvider* provider = scenes != nullptr ? scenes->getCurrentProvider() : nullptr;
  Widget* body = provider != nullptr ? provider->getBody(kConfirmBody) : nullptr;
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  cocos2d::ui::LMTipsDialog* dialog = dialogs != nullptr ? dialogs->createTipsDialog(body, 1, kConfirmLayout) : nullptr;
  if (dialog == nullptr) return;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                          "Label_neir02_tips_Copy0", "");
  dialog->setTipsText(lobbyText(kStrConfirmExchange), false);
  // The new object starts with one reference. The dialog takes its own through setUserObject, and
  // the release then drops the creator's, leaving the dialog as owner. Releasing before
  // setUserObject would destroy the object while it is still needed.
  auto* confirmation = new ExchangeConfirmation(m_nExchangeID);
  dialog->setUserObject(confirmation);
  confirmation->release();
  // The callback target is the confirmation and not this cell, and the null second callback means
  // that declining sends nothing.
  dialog->setButtonCallbacks(confirmation, dialogcallback(ExchangeConfirmation::OnReqExchangeDialogOK), nullptr);
  dialog->show();
}

void LMExpCardItemInBag::onTouchItem(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_HOVER_IN) {
    // An item without a description shows no tips box; otherwise the content is set before the box
    // is shown.
    if (m_itemInfo.m_sDescribe.empty()) return;
    DetailTipsInfo info;
    info.strTitle = m_itemInfo.m_sName;
    info.strDetail = m_itemInfo.m_sDescribe;
    info.fWidth = kTipsWidth;
    DetailTipsSprite::getInstance()->setTipsContent(info);
    DetailTipsSprite::getInstance()->showTips(0);
  } else if (type == cocos2d::ui::TOUCH_EVENT_HOVER_OUT) {
    DetailTipsSprite::getInstance()->hideTips();
  }
}
