// The lobby screen with roles, for the roles tab's and the lobby avatar's tests: avatar ids
// configured over the shipped skeleton "Juese01" (or a file that never arrives), the shop data
// cleared after each case, and the roles the player holds.
#pragma once

#include <string>

#include "Data/Sub/AvatarBaseData.h"
#include "Data/Sub/ShopData.h"
#include "Source/Avatar/AvatarBase.h"
#include "Source/Avatar/AvatarBaseFactory.h"
#include "support/LobbyScreen.h"

namespace lobbyscreen {

class RoleScreenFixture : public LobbyScreenFixture {
protected:
  void TearDown() override {
    ShopDataManager* s = shop();
    s->m_mapGoodData.clear();
    s->m_mapRoleSvrData.clear();
    s->m_nCurrentRoleID = 0;
    s->m_nCurrentRoleType = 0;
    s->m_bIsShopShown = false;
    s->m_nCurrShowTab = 0;
    LobbyScreenFixture::TearDown();
    LMAvatarBaseFactory::getInstance()->clear();
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig.clear();
  }
  static ShopDataManager* shop() { return ShopDataManager::getInstancePtr(); }
  // The shop opened as the player opens it, then its roles tab clicked: the tab is built into
  // the shop's own container, inside the shop's frame.
  void openRolesTabInTheShop() {
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_SHOP, nullptr);
    settle(20);
    cocos2d::ui::Widget* button = control("Btn_Role_tab_shop");
    ASSERT_NE(button, nullptr);
    clickOn(button);
    settle(20);
  }
  // An avatar on the skeleton file: every event plays `idle`, the lobby's greeting (30) and the
  // shop's selection (32) their own actions.
  static void configure(int id, const char* file, const char* idle, const char* greeting, const char* selection) {
    stAvatarConfigItem item;
    item.nAvatarID = id;
    item.strFileName = file;
    item.nAvatarMaxlevel = 5;
    for (int type = 0; type < stAvatarConfigItem::kActionCount; ++type) item.nConfigActionName[type] = idle;
    item.nConfigActionName[enumConfigActionOutGameLeft] = greeting;
    item.nConfigActionName[enumConfigActionOutGameRank] = selection;
    LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[id] = item;
  }
  static void hold(int id, int kind, int seq, int valid = 3) {
    RoleSvrData role;
    role.m_nAvatarID = id;
    role.m_nAvatarSeqNo = seq;
    role.m_nAvatarType = kind;
    role.m_nCurrentLevel = 2;
    role.m_nValidValue = valid;
    shop()->m_mapRoleSvrData[id].push_back(role);
  }
};

}  // namespace lobbyscreen
