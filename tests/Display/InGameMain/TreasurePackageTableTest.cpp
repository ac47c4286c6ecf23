// The treasure package notice during a game at the table: the server's grant arrives through
// the table's real treasure unit while the hand is played, the UI's event centre hands the
// unit's event to the table scene, and the notice waits for the moment its play mode shows
// packages at: after the result board in the normal rooms (the board shown and closed), at once
// in the modes that show them at once. A box shows the box dialog (its picture, name, the
// grant's words, the box's note under the pointer; the button or the dimmed background takes it
// down); a package without a box goes to the reward popup.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "ResultBoardFixture.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "engine/ui/ImageView.h"
#include "framework/Event/Param/LMEventParamGetReward.h"
#include "gen/GameLogic/MRMissionTreasureRewardPara/MRMissionTreasureRewardPara.h"
#include "peers/PackedPara.h"
#include "support/TreasureBoxDialog.h"

namespace treasuretable {
namespace {

using NDisplay::CRecipientTreasurePackage;
namespace Box = MRMissionTreasureRewardPara;

constexpr int kNormalMode = 0;   // shows packages after the result board
constexpr int kAtOnceMode = 22;  // shows them at once

// Stands where the table's reward popup hears the request to show won items: notes each item
// as "name xcount".
class RewardEar : public NDisplay::CRecipient {
public:
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override {
    auto* reward = dynamic_cast<LMFramework::LMEventParamGetReward*>(pParam);
    if (nEventID != LOCAL_EVENT_RECIPIENT_GET_REWARD_EFFECT || !reward) return true;
    (void)nType;
    for (int i = 0; i < reward->nItemCount; ++i)
      rewards.push_back(reward->strItemName[i] + " x" + std::to_string(reward->nItemNum[i]));
    return true;
  }
  std::vector<std::string> rewards;
};

class TreasurePackageTableTest : public resultboard::ResultBoardFixture {
protected:
  void SetUp() override {
    ResultBoardFixture::SetUp();
    PanelMaker boardPanels = panels;
    panels = [this, boardPanels](NDisplay::CProvider* provider, GameSceneMode mode) {
      boardPanels(provider, mode);
      notice = new CRecipientTreasurePackage();
      notice->init(provider);
      provider->addRecipient(notice);
      ear = new RewardEar();
      ear->init(provider);
      provider->addRecipient(ear);
    };
    treasurebox::AddBoxItem(CRecipientTreasurePackage::kDiamondPack, "Diamond pack", "Diamonds inside");
    treasurebox::AddItem(2001, "Bean bag", "Beans", 1);
    store()->getOuterGameData()->m_mapStringInfo[CRecipientTreasurePackage::kTextBoxNote] = "opens from the bag";
  }
  void TearDown() override {
    DetailTipsSprite::purgeInstance();
    store()->getOuterGameData()->m_mapStringInfo.erase(CRecipientTreasurePackage::kTextBoxNote);
    ResultBoardFixture::TearDown();
  }
  // The server's grant of those items (id, count) with its words, as the table's connection
  // delivers it.
  void grant(const std::vector<std::pair<int, int>>& items, const std::string& words) {
    Box::CNtfMRGetMissionRewardPara ntf = treasurebox::GrantNotice(items, words);
    int rc = -1;
    const std::string body = peers::PackedPara(ntf, {false, &rc});
    ASSERT_EQ(rc, 0);
    kit->injectServerMsg(NLogic::CBehaviorTreasurePackage::kNotifyRewardMsgId, body);
    step(2);
  }
  cocos2d::ui::Widget* part(const char* name) {
    cocos2d::ui::Widget* root = notice ? notice->getRewardRoot() : nullptr;
    return root ? root->getOffspringByName(name) : nullptr;
  }
  bool dialogShown() { return notice && notice->getRewardRoot() && notice->getRewardRoot()->isVisible(); }
  static std::string texture(cocos2d::ui::Widget* widget) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(widget);
    return image ? image->getTextureFile() : "<no image>";
  }

