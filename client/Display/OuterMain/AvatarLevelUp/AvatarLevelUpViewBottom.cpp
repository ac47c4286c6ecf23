// The level-up window's item strip, the level-upgrade request and its answer.
#include "Display/OuterMain/AvatarLevelUp/AvatarLevelUpViewBottom.h"

#include <algorithm>

#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/framework/Event/LMEventId.h"
#include "sdk/Log/LMLog.h"

namespace {

// Runs an upgrade from the choice of items to the closing effects. Touches fill the shared
// selection, the upgrade button checks the price against the player's beans and sends one request,
// and the answer stores the experience before and after in the context. From there a chain of
// steps follows: the item effect, then the level effect, then the notice to the recipient. Each
// step is started by the end of the effect before it, or directly when that effect cannot be
// created, so the chain reaches its end either way.
constexpr int kBottomDialogBody = 5;

void bottomSend(int nEventID, LMFramework::LMEventParam* pParam) {
  if (CEventManager* events = CEventManager::GetInstancePtr()) events->SendEvent(nEventID, pParam);
}

void bottomLabel(cocos2d::ui::Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

// Switches state, look and touch together, so a disabled button also looks disabled and takes no
// touch.
void bottomEnable(cocos2d::ui::Widget* pWidget, bool bOn) {
  if (!pWidget) return;
  pWidget->setEnabled(bOn);
  pWidget->setBright(bOn);
  pWidget->setTouchEnabled(bOn);
}

std::string bottomFormat(const char* szFormat, int nValue) {
  char text[128];
  // The format has to take exactly one int. Text beyond 127 bytes is cut off, and the result stays
  // terminated.
  std::snprintf(text, sizeof text, szFormat, nValue);
  return text;
}

std::string bottomOuterString(int nID) {
  return LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(static_cast<uint32_t>(nID));
}

}  // namespace

AvatarLevelUpViewBottom::~AvatarLevelUpViewBottom() { unRegisterAllEvents(); }

void AvatarLevelUpViewBottom::onShow() {
  subscribeEvent(LM_EV_UI_AVATAR_LEVELUP_RSP, this, &AvatarLevelUpViewBottom::onUpgradeLevelRsp);
  subscribeEvent(LM_EV_UI_GAMEMSG_GETITEMINFO, this, &AvatarLevelUpViewBottom::onItemInfo);
}

// Ends what an upgrade may have left running, the effects and the loading sprite, before the
// events go; an answer that comes after this is no longer handled here.
void AvatarLevelUpViewBottom::onHide() {
  removeEffectNodes();
  dropLoadingSprite();
  unRegisterAllEvents();
}

void AvatarLevelUpViewBottom::onAvatarChanged() {
  // Effects still on the nodes belong to the avatar shown before.
  removeEffectNodes();
  updateUI();
}

int AvatarLevelUpViewBottom::onItemInfo(int, LMFramework::LMEventParam*) {
  if (!m_pRecipient) return 0;
  // Chosen pairs carry the counts from the moment of choosing, which new item data can make
  // untrue, so the choice starts again from nothing.
  getContext().m_vecSelectedItems.clear();
  updateUI();
  return 0;
}

// Clears by tag the three effects this view can add: one on the item button and two on the
// avatar's node.
void AvatarLevelUpViewBottom::removeEffectNodes() {
  removeEffects(widget("Button_addItem"), kItemEffectTag);
  cocos2d::ui::Widget* avatar = widget("Img_avatar_guadian");
  removeEffects(avatar, kLevelEffectTag);
  removeEffects(avatar, kPlainEffectTag);
}

// The price in beans: the experience that can still be used, divided by the configured divisor,
// and at least 1. With a divisor of 10 and 300 left to the top level, 450 gives 300 / 10 = 30, and
// 7 gives 0, raised to 1.
int AvatarLevelUpViewBottom::costOf(int nExp) {
  const int differ = LMCommonInfoManager::getInstance()->m_nUpgradeAvatarPriceDiffer;
  // Without a divisor there is no price but the least one.
  const int cost = differ != 0 ? std::min(nExp, getContext().getExpToMaxLevel()) / differ : 0;
  return cost == 0 ? 1 : cost;
}

void AvatarLevelUpViewBottom::updateUI() {
  if (!m_pRecipient || !root() || !widget("Panel_Skill_area")) return;
  AvatarLevelUpContext& context = getContext();
  const bool owned =
      ShopDataManager::getInstancePtr()->getRoleSvrDataByType(context.m_nAvatarID, E_AVATAR_TYPE_PERMANENT) != nullptr;
  const bool expMode = context.m_nAvatarType == AvatarLevelUpContext::kExpCardKind;
  const int level = context.getCurrentLevel();
  const int max = context.getMaxLevel();
  NDisplay::ShowWidget(widget("Panel_levelup_area"), owned && !expMode, "Panel_levelup_area");
  // The panel was just hidden, so there is nothing in it to fill.
  if (!owned || expMode) return;
  const bool atMax = level == max;
  const std::vector<std::pair<int, int>> chosen = context.m_vecSelectedItems;
  const std::vector<ItemInfo> held = getExpItemList(0);
  cocos2d::ui::Widget* rootWidget = root();
  NDisplay::ShowWidget(widget("Img_add_all_bg"), !held.empty(), "Img_add_all_bg");
  NDisplay::ShowWidget(widget("Button_add_all"), !held.empty(), "Button_add_all");
  NDisplay::BindChild(this, rootWidget, "Button_add_all", toucheventselector(AvatarLevelUpViewBottom::onTouchAddAll));
  const bool none = chosen.empty();
  NDisplay::ShowWidget(widget("Img_item_not_empty"), !none, "Img_item_not_empty");
  cocos2d::ui::Widget* empty = widget("Button_levelup_Empty");
  // The two buttons take turns in one role: this one shows while nothing is chosen and opens the
  // item selection, the other sends the upgrade. At the top level this one shows but is disabled,
  // so neither can be used.
  NDisplay::ShowWidget(empty, none || atMax, "Button_levelup_Empty");
  cocos2d::ui::Widget* levelUp = widget("Button_levelup");
  NDisplay::ShowWidget(levelUp, !none && !atMax, "Button_levelup");
  bottomEnable(empty, !atMax);
  NDisplay::BindChild(this, rootWidget, "Button_addItem", toucheventselector(AvatarLevelUpViewBottom::onTouchAddItem));
  NDisplay::BindChild(this, rootWidget, "Button_levelup_Empty",
                      toucheventselector(AvatarLevelUpViewBottom::onTouchAddItem));
  NDisplay::BindChild(this, rootWidget, "Button_levelup",
                      toucheventselector(AvatarLevelUpViewBottom::onTouchBtnLevelUp));
  int chosenCount = 0;
  // Counts pieces, not kinds: 3 of one item and 2 of another are shown as 5.
  for (const auto& item : chosen) chosenCount += item.second;
  cocos2d::ui::Widget* added = widget("Label_have_add");
  NDisplay::ShowWidget(added, true, "Label_have_add");
  bottomLabel(added, none ? std::string("尚未添加经验物品") : bottomFormat("添加%d个经验物品", chosenCount));
  int heldCount = 0;
  for (const ItemInfo& item : held) heldCount += item.m_nCount;
  bottomLabel(widget("Label_own"), bottomFormat("拥有%d个", heldCount));
  bottomLabel(NDisplay::FindNamedWidget(levelUp, "Label_price"), std::to_string(costOf(getItemsExp(chosen))));
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(levelUp, "Img_icon_buy_zuan"), false, "Img_icon_buy_zuan");
  NDisplay::ShowWidget(NDisplay::FindNamedWidget(levelUp, "Img_icon_buy_bean"), true, "Img_icon_buy_bean");
}

