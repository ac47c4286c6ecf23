// The roles tab over the real stack: the client logged in against the loopback peers (the lobby
// world), the real lobby scene on the shipped layouts with its roles tab and worn-role avatar,
// the real avatar and purchase units. A role bought with beans at the web peer is worn through
// the directory peer's avatar service: its card shows it worn and the lobby's avatar wears it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/ShopData.h"
#include "Display/CommonRecipient/Shop/RecipientRoleShop.h"
#include "Display/OuterMain/RecipientAvatarDisplay.h"
#include "GameLogic/Logic/BehaviorAvatar.h"
#include "GameLogic/Logic/BehaviorPurchase.h"
#include "Source/Avatar/AvatarAtRoom.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "gen/GameLogic/DBAssistSvr/DBAssistSvrMsgPara.h"
#include "gen/framework/Event/LMEventId.h"
#include "LobbyOverWorld.h"
#include "LobbyRoad.h"
#include "support/KelpTableWriter.h"

namespace {

constexpr int32_t kFox = 10012;  // worn at first
constexpr int32_t kOwl = 10013;  // bought
constexpr int32_t kOwlSeq = 4;
constexpr int32_t kBoughtSeq = 77;  // the bought role's own sequence number

class RoleShopRoadTest : public lobbytest::LobbyOverWorld {
protected:
  void SetUp() override {
    // Purchases go to the web peer.
    Data()->m_userInfo.strNtPurchaseUrl = web.Base();
    Data()->m_userInfo.strPingoPurchaseUrl = web.Base();
    ASSERT_TRUE(LogIn());
    lmtest::KelpTableWriter table(36, 2);
    for (int32_t id : {kFox, kOwl}) table.addRecord(lmtest::RecordBytes().i32(0).i32(id));
    dir.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, table.build());
    LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR);
    for (int32_t id : {kFox, kOwl}) {
      stAvatarConfigItem item;
      item.nAvatarID = id;
      item.strFileName = "Juese01";
      item.nAvatarMaxlevel = 5;
      for (int type = 0; type < stAvatarConfigItem::kActionCount; ++type) item.nConfigActionName[type] = "zhanshi";
      LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[id] = item;
    }
    ShopDataManager* shop = ShopDataManager::getInstancePtr();
    shop->m_mapGoodData[E_ROLE_SHOP] = {Goods(kFox, 3, "Fox"), Goods(kOwl, kOwlSeq, "Owl")};
    shop->setCurrentRole(kFox, E_AVATAR_TYPE_PERMANENT);
    LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_uUin = lobbytest::kUin;
    ASSERT_NO_FATAL_FAILURE(OpenLobby());
  }
  void TearDown() override {
    ShopDataManager* shop = ShopDataManager::getInstancePtr();
    LMFramework::LMEventParamBase tab;
    tab.nParam1 = NDisplay::CRecipientRoleShop::kRoleTab;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOP_HIDE_TAB, &tab);
    LobbyOverWorld::TearDown();
    shop->m_mapGoodData.clear();
    shop->m_mapRoleSvrData.clear();
    shop->m_nCurrentRoleID = 0;
    shop->m_nCurrentRoleType = 0;
    shop->m_bIsShopShown = false;
    shop->m_nCurrShowTab = 0;
    LMAvatarBaseFactory::getInstance()->clear();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
  }
  static GoodData Goods(int32_t id, int32_t seq, const char* name) {
    GoodData goods;
    goods.m_nGoodID = static_cast<uint32_t>(id);
    goods.m_nGoodSeq = seq;
    goods.m_strFoodName = name;
    goods.m_fPrice = 3000.0f;
    goods.m_nMoneytype = 1;
    return goods;
  }
};

