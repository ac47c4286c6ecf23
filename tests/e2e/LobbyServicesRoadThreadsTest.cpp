// The lobby's services of the loopback world over the real stack: the client logged in against
// the loopback peers, whose directory serves the configuration store (the goods and the mission
// library), the mission service and the lobby's other services as the local-servers tool runs
// them; the real lobby scene on the shipped layouts with its row of operating icons. The tables
// the login downloads are saved and read by the client's own parsers at the program's start; a
// click on the shop icon shows the served goods, each with its picture (downloaded from the
// world's picture server) inside its cell, in the bean and prop tabs, and the roles on sale in the
// roles tab; a click on the missions icon lists the player's missions, each reward with its item's
// icon, and the reward of the one done is taken at the service and then offered no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/DataMission.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/RecipientOperating.h"
#include "Display/CommonRecipient/Shop/ShopGoodsTab.h"
#include "FakeUrlHandler/LMFakeUrlHandler.h"
#include "GameLogic/Logic/BehaviorMission.h"
#include "LobbyOverWorld.h"
#include "LobbyRoad.h"
#include "Source/GUI/CustomGridView.h"
#include "Source/GUI/CustomListView.h"
#include "Source/Panel/Mission/MissionListPanels.h"
#include "Source/Panel/Mission/MissionPanel.h"
#include "Source/Panel/Mission/RecipientMission.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureLoading.h"
#include "framework/Event/EventManager.h"
#include "gen/GameLogic/MRMissionWareHouse/MRMissionWareHousePara.h"
#include "gen/framework/Event/LMEventId.h"
#include "peers/DirectoryAnswers.h"
#include "peers/LobbyServices.h"
#include "peers/LobbyTables.h"
#include "platform/ComponentManager.h"
#include "support/TempDir.h"

namespace {

using NDisplay::CRecipientOperating;

// The texts of the shown labels under the node, in tree order.
void ShownTexts(cocos2d::CCNode* node, std::vector<std::string>& out) {
  if (node == nullptr || !node->isVisible()) return;
  if (auto* label = dynamic_cast<cocos2d::ui::Label*>(node)) out.push_back(label->getStringValue());
  cocos2d::CCArray* children = node->getChildren();
  if (children == nullptr) return;
  for (cocos2d::CCObject* child : children->data()) ShownTexts(static_cast<cocos2d::CCNode*>(child), out);
}
std::vector<std::string> ShownTexts(cocos2d::CCNode* node) {
  std::vector<std::string> texts;
  ShownTexts(node, texts);
  return texts;
}
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The goods' pictures of a tab, one per cell.
std::vector<cocos2d::ui::ImageView*> GoodsPictures(CShopGoodsTab* tab) {
  std::vector<cocos2d::ui::ImageView*> pictures;
  if (tab->getGrid() == nullptr) return pictures;
  for (cocos2d::CCObject* object : tab->getGrid()->getItems()->data())
    pictures.push_back(dynamic_cast<cocos2d::ui::ImageView*>(
        static_cast<cocos2d::ui::Widget*>(object)->getOffspringByName("Img_shangpintupian_shop")));
  return pictures;
}
// Whether each of the pictures has its texture: none still on its way from the picture server.
bool Arrived(const std::vector<cocos2d::ui::ImageView*>& pictures) {
  return std::all_of(pictures.begin(), pictures.end(), [](cocos2d::ui::ImageView* picture) {
    return picture != nullptr && picture->getPendingTexture().empty() &&
           !cocos2d::ui::isPlaceholderRenderer(picture->getVirtualRenderer());
  });
}

// Every cell of a goods tab shows its good's own picture (not the missing-picture stand-in)
// inside the cell's box, on the screen.
void ExpectEachPictureInsideItsCell(CShopGoodsTab* tab) {
  ASSERT_NE(tab->getGrid(), nullptr);
  int index = 0;
  for (cocos2d::CCObject* object : tab->getGrid()->getItems()->data()) {
    auto* cell = static_cast<cocos2d::ui::Widget*>(object);
    auto* picture = dynamic_cast<cocos2d::ui::ImageView*>(cell->getOffspringByName("Img_shangpintupian_shop"));
    ASSERT_NE(picture, nullptr) << "cell " << index;
    EXPECT_TRUE(picture->isVisible()) << "cell " << index;
    EXPECT_FALSE(cocos2d::ui::isPlaceholderRenderer(picture->getVirtualRenderer())) << "cell " << index;
    const cocos2d::CCSize cellSize = cell->getSize();
    const cocos2d::CCPoint cellLow = cell->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCPoint cellHigh = cell->convertToWorldSpace(cocos2d::CCPoint(cellSize.width, cellSize.height));
    const cocos2d::CCSize size = picture->getContentSize();
    ASSERT_GT(size.width * size.height, 0.f) << "cell " << index;
    const cocos2d::CCPoint low = picture->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    const cocos2d::CCPoint high = picture->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
    EXPECT_TRUE(low.x >= cellLow.x && low.y >= cellLow.y && high.x <= cellHigh.x && high.y <= cellHigh.y)
        << "cell " << index << ": picture (" << low.x << "," << low.y << ")-(" << high.x << "," << high.y
        << ") outside the cell (" << cellLow.x << "," << cellLow.y << ")-(" << cellHigh.x << "," << cellHigh.y << ")";
    ++index;
  }
}

class LobbyServicesRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    const peers::StuffFiles stuff = {{628, peers::ItemTable()},
                                     {630, peers::ShopTable()},
                                     {621, peers::ShopUITable()},
                                     {136, peers::MissionLibraryTable()}};
    directory.SetReplyMaker(10401,
                            [stuff](const peers::PeerPacket& request) { return peers::StuffPara(request, stuff); });
    peers::LobbyPlayer player;
    player.uin = lobbytest::kUin;
    player.nick = "本地玩家";
    player.beans = 12000;
    player.level = 12;
    peers::AnswerLobbyServices(directory, player, {{60007, peers::MissionTabTable()}});
    dir.write("Config/YunyingNew_OL.ini", peers::OperatingTable());
    ASSERT_TRUE(LogIn());
    // The login asked for every table; the store's goods and mission library are saved in the
    // program folder, and the program's start reads what it holds.
    ASSERT_TRUE(RunUntil([&] {
      for (const char* table :
           {"Config/Items_OL", "Config/Shop_OL", "Config/ShopUI_OL.ini", "Config/MissionSysConfig_OL.ini"})
        if (!lmtest::Exists(dir.file(table))) return false;
      return true;
    })) << "the served tables were saved";
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_PROGRAM_INIT, nullptr);
    // The program's URL commands, which the operating icons run (the world releases it).
    ASSERT_NE(lm_common::ComponentManager::GetInstance()->GenComponent(LMFakeUrlHandler::kClassName), nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
  }
  void TearDown() override {
    LobbyOverWorld::TearDown();
    ShopDataManager::getInstancePtr()->clearGoods();
    DataMission::GetInstancePtr()->m_rspMissionAllInfo = MissionAllInfo();
    DataMission::GetInstancePtr()->m_stMissionSysInfo.mapMissionSysInfo.clear();
  }
  cocos2d::ui::Widget* Icon(const char* url) {
    cocos2d::ui::Widget* row = Root() ? Root()->getOffspringByName(CRecipientOperating::kRowMain) : nullptr;
    return row ? row->getChildByName(url) : nullptr;
  }
  cocos2d::ui::Widget* Root() { return Lobby() ? Lobby()->getRootWidget() : nullptr; }
};