void AvatarLevelUpViewBottom::onTouchAddAll(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  AvatarLevelUpContext& context = getContext();
  // Has to be read before the selection is cleared. It turns the button into a switch: a full
  // selection is emptied, and a partial or empty one is filled.
  const bool allChosen = getExpItemList(0).size() == context.m_vecSelectedItems.size();
  context.m_vecSelectedItems.clear();
  // Filling grade by grade puts the selection in ascending grade order.
  for (int grade = 1; grade <= 5; ++grade) context.selectGroup(grade, !allChosen);
  // The selection is shared, so the recipient is told instead of this view redrawing alone.
  m_pRecipient->notifyExpItemsChanged();
}

void AvatarLevelUpViewBottom::onTouchAddItem(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type == cocos2d::ui::TOUCH_EVENT_ENDED) bottomSend(LM_EV_UTE_SHOW_EXP_ITEM_SELECT_VIEW, nullptr);
}

void AvatarLevelUpViewBottom::onTouchBtnLevelUp(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewBottom::onTouchBtnLevelUp");
  reqUpgradeLevel();
}

void AvatarLevelUpViewBottom::reqItems() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewBottom::reqItems()");
  NLogic::IItemQuery* items = nullptr;
  if (fetchLogicBehavior(&items)) items->reqQueryItems();
}