TEST_F(RoleShopRoadTest, ARoleBoughtAtThePeersIsShownWornOnItsCardAndInTheLobby) {
  auto* lobbyAvatar = lobbyroad::Panel<NDisplay::CRecipientAvatarDisplay>();
  ASSERT_NE(lobbyAvatar, nullptr);
  ASSERT_TRUE(TickUntil([&] { return lobbyAvatar->getAvatar()->getAvatarId() == kFox; }));

  // The shop opened and its roles tab clicked: the tab is built inside the shop's frame.
  ShopDataManager* shop = ShopDataManager::getInstancePtr();
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP, nullptr);
  Tick(3);
  Click(Control("Panel_new_shop", "Btn_Role_tab_shop"));
  Tick(3);
  LMFramework::LMEventParamBase tab;
  tab.nParam1 = NDisplay::CRecipientRoleShop::kRoleTab;
  auto* roles = lobbyroad::Panel<NDisplay::CRecipientRoleShop>();
  ASSERT_NE(roles, nullptr);
  cocos2d::ui::Widget* owlCard = roles->getItemByIndex(1);
  ASSERT_NE(owlCard, nullptr);
  ASSERT_TRUE(owlCard->getOffspringByName("CBtn_Avatar_Buy")->isVisible());
  EXPECT_FALSE(owlCard->getOffspringByName("Img_Already_Fight")->isVisible());

  // The buy button asks the purchase check; once it confirms, the avatar unit buys at the web
  // peer, and the directory peer's avatar service wears the bought role.
  web.SetAnswer(NLogic::CBehaviorPurchase::kBeanCgiPath, 200,
                R"({"ret":0,"goodsindex":4,"shopType":1,"leftbean":1200,"AvatarSeq":77})");
  DBAssistSvr::CRspChangeAvatar worn;
  worn.iResult = 0;
  worn.dwUin = lobbytest::kUin;
  worn.iAvatarID = kOwl;
  worn.nReservedLen = 1;
  worn.szReserved[0] = 0;
  Answer(NLogic::CBehaviorAvatar::kMsgChangeAvatar, worn);
  // The server's avatar list (its own road, through the player-information flags) holds the
  // bought role by the time the change is answered.
  RoleSvrData owned;
  owned.m_nAvatarID = kOwl;
  owned.m_nAvatarSeqNo = kBoughtSeq;
  owned.m_nCurrentLevel = 1;
  ASSERT_TRUE(shop->addAvatarSvrData(kOwl, owned));
  Click(owlCard->getOffspringByName("CBtn_Avatar_Buy"));
  LMFramework::LMEventParamBase confirmed;
  confirmed.nParam1 = kOwl;
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_LGE_REQ_ROLE_SHOP_BUY_AVATAR, &confirmed);
  ASSERT_TRUE(TickUntil([&] { return !Sent(NLogic::CBehaviorAvatar::kMsgChangeAvatar).empty(); }))
      << "the bought role asked to be worn";
  auto change = Decode<DBAssistSvr::CReqChangeAvatar>(Sent(NLogic::CBehaviorAvatar::kMsgChangeAvatar).back());
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->iAvatarID, kOwl);
  EXPECT_EQ(change->iAvatarSeqID, kBoughtSeq);
  ASSERT_TRUE(TickUntil([&] { return owlCard->getOffspringByName("Img_Already_Fight")->isVisible(); }))
      << "the card shows the role worn";
  EXPECT_FALSE(roles->getItemByIndex(0)->getOffspringByName("Img_Already_Fight")->isVisible());
  EXPECT_EQ(shop->getCurrentRoleID(), kOwl);
  EXPECT_EQ(LMDataManager::GetInstancePtr()->GetSelfPlayer()->m_n64Bean, 1200);
  EXPECT_TRUE(TickUntil([&] { return lobbyAvatar->getAvatar()->getAvatarId() == kOwl; })) << "the lobby wears it";

  // The tab released: its layout leaves the container.
  CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOP_HIDE_TAB, &tab);
  Tick();
  EXPECT_EQ(roles->getLayout(), nullptr);
  EXPECT_EQ(roles->getAvatarByIndex(1), nullptr);
}

}  // namespace