TEST_F(LobbyServicesRoadTest, TheShopIconShowsTheServedGoodsInTheBeanAndPropTabs) {
  Click(Icon("llcustom@shop_ui~0"));
  auto* beans = lobbyroad::Panel<CRecipientShopBean>();
  ASSERT_NE(beans, nullptr);
  ASSERT_TRUE(TickUntil([&] { return beans->getItems().size() == 3; })) << "the bean shop lists its three goods";
  std::vector<std::string> texts = ShownTexts(beans->getRoot());
  for (const char* name : {"6万欢乐豆", "30万欢乐豆", "98万欢乐豆"}) EXPECT_TRUE(Holds(texts, name)) << name;
  EXPECT_TRUE(Holds(texts, "多送3万")) << "a good's tip";
  // The goods' pictures are not shipped: each arrives from the picture server.
  EXPECT_TRUE(TickUntil([&] { return Arrived(GoodsPictures(beans)); })) << m_pictures.Served() << " served";
  ExpectEachPictureInsideItsCell(beans);

  Click(Root()->getOffspringByName("Btn_Prop_tab_shop"));
  auto* props = lobbyroad::Panel<CRecipientShopProp>();
  ASSERT_NE(props, nullptr);
  ASSERT_TRUE(TickUntil([&] { return props->getItems().size() == 3; })) << "the prop shop lists its three goods";
  texts = ShownTexts(props->getRoot());
  for (const char* name : {"记牌器", "补签卡", "改名卡"}) EXPECT_TRUE(Holds(texts, name)) << name;
  EXPECT_FALSE(Holds(texts, "6万欢乐豆")) << "beans are not props";
  EXPECT_TRUE(TickUntil([&] { return Arrived(GoodsPictures(props)); })) << m_pictures.Served() << " served";
  ExpectEachPictureInsideItsCell(props);

  // The roles tab lists the roles on sale, each on a card under its name.
  Click(Root()->getOffspringByName("Btn_Role_tab_shop"));
  cocos2d::ui::Widget* roles = Root()->getOffspringByName("Panel_Role_Shop_Container");
  ASSERT_NE(roles, nullptr);
  ASSERT_TRUE(TickUntil([&] {
    const std::vector<std::string> shown = ShownTexts(roles);
    return std::all_of(std::begin(peers::kShopRoles), std::end(peers::kShopRoles),
                       [&](const peers::ShopRole& role) { return Holds(shown, role.name); });
  })) << "every role on sale is shown";
  EXPECT_FALSE(Holds(ShownTexts(roles), "记牌器")) << "props are not roles";
  EXPECT_GE(m_pictures.Served(), 6u) << "each good's picture downloaded";
  EXPECT_EQ(m_pictures.Missing(), std::set<std::string>{}) << "asked for and not served";
}