// Writes the count before the id, with entries parted by semicolons: 3 of item 1001 and 1 of item
// 1002 become "3,1001;1,1002". An empty list gives an empty text.
std::string AvatarLevelUpViewBottom::itemListText(const std::vector<std::pair<ItemInfo, int>>& records) {
  std::string text;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i != 0) text += ";";
    text += std::to_string(records[i].second) + "," + std::to_string(records[i].first.m_nID);
  }
  return text;
}

// Gathers the selection into one request. The list is sorted and cut first, then experience,
// target level and price are worked out from what is left, and the request goes out only if the
// beans cover the price; otherwise a dialog offers the way to the bean shop.
void AvatarLevelUpViewBottom::reqUpgradeLevel() {
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewBottom::reqUpgradeLevel()");
  if (!m_pRecipient) return;
  AvatarLevelUpContext& context = getContext();
  const RoleSvrData* data = context.getAvatarSvrData();
  const int seq = data ? data->m_nAvatarSeqNo : 0;
  const int currExp = context.getCurrentExp();
  const int avatarId = context.m_nAvatarID;
  const int currLevel = context.getCurrentLevel();
  std::vector<std::pair<ItemInfo, int>> records;
  for (const auto& [id, count] : context.m_vecSelectedItems) records.emplace_back(getExpItemInfo(id), count);
  // Highest grade first, so the cut below drops the lowest grades. Items of equal grade keep the
  // order in which they were chosen.
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return a.first.m_nItemOrder > b.first.m_nItemOrder; });
  if (records.size() > static_cast<size_t>(kMaxRequestItems)) records.resize(kMaxRequestItems);
  const std::string itemText = itemListText(records);
  std::vector<std::pair<int, int>> pairs;
  for (const auto& record : records) pairs.emplace_back(static_cast<int>(record.first.m_nID), record.second);
  // Summed from the shortened list, so the experience matches the items named in the request text.
  const int addExp = getItemsExp(pairs);
  const int targetLevel = getLevelByExp(avatarId, currExp + addExp);
  const int toMax = context.getExpToMaxLevel();
  // Experience beyond the top level is not requested: with 100 to go, items worth 300 give a delta
  // of 100.
  const int delta = std::min(toMax, addExp);
  const int cost = costOf(addExp);
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  // Missing player data counts as too few beans. The comparison is made in 64 bits because the
  // bean balance is a 64-bit value.
  const bool enough = self && self->m_n64Bean >= int64_t{cost};
  if (!enough) {
    LMDialogManager* dialogs = LMDialogManager::getInstance();
    NDisplay::IProvider* provider = m_pRecipient->getProvider();
    cocos2d::ui::LMTipsDialog* dialog =
        dialogs && provider
            ? dialogs->createTipsDialog(provider->getBody(kBottomDialogBody), 1, "image/UI/Tips_1/Tips_1.json")
            : nullptr;
    if (dialog) {
      dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips",
                              "Label_neir02_tips_Copy0", "");
      dialog->setTipsText(bottomOuterString(kBeanLessString), false);
      dialog->setButtonCallbacks(this, dialogcallback(AvatarLevelUpViewBottom::onBeanLessConfirm), nullptr);
      dialog->show();
    }
  }
  LM_LOG(NOVA::LOG_EVENT, "GAME",
         "AvatarLevelUpViewBottom::reqUpgradeLevel() nExp = %d,nTomaxLevelExp = %d,delta = %d,nCostVal = %d,"
         "bMoneyEnough = %d",
         addExp, toMax, delta, cost, enough ? 1 : 0);
  // Stops here even when no dialog could be created, so an unaffordable upgrade is never sent.
  if (!enough) return;
  // Comes after the last check that can stop the request; onUpgradeLevelRsp takes the sprite away
  // again.
  showLoadingSprite(kRequestWait);
  const stAvatarLevelConfig row = getLevelConfig(avatarId, currLevel);
  // Asked separately because getLevelConfig returns a zeroed record for a missing row, which
  // cannot be told from a real row of zeros.
  const bool hasRow = getAvatarLevelConfig(avatarId, currLevel) != nullptr;
  LMFramework::LMEventParamBase param;
  param.nParam1 = avatarId;
  param.nParam2 = seq;
  // The low byte of the row's value, read as signed: 0x102 gives 2. Without a row the value is 1.
  param.nParam3 = hasRow ? static_cast<int8_t>(row.nLevelParam & 0xff) : 1;
  param.unParam1 = static_cast<uint32_t>(delta);
  param.unParam2 = static_cast<uint32_t>(currLevel);
  param.n64Param1 = targetLevel;
  param.n64Param2 = currExp;
  param.fParam1 = static_cast<float>(cost);
  param.strParam1 = itemText;
  LM_LOG(NOVA::LOG_EVENT, "GAME",
         "AvatarLevelUpViewBottom::reqUpgradeLevel() avatarId = %d,seq = %d,moneyType = %d,nCostVal = %f", avatarId,
         seq, param.nParam3, static_cast<double>(param.fParam1));
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewBottom::reqUpgradeLevel() vecItems = %s", itemText.c_str());
  LM_LOG(NOVA::LOG_EVENT, "GAME",
         "AvatarLevelUpViewBottom::reqUpgradeLevel() nExp = %u,currLevel = %u,targetLevel = %d,currExp = %d",
         static_cast<unsigned>(addExp), static_cast<unsigned>(currLevel), targetLevel, currExp);
  bottomSend(LM_EV_UI_AVATAR_LEVELUP_REQ, &param);
}

