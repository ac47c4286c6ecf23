// The mission reward popup.
#include "Display/CommonRecipient/RecipientMissionReward.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/core/base/CCString.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// A null widget or one that is not a Label fails the cast and is left alone, so callers can pass
// the result of a lookup directly.
void SetMissionText(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

}  // namespace

CRecipientMissionReward::CRecipientMissionReward()
    : CRewardPopup(Traits{kScenePanel, kLayout, kLayoutFile, LOCAL_EVENT_RECIPIENT_MISSION_REWARD_FINISH, kStatUseNow,
                          kStatWelfareUseNow, true}) {}

// This is a second way to the same dialog: the subscription and onEvent both end in onShowEffect,
// so a change to how the popup is shown belongs there.
void CRecipientMissionReward::registerEvents() {
  subscribeEvent(LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT, this, &CRecipientMissionReward::onMissionRewardEffect);
}

int CRecipientMissionReward::onMissionRewardEffect(int, LMFramework::LMEventParam* pParam) {
  onShowEffect(pParam);
  return 0;
}

bool CRecipientMissionReward::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != LM_EV_TP_MODULE_LOCAL || nEventID != LOCAL_EVENT_RECIPIENT_MISSION_REWARD_EFFECT) return true;
  onShowEffect(pParam);
  return false;
}

// The previous dialog is released and a new one prepared before anything is filled in, so a second
// reward does not inherit texts or visible panels from the first.
void CRecipientMissionReward::onShowEffect(LMFramework::LMEventParam* pParam) {
  releaseDialog();
  prepareDialog();
  auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(pParam);
  if (!reward || !m_pDialogPanel) return;
  m_pSourceID = reward->nSourceID;
  // Only showItems sets the target url. Without this reset, a welfare reward would keep the
  // command of the item reward shown before it.
  m_strTargetUrl.clear();
  m_bUseNowShown = false;
  logItems(*reward);
  if (reward->bWelfareReward)
    showWelfare(*reward);
  else
    showItems(*reward);
  // This has to follow the filling above, since showItems settles m_strTargetUrl only at its end.
  applyButtons();

  showDialogPanel();
  placeEffect("Panel_zhuan_BG", kEffectBackTag, "gongxihuode_xiao_PC", cocos2d::CCPoint(0, 0), true, true);
  placeEffect("Panel_donghuajiedian", kEffectLightTag, "guang04_common", cocos2d::CCPoint(0, 0), false, false);
  if (m_pProvider) m_pProvider->playAnimation(m_pDialogPanel, cocos2d::CCString::create(kTipsAction));
  onResize();
  playRewardSound();
}

// Each of the two fillers hides the other kind's panel as well as showing its own, so items and a
// welfare reward do not appear together.
void CRecipientMissionReward::showWelfare(const LMFramework::LMEventParamGetReward& reward) {
  hideRewardPanels();
  Widget* welfare = FindNamedWidget(m_pDialogPanel, kWelfarePanel);
  ShowWidget(welfare, true, kWelfarePanel);
  if (auto* icon = dynamic_cast<cocos2d::ui::ImageView*>(FindNamedWidget(welfare, "Img_icon")))
    icon->loadTexture(reward.strWelfareIcon.c_str(), cocos2d::ui::UI_TEX_TYPE_LOCAL);
  SetMissionText(FindNamedWidget(welfare, "Label_name"), reward.strWelfareName);
  SetMissionText(FindNamedWidget(welfare, "Label_tips"), reward.strWelfareTips);
}

void CRecipientMissionReward::showItems(const LMFramework::LMEventParamGetReward& reward) {
  hideRewardPanels();
  ShowWidget(FindNamedWidget(m_pDialogPanel, kWelfarePanel), false, kWelfarePanel);
  const int count = itemCount(reward);
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  for (int i = 0; i < count; ++i) {
    // Item panels are numbered from 1 and the reward arrays from 0: with three items, i = 0 fills
    // itemPanel(3, 1) from nItemID[0].
    Widget* item = itemPanel(count, i + 1);
    const int id = reward.nItemID[i];
    const std::string amount = "x" + std::to_string(reward.nItemNum[i]);
    // Id 0 stands for a pack and not for an empty slot: it takes the icon of kPackItem and its
    // name from the string table, and gets no detail tips. In both branches the amount follows the
    // name directly, so 5 of an item ends in "x5".
    if (id != 0) {
      if (item) DetailTipsSprite::getInstance()->attachToWidget(item, id);
      setItemIconTexture(FindNamedWidget(item, "Img_Item"), id);
      SetMissionText(FindNamedWidget(item, "Label_Num"), reward.strItemName[i] + amount);
    } else {
      setItemIconTexture(FindNamedWidget(item, "Img_Item"), kPackItem);
      SetMissionText(FindNamedWidget(item, "Label_Num"), outer->getStringByID(kStrPack) + amount);
    }
  }
  // The layout has a separate panel for each number of items, so three items show
  // "Panel_Reward_3". With a count of 0 none is shown.
  if (count > 0) {
    const std::string panel = "Panel_Reward_" + std::to_string(count);
    ShowWidget(rewardPanel(count), true, panel.c_str());
  }
  m_strTargetUrl = collectTargetUrl(reward);
}

// The refresh comes last, after the dialog is gone, and asks for the player's data and items again
// so that the granted reward is picked up.
void CRecipientMissionReward::closeDialog() {
  releaseDialog();
  LMPopupPanelNormal::hidePanel();
  refreshPlayerInfo();
}

// The two behaviors are fetched independently, so if one is unavailable the other query still goes
// out.
void CRecipientMissionReward::refreshPlayerInfo() {
  NLogic::IPlayerInfoEvents* playerInfo = nullptr;
  if (fetchLogicBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kRefreshFlags);
  NLogic::IItemQuery* items = nullptr;
  if (fetchLogicBehavior(&items)) items->reqQueryItems();
}

}  // namespace NDisplay
