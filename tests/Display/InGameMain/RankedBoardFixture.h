// The ranked table of the ranked board's tests: the real table scene of play mode 5 with the
// ranked result board and the ranked newbie guide (as the ranked rooms' manager makes them);
// the points, drops and result messages go through the real result unit; recorders stand in
// for the statistics unit and the ranked unit (relive and end-fight requests); a stand-in for
// the newbie mask notes what it is asked to show. A returning player who has seen every guide
// by default, so the guide answers the board at once.
#pragma once

#include <string>
#include <vector>

#include "Data/Sub/CompetitiveData.h"
#include "Data/Sub/ItemInfoConfig.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/PlayerConfigManager.h"
#include "Display/Functional/CompetitiveProgressBar.h"
#include "Display/InGameMain/RecipientCompetitiveNewbie.h"
#include "Display/InGameMain/RecipientResultCompetitive.h"
#include "GameLogic/Control/CompetitiveUnitSeams.h"
#include "GameLogic/Logic/BehaviorOuterAll.h"
#include "Source/GUI/DialogManager.h"
#include "Source/GUI/TipsDialog.h"
#include "Source/ResManager/AnimationNumberActive.h"
#include "Source/Scene/DetailTipsSprite.h"
#include "Source/Scene/LoadingSprite.h"
#include "RankedUnitsRecorder.h"
#include "ResultBoardFixture.h"

namespace rankedboard {

using Log = std::vector<std::string>;

using rankedunits::RankedUnits;

// The developer switch file's keys.
class TestKeys : public LMFramework::CLogicUnit, public NLogic::IClientTestKeys {
public:
  bool hasClientTestKey(const std::string& key) override { return key == present; }
  std::string present;
};

// What the newbie mask is asked to show: "mask <step> <left> <bottom> <width> <height> <arrow> <text>".
class MaskStandIn : public IEventHandler {
public:
  MaskStandIn() { subscribeEvent(100630, this, &MaskStandIn::onShow); }
  int onShow(int, LMFramework::LMEventParam* pParam) {
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    if (!p) return 0;
    shown.push_back("mask " + std::to_string(p->n64Param1) + " " + std::to_string(p->nParam1) + " " +
                    std::to_string(p->nParam2) + " " + std::to_string(p->unParam1) + " " + std::to_string(p->unParam2) +
                    " " + std::to_string(p->nParam3) + " " + p->strParam1);
    return 0;
  }
  Log shown;
};

class RankedBoardFixture : public resultboard::ResultBoardFixture {
protected:
  static constexpr uint32_t kKnownItem = 700;
  static constexpr uint32_t kStreakItem = 30020002;

  void SetUp() override {
    ResultBoardFixture::SetUp();
    panels = [this](NDisplay::CProvider* provider, GameSceneMode) {
      auto* probe = new resultboard::ResultProbe();
      probe->init(provider);
      provider->addRecipient(probe);
      added<NDisplay::CRecipientAvatarAtDesk>(provider);
      ranked = added<NDisplay::CRecipientResultCompetitive>(provider);
      board = ranked;
      guide = new NDisplay::CRecipientCompetitiveNewbie();
      guide->init(provider);
      provider->addRecipient(guide);
    };
    LMOuterGameData* outer = store()->getOuterGameData();
    outer->m_mapStringInfo[125] = "钻石不足";
    outer->m_mapStringInfo[81] = "复活失败，请稍后再试";
    outer->m_mapStringInfo[413] = "连胜加成%d";
    outer->m_mapStringInfo[414] = "已连胜%d局";
    outer->m_mapStringInfo[416] = "花费%d钻石复活吗？";
    for (int s = 403; s <= 410; ++s) outer->m_mapStringInfo[s] = "guide " + std::to_string(s);
    LMPlayerConfigManager::getInstance()->initSections();
    for (int key : {10005, 10007, 10008, 10009}) LMPlayerConfigManager::getInstance()->setValue(1, key, true);
    LMCompetitiveData* data = competitive();
    data->m_nTotalGameCnt = 12;
    data->m_iFightScore2AddStar = 2000;
    data->m_vecReliveDiamond = {10, 20};
    FightInfo_Competitive& info = data->m_stFightInfor;
    info.iCurScore = 1000;
    info.iCurHeart = 3;
    info.iMaxHeartCout = 3;
    info.iReliveCount = 0;
    info.iMaxReliveCount = 2;
    info.iTotalReliveCnt = 0;
    auto item = std::make_unique<ItemInfo>();
    item->m_nID = kKnownItem;
    item->m_sIconName = "image/Icon/ItemQuality/lv_1_Role.png";
    item->m_nQuality = 2;
    item->m_sName = "Chest";
    item->m_sDescribe = "A chest";
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(item));
    auto keeper = std::make_unique<ItemInfo>();
    keeper->m_nID = kStreakItem;
    LMItemInfoConfig::getInstance()->addItemInfo(std::move(keeper));
    locals.record({100634, 100635, 100636, 100637, 100199, 100329});
  }
  void TearDown() override {
    ResultBoardFixture::TearDown();
    LMItemInfoConfig::getInstance()->clear();
    ItemInfoManager::getInstance()->deltItemInfoByID(kStreakItem, ItemInfoManager::kAnySeq);
    LMCompetitiveData* data = competitive();
    data->clearData();
    data->m_nTotalGameCnt = 0;
    data->m_iFightScore2AddStar = 0;
    data->m_bNewFightSeason = false;
    data->m_mapWinningScore.clear();
    LMPlayerConfigManager::getInstance()->initSections();
  }

