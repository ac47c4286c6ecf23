// The notice of granted items.
#include "Display/CommonRecipient/RecipientGetReward.h"

#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "GameLogic/NOVA/NovaEventSeams.h"
#include "GameLogic/NOVA/NovaGameService.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/core/base/CCString.h"
#include "engine/core/director/CCDirector.h"
#include "engine/core/director/CCScheduler.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "framework/StringUtil.h"
#include "gen/framework/Event/LMEventId.h"
#include "gen/framework/Event/LMEventType.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

using cocos2d::ui::Widget;

// As a mask this is 0x01010000: the lowest bit of the third and of the fourth byte of the word
// RewardMembershipFlags builds. Either bit alone is enough for bonusText.
constexpr uint32_t kMembershipBits = (1u << 16) | (1u << 24);

cocos2d::CCScheduler* RewardScheduler() { return cocos2d::CCDirector::sharedDirector()->getScheduler(); }

// A null widget or one that is not a Label is skipped, so callers can pass the result of a name
// search directly.
void SetRewardText(Widget* pWidget, const std::string& text) {
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(pWidget)) label->setText(text);
}

// The membership flags the login handed over, as the word the servers send.
uint32_t RewardMembershipFlags() {
  // The bytes are joined lowest first, whatever the machine's byte order: 0, 0, 1, 0 gives
  // 0x00010000, which is bit 16. Each byte is widened to unsigned before the shift, so a high last
  // byte cannot shift into the sign of an int. Without a player the word is 0, meaning no
  // membership.
  const LMPlayerData* self = LMDataManager::GetInstancePtr()->GetSelfPlayer();
  if (!self) return 0;
  const unsigned char* bytes = self->m_acLoginExtra;
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

}  // namespace

CRecipientGetReward::CRecipientGetReward()
    : CRewardPopup(Traits{kScenePanel, kLayout, kLayoutFile, LOCAL_EVENT_RECIPIENT_GET_REWARD_FINISH, kStatUseNow,
                          kStatWelfareUseNow, false}) {}

CRecipientGetReward::~CRecipientGetReward() { unscheduleAutoClose(); }

void CRecipientGetReward::setItemIconTexture(Widget* pImage, int nItemId) {
  NDisplay::setItemIconTexture(pImage, nItemId);
}

// Only the bean item grows by the bonus, and a percentage below 1 changes nothing. The fraction is
// cut off, not rounded: 101 with 50 percent is 101 * 1.5 = 151.5 and shows as 151. This affects
// the displayed number alone.
int CRecipientGetReward::shownAmount(int nItemId, int nAmount, int nBonusPercent) {
  if (nItemId != kBeanItem || nBonusPercent < 1) return nAmount;
  return static_cast<int>(static_cast<float>(nAmount) * (static_cast<float>(nBonusPercent) / 100.f + 1.f));
}

// Returns false only for the one local event handled here, and true for everything else.
bool CRecipientGetReward::onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) {
  if (nType != LM_EV_TP_MODULE_LOCAL || nEventID != LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT) return true;
  onShowEffect(pParam);
  return false;
}

void CRecipientGetReward::onExit() {
  // A pending self-close must not reach a popup whose scene is gone.
  unscheduleAutoClose();
  CRewardPopup::onExit();
}

// Cocos2d ignores a selector that is not scheduled, so this can be called on every path without
// asking whether a timer is running.
void CRecipientGetReward::unscheduleAutoClose() {
  RewardScheduler()->unscheduleSelector(schedule_selector(CRecipientGetReward::onAutoClose), this);
}

