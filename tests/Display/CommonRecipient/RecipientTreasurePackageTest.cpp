// The treasure package notice in a scene of the program as the lobby and the tables hold it,
// beside the real reward popup: packages granted by the server (the real treasure-package unit
// decoding the notice from its bytes and raising the logic event, the UI's event centre handing
// it to the running scene), shown at once or after the round's result board by play mode; the
// box dialog on the shipped layout confirmed by clicks through the engine's view; boxes opened
// from the bag with the answer, a refusal or no answer; and the bag icon's bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Sub/InGameUserData.h"
#include "Data/Sub/ItemInfoManager.h"
#include "Data/Sub/RemindWareData.h"
#include "Data/Sub/ServersTime.h"
#include "Display/CommonRecipient/RecipientTreasurePackage.h"
#include "GameLogic/NOVA/NovaMsgManager.h"
#include "PopupWorld.h"
#include "Source/Scene/LoadingSprite.h"
#include "engine/ui/ImageView.h"
#include "gen/GameLogic/MRMissionTreasureRewardPara/MRMissionTreasureRewardPara.h"
#include "peers/PackedPara.h"
#include "sdk/Transaction/MsgHead.h"
#include "sdk/UnknowMsgPara.h"
#include "support/TreasureBoxDialog.h"
#include "support/ViewInput.h"