  static LMCompetitiveData* competitive() { return store()->getCompetitiveData(); }
  static FightInfo_Competitive& fight() { return competitive()->m_stFightInfor; }

  // At the ranked table, the recorders in place (the table's own ranked unit kept when
  // realRankedUnit is set).
  void atRankedTable() {
    for (int8_t v = 0; v < 3; ++v) seat(v)->SetAvatarID(resultboard::kResultAvatar);
    ASSERT_NE(sitDown(5), nullptr);
    ASSERT_NE(ranked, nullptr);
    m_pTableUnits->addUnit(new RankedUnits(&requests), NLogic::IClientStatistic::kUnitName);
    if (!realRankedUnit) m_pTableUnits->addUnit(new RankedUnits(&requests), NLogic::ICompetitiveRequests::kUnitName);
    keys = new TestKeys();
    m_pTableUnits->addUnit(keys, NLogic::IClientTestKeys::kUnitName);
    round()->m_nCurSOSection = 7;
    steps(0.5f);
    log.clear();
    locals.take();
  }
  // The round's points as the table server reports them, then the drops, then the result: a
  // win or a loss of the local player worth the score.
  void rankedResult(bool win, int gaming, const std::vector<int32_t>& drops = {}, int spring = 0) {
    GameSvr::TableMsg points;
    points.iMsgType = 17;
    auto& p = points.stBody.stChallengePoint;
    p.bWin = win ? 1 : 0;
    p.iGameingScore = gaming;
    p.iCurHeart = fight().iCurHeart;
    p.iContinueWin = streak;
    p.iLastContinueWinPoint = lastStreak;
    p.iRoundWinScore = bonuses[0];
    p.iSceneAddition = bonuses[1];
    inject(points);
    GameSvr::TableMsg drop;
    drop.iMsgType = 35;
    drop.stBody.stDropItem.iDropNum = static_cast<int32_t>(drops.size());
    for (size_t i = 0; i < drops.size(); ++i) {
      drop.stBody.stDropItem.aiItemID[i] = drops[i];
      drop.stBody.stDropItem.aiItemCount[i] = 1;
    }
    inject(drop);
    const int64_t scores[3] = {win ? 100 : -100, win ? -50 : 50, win ? -50 : 50};
    injectResult(scores, spring);
  }
  // Until the frames have run the seconds.
  void waitFor(float seconds) { steps(seconds); }
  // The board's sequence events on the bus, noted since the last look.
  Log sequence() {
    Log out;
    for (const std::string& line : locals.take()) out.push_back(line.substr(0, line.find(" b")));
    return out;
  }
  Log takeRequests() {
    Log out;
    out.swap(requests);
    return out;
  }
  void hideMask(int closedStep) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = closedStep;
    CEventManager::GetInstancePtr()->SendEvent(100631, &param);
    step();
  }
  std::string text(const char* name) { return textOf(onBoard(name)); }
  std::string textIn(const char* parent, const char* name) {
    cocos2d::ui::Widget* holder = onBoard(parent);
    return textOf(holder ? holder->getOffspringByName(name) : nullptr);
  }
  bool visibleIn(const char* parent, const char* name) {
    cocos2d::ui::Widget* holder = onBoard(parent);
    cocos2d::ui::Widget* widget = holder ? holder->getOffspringByName(name) : nullptr;
    EXPECT_NE(widget, nullptr) << parent << "/" << name;
    return widget && widget->isVisible();
  }
  cocos2d::ui::LMDialogBase* dialog() { return LMDialogManager::getInstance()->getCurrentDialog(); }
  std::string dialogText() {
    cocos2d::ui::LMDialogBase* shown = dialog();
    return shown && shown->getRootWidget() ? textOf(shown->getRootWidget()->getOffspringByName("Label_neir_tips"))
                                           : "<no dialog>";
  }
  void pressDialogOk() {
    ASSERT_NE(dialog(), nullptr);
    clickOn(dialog()->getRootWidget()->getOffspringByName("Btn_queding_tips"));
    steps(1.0f);
  }
  // The relive reply as the ranked unit raises it (the data store already updated).
  void reliveReply(int code, int extra = 0) {
    LMFramework::LMEventParamBase param;
    param.m_nResultID = code;
    param.nParam3 = extra;
    CEventManager::GetInstancePtr()->SendEvent(100411, &param);
    step();
  }
  void holdStreakItems(int count) {
    ItemInfoManager::getInstance()->deltItemInfoByID(kStreakItem, ItemInfoManager::kAnySeq);
    ItemInfoManager::getInstance()->addItemCount(kStreakItem, count);
  }
  // A lost ranked game that breaks a two-win streak while two streak items are held: the lose
  // board shown and its curtain's delay run (the streak curtain is then up).
  void loseWithStreakAtStake() {
    atRankedTable();
    holdStreakItems(2);
    competitive()->m_mapWinningScore = {{1, 500}, {2, 1000}, {3, 1500}};
    lastStreak = 2;
    streak = 0;
    rankedResult(false, 0);
    toShownBoard();
    waitFor(2.0f);
  }

  NDisplay::CRecipientResultCompetitive* ranked = nullptr;  // owned by the scene
  NDisplay::CRecipientCompetitiveNewbie* guide = nullptr;
  TestKeys* keys = nullptr;
  bool realRankedUnit = false;
  Log requests;
  MaskStandIn mask;
  int streak = 1;
  int lastStreak = 0;
  int bonuses[2] = {0, 0};
};

}  // namespace rankedboard