void AvatarLevelUpViewBottom::onBeanLessConfirm(int, cocos2d::ui::LMDialogBase*) {
  // The window goes first, then the bean shop comes up.
  bottomSend(LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, nullptr);
  bottomSend(LM_EV_UTE_SHOW_SHOP_BEAN, nullptr);
}

int AvatarLevelUpViewBottom::onUpgradeLevelRsp(int, LMFramework::LMEventParam* pParam) {
  // The item query and the end of the loading sprite come before any check, so a failed or
  // unreadable answer does not leave the sprite turning or the stock out of date.
  reqItems();
  stopLoadingSprite();
  const auto* param = dynamic_cast<const LMFramework::LMEventParamBase*>(pParam);
  LM_LOG(NOVA::LOG_EVENT, "GAME", "AvatarLevelUpViewBottom::onUpgradeLevelRsp result = %d",
         param ? param->nParam1 : kNoParamResult);
  if (!m_pRecipient) return 0;
  // Result 0 is success. A parameter of another type fails the cast and is handled like a failure.
  if (param && param->nParam1 == 0) {
    AvatarLevelUpContext& context = getContext();
    // Both values must be stored before the effects start, since onItemEffectEnd compares the
    // levels they stand for.
    context.m_nUpgradeValue1 = param->nParam2;
    context.m_nUpgradeValue2 = param->nParam3;
    playItemEffect();
    // Raised to take touches while the effects run.
    if (cocos2d::ui::Widget* block = widget("Panel_untouch_area")) {
      block->setVisible(true);
      block->setTouchEnabled(true);
    }
    NLogic::IPlayerInfoEvents* playerInfo = nullptr;
    if (fetchLogicBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kQueryAvatarList);
    return 0;
  }
  LMDialogManager* dialogs = LMDialogManager::getInstance();
  NDisplay::IProvider* provider = m_pRecipient->getProvider();
  cocos2d::ui::LMTipsDialog* dialog =
      dialogs && provider
          ? dialogs->createTipsDialog(provider->getBody(kBottomDialogBody), 1, "image/UI/Tips_1/Tips_4.json")
          : nullptr;
  if (!dialog) return 0;
  dialog->setControlNames("Btn_queding_tips", "Btn_quxiao_tips", "Label_neir_tips", "Btn_guanbi_tips", "", "");
  // The reason given in the answer is preferred; without one a stock text is shown.
  if (param && !param->strParam1.empty())
    dialog->setTipsText(param->strParam1, true);
  else
    dialog->setTipsText(bottomOuterString(kTimeoutString), false);
  dialog->show();
  return 0;
}