namespace popuptest {
namespace {

using NDisplay::CRecipientTreasurePackage;
using Treasure = CRecipientTreasurePackage;
namespace Box = MRMissionTreasureRewardPara;

constexpr int kRoom = 7001;
constexpr int kBean = 501;

// The bag as the panels over it see it: what the notice asks of it.
class NotingBag : public NDisplay::IBagPanel {
public:
  void closeBag() override { calls.push_back("close"); }
  void refreshBagPage() override { calls.push_back("page"); }
  void recheckBagTab() override { calls.push_back("tab"); }
  Lines calls;
};

class TreasurePackageTest : public PopupFixture {
protected:
  void SetUp() override {
    PopupFixture::SetUp();
    // The logic again with the treasure-package unit (the old one's end forgets its units).
    m_logic.reset();
    toolkittest::ToolkitUnits::moreUnits = [](toolkittest::ToolkitUnits& units) {
      units.addUnit(new NLogic::CBehaviorTreasurePackage(), NLogic::CBehaviorTreasurePackage::kUnitName);
      units.addUnit(new NotingItems(), NLogic::IItemQuery::kUnitName);
      units.addUnit(new NotingPlayerInfo(), NLogic::IPlayerInfoEvents::kUnitName);
    };
    m_logic = std::make_unique<toolkittest::ScopedLogic>();
    m_scenes->unregisterScene(LMSceneManager::kOuterMainScene);
    m_scenes->registerScene(LMSceneManager::kOuterMainScene, [this] {
      PopupScene* scene = PopupScene::create();
      m_treasure = new Treasure();
      m_reward = new NDisplay::CRecipientGetReward();
      m_tips = new NDisplay::CRecipientCommonTips();
      for (NDisplay::CRecipient* recipient :
           std::initializer_list<NDisplay::CRecipient*>{m_treasure, m_reward, m_tips}) {
        recipient->init(scene);
        scene->addRecipient(recipient);
      }
      return scene;
    });
    m_savedBag = NDisplay::DisplayServices::bagPanel;
    NDisplay::DisplayServices::bagPanel = &m_bag;
    auto& strings = outer()->m_mapStringInfo;
    strings[215] = "领取失败，请稍后再试";
    strings[258] = "开启失败%s%n";
    strings[262] = "礼包已放入背包";
    strings[263] = "在背包中打开";
    treasurebox::AddBoxItem(Treasure::kDiamondPack, "钻石礼包", "内含钻石");
    treasurebox::AddBoxItem(Treasure::kMysteryPack, "神秘礼包", "内含惊喜");
    treasurebox::AddItem(kBean, "欢乐豆", "牌局用的豆子", 1);
    LMOneSceneData room;
    room.unSceneID = kRoom;
    outer()->m_vecSceneData.push_back(room);
    bus.listen({LM_EV_UIU_SELF_ECONOMIC_INFO_CHANGE, LM_EV_LGE_TIMEOUT_REMIND_CHECK});
    LogicNotes::heard.clear();
  }
  void TearDown() override {
    NDisplay::DisplayServices::bagPanel = m_savedBag;
    LoadingSprite::purgeInstance();
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(0);
    PopupFixture::TearDown();
  }
  // The player sits in a room of that play mode.
  static void playMode(int mode) {
    outer()->getSceneDataBySceneID(kRoom)->nPlayMode = mode;
    LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(kRoom);
  }
  // The server's bytes of a granted package (17017), through the message registry to the unit.
  void grant(const std::vector<std::pair<int, int>>& items, const std::string& text) {
    Box::CNtfMRGetMissionRewardPara notice = treasurebox::GrantNotice(items, text);
    deliver(NLogic::CBehaviorTreasurePackage::kNotifyRewardMsgId, notice);
  }
  // The server's answer to an open request (17018).
  void answerOpen(int result, const std::vector<std::pair<int, int>>& items) {
    Box::CRspMROpenTreasureBoxPara reply;
    reply.iResultID = result;
    reply.nRewardCount = static_cast<int16_t>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      reply.astRewardInfo[i] = {};
      reply.astRewardInfo[i].iItemID = items[i].first;
      reply.astRewardInfo[i].iItemCount = items[i].second;
    }
    deliver(NLogic::CBehaviorTreasurePackage::kOpenBoxMsgId, reply);
  }
  template <class Msg>
  void deliver(int id, Msg& msg) {
    int rc = -1;
    const std::string bytes = peers::PackedPara(msg, {true, &rc});
    ASSERT_EQ(0, rc);
    NOVA::CMsgHead head;
    head.shMsgID = static_cast<int16_t>(id);
    NOVA::CUnknowMsgPara para;
    para.Unpack(bytes.data(), static_cast<int16_t>(bytes.size()));
    NovaMsgManager::GetInstance()->OnRecvMsg(0, &head, &para);
    frames(2);
  }
  // The bag's open request for a box, as the bag cell raises it.
  void openFromBag(int id, int seq) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = id;
    param.nParam2 = seq;
    scene()->sendLocalEvent(LOCAL_EVENT_RECIPIENT_REQ_OPEN_TREASURE_BOX, &param);
    frames();
  }
  void local(int id) {
    scene()->sendLocalEvent(id, nullptr);
    frames();
  }
  // The reward popup's item names in order, "" when it is not shown.
  Lines rewardNames() {
    Lines names;
    cocos2d::ui::Layout* panel = m_reward->getDialogPanel();
    if (!panel || !Shown(panel)) return names;
    for (int rows = 1; rows <= 4; ++rows) {
      cocos2d::ui::Widget* row = FindIn(panel, ("Panel_Reward_" + std::to_string(rows)).c_str());
      if (!row || !row->isVisible()) continue;
      for (int i = 1; i <= rows; ++i)
        names.push_back(LabelText(FindIn(FindIn(row, ("Panel_Item_" + std::to_string(i)).c_str()), "Lbl_Name")));
    }
    return names;
  }
  // The pointer onto the widget's middle, through the window.
  void moveOn(cocos2d::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    const cocos2d::CCSize size = widget->getSize();
    const cocos2d::CCPoint at =
        toWindow(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    ASSERT_NO_FATAL_FAILURE(viewinput::Move(at, viewinput::NameOf(widget)));
    frames();
  }
  cocos2d::ui::Widget* dialog(const char* name) { return FindIn(m_treasure->getRewardRoot(), name); }
  std::string picture(const char* name) {
    auto* image = dynamic_cast<cocos2d::ui::ImageView*>(dialog(name));
    return image ? image->getTextureFile() : "<none>";
  }
  std::string tipsText() {
    cocos2d::ui::LMDialogBase* shown = LMDialogManager::getInstance()->getCurrentDialog();
    return shown ? LabelText(FindIn(shown->getRootWidget(), "Label_neir_tips")) : "<no tips>";
  }
  TRemindWareItem* addBubbleReminder() {
    CRemindWareData* reminders = CRemindWareData::getInstance();
    TRemindWareItem* item = reminders->createItem();
    item->strName = Treasure::kBubbleReminder;
    reminders->m_mapNameToIndex[item->strName] = 7;
    reminders->m_mapIndexToItem[7] = item;
    return item;
  }

  Treasure* m_treasure = nullptr;
  NotingBag m_bag;
  NDisplay::IBagPanel* m_savedBag = nullptr;
  BusListener bus;
};

TEST_F(TreasurePackageTest, APackageShowsAtOnceOrAfterTheResultBoardByPlayMode) {
  struct Case {
    int mode;
    bool atOnce, afterBoard;
  };
  // Every mode shows a package once the board has finished; some at once.
  const Case kCases[] = {{2, true, true}, {29, true, true}, {0, false, true}, {27, false, true}, {7, false, true}};
  enter();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    playMode(c.mode);
    // A new round: the board's marks are cleared.
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UIE_GET_INROOM, nullptr);
    EXPECT_FALSE(m_treasure->isResultPanelShown());
    EXPECT_FALSE(m_treasure->isResultFinished());
    grant({{kBean, 300}}, "赢得");
    EXPECT_EQ(m_treasure->getPackage().strDescribe, "赢得");
    EXPECT_EQ(rewardNames().empty(), !c.atOnce);
    EXPECT_EQ(std::count(LogicNotes::heard.begin(), LogicNotes::heard.end(), "items"), 2)
        << "the unit and the notice fetch the items again";
    local(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_START);
    EXPECT_EQ(rewardNames().empty(), !c.atOnce) << "the board has started, not finished";
    local(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH);
    EXPECT_EQ(rewardNames(), c.afterBoard ? Lines{"欢乐豆x300"} : Lines{});
    EXPECT_EQ(m_treasure->isPackageWaiting(), !c.afterBoard);
    if (!rewardNames().empty()) clickOn(FindIn(m_reward->getDialogPanel(), "Btn_OK"));
    EXPECT_EQ(rewardNames(), Lines{});
    LogicNotes::heard.clear();
  }
  // After a finished board a mode that waits for it shows at once; another mode keeps waiting,
  // and so does a room the data does not know.
  playMode(0);
  grant({{kBean, 5}}, "");
  EXPECT_EQ(rewardNames(), Lines{"欢乐豆x5"});
  clickOn(FindIn(m_reward->getDialogPanel(), "Btn_OK"));
  playMode(7);
  grant({{kBean, 6}}, "");
  EXPECT_TRUE(m_treasure->isPackageWaiting());
  LMDataManager::GetInstancePtr()->getInGameUserData()->setSceneID(9999);
  grant({{kBean, 7}}, "");
  EXPECT_TRUE(m_treasure->isPackageWaiting());
  EXPECT_EQ(rewardNames(), Lines{});
}