// Replaces whatever reward is on screen with the one in the event. An event of another type
// returns before anything is touched, so the current popup and its timer survive it.
void CRecipientGetReward::onShowEffect(LMFramework::LMEventParam* pParam) {
  auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(pParam);
  if (!reward) return;
  // The self-close of a reward on screen was its own: the one that replaces it sets its own.
  unscheduleAutoClose();
  // The old dialog goes before the new one is prepared, and everything below works on the new
  // m_pDialogPanel. If none could be made, the method stops with the timer already cancelled.
  releaseDialog();
  prepareDialog();
  if (!m_pDialogPanel) return;
  m_pSourceID = reward->nSourceID;
  logItems(*reward);
  m_strTargetUrl = collectTargetUrl(*reward);
  applyButtons();
  // The layout has a separate panel for each number of items. All are hidden first, so that the
  // one shown below for this count is the only one visible.
  hideRewardPanels();
  fillItems(*reward);
  applyTitle(*reward);

  const int count = itemCount(*reward);
  showDialogPanel();
  if (count > 0) {
    // The same name serves the widget and its animation: three items use Panel_Reward_3 for both.
    // With no items neither is touched.
    const std::string panel = "Panel_Reward_" + std::to_string(count);
    ShowWidget(rewardPanel(count), true, panel.c_str());
    if (m_pProvider) m_pProvider->playAnimation(m_pDialogPanel, cocos2d::CCString::create(panel));
  }
  onResize();

  placeEffect("Panel_mianban_guadian", kEffectPanelTag, "gongxihuode_da_PC", cocos2d::CCPoint(0, 0), false, true);
  placeEffect("Panel_effect_guadian", kEffectGlowTag, "gongxihuode_da_diguang", cocos2d::CCPoint(0, 20), true, true);
  // The scheduler would repeat this call at each interval; closeDialog removes it on the first
  // one. A time of zero or less sets no timer, and the popup stays until something else closes it.
  if (reward->fAutoCloseSec > 0)
    RewardScheduler()->scheduleSelector(schedule_selector(CRecipientGetReward::onAutoClose), this,
                                        reward->fAutoCloseSec, false);
  playRewardSound();
}

void CRecipientGetReward::fillItems(const LMFramework::LMEventParamGetReward& reward) {
  const int count = itemCount(reward);
  LMOuterGameData* outer = LMDataManager::GetInstancePtr()->getOuterGameData();
  for (int i = 0; i < count; ++i) {
    // The widget panels count from 1 and the event's arrays from 0, so the first item, index 0,
    // goes into panel 1 of the set for this count.
    Widget* item = itemPanel(count, i + 1);
    const int id = reward.nItemID[i];
    // An id of 0 stands for a pack: it gets the pack picture and the name from the string table,
    // no detail tip, and its number as sent, without the bonus.
    if (id != 0) {
      if (item) DetailTipsSprite::getInstance()->attachToWidget(item, id);
      setItemIconTexture(FindNamedWidget(item, "Img_Item"), id);
      const int amount = shownAmount(id, reward.nItemNum[i], reward.nBonusPercent);
      // The name carries the amount after an x, so a name "A" with amount 151 reads "Ax151".
      SetRewardText(FindNamedWidget(item, "Lbl_Name"), reward.strItemName[i] + "x" + std::to_string(amount));
    } else {
      setItemIconTexture(FindNamedWidget(item, "Img_Item"), kPackItem);
      SetRewardText(FindNamedWidget(item, "Label_Num"), "1");
      SetRewardText(FindNamedWidget(item, "Lbl_Name"),
                    outer->getStringByID(kStrPack) + "x" + std::to_string(reward.nItemNum[i]));
    }
  }
}

// Builds the bonus line for applyTitle: the string table gives a text by platform, members get a
// prefix, and the percentage is filled in last.
std::string CRecipientGetReward::bonusText(int nBonusPercent) const {
  NovaGameService* service = NovaGameService::GetInstancePtr();
  const bool social = service && service->isPavilionPlatform();
  std::string format = LMDataManager::GetInstancePtr()->getOuterGameData()->getStringByID(
      static_cast<uint32_t>(social ? kStrBonusSocial : kStrBonus));
  // The prefix goes in front before the text is filled and cut, so it uses up part of the allowed
  // length.
  if (RewardMembershipFlags() & kMembershipBits) format = "豪华" + format;
  // The text comes from the downloaded string table: it is filled, never run as a format.
  std::string text = StringUtil::formatText(format, {nBonusPercent});
  // The cut respects UTF-8 characters, which matters because a Chinese character takes several
  // bytes and half of one would not be readable. The empty suffix means nothing marks the cut.
  StringUtil::cutUtf8StringWithSuffix(text, kMaxBonusText - 1, "");
  return text;
}