  CRecipientTreasurePackage* notice = nullptr;  // owned by the scene
  RewardEar* ear = nullptr;                     // owned by the scene
};

TEST_F(TreasurePackageTableTest, ABoxGrantedDuringTheGameShowsAfterTheResultBoardAndItsButtonsTakeItDown) {
  atTable(kNormalMode);
  ASSERT_NE(notice, nullptr) << "the table makes the notice";
  fitToWindow();
  grant({{CRecipientTreasurePackage::kDiamondPack, 1}}, "For three wins in a row");
  EXPECT_TRUE(notice->isPackageWaiting()) << "the unit's event reached the table";
  EXPECT_FALSE(dialogShown()) << "nothing over the game in play";

  // The result board comes and shows: still nothing over it.
  const int64_t scores[3] = {100, -50, -50};
  injectResult(scores);
  toShownBoard();
  EXPECT_FALSE(dialogShown()) << "nothing over the board";
  // The board's start button closes it: the box dialog shows.
  clickOn(onBoard("Btn_Start"));
  step(2);
  ASSERT_TRUE(dialogShown()) << "the box after the board";
  EXPECT_FALSE(notice->isPackageWaiting());
  EXPECT_EQ(textOf(part("Lab_Describe")), "For three wins in a row");
  EXPECT_EQ(texture(part("Img_TreasureBox")), std::string(CRecipientTreasurePackage::kBoxPicturePrefix) +
                                                  std::to_string(CRecipientTreasurePackage::kDiamondPack) + ".png");
  EXPECT_EQ(texture(part("Img_Box_Name")), CRecipientTreasurePackage::kDiamondName);
  // The pointer on the box tells what it is.
  moveOnto(part("Img_TreasureBox"));
  EXPECT_EQ(DetailTipsSprite::getInstance()->getTitle(), "Diamond pack");
  EXPECT_EQ(DetailTipsSprite::getInstance()->getDetail(), "Diamonds inside,opens from the bag");
  moveAway();
  // Its button takes it down.
  clickOn(part("CBtn_OK"));
  step();
  EXPECT_EQ(notice->getRewardRoot(), nullptr);

  // The next game at the table: the in-room panel's reset for it (on the table's bus), and a
  // grant during that game waits for that game's board again.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_GET_INROOM, nullptr);
  inject([] {
    GameSvr::TableMsg start;
    start.iMsgType = 101;
    return start;
  }());
  grant({{CRecipientTreasurePackage::kDiamondPack, 1}}, "For the next game");
  EXPECT_FALSE(dialogShown()) << "the last game's board does not count";
  injectResult(scores);
  toShownBoard();
  EXPECT_FALSE(dialogShown());
  clickOn(onBoard("Btn_Start"));
  step(2);
  ASSERT_TRUE(dialogShown());
  EXPECT_EQ(textOf(part("Lab_Describe")), "For the next game");
}

TEST_F(TreasurePackageTableTest, InAModeShowingPackagesAtOnceTheyShowDuringTheGame) {
  atTable(kAtOnceMode);
  ASSERT_NE(notice, nullptr);
  fitToWindow();
  // Items without a box go to the reward popup at once.
  grant({{2001, 500}}, "A present");
  EXPECT_EQ(ear->rewards, std::vector<std::string>{"Bean bag x500"});
  EXPECT_FALSE(dialogShown()) << "no box, no box dialog";
  // A box shows its dialog at once, over the game in play.
  grant({{CRecipientTreasurePackage::kDiamondPack, 1}}, "A box for you");
  ASSERT_TRUE(dialogShown());
  EXPECT_EQ(textOf(part("Lab_Describe")), "A box for you");
  EXPECT_EQ(round()->m_nCurSOSection, 7) << "the game goes on under it";
  // A click on the dimmed background beside the dialog confirms it too.
  cocos2d::ui::Widget* background = part("Pnl_Adapt_Tips");
  ASSERT_NE(background, nullptr);
  clickAt(windowPoint(background, background->getSize().width * 0.03f, background->getSize().height * 0.5f));
  step();
  EXPECT_EQ(notice->getRewardRoot(), nullptr);
  EXPECT_EQ(ear->rewards.size(), 1u) << "the box is not handed to the reward popup";
}

}  // namespace
}  // namespace treasuretable