TEST_F(TreasurePackageTest, APackageOfPlainItemsGoesToTheRewardPopupFourAtMost) {
  playMode(3);
  enter();
  grant({{kBean, 1}, {kBean, 2}, {kBean, 3}, {kBean, 4}, {kBean, 5}, {kBean, 6}}, "六份");
  EXPECT_EQ(rewardNames(), (Lines{"欢乐豆x1", "欢乐豆x2", "欢乐豆x3", "欢乐豆x4"}));
  EXPECT_EQ(m_reward->getSourceID(), m_treasure);
  ASSERT_NE(m_treasure->getRewardRoot(), nullptr) << "prepared";
  EXPECT_FALSE(m_treasure->getRewardRoot()->isVisible()) << "no box, no box dialog";
}

TEST_F(TreasurePackageTest, ABoxShowsItsDialogWhichTheFirstEntryPictures) {
  playMode(2);
  enter();
  grant({{Treasure::kMysteryPack, 1}, {kBean, 20}, {kBean, 30}}, "每周礼物");
  ASSERT_NE(m_treasure->getRewardRoot(), nullptr);
  EXPECT_TRUE(Shown(m_treasure->getRewardRoot()));
  EXPECT_EQ(m_treasure->getRewardRoot()->getParent(), scene()->getBody(2));
  EXPECT_EQ(LabelText(dialog("Lab_Describe")), "每周礼物");
  EXPECT_EQ(picture("Img_TreasureBox"), "image/UI/RewardDialog/lihe/TreasurePackage_31000004.png");
  EXPECT_EQ(picture("Img_Box_Name"), "image/UI/RewardDialog/shenmilibao.png");
  EXPECT_EQ(rewardNames(), Lines{}) << "the other items are not handed on";
  EXPECT_EQ(m_treasure->getBoxInfo().size(), 3u);

  // The box's hover tips: its description and the note of a kind-36 item.
  moveOn(dialog("Img_TreasureBox"));
  EXPECT_EQ(DetailTipsSprite::getInstance()->getTitle(), "神秘礼包");
  EXPECT_EQ(DetailTipsSprite::getInstance()->getDetail(), "内含惊喜,在背包中打开");

  clickOn(dialog("CBtn_OK"));
  EXPECT_EQ(m_treasure->getRewardRoot(), nullptr) << "confirmed: the dialog goes";
  EXPECT_EQ(m_treasure->getBoxInfo().size(), 2u);
  EXPECT_EQ(scene()->getBody(2)->getChildByName(Treasure::kPanelName), nullptr);

  // An ordinary first entry pictures the mystery pack even with a diamond pack after it.
  grant({{kBean, 1}, {Treasure::kDiamondPack, 1}}, "");
  EXPECT_EQ(picture("Img_TreasureBox"), "image/UI/RewardDialog/lihe/TreasurePackage_31000004.png");
  grant({{Treasure::kDiamondPack, 1}}, "");
  EXPECT_EQ(picture("Img_TreasureBox"), "image/UI/RewardDialog/lihe/TreasurePackage_31000003.png");
  EXPECT_EQ(picture("Img_Box_Name"), "image/UI/RewardDialog/zuanshilibao.png");
  clickOn(dialog("Pnl_Adapt_Tips"), 0.05f, 0.05f);
  EXPECT_EQ(m_treasure->getRewardRoot(), nullptr) << "the background confirms too";
}

