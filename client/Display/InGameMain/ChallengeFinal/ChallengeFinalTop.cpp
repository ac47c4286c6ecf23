/*
 * Fills and shows the podium board: rewards, medal, title and the buttons of the shared layout.
 * fillValue derives it all from the challenge data, with the reward count choosing the reward
 * panel and the rank choosing the medal and the title's ending. show requests the timeline and
 * attaches two effects by tag, and hide removes them by the same tags. The buttons are looked up
 * under m_pFinalRoot rather than this board's panel, so what is set there outlasts the board.
 */
#include "Display/InGameMain/ChallengeFinal/ChallengeFinalTop.h"

#include "Data/Sub/ChallengeData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/ItemIconTexture.h"
#include "Display/Functional/FunctionalHelpers.h"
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

constexpr unsigned kStrTitleFirst = 223;
constexpr unsigned kStrTitleSecond = 224;
constexpr unsigned kStrTitleThird = 225;
// The title is built in a buffer of 260 bytes.
constexpr int kTitleBuffer = 260;

}  // namespace

void CChallengeFinalTop::init(CRecipientChallengeFinal* pOwner, cocos2d::ui::Layout* pFinalRoot) {
  CChallengeFinalBase::init(pOwner, pFinalRoot);
  m_pPanel = pFinalRoot ? pFinalRoot->getChildByName("Pnl_WinTop") : nullptr;
}

void CChallengeFinalTop::fillValue() {
  LMDataManager* store = LMDataManager::GetInstancePtr();
  const LMChallengeData* data = store->getChallengeData();
  Widget* rewards = rewardPanel();
  if (rewards) {
    for (int i = 0; i < rewardCount(); ++i) {
      Widget* item = FindNamedWidget(rewards, ("Pnl_Item_" + std::to_string(i + 1)).c_str());
      if (!item) continue;
      setItemIconTexture(FindNamedWidget(item, "Img_ItemIcon"), data->m_arrRewardItemID[i]);
      // Name and amount share one label here: a description "Bean" with the amount "500" reads
      // "Beanx500".
      if (auto* label = dynamic_cast<cocos2d::ui::Label*>(FindWidgetOrLog(item, "Lbl_NameNum")))
        label->setText(data->m_arrRewardItemDesc[i] + "x" + data->m_arrRewardItemNum[i]);
      LM_LOG(NOVA::LOG_DEBUG, "GAME", "[fillValue]: fill item %d %s", data->m_arrRewardItemID[i],
             data->m_arrRewardItemDesc[i].c_str());
    }
  }
  for (int n = 1; n <= kRewardPanels; ++n) {
    const std::string name = "Pnl_Rewards_" + std::to_string(n);
    // Exactly the panel whose number equals the reward count is shown: with 2 rewards
    // "Pnl_Rewards_2" appears and the others are hidden. A count of 0 or above kRewardPanels
    // leaves them all hidden.
    ShowWidget(FindNamedWidget(m_pPanel, name.c_str()), n == rewardCount(), name.c_str());
  }
  const int rank = data->m_matchInfo.iRank;
  ShowWidget(FindNamedWidget(m_pPanel, "Img_Gold"), rank == 1, "Img_Gold");
  ShowWidget(FindNamedWidget(m_pPanel, "Img_Silver"), rank == 2, "Img_Silver");
  ShowWidget(FindNamedWidget(m_pPanel, "Img_Bronze"), rank == 3, "Img_Bronze");
  // Any rank other than 1 or 2 takes the third ending, whereas the medals above need an exact
  // match. A rank of 4 would give the third title and no medal.
  const unsigned ending = rank == 1 ? kStrTitleFirst : rank == 2 ? kStrTitleSecond : kStrTitleThird;
  std::string title = data->m_strMatchName + store->getOuterGameData()->getStringByID(ending);
  // A title of 259 bytes stays whole, while one of 260 is cut to the 259 limit. The cut goes
  // through the UTF-8 helper because match names may hold multi-byte characters.
  if (title.size() >= static_cast<size_t>(kTitleBuffer))
    StringUtil::cutUtf8StringWithSuffix(title, kTitleBuffer - 1, "");
  Widget* ribbon = FindWidgetOrLog(m_pPanel, "Img_Ribbon");
  if (auto* font = dynamic_cast<cocos2d::ui::LabelBMFont*>(FindWidgetOrLog(ribbon, "Bmf_Title")))
    font->setText(title.c_str());
  // The podium is reached only from a match with a next one: its next-match and exchange buttons,
  // whatever an earlier board of the layout left.
  ShowWidget(FindNamedWidget(m_pFinalRoot, "Btn_Next"), true, "Btn_Next");
  ShowWidget(FindNamedWidget(m_pFinalRoot, "Btn_GotoNext"), false, "Btn_GotoNext");
  ShowWidget(FindNamedWidget(m_pFinalRoot, "Btn_GotoExchange"), true, "Btn_GotoExchange");
}

void CChallengeFinalTop::show() {
  CChallengeFinalBase::show();
  showLeaveButton();
  if (m_pOwner) m_pOwner->requestProviderAnimation("Pnl_WinTop");
  // The glow is asked to loop, the ribbon below to play once; the last argument makes the
  // difference.
  matchtable::AttachEffect(FindWidgetOrLog(m_pPanel, "Img_effect_guadian_1"), "jineng_diguang_effect", kGlowEffectTag,
                           true, true);
  matchtable::AttachEffect(FindWidgetOrLog(m_pPanel, "Img_effect_guadian_2"), "caidai_common", kRibbonEffectTag, false,
                           false);
}

void CChallengeFinalTop::hide() {
  CChallengeFinalBase::hide();
  // Tags and holders must match those used in show, or the sprites would stay on the panel after
  // the board is hidden.
  matchtable::RemoveEffect(FindNamedWidget(m_pPanel, "Img_effect_guadian_1"), kGlowEffectTag);
  matchtable::RemoveEffect(FindNamedWidget(m_pPanel, "Img_effect_guadian_2"), kRibbonEffectTag);
}

}  // namespace NDisplay