TEST_F(LobbyServicesRoadTest, TheMissionsIconListsThePlayersMissionsAndTheDoneOnesRewardIsTakenOnce) {
  const size_t fetches = directory.CountOf(NLogic::CBehaviorMission::kFetchMsgId);
  Click(Icon("llcustom@mission_ui"));
  ASSERT_TRUE(TickUntil([&] { return directory.CountOf(NLogic::CBehaviorMission::kFetchMsgId) > fetches; }))
      << "the missions are asked for";
  auto* host = lobbyroad::Panel<CRecipientMission>();
  ASSERT_NE(host, nullptr);
  LMMissionPanel* panel = nullptr;
  ASSERT_TRUE(TickUntil([&] {
    panel = host->getMissionPanel();
    return panel != nullptr && panel->isShown() && panel->getSubPanel(LMMissionPanel::E_MISSION_PANEL_DAILY) &&
           panel->getMissionList(LMMissionPanel::E_MISSION_PANEL_DAILY).size() == 3;
  })) << "the mission centre opens on the daily missions";
  LMMissionSubPanel* daily = panel->getSubPanel(LMMissionPanel::E_MISSION_PANEL_DAILY);
  ASSERT_TRUE(TickUntil([&] { return daily->getListView() && daily->getListView()->getItems()->count() == 3; }));
  const std::vector<std::string> texts = ShownTexts(daily->getHolder());
  for (const char* desc : {"完成三局经典玩法对局", "在任意场次赢得一局", "在对局中成为地主一次"})
    EXPECT_TRUE(Holds(texts, desc)) << desc;
  EXPECT_TRUE(Holds(texts, "1/3")) << "a mission under way shows its progress";
  // Each row's reward shows its item's own icon, as the item table names it, from the picture
  // server.
  cocos2d::CCArray* rows = daily->getListView()->getItems();
  std::vector<cocos2d::ui::ImageView*> icons;
  for (unsigned i = 0; i < rows->count(); ++i) {
    auto* row = static_cast<cocos2d::ui::Widget*>(rows->objectAtIndex(i));
    icons.push_back(dynamic_cast<cocos2d::ui::ImageView*>(row->getOffspringByName(LMMissionSubPanel::kImgRewardIcon)));
  }
  EXPECT_TRUE(TickUntil([&] { return Arrived(icons); })) << m_pictures.Served() << " served";
  for (unsigned i = 0; i < icons.size(); ++i) {
    cocos2d::ui::ImageView* icon = icons[i];
    ASSERT_NE(icon, nullptr) << "row " << i;
    const int item = static_cast<int>(icon->getUserDataInt());
    EXPECT_EQ(icon->getTextureFile(), std::string(peers::kItemIconFolder) + std::to_string(item) + ".png")
        << "row " << i;
    EXPECT_FALSE(cocos2d::ui::isPlaceholderRenderer(icon->getVirtualRenderer())) << "row " << i << ": item " << item;
  }
  EXPECT_EQ(panel->getMissionList(LMMissionPanel::E_MISSION_PANEL_WEEKLY).size(), 2u);

  // The one mission done (won a game) offers its reward; its click takes it at the service.
  // The rows' reward buttons shown, as the list stands (a reward rebuilds it).
  auto offers = [&] {
    std::vector<cocos2d::ui::Widget*> shown;
    cocos2d::CCArray* rows = daily->getListView()->getItems();
    for (unsigned i = 0; i < rows->count(); ++i) {
      auto* row = static_cast<cocos2d::ui::Widget*>(rows->objectAtIndex(i));
      cocos2d::ui::Widget* button = row->getOffspringByName(LMMissionSubPanel::kBtnGetReward);
      if (lobbyroad::Shown(button)) shown.push_back(button);
    }
    return shown;
  };
  const std::vector<cocos2d::ui::Widget*> offered = offers();
  ASSERT_EQ(offered.size(), 1u) << "only the mission done offers its reward";
  Click(offered.front());
  const uint16_t reward = NLogic::CBehaviorMission::kAcceptMsgId;
  ASSERT_TRUE(TickUntil([&] { return directory.CountOf(reward) == 1; }));
  const auto asked = Decode<MRMissionWareHouse::CReqAcptMissionFmWHPara>(Sent(reward).back());
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->iM_iMissionID, 102);
  ASSERT_TRUE(TickUntil([&] { return DataMission::GetInstancePtr()->m_stLastReward.nMissionID == 102; }));
  const MissionLastReward& last = DataMission::GetInstancePtr()->m_stLastReward;
  EXPECT_EQ(last.nResult, 0);
  ASSERT_EQ(last.nRewardNum, 1);
  EXPECT_EQ(last.anItemID[0], peers::kBeanItem);
  EXPECT_EQ(last.anItemCount[0], 800);
  const MissionSysItem* taken = DataMission::GetInstancePtr()->getMissionByID(102);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->nMissionState, peers::kMissionRewarded);

  // The list offers the reward no more.
  EXPECT_TRUE(TickUntil([&] { return offers().empty(); })) << "the reward is offered once";
}

}  // namespace
