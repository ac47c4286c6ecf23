// The level-up window as a player meets it: the real lobby scene with its recipients (the window
// among them), three roles in the role shop over the shipped skeleton, a level table of five
// levels, experience items in the player's package, the skill table in the program folder, the
// real level-up unit for the web answers, and recorders of what the window asks of the logic.
// Clicks go through the GL view; engine time is stepped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ConfigTables/ResTable/LMConfigMgr.h"
#include "ConfigTables/ResTable/ResTableList.h"
#include "Data/Sub/CommonInfoManager.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/ServersTime.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/OuterMain/AvatarLevelUp/RecipientAvatarLevelUp.h"
#include "Display/OuterMain/RoleScreen.h"
#include "GameLogic/Logic/BehaviorAvatarLevelUp.h"
#include "GameLogic/Logic/ItemQuery.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"
#include "support/AvatarSkillTableWriter.h"
#include "support/KelpTableWriter.h"

namespace levelupscreen {

using gamescenetest::Log;
using gamescenetest::Note;

// The item unit: a refresh of the player's items is noted "items".
class ItemQueryUnit : public LMFramework::CLogicUnit, public NLogic::IItemQuery {
public:
  void reqQueryItems() override { Note("items"); }
};

// A request event with every field of its parameter.
inline std::string LevelUpRequestLine(int nEventID, LMFramework::LMEventParam* pParam) {
  std::string line = std::to_string(nEventID);
  if (auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(pParam)) {
    line += " n" + std::to_string(p->nParam1) + "," + std::to_string(p->nParam2) + "," + std::to_string(p->nParam3) +
            " u" + std::to_string(p->unParam1) + "," + std::to_string(p->unParam2) + " l" +
            std::to_string(p->n64Param1) + "," + std::to_string(p->n64Param2) + " f" +
            std::to_string(static_cast<int>(p->fParam1)) + " s" + p->strParam1;
  }
  return line;
}

class LevelUpScreenFixture : public lobbyscreen::RoleScreenFixture {
protected:
  static constexpr int kFox = 10012;
  static constexpr int kOwl = 10013;
  static constexpr int kBear = 10014;
  // Experience items: (id, grade, experience, count, name).
  static constexpr uint32_t kSmall = 7001;
  static constexpr uint32_t kMiddle = 7002;
  static constexpr uint32_t kLarge = 7003;