TEST_F(TreasurePackageTest, ABoxOpenedFromTheBagShowsItsItemsAndLeavesTheBag) {
  enter();
  ItemInfo box;
  box.m_nID = Treasure::kDiamondPack;
  box.m_nItemSeq = 12;
  box.m_nCount = 1;
  ItemInfoManager::getInstance()->updateItem(box);
  openFromBag(Treasure::kDiamondPack, 12);
  EXPECT_TRUE(LoadingSprite::getInstance()->isShowing());
  EXPECT_EQ(m_treasure->getBoxType(), 1);
  answerOpen(0, {{kBean, 40}, {kBean, 60}});
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  EXPECT_EQ(rewardNames(), (Lines{"欢乐豆x40", "欢乐豆x60"}));
  EXPECT_EQ(ItemInfoManager::getInstance()->getItemCount(Treasure::kDiamondPack, ItemInfoManager::kAnySeq), 0);
  EXPECT_EQ(m_bag.calls, (Lines{"page", "tab"}));
  EXPECT_EQ(bus.heard, (Lines{"100505", "100355"})) << "the unit asks for the reminder check after";

  // A refusal shows the result's text filled, the box stays; the mystery pack's kind is kept.
  ItemInfoManager::getInstance()->updateItem(box);
  openFromBag(Treasure::kMysteryPack, 12);
  EXPECT_EQ(m_treasure->getBoxType(), 2);
  openFromBag(31000999, 5);
  EXPECT_EQ(m_treasure->getBoxType(), 2) << "another id leaves the kind";
  answerOpen(3, {});
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  frames(30);
  EXPECT_EQ(tipsText(), "开启失败%s%n");
  EXPECT_EQ(ItemInfoManager::getInstance()->getItemCount(Treasure::kDiamondPack, ItemInfoManager::kAnySeq), 1);
  EXPECT_EQ(m_bag.calls, (Lines{"page", "tab"}));

  // The result is the server's number, the largest too: its text is the one 255 ids on, counted
  // round in the table's unsigned ids.
  outer()->m_mapStringInfo[static_cast<uint32_t>(INT32_MAX) + 255u] = "无法开启";
  clickOn(FindIn(LMDialogManager::getInstance()->getCurrentDialog()->getRootWidget(), "Btn_queding_tips"));
  frames(30);
  ASSERT_EQ(tipsText(), "<no tips>");
  openFromBag(Treasure::kMysteryPack, 12);
  answerOpen(INT32_MAX, {});
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  frames(30);
  EXPECT_EQ(tipsText(), "无法开启");
  EXPECT_EQ(ItemInfoManager::getInstance()->getItemCount(Treasure::kDiamondPack, ItemInfoManager::kAnySeq), 1);
}