void AvatarLevelUpViewBottom::playItemEffect() {
  // The end of the effect goes through callSoon instead of calling the next step directly, because
  // that step removes the very node whose callback is running.
  cocos2d::CCNode* effect = addEffect(widget("Button_addItem"), "daojufeiguang", kItemEffectTag, 0.0f, 0.0f, [this] {
    callSoon(schedule_selector(AvatarLevelUpViewBottom::onItemEffectEnd));
  });
  NDisplay::CSoundRecipient::playSound(kItemSound, -1);
  // Without the effect the upgrade goes on at once.
  if (!effect) onItemEffectEnd(0.0f);
}

void AvatarLevelUpViewBottom::onItemEffectEnd(float) {
  // Tested again because this can run some time after the answer came in.
  if (!m_pRecipient) return;
  AvatarLevelUpContext& context = getContext();
  // Levels are worked out from the two stored totals. If level 1 ends at 100, going from 80 to 150
  // is a gain, while 110 to 150 may stay within level 2 and gets the plain effect without the
  // level sound.
  const int before = getLevelByExp(context.m_nAvatarID, context.m_nUpgradeValue1);
  const int after = getLevelByExp(context.m_nAvatarID, context.m_nUpgradeValue2);
  const bool gained = before < after;
  // Comes before the new effect is added, since it clears the level effect tags too and would
  // remove that one.
  removeEffectNodes();
  cocos2d::CCNode* effect = addEffect(widget("Img_avatar_guadian"), gained ? "jueseshengjiguang" : "jueseputongguang",
                                      gained ? kLevelEffectTag : kPlainEffectTag, -70.0f, -30.0f, [this] {
                                        callSoon(schedule_selector(AvatarLevelUpViewBottom::onLevelEffectEnd));
                                      });
  if (gained) NDisplay::CSoundRecipient::playSound(kLevelSound, -1);
  if (effect)
    effect->setScale(0.8f);
  else
    onLevelEffectEnd(0.0f);
}

// The last step, reached after a plain gain of experience as well as after a new level.
void AvatarLevelUpViewBottom::onLevelEffectEnd(float) {
  if (m_pRecipient) m_pRecipient->notifyLevelUpgraded();
}
