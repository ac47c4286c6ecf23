// The treasure package notice over the real stack: the client logged in against the loopback
// peers, the real lobby scene on the shipped layouts. The directory peer grants a package with a
// box while the player's last room plays a mode that shows packages at once: the box dialog
// comes up in the lobby, and its confirmation takes it down. A box opened from the bag goes to
// the directory byte for byte as the codec packs it, and the won items reach the reward popup.
#include <gtest/gtest.h>

#include <string>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/OuterGameData.h"
#include "Display/CommonRecipient/RecipientGetReward.h"
#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "GameLogic/Logic/BehaviorTreasurePackage.h"
#include "LobbyOverWorld.h"
#include "engine/ui/Label.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/MRMissionTreasureRewardPara/MRMissionTreasureRewardPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/PackedPara.h"
#include "support/TreasureBoxDialog.h"

namespace {

using NDisplay::CRecipientTreasurePackage;
using NLogic::CBehaviorTreasurePackage;
namespace Box = MRMissionTreasureRewardPara;

constexpr int kRoom = 7301;

class TreasurePackageRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    ASSERT_TRUE(LogIn());
    LMOneSceneData room;
    room.unSceneID = kRoom;
    room.nPlayMode = 2;
    outer()->m_vecSceneData.push_back(room);
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kRoom);
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
  }
  void TearDown() override {
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
    LobbyOverWorld::TearDown();
  }
  static LMOuterGameData* outer() { return LMDataManager::GetInstancePtr()->getOuterGameData(); }
  template <class T>
  T* Panel() {
    LMOuterMainScene* lobby = Lobby();
    if (!lobby) return nullptr;
    for (NDisplay::IRecipient* recipient : lobby->getRecipients())
      if (auto* found = dynamic_cast<T*>(recipient)) return found;
    return nullptr;
  }
};

TEST_F(TreasurePackageRoadTest, AGrantedBoxShowsInTheLobbyAndAnOpenedOneReachesTheDirectory) {
  auto* notice = Panel<CRecipientTreasurePackage>();
  ASSERT_NE(notice, nullptr) << "the lobby makes the notice";

  const std::string text = "For the week's play";
  Box::CNtfMRGetMissionRewardPara granted =
      treasurebox::GrantNotice({{CRecipientTreasurePackage::kDiamondPack, 1}}, text);
  Push(CBehaviorTreasurePackage::kNotifyRewardMsgId, granted);
  ASSERT_TRUE(TickUntil([&] { return notice->getRewardRoot() && notice->getRewardRoot()->isVisible(); }));
  auto* describe = dynamic_cast<cocos2d::ui::Label*>(notice->getRewardRoot()->getOffspringByName("Lab_Describe"));
  ASSERT_NE(describe, nullptr);
  EXPECT_EQ(describe->getStringValue(), text);
  Click(notice->getRewardRoot()->getOffspringByName("CBtn_OK"));
  EXPECT_EQ(notice->getRewardRoot(), nullptr);

  // The bag's open request for a box, answered with two items.
  Box::CRspMROpenTreasureBoxPara opened;
  opened.iResultID = 0;
  opened.nRewardCount = 2;
  for (int i = 0; i < 2; ++i) {
    opened.astRewardInfo[i] = {};
    opened.astRewardInfo[i].iItemID = 2001 + i;
    opened.astRewardInfo[i].iItemCount = 10 * (i + 1);
  }
  Answer(CBehaviorTreasurePackage::kOpenBoxMsgId, opened);
  LMFramework::LMEventParamBase open;
  open.nParam1 = CRecipientTreasurePackage::kMysteryPack;
  open.nParam2 = 9;
  Lobby()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_REQ_OPEN_TREASURE_BOX, &open);
  ASSERT_TRUE(TickUntil([&] { return !Sent(CBehaviorTreasurePackage::kOpenBoxMsgId).empty(); }));
  const auto sent = Sent(CBehaviorTreasurePackage::kOpenBoxMsgId);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].service, CBehaviorTreasurePackage::kService);
  Box::CReqMROpenTreasureBoxPara expected;
  CBehaviorTreasurePackage::fillOpenRequest(CRecipientTreasurePackage::kMysteryPack, 9, expected);
  EXPECT_EQ(sent[0].para, peers::PackedPara(expected));
  const auto decoded = Decode<Box::CReqMROpenTreasureBoxPara>(sent[0]);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->iItemID, CRecipientTreasurePackage::kMysteryPack);
  EXPECT_EQ(decoded->iItemSeq, 9);
  EXPECT_EQ(std::string(decoded->szOpenID, static_cast<size_t>(decoded->nOpenIDLen)), lobbytest::kOpenId);

  auto* rewards = Panel<NDisplay::CRecipientGetReward>();
  ASSERT_NE(rewards, nullptr);
  ASSERT_TRUE(TickUntil([&] { return rewards->getDialogPanel() && rewards->getDialogPanel()->isVisible(); }));
  EXPECT_EQ(rewards->getSourceID(), notice);
  EXPECT_TRUE(rewards->getDialogPanel()->getOffspringByName("Panel_Reward_2")->isVisible());
  EXPECT_EQ(notice->getBoxType(), 2);
}

}  // namespace
