/*
 * Fills the board of a placed finisher and uncovers it in stages. fillValue writes the texts and
 * reward items, while show hides the parts that are to appear later and asks the owner for the
 * panel's timeline. onAnimationFinish then uncovers them as the named animations end. Two effect
 * sprites are attached along the way, and the destructor finds them again by holder name and tag,
 * as no pointer to them is kept.
 */
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalOther.h"

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Data/Sub/PlayerData.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalText.h"
#include "Display/InGameMain/MatchTableSteps.h"
#include "Display/InGameMain/RecipientChallengeFinal.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {
namespace {

using cocos2d::ui::Widget;

constexpr unsigned kStrCongratulations = 251;
constexpr unsigned kStrMatchDesc = 252;

// Takes either label class, so callers need not know which one the layout uses. A missing widget
// fails both casts and nothing is written.
void setOtherLabel(Widget* pParent, const char* szName, const std::string& text) {
  Widget* widget = FindWidgetOrLog(pParent, szName);
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget))
    label->setText(text);
  else if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(widget))
    font->setText(text.c_str());
}

}  // namespace

CChallengeFinalOther::~CChallengeFinalOther() {
  Widget* content = FindNamedWidget(m_pPanel, "Pnl_Content");
  // RemoveEffect accepts a null holder, so a board whose effects were never attached passes
  // through here unchanged.
  matchtable::RemoveEffect(FindNamedWidget(m_pPanel, "Img_Effect"), kCupEffectTag);
  matchtable::RemoveEffect(FindNamedWidget(content, "Fnt_Rank"), kRankEffectTag);
}

void CChallengeFinalOther::init(CRecipientChallengeFinal* pOwner, cocos2d::ui::Layout* pFinalRoot) {
  CChallengeFinalBase::init(pOwner, pFinalRoot);
  m_pPanel = pFinalRoot ? pFinalRoot->getChildByName("Pnl_WinOther") : nullptr;
}

void CChallengeFinalOther::fillValue() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMChallengeData* data = store->getChallengeData();
  Widget* content = FindNamedWidget(m_pPanel, "Pnl_Content");
  if (Widget* rewards = rewardPanel()) {
    for (int i = 0; i < rewardCount(); ++i) {
      // Items are numbered from 1 in the layout but from 0 in the data: i = 0 fills "Pnl_Item_1"
      // from m_arrRewardItemID[0]. A slot the layout lacks is skipped and the later ones are still
      // filled.
      Widget* item = FindNamedWidget(rewards, ("Pnl_Item_" + std::to_string(i + 1)).c_str());
      if (!item) continue;
      setItemIconTexture(FindNamedWidget(item, "Img_ItemIcon"), data->m_arrRewardItemID[i]);
      setOtherLabel(item, "Lbl_Num", data->m_arrRewardItemNum[i]);
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[fillValue]: fill item %d %s %s", data->m_arrRewardItemID[i],
             data->m_arrRewardItemDesc[i].c_str(), data->m_arrRewardItemNum[i].c_str());
    }
  }
  const LMOuterGameData* outer = store->getOuterGameData();
  setOtherLabel(content, "Lbl_Nick",
                outer->getStringByID(kStrCongratulations) + "  " +
                    StringUtil::displayTextOrDash(store->GetPlayerDataByViewChair(0)->GetNickname()));
  setOtherLabel(content, "Lbl_MatchDesc", finaltext::TableText(kStrMatchDesc, data->m_strMatchName));
  setOtherLabel(content, "Fnt_Rank", finaltext::RankLine());
  setOtherLabel(content, "Lbl_Date", finaltext::DateOf(data->m_matchInfo.iMatchBeginTime));
  showNextButtons("show");
}

void CChallengeFinalOther::show() {
  CChallengeFinalBase::show();
  showLeaveButton();
  Widget* content = FindNamedWidget(m_pPanel, "Pnl_Content");
  // Hidden before the timeline is requested, so that no part is seen ahead of its stage. All three
  // reward panels go, whichever of them rewardPanel() later returns.
  for (const char* name : {"Fnt_Rank", "Img_jianglidi", "Pnl_Rewards_1", "Pnl_Rewards_2", "Pnl_Rewards_3", "Lbl_Date"})
    ShowWidget(FindNamedWidget(content, name), false, name);
  // Without an owner no timeline is requested here, and the cup effect is not attached either.
  if (!m_pOwner) return;
  m_pOwner->requestProviderAnimation("Pnl_WinOther");
  matchtable::AttachEffect(FindWidgetOrLog(m_pPanel, "Img_Effect"), "changguisai_jiangzhuang", kCupEffectTag, true,
                           false);
}

void CChallengeFinalOther::onAnimationFinish(const std::string& animation, const std::string&) {
  Widget* content = FindNamedWidget(m_pPanel, "Pnl_Content");
  if (animation == "Img_WinOther") {
    Widget* rank = FindWidgetOrLog(content, "Fnt_Rank");
    // The effect goes on while the rank is still hidden, so both appear together. AttachEffect
    // first drops nodes with the same tag, so a repeated finish does not stack sprites.
    matchtable::AttachEffect(rank, "mingci_jiangzhuang", kRankEffectTag, true, false);
    if (rank) rank->setVisible(true);
  } else if (animation == "Pnl_Anim_1") {
    ShowWidget(FindNamedWidget(content, "Img_jianglidi"), true, "Img_jianglidi");
    // Only the panel from rewardPanel() comes back, which is the one fillValue filled; the others
    // stay as show left them.
    if (Widget* rewards = rewardPanel()) rewards->setVisible(true);
  } else if (animation == "Pnl_Anim_2") {
    ShowWidget(FindNamedWidget(content, "Lbl_Date"), true, "Lbl_Date");
  }
}

}  // namespace NDisplay