// Sets the title area for the reward's show type. The widgets may carry their state from the
// layout, so the branches that show the title set each of its parts, on or off.
void CRecipientGetReward::applyTitle(const LMFramework::LMEventParamGetReward& reward) {
  Widget* title = FindNamedWidget(m_pDialogPanel, "Panel_libaoshuoming");
  if (!title) LogNullMember("pTitlePanel");
  Widget* desc = FindNamedWidget(m_pDialogPanel, "Desc_Reward");
  auto show = [this](const char* szName, bool bShow) {
    ShowWidget(FindNamedWidget(m_pDialogPanel, szName), bShow, szName);
  };
  auto showLines = [&show](bool bShow) {
    show("Img_xian_1", bShow);
    show("Img_xian_2", bShow);
  };
  switch (reward.nShowType) {
    case 0: {
      NovaGameService* service = NovaGameService::GetInstancePtr();
      const bool platform = service && (service->isLumoraPlatform() || service->isPavilionPlatform());
      // The bonus line needs three things at once: a percentage of at least 1, one of the two
      // platforms and no description in the event. Otherwise the title panel is hidden, and its
      // children vanish with it.
      if (reward.nBonusPercent >= 1 && platform && reward.strDesc.empty()) {
        if (title) title->setVisible(true);
        show("Img_xinshoulibao", false);
        show("Img_gengxinlibao", false);
        showLines(false);
        show("Img_cuo", false);
        show("Desc_Reward", true);
        SetRewardText(desc, bonusText(reward.nBonusPercent));
      } else {
        if (title) title->setVisible(false);
        show("Img_cuo", false);
      }
      break;
    }
    // Both types share one arrangement and differ in a single picture: type 2 shows
    // Img_xinshoulibao, type 1 shows Img_gengxinlibao.
    case 1:
    case 2:
      if (title) title->setVisible(true);
      show("Desc_Reward", false);
      showLines(true);
      show("Img_xinshoulibao", reward.nShowType == 2);
      show("Img_gengxinlibao", reward.nShowType == 1);
      show("Img_cuo", false);
      break;
    case 4:
      if (title) title->setVisible(true);
      show("Desc_Reward", false);
      showLines(false);
      show("Img_xinshoulibao", false);
      show("Img_gengxinlibao", false);
      show("Img_cuo", true);
      if (m_pProvider) m_pProvider->playAnimation(m_pDialogPanel, cocos2d::CCString::create("Img_cuo"));
      break;
    case 5:
      if (title) title->setVisible(true);
      show("Desc_Reward", true);
      showLines(false);
      show("Img_xinshoulibao", false);
      show("Img_gengxinlibao", false);
      show("Img_cuo", false);
      // An empty description leaves the label's present text in place.
      if (!reward.strDesc.empty()) SetRewardText(desc, reward.strDesc);
      break;
    // An unknown type is only logged; the title area stays as it was prepared, and the items are
    // shown all the same.
    default:
      LM_LOG(NOVA::LOG_ERROR, "NOVA", "%s, not found showType %d", "NDisplay::CRecipientGetReward::onShowEffect",
             reward.nShowType);
      break;
  }
}

void CRecipientGetReward::onAutoClose(float) { closeDialog(); }

// The timer is stopped first, since this runs from the timer as well as from other closings, and a
// repeat must not close a later popup.
void CRecipientGetReward::closeDialog() {
  unscheduleAutoClose();
  refreshPlayerInfo();
  releaseDialog();
  LMPopupPanelNormal::hidePanel();
}

// Asks for the player's data again, so that what was granted can show up. If the behaviour cannot
// be fetched, the request is skipped and the closing goes on.
void CRecipientGetReward::refreshPlayerInfo() {
  NLogic::IPlayerInfoEvents* playerInfo = nullptr;
  if (fetchLogicBehavior(&playerInfo)) playerInfo->QueryInfoBitFlag(kRefreshFlags);
}

}  // namespace NDisplay