TEST_F(TreasurePackageTest, AnOpenRequestWithoutAnswerStopsAfterTenSeconds) {
  enter();
  openFromBag(Treasure::kMysteryPack, 3);
  frames(9 * 60);
  EXPECT_TRUE(LoadingSprite::getInstance()->isShowing());
  EXPECT_EQ(tipsText(), "<no tips>");
  frames(62);
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing());
  EXPECT_EQ(tipsText(), "领取失败，请稍后再试");
  frames(700);
  EXPECT_EQ(tipsText(), "领取失败，请稍后再试") << "once";
}

TEST_F(TreasurePackageTest, TheFirstConfirmationShowsTheBagBubbleForFiveSecondsOnce) {
  TRemindWareItem* bubble = addBubbleReminder();
  // A box whose start lies ahead.
  ItemInfo later;
  later.m_nID = Treasure::kMysteryPack;
  later.m_nItemSeq = 4;
  later.m_nCount = 1;
  later.m_nType = 36;
  const uint32_t now = static_cast<uint32_t>(LMServersTime::getInstance()->calcCurServersTime());
  later.m_nStartTime = now + 3600;
  later.m_nValidTime = now + 7200;
  ItemInfoManager::getInstance()->updateItem(later);
  for (ItemInfo* held : ItemInfoManager::getInstance()->m_vecUserItemPackage) held->m_nType = 36;
  playMode(2);
  enter();
  grant({{Treasure::kMysteryPack, 1}}, "");
  clickOn(dialog("CBtn_OK"));
  EXPECT_TRUE(m_treasure->isBubbleChecked());
  EXPECT_TRUE(bubble->bOperateShow);
  EXPECT_EQ(bubble->strText, "礼包已放入背包");
  EXPECT_EQ(bus.heard, Lines{"100355"});
  frames(5 * 60 + 5);
  EXPECT_FALSE(bubble->bOperateShow);
  EXPECT_EQ(bubble->strText, "");
  EXPECT_EQ(bus.heard, (Lines{"100355", "100355"}));

  // A second confirmation does not look again.
  grant({{Treasure::kMysteryPack, 1}}, "");
  clickOn(dialog("CBtn_OK"));
  EXPECT_FALSE(bubble->bOperateShow);
  EXPECT_EQ(bus.heard.size(), 2u);
}

TEST_F(TreasurePackageTest, TheEventsItTakesAndThoseItPassesOn) {
  enter();
  LMFramework::LMEventParamBase empty;
  struct Case {
    int type, id;
    LMFramework::LMEventParam* param;
    bool passes;
  };
  const Case kCases[] = {
      {LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_GET_TREASURE_PACKAGE, &empty, false},
      {LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_GET_TREASURE_PACKAGE, nullptr, false},
      {LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_REQ_OPEN_TREASURE_BOX, nullptr, false},
      {LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_OPEN_TREASURE_PACKAGE, nullptr, false},
      {LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_RESULT_SHOW_START, nullptr, true},
      {LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH, nullptr, true},
      {LM_EV_TP_MODULE_LOCAL, LM_EV_LGE_GET_TREASURE_PACKAGE, nullptr, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(m_treasure->onEvent(c.type, c.id, c.param), c.passes);
  }
  EXPECT_FALSE(m_treasure->isPackageWaiting()) << "a package event without a package is nothing";
  EXPECT_FALSE(LoadingSprite::getInstance()->isShowing()) << "an open request without its numbers is nothing";
}

}  // namespace
}  // namespace popuptest