  void SetUp() override {
    RoleScreenFixture::SetUp();
    auto* units = dynamic_cast<gamescenetest::StandInUnits*>(logic()->getOuterUnitManager());
    ASSERT_NE(units, nullptr);
    units->addUnit(new ItemQueryUnit(), NLogic::IItemQuery::kUnitName);
    // The real level-up unit answers the web service's replies; its requests are read here
    // from the local events the window sends.
    levelUpUnit = new NLogic::CBehaviorAvatarLevelUp();
    units->addUnit(levelUpUnit, NLogic::CBehaviorAvatarLevelUp::kUnitName);
    for (int id : {kFox, kOwl, kBear}) {
      configure(id, "Juese01", "idle", "dazhaohu", "idle");
      LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[id].strAvatarName = "角色" + std::to_string(id);
      LMAvatarBaseData::GetInstancePtr()->m_mapAvatarConfig[id].strAvatarDesc = "About " + std::to_string(id);
      const int thresholds[] = {100, 300, 600, 1000, 1500};
      for (int level = 1; level <= 5; ++level) {
        stAvatarLevelConfig row;
        row.nAvatarID = id;
        row.nLevel = level;
        row.nExp = thresholds[level - 1];
        row.nLevelParam = 1;
        row.nAttribute1 = 10 * level;  // the suppression bonus grows by level
        row.nAttribute2 = 20;          // the finish bonus stays
        getConfigMap()[avatarLevelKey(id, level)] = row;
      }
    }
    // The avatar table the shop checks the roles it stores against.
    lmtest::KelpTableWriter avatars(36, 3);
    for (int id : {kFox, kOwl, kBear}) avatars.addRecord(lmtest::RecordBytes().i32(0).i32(id));
    m_program.write(std::string("bincfg/") + s_AllResTable[RES_TABLE_AVATAR].fileName, avatars.build());
    LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR);
    goods({kFox, kOwl, kBear});
    LMCommonInfoManager::getInstance()->m_nUpgradeAvatarPriceDiffer = 10;
    LMCommonInfoManager::getInstance()->m_nSuppressScore_Max = 100;
    addItem(kSmall, 1, 50, 3, "小经验卡1");
    addItem(kMiddle, 2, 100, 2, "中经验卡2");
    addItem(kLarge, 3, 300, 1, "大号1经验卡2");
    auto& strings = outer()->m_mapStringInfo;
    strings[55] = "请求超时";
    strings[124] = "欢乐豆不足";
    strings[125] = "钻石不足";
    requests.record({LM_EV_UI_AVATAR_LEVELUP_REQ, LM_EV_UI_SKILL_LEVELUP_REQ, LM_EV_LGE_REQ_ROLE_CHANGE_AVATAR,
                     LM_EV_UI_BUY_GOODS_REQ, LM_EV_UTE_HIDE_AVATAR_LEVEL_UP_VIEW, LM_EV_UTE_SHOW_SHOP_TREASURE,
                     LM_EV_UTE_HIDE_SHOP, LM_EV_UTE_SHOW_SHOP_BEAN, LM_EV_UTE_SHOW_SHOP_DIAMOND});
  }
  void TearDown() override {
    for (uint32_t id : {kSmall, kMiddle, kLarge, 7100u})
      ItemInfoManager::getInstance()->deltItemInfoByID(id, ItemInfoManager::kAnySeq);
    for (uint32_t id = 7200; id < 7240; ++id)
      ItemInfoManager::getInstance()->deltItemInfoByID(id, ItemInfoManager::kAnySeq);
    LMItemInfoConfig::getInstance()->clear();
    getConfigMap().clear();
    LMCommonInfoManager::getInstance()->m_nUpgradeAvatarPriceDiffer = 0;
    LMCommonInfoManager::getInstance()->m_nSuppressScore_Max = 0;
    LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR_SKILL);
    LMConfigMgr::GetInstance()->UnloadTable(RES_TABLE_AVATAR);
    LMServersTime::getInstance()->setServersTime(0);
    selfPlayer()->m_n64Diamond = 0;
    RoleScreenFixture::TearDown();
  }

  static void goods(std::initializer_list<int> ids) {
    std::vector<GoodData>& list = shop()->m_mapGoodData[E_ROLE_SHOP];
    list.clear();
    int seq = 500;
    for (int id : ids) {
      GoodData g;
      g.m_nGoodID = static_cast<uint32_t>(id);
      g.m_nGoodSeq = ++seq;
      g.m_strFoodName = "角色" + std::to_string(id);
      g.m_nMoneytype = 2;
      g.m_fPrice = 100.0f;
      list.push_back(g);
    }
  }
  static GoodData& good(int id) { return shop()->getDataByID(static_cast<uint32_t>(id), E_ROLE_SHOP); }
  // A role held for good (kind 0) at that experience, with its level from the table.
  static void own(int id, int exp, int seq = 31) {
    RoleSvrData role;
    role.m_nAvatarID = id;
    role.m_nAvatarSeqNo = seq;
    role.m_nAvatarType = E_AVATAR_TYPE_PERMANENT;
    role.m_nExperience = exp;
    role.m_nCurrentLevel = calcLevelByExp(id, static_cast<uint32_t>(exp), 0);
    shop()->m_mapRoleSvrData[id].push_back(role);
  }
  static void addItem(uint32_t id, int grade, uint32_t exp, int count, const std::string& name) {
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = id;
    item->m_nType = E_ITEM_EXP;
    item->m_nItemOrder = grade;
    item->m_nValue = exp;
    item->m_sName = name;
    item->m_sIconName = "image/Icon/Item/31000003.png";
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    ItemInfoManager::getInstance()->addItemCount(id, count);
  }

  // Opens the lobby, then the window on the avatar (kind 2 with the card flag), one frame on.
  void openWindow(int id, bool bCard = false) {
    if (!lobby()) openFitted();
    LMFramework::LMEventParamBase param;
    param.nParam1 = id;
    param.bParam1 = bCard;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UTE_SHOW_AVATAR_LEVEL_UP_VIEW, &param);
    step();
  }
  // A click as a player makes it, then a pause: two clicks on one place in quick succession
  // would be a double click.
  void click(cocos2d::ui::Widget* widget) {
    clickOn(widget);
    settle(24);
  }
  CRecipientAvatarLevelUp* window() { return panel<CRecipientAvatarLevelUp>(); }
  cocos2d::ui::Widget* root() { return window() ? window()->getRecipientRoot() : nullptr; }
  cocos2d::ui::Widget* w(const char* name) { return NDisplay::FindNamedWidget(root(), name); }
  cocos2d::ui::Widget* w(const char* parent, const char* name) { return NDisplay::FindNamedWidget(w(parent), name); }
  static std::string text(cocos2d::ui::Widget* widget) {
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(widget)) return label->getStringValue();
    if (auto* field = dynamic_cast<cocos2d::ui::TextField*>(widget)) return field->getStringValue();
    return "<none>";
  }
  static int percent(cocos2d::ui::Widget* widget) {
    auto* bar = dynamic_cast<cocos2d::ui::LoadingBar*>(widget);
    return bar ? bar->getPercent() : -1;
  }
  static bool shown(cocos2d::ui::Widget* widget) { return widget && widget->isVisible(); }
  AvatarLevelUpContext& context() { return window()->getContext(); }
  // The notes of the bench log that start with the prefix, then the log emptied.
  Log takeNotes(const char* prefix) {
    Log found = only({prefix});
    log.clear();
    return found;
  }
  // The text of the current (front) tips dialog; "" when none shows.
  static std::string dialogText() {
    LMDialogManager* dialogs = LMDialogManager::peekInstance();
    auto* tips = dialogs ? dynamic_cast<cocos2d::ui::LMTipsDialog*>(dialogs->getCurrentDialog()) : nullptr;
    if (!tips || !tips->getRootWidget()) return "";
    return text(tips->getRootWidget()->getOffspringByName("Label_neir_tips"));
  }

  NLogic::CBehaviorAvatarLevelUp* levelUpUnit = nullptr;  // owned by the unit manager
  screentest::EventRecorder requests{&LevelUpRequestLine};
};

}  // namespace levelupscreen
