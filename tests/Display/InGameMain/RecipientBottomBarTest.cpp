// The bottom bar at the table as a player uses it: the shipped bar layouts in body 1 of the real
// table scene, buttons clicked and hovered through the window, the real trusteeship, play and
// record units of the table answering (the trusteeship command reaches the table kit's SDK
// service), the logic's notices on the local bus as the units send them and the window events
// as the scene offers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "BottomBarFixture.h"
#include "Data/Source/CardManager.h"
#include "Data/Sub/HeadFrameData.h"
#include "Source/GUI/PlayerHeaderView.h"
#include "engine/ui/LabelAtlas.h"
#include "peers/TableMessages.h"
#include "support/ClassicHand.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/ImageView.h"

namespace {

using RecipientBottomBarTest = bottombar::BottomBarFixture;
using bottombar::BarCard;
using tablescreen::Log;

// Seats the player at four play modes in turn within one test, so a bar that outlives its table
// shows up as a visible stranger at the next one. Each mode's bar has to be a direct child of body
// 1, not just somewhere below it.
TEST_F(RecipientBottomBarTest, EveryModesRealTableShowsItsBarAndItsChatAnswers) {
  // Set before the first seated() call and left on, so it holds for all four tables.
  realTable = true;
  const struct {
    int playMode;
    const char* bar;
  } kCases[] = {{0, "Panel_BottomBar_Normal"},
                {28, "Panel_BottomBar_Bankrupt"},
                {2, "Panel_BottomBar_Challenge"},
                {4, "Panel_BottomBar_Competitive"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bar);
    ASSERT_NE(seated(c.playMode), nullptr);
    cocos2d::ui::Widget* body = control("Panel_body_1");
    ASSERT_NE(body, nullptr);
    cocos2d::ui::Widget* own = body->getChildByName(c.bar);
    ASSERT_NE(own, nullptr) << "the mode's bar in body 1";
    EXPECT_TRUE(own->isVisible());
    for (const char* other : {"Panel_BottomBar_Normal", "Panel_BottomBar_Bankrupt", "Panel_BottomBar_Challenge",
                              "Panel_BottomBar_Competitive"}) {
      // Wrapped in a std::string so that the text is compared; two char pointers would be compared
      // by address.
      if (std::string(other) == c.bar) continue;
      // Looked up again in the present body. Both outcomes pass: the other mode's bar is absent,
      // or it is there but hidden.
      cocos2d::ui::Widget* stale = body->getChildByName(other);
      EXPECT_TRUE(!stale || !stale->isVisible()) << other << " left from an earlier table";
    }
    // The chat lives in the bar: its phrase button opens the phrase list.
    cocos2d::ui::Widget* phrases = own->getOffspringByName("Panel_quickchat_playing");
    ASSERT_NE(phrases, nullptr);
    EXPECT_FALSE(phrases->isVisible());
    clickOn(own->getOffspringByName("Btn_kuaijieyu_playing"));
    EXPECT_TRUE(phrases->isVisible()) << "the chat panel found its button in the bar";
    clickOn(own->getOffspringByName("Btn_kuaijieyu_playing"));
  }
}

// Follows the round buttons through one game in order: off when seated, on at the first play,
// pressed, off after the saved result, then switched by the replayed section. The steps build on
// each other, so moving one changes what the later checks start from.
TEST_F(RecipientBottomBarTest, RoundButtonsFollowTheGameAndReachThePlayPanel) {
  ASSERT_NE(seated(), nullptr);
  for (const char* name : {"Btn_tuoguan_playing", "Btn_shanglun_playing", "Btn_paixu_playing", "Btn_jipaiqi_playing"})
    EXPECT_FALSE(usable(name)) << name << " before the first play";
  EXPECT_EQ(text("LabelBMFont_beishu"), "0");
  EXPECT_EQ(text("Lab_name"), tablekit::ThreeSeats::kSeatNames[0]);
  send(LM_EV_UI_GAMEMSG_FIRST_GIVE);
  for (const char* name : {"Btn_shanglun_playing", "Btn_paixu_playing", "Btn_jipaiqi_playing"})
    EXPECT_TRUE(usable(name)) << name << " at the first play";

  // Last round: one press, then off until the play panel offers it again.
  clickOn(w("Btn_shanglun_playing"));
  // take() hands over the ids heard since the last take and empties the log. The comparison is
  // exact, so an additional local event from the click would fail here too.
  EXPECT_EQ(locals.take(), Log({"100295"}));
  EXPECT_FALSE(usable("Btn_shanglun_playing"));
  apart();
  clickOn(w("Btn_shanglun_playing"));
  EXPECT_TRUE(locals.take().empty()) << "a dimmed button sends nothing";
  send(LM_EV_UIE_SHOW_BTN_LAST_ROUND);
  EXPECT_TRUE(usable("Btn_shanglun_playing"));

  // Sorting: the bar's button reaches the play panel, which re-sorts and stores the setting
  // where the setting unit reads it.
  dealOwnHand({BarCard(3), BarCard(3, 2), BarCard(9), BarCard(13)});
  // The sort setting is stored and may hold either value when the test starts. The checks below
  // are written against this first reading instead of assuming a default.
  const bool before = NLogic::isCardSortByLevel();
  clickOn(w("Btn_paixu_playing"));
  EXPECT_EQ(locals.take(), Log({"100297"}));
  EXPECT_NE(NLogic::isCardSortByLevel(), before);
  EXPECT_EQ(sharedRecord("CardSetting", "IsSortByLevel"), before ? 0 : 1);
  steps(2.0f);
  // The hand is 3, 3, 9, 13. If it was sorted by level before the click, the other order puts the
  // pair of threes first, so card 0 is a 3; if not, the click turns level order on and card 0 is
  // the 13.
  EXPECT_EQ(int(handPanel()->getCardAt(0)->getCardData().number), before ? 3 : 13);

  // Hovering: the bubble and the hover sound; leaving hides it.
  moveOnto(w("Btn_paixu_playing"));
  EXPECT_TRUE(shown("Img_Bubble_03"));
  // The hover's log holds a single entry, the sound. It is searched for the file name because the
  // entry carries more text than that.
  const Log hover = locals.take();
  ASSERT_EQ(hover.size(), 1u);
  EXPECT_NE(hover[0].find("Special_hover.ogg"), std::string::npos) << hover[0];
  moveAway();
  EXPECT_FALSE(shown("Img_Bubble_03"));

  // A saved result switches them off; a replay switches them by the section.
  send(LM_EV_LGE_RESULT_SAVED);
  for (const char* name : {"Btn_shanglun_playing", "Btn_paixu_playing", "Btn_jipaiqi_playing"})
    EXPECT_FALSE(usable(name)) << name << " after the result";
  // Section 5 comes first on purpose of the check: the result has just switched the button off, 5
  // must leave it off, and then 7 has to switch it on by itself.
  for (int section : {5, 7}) {
    store()->getRoundData()->m_nCurSOSection = section;
    send(LM_EV_UI_LOCAL_REPLAY);
    EXPECT_EQ(usable("Btn_paixu_playing"), section == 7) << "replay in section " << section;
  }
}

// Runs one click through three states of the own seat. The local notices, the command at the SDK
// service and the widgets of the curtain are checked after the same click, so a break anywhere
// along that path is seen. Only the plain case goes on to cancel.
TEST_F(RecipientBottomBarTest, TrustClickGoesToTheServerAndTheCurtainFollows) {
  struct Case {
    const char* what;
    bool forcedBit;
    bool timeUsed;
  } kCases[] = {{"plain", false, false}, {"bit 0x10", true, false}, {"total time used up", false, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(seated(), nullptr);
    apart();
    // The checks below count commands exactly (one after the click, two after the cancel), so
    // commands from seating or from the case before must be gone first.
    kit->sdk().commands.clear();
    send(LM_EV_UI_GAMEMSG_DEALCARD);
    ASSERT_TRUE(usable("Btn_tuoguan_playing")) << "the deal opens trusteeship";
    store()->getInGameUserData()->m_bNeedCalcTotalTimer = c.timeUsed;
    // Zero in all three cases, also in the plain one: no time left matters only together with
    // m_bNeedCalcTotalTimer. The plain case would otherwise lose its cancel button.
    store()->getInGameUserData()->m_iTotalTimeOutLeft = 0;
    if (c.forcedBit) store()->GetPlayerDataByViewChair(0)->m_cTrust = 0x10;
    clickOn(w("Btn_tuoguan_playing"));
    // The number after n is the new state: n1 when trusteeship is asked for and n0 when it is
    // cancelled further down. The second id differs as well, 100249 for on and 100250 for off.
    EXPECT_EQ(locals.take(), Log({"100298 n1 b0", "100249"}));
    const auto sent = kit->sdk().commandsOfType(8);
    ASSERT_EQ(sent.size(), 1u) << "the trusteeship command reached the server";
    EXPECT_EQ(sent[0].cmd->stBody.stTrust.bTrust, 1);
    // Either reason alone makes the trusteeship one the player cannot end: the curtain comes up
    // with the tip in place of the cancel button.
    const bool forced = c.forcedBit || c.timeUsed;
    EXPECT_TRUE(shown("Panel_tuoguan_playing"));
    EXPECT_EQ(shown("Btn_quxiaotuoguan"), !forced);
    EXPECT_EQ(shown("Img_houtaituoguan_tips"), forced);
    EXPECT_FALSE(usable("Btn_tuoguan_playing"));
    if (!forced) {
      clickOn(w("Btn_quxiaotuoguan"));
      EXPECT_EQ(locals.take(), Log({"100298 n0 b0", "100250"}));
      // The log of commands was not cleared since the first click, so the cancel is the second
      // entry, at index 1.
      const auto both = kit->sdk().commandsOfType(8);
      ASSERT_EQ(both.size(), 2u);
      EXPECT_EQ(both[1].cmd->stBody.stTrust.bTrust, 0);
      EXPECT_FALSE(shown("Panel_tuoguan_playing"));
      EXPECT_TRUE(usable("Btn_tuoguan_playing"));
    }
    store()->getInGameUserData()->m_bNeedCalcTotalTimer = false;
    // m_cTrust is written above only when forcedBit is set. Without this reset the third case
    // could still carry 0x10 from the second and pass for the wrong reason.
    store()->GetPlayerDataByViewChair(0)->m_cTrust = 0;
  }
}

// Trusteeship asked for on the own turn plays it through the table's play unit, and every
// later own turn is played without a click until it is cancelled.
TEST_F(RecipientBottomBarTest, TrustOnTheOwnTurnPlaysItAndTheNextTurnsAutomatically) {
  ASSERT_NE(seated(), nullptr);
  send(LM_EV_UI_GAMEMSG_DEALCARD);
  dealOwnHand({BarCard(4), BarCard(9), BarCard(9, 2), BarCard(13)});
  ownTurn(true);
  // Cleared after the deal and the turn are set up, so that the trust command and the play counted
  // below can only come from the click.
  kit->sdk().commands.clear();
  CCardManager* cards = store()->getCardManager();
  clickOn(w("Btn_tuoguan_playing"));
  const auto trust = kit->sdk().commandsOfType(8);
  ASSERT_EQ(trust.size(), 1u);
  EXPECT_EQ(trust[0].cmd->stBody.stTrust.bTrust, 1);
  auto plays = kit->sdk().commandsOfType(4);
  ASSERT_EQ(plays.size(), 1u) << "the turn played at the click";
  // How many cards the play unit leads is its own choice. The test takes the number from the
  // command and requires the hand to shrink by just as many; a lead of the two nines would leave 4
  // - 2 = 2 cards.
  const int first = plays[0].cmd->stBody.stGive.nCardNum;
  EXPECT_GT(first, 0) << "a lead is never a pass";
  EXPECT_EQ(cards->GetHandCards(0)->GetCount(), 4 - first);
  EXPECT_TRUE(shown("Panel_tuoguan_playing"));

  // Both others pass: the lead comes back and is played with no click.
  const auto untilPlays = [this](size_t n) {
    for (int i = 0; i < 300 && kit->sdk().commandsOfType(4).size() < n; ++i) {
      step();
      kit->pump();
    }
    return kit->sdk().commandsOfType(4).size();
  };
  ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Pass(1, 2)));
  ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Pass(2, 0)));
  ASSERT_EQ(untilPlays(2), 2u) << "the next own turn played automatically";
  // Fetched again because plays is a copy taken before the second play was sent.
  plays = kit->sdk().commandsOfType(4);
  const int second = plays[1].cmd->stBody.stGive.nCardNum;
  EXPECT_GT(second, 0);
  EXPECT_EQ(cards->GetHandCards(0)->GetCount(), 4 - first - second);

  // Cancelled: the next own turn waits for the player.
  clickOn(w("Btn_quxiaotuoguan"));
  EXPECT_EQ(kit->sdk().commandsOfType(8).size(), 2u);
  ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Pass(1, 2)));
  ASSERT_TRUE(kit->injectTableMsg(peers::tablemsg::Pass(2, 0)));
  EXPECT_EQ(untilPlays(3), 2u) << "no play without trusteeship";
  // The turn did come back to the own seat. Without this check the missing play could also mean
  // that the two passes never brought the turn round.
  EXPECT_EQ(store()->getRoundData()->m_cOnTurnViewChair, 0);
}

// Sends the same notice three times: for another seat, for the own seat while a result is running,
// and for the own seat afterwards. Only the last may bring up the curtain, which also proves that
// the notice itself works.
TEST_F(RecipientBottomBarTest, TrustNoticesOfOtherSeatsOrDuringTheResultChangeNothing) {
  ASSERT_NE(seated(), nullptr);
  trustNotice(1, true);
  EXPECT_FALSE(shown("Panel_tuoguan_playing")) << "another seat";
  windowEvent(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_RESULT_START);
  // Throws away whatever the start of the result put on the local bus, so that the empty log
  // checked below speaks for the trust notice alone.
  locals.take();
  trustNotice(0, true);
  EXPECT_FALSE(shown("Panel_tuoguan_playing")) << "between result start and its end";
  EXPECT_TRUE(locals.take().empty());
  send(LOCAL_EVENT_RECIPIENT_RESULT_SHOW_FINISH);
  trustNotice(0, true);
  EXPECT_TRUE(shown("Panel_tuoguan_playing"));
  EXPECT_TRUE(shown("Btn_quxiaotuoguan"));
  EXPECT_EQ(locals.take(), Log({"100298 n1 b0"}));
}

// The own seat's comings and goings: entering refreshes the beans and the name, leaving outside
// the result clears the multiple; other seats, failed answers and the result section change
// nothing. The wild rank's reveal opens trusteeship unless the seat is trusted already.
TEST_F(RecipientBottomBarTest, OwnSeatEventsAndTheWildRevealFollowTheOwnSeat) {
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  // Set before sitting down, because the label is expected to show 100 straight after seating.
  self->m_n64Bean = 100;
  ASSERT_NE(seated(), nullptr);
  ASSERT_EQ(text("LabelBMFont_douzi"), "100");
  const struct {
    const char* what;
    int result, viewChair;
    bool refreshed;
  } kEnters[] = {{"another seat", 0, 1, false}, {"a failed answer", 2, 0, false}, {"the own seat", 0, 0, true}};
  for (const auto& e : kEnters) {
    SCOPED_TRACE(e.what);
    // The count changes in every case, so a refresh is always visible. The stored beans go 111,
    // 122, 133 while the label stays at 100 until the own seat's good answer makes it 133.
    self->m_n64Bean += 11;
    logicAnswer(LM_EV_LGE_USER_ENTER, e.result, e.viewChair);
    // Compares the match with the expected flag, so one line checks both directions: the label
    // must equal the stored count after a refresh and must differ from it otherwise.
    EXPECT_EQ(text("LabelBMFont_douzi") == std::to_string(self->m_n64Bean), e.refreshed);
  }
  const struct {
    const char* what;
    int result, viewChair, section;
    bool cleared;
  } kExits[] = {{"another seat", 0, 2, 7, false},
                {"a failed answer", 1, 0, 7, false},
                {"the result section", 0, 0, 8, false},
                {"the own seat in play", 0, 0, 7, true}};
  for (const auto& e : kExits) {
    SCOPED_TRACE(e.what);
    auto* multiple = dynamic_cast<cocos2d::ui::LabelBMFont*>(w("LabelBMFont_beishu"));
    ASSERT_NE(multiple, nullptr);
    // Written straight into the label, again for every case, so that a reset to 0 can be told from
    // a label that was never filled.
    multiple->setText("24");
    store()->getRoundData()->m_nCurSOSection = e.section;
    logicAnswer(LM_EV_LGE_USER_EXIT, e.result, e.viewChair);
    EXPECT_EQ(text("LabelBMFont_beishu"), e.cleared ? "0" : "24");
  }
  store()->getRoundData()->m_nCurSOSection = 1;

  // The reveal of the wild rank (value 1 only) makes the trust button usable, or shows the
  // curtain to a trusted seat.
  auto reveal = [](int value) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = value;
    CEventManager::GetInstancePtr()->SendEvent(LM_EV_UI_GAMEMSG_SHOWWILD, &param);
  };
  ASSERT_FALSE(usable("Btn_tuoguan_playing"));
  reveal(2);
  EXPECT_FALSE(usable("Btn_tuoguan_playing")) << "another value";
  reveal(1);
  EXPECT_TRUE(usable("Btn_tuoguan_playing"));
  EXPECT_FALSE(shown("Panel_tuoguan_playing"));
  // Set only now, after the reveal to an untrusted seat was checked. The same value 1 must now dim
  // the button and show the curtain.
  self->m_cTrust = 1;
  reveal(1);
  EXPECT_FALSE(usable("Btn_tuoguan_playing"));
  EXPECT_TRUE(shown("Panel_tuoguan_playing"));
  self->m_cTrust = 0;
}

// A head-frame change redraws the own information: the new frame around the head and the
// name as it now is.
TEST_F(RecipientBottomBarTest, HeadFrameRequestRedrawsTheOwnHeadAndName) {
  LMHeadFrameData* frames = LMHeadFrameData::getInstance();
  LMHeadFrameInfo gold;
  gold.nFrameID = 32000031;
  gold.sFrameIcon = "image/Icon/HeadFrame/32000031.png";
  // Appended to the list of a singleton and taken off its end again below. The pop_back is right
  // only as long as nothing else is appended in between.
  frames->m_vecHeadFrames.push_back(gold);
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  const std::string name = self->GetNickname();
  ASSERT_NE(seated(), nullptr);
  // Reports the picture of the frame in use, or "(none)" when the head, its view or the frame is
  // missing or hidden. Returning a text lets a failed check print what was found.
  const auto frameShown = [this]() -> std::string {
    cocos2d::ui::Widget* head = w("Img_head");
    cocos2d::CCNode* view = head ? head->getChildByTag(LMPlayerHeaderView::kViewTag) : nullptr;
    auto* frame =
        view ? dynamic_cast<cocos2d::ui::ImageView*>(view->getChildByTag(LMPlayerHeaderView::kFrameTag)) : nullptr;
    return frame && frame->isVisible() ? frame->getTextureFile() : std::string("(none)");
  };
  EXPECT_EQ(frameShown(), LMPlayerHeaderView::kDefaultFrame);
  const std::string before = text("Lab_name");
  self->m_iHeadFrameItemID = gold.nFrameID;
  self->SetNickname("Framed");
  // A whole frame passes with the new name already stored. This shows that the bar does not poll
  // the player data and needs the request to redraw.
  step();
  EXPECT_EQ(text("Lab_name"), before) << "nothing changes without the request";
  send(LM_EV_UI_UPDATE_HAED_FRAME_REQ);
  EXPECT_EQ(frameShown(), gold.sFrameIcon);
  EXPECT_EQ(text("Lab_name"), "Framed");
  frames->m_vecHeadFrames.pop_back();
  self->SetHeadFrameItemID(LMPlayerData::kDefaultHeadFrameItemID);
  self->SetNickname(name);
}

// Changes the stored beans step by step, -5, 1200, 1200, 800, 900, and watches one node on the
// bean icon. The order matters: the first two refreshes must leave no node, so the one found at
// 800 was made by that change.
TEST_F(RecipientBottomBarTest, BeansShowTheChangeEffectOnlyOnRealChanges) {
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  self->m_n64Bean = -5;
  ASSERT_NE(seated(), nullptr);
  EXPECT_EQ(text("LabelBMFont_douzi"), "0") << "negative beans show 0";
  cocos2d::ui::Widget* icon = w("Img_dou_playing");
  ASSERT_NE(icon, nullptr);
  self->m_n64Bean = 1200;
  send(LM_EV_UIE_REFRESH_PLAYER_BEAN);
  // The label stood at 0 for the negative count, so the step to 1200 counts as filling it, not as
  // a change worth showing.
  EXPECT_EQ(icon->getNodeByTag(NDisplay::CRecipientBottomBar::kBeanEffectZ), nullptr) << "first fill from 0";
  const std::string first = text("LabelBMFont_douzi");
  send(LM_EV_UIE_REFRESH_PLAYER_BEAN);
  EXPECT_EQ(icon->getNodeByTag(NDisplay::CRecipientBottomBar::kBeanEffectZ), nullptr) << "unchanged count";
  self->m_n64Bean = 800;
  send(LM_EV_UIE_REFRESH_PLAYER_BEAN);
  // The node is found by using kBeanEffectZ as its tag, while the drawing order is checked against
  // the number written out, so a change to the drawing order does not slip through.
  cocos2d::CCNode* effect = icon->getNodeByTag(NDisplay::CRecipientBottomBar::kBeanEffectZ);
  ASSERT_NE(effect, nullptr) << "a change plays the effect";
  EXPECT_EQ(effect->getZOrder(), 1001053);
  EXPECT_NE(text("LabelBMFont_douzi"), first);
  self->m_n64Bean = 900;
  windowEvent(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_REFRESH_PLAYER_BEAN);
  // The same pointer as before, this time after a refresh that came as a window event. Together
  // with the single child below it shows that repeated changes do not pile up effect nodes on the
  // icon.
  EXPECT_EQ(icon->getNodeByTag(NDisplay::CRecipientBottomBar::kBeanEffectZ), effect) << "made once, reused";
  EXPECT_EQ(icon->getNodes().size(), 1u);

  // The bean box and the plus button open the bean shop.
  clickOn(w("Panel_doukuang_playing"));
  clickOn(w("Btn_add_playing"));
  EXPECT_EQ(locals.take(), Log({"100188", "100188"}));
}

// Takes the one button through its three answers by changing what the player has: no item opens
// the shop, an owned item opens the tips dialog, and a counter in use is shown or hidden. The
// growing number of shop requests tells at each step whether the click bought anything.
TEST_F(RecipientBottomBarTest, CardCounterButtonBuysShowsTheTipsOrToggles) {
  ASSERT_NE(seated(), nullptr);
  send(LM_EV_UI_GAMEMSG_FIRST_GIVE);
  ASSERT_NE(bar->getRecordCardPanel(), nullptr);
  ASSERT_NE(counter(), nullptr);
  EXPECT_FALSE(counter()->isVisible());

  // No counter item: straight to the quick-buy shop.
  clickOn(w("Btn_jipaiqi_playing"));
  ASSERT_EQ(shop.requests.size(), 1u);
  EXPECT_EQ(shop.requests[0].nLayoutIndex, 0);
  EXPECT_EQ(shop.requests[0].strTips, "counter shop");
  EXPECT_EQ(shop.requests[0].vecGoodsID, (std::vector<uint32_t>{30020003, 30020004}));

  // An owned item: the tips dialog; its OK buys only when none is owned any more.
  ownCounterItem(1);
  apart();
  clickOn(w("Btn_jipaiqi_playing"));
  // Still the one request from the first click: owning an item keeps the click away from the shop
  // and leads to the dialog instead.
  EXPECT_EQ(shop.requests.size(), 1u);
  EXPECT_EQ(bar->getRecordCardState(), NDisplay::CRecipientBottomBar::kCounterOwned);
  cocos2d::ui::LMDialogBase* dialog = LMDialogManager::getInstance()->getCurrentDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getDialogId(), 16);
  // Emptied while the dialog is already open. The OK button has to look at the count when it is
  // pressed, not at the one that led to the dialog.
  counterItem.m_nCount = 0;
  ASSERT_NE(dialog->getRootWidget(), nullptr);
  clickOn(dialog->getRootWidget()->getOffspringByName("Btn_queding_tips"));
  EXPECT_EQ(shop.requests.size(), 2u) << "none owned any more";
  steps(1.0f);  // the dialog has gone
  EXPECT_EQ(LMDialogManager::getInstance()->getCurrentDialog(), nullptr);

  // A used counter reported: in use, shown; the button toggles it and sends nothing.
  counterIsAnItem();
  ST_ITEM used;
  used.iItemID = static_cast<int32_t>(kCounter);
  // The list is filled before the event is sent, because the event itself carries no item; the bar
  // has to find the counter in the round data.
  store()->getRoundData()->m_vecInGameUseItemList = {used};
  windowEvent(LM_EV_TP_UI_EVENT, LM_EV_UI_LOCAL_USE_ITEM);
  EXPECT_EQ(bar->getRecordCardState(), NDisplay::CRecipientBottomBar::kCounterInUse);
  EXPECT_TRUE(counter()->isVisible());
  clickOn(w("Btn_jipaiqi_playing"));
  EXPECT_FALSE(counter()->isVisible());
  apart();
  clickOn(w("Btn_jipaiqi_playing"));
  EXPECT_TRUE(counter()->isVisible());
  EXPECT_EQ(shop.requests.size(), 2u);
  // The saved result must both hide the counter and forget the state. A state left at in use would
  // make the button toggle the counter in the next game instead of offering it.
  send(LM_EV_LGE_RESULT_SAVED);
  EXPECT_FALSE(counter()->isVisible());
  EXPECT_EQ(bar->getRecordCardState(), NDisplay::CRecipientBottomBar::kCounterNone);

  // A replayed counter in the play section.
  store()->getRoundData()->m_nCurSOSection = 7;
  windowEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_LOCAL_RECORD_CARD_REPLAY);
  EXPECT_EQ(bar->getRecordCardState(), NDisplay::CRecipientBottomBar::kCounterInUse);
}

// The counter in use redraws its wild-rank marks itself on every refresh: none at a plain
// table, the wild rank at a wild table, both ranks at a two-wild table; a rank that changes
// moves its mark at the next refresh after a play.
TEST_F(RecipientBottomBarTest, CounterMarksTheWildRanksOfTheTableAtEveryRefresh) {
  const struct {
    int playMode;
    std::vector<int> marked;  // with wild 5 and second wild 9
    std::vector<int> later;   // after the wild rank became 7
  } kCases[] = {{0, {}, {}}, {1, {5}, {7}}, {21, {5, 9}, {7, 9}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.playMode);
    ASSERT_NE(seated(c.playMode), nullptr);
    counterIsAnItem();
    // Both ranks are set at every table, also at the plain one. That no mark shows there must
    // therefore come from the play mode and not from missing ranks.
    store()->getRoundData()->m_nWildNumber = 5;
    store()->getRoundData()->m_nExWildNumber = 9;
    dealOwnHand({BarCard(3), BarCard(3, 2), BarCard(12)});
    send(LM_EV_UI_GAMEMSG_FIRST_GIVE);
    ST_ITEM used;
    used.iItemID = static_cast<int32_t>(kCounter);
    store()->getRoundData()->m_vecInGameUseItemList = {used};
    windowEvent(LM_EV_TP_UI_EVENT, LM_EV_UI_LOCAL_USE_ITEM);
    ASSERT_TRUE(counter()->isVisible());
    // Collects the ranks 1 to 15 whose mark is visible, in rising order, so that the result
    // compares directly with the expected list. A missing mark is reported with EXPECT, as gtest's
    // ASSERT cannot be used in a function that returns a value; the null check after it keeps the
    // loop going.
    const auto marks = [this] {
      std::vector<int> shown;
      for (int n = 1; n <= 15; ++n) {
        cocos2d::ui::Widget* mark =
            counter()->getOffspringByName(("Img_Wild_" + LMRecordCardUI::numberName(n)).c_str());
        EXPECT_NE(mark, nullptr) << n;
        if (mark && mark->isVisible()) shown.push_back(n);
      }
      return shown;
    };
    const auto count = [this](const char* number) {
      auto* label = dynamic_cast<cocos2d::ui::LabelAtlas*>(
          counter()->getOffspringByName((std::string("Atl_Num_") + number).c_str()));
      return label ? label->getStringValue() : std::string("(none)");
    };
    EXPECT_EQ(marks(), c.marked);
    // Four cards of each rank less those in the own hand: 4 - 2 = 2 threes and 4 - 1 = 3 queens.
    EXPECT_EQ(count("3"), "2") << "the own two threes are not unseen";
    EXPECT_EQ(count("Q"), "3");
    // Changing the stored rank does not move the mark yet; the notice of a play on the next line
    // does. The second rank 9 stays as it was, so {5, 9} becomes {7, 9} at the two-wild table.
    store()->getRoundData()->m_nWildNumber = 7;
    send(LM_EV_LOCAL_UI_SOGIVERSP);
    EXPECT_EQ(marks(), c.later);
    // The used item and the item table are shared data. Left in place, the counter would already
    // count as used when the next mode sits down.
    store()->getRoundData()->m_vecInGameUseItemList.clear();
    LMItemInfoConfig::getInstance()->clear();
  }
  store()->getRoundData()->m_nWildNumber = 0;
  store()->getRoundData()->m_nExWildNumber = 0;
}

// Calls onEvent directly because its return value is the thing under test, and that cannot be seen
// when the event goes through the window. The use-item notice answers false whether the list is
// empty or holds only other items, and in both cases the counter stays off.
TEST_F(RecipientBottomBarTest, UseItemNoticeIsConsumedEvenWithoutACounter) {
  ASSERT_NE(seated(), nullptr);
  LMFramework::LMEventParamBase none;
  EXPECT_FALSE(bar->onEvent(LM_EV_TP_UI_EVENT, LM_EV_UI_LOCAL_USE_ITEM, &none)) << "empty list";
  ST_ITEM other;
  other.iItemID = 12345;
  store()->getRoundData()->m_vecInGameUseItemList = {other};
  EXPECT_FALSE(bar->onEvent(LM_EV_TP_UI_EVENT, LM_EV_UI_LOCAL_USE_ITEM, &none)) << "no counter in the list";
  EXPECT_EQ(bar->getRecordCardState(), NDisplay::CRecipientBottomBar::kCounterNone);
  EXPECT_TRUE(bar->onEvent(LM_EV_TP_UI_EVENT, LM_EV_UI_LOCAL_USE_ITEM_REPLAY, &none));
  EXPECT_FALSE(bar->onEvent(LM_EV_TP_CLIENT_INNER, LM_EV_UI_LOCAL_RECORD_CARD_REPLAY, &none));
  // The same event answers differently by its parameter alone: true with one, false with a null
  // pointer. The null call also shows that the bar does not read through the pointer.
  EXPECT_TRUE(bar->onEvent(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_REFRESH_USER_LIST, &none));
  EXPECT_FALSE(bar->onEvent(LM_EV_TP_LOGIC_EVENT, LM_EV_LGE_REFRESH_USER_LIST, nullptr));
}

TEST_F(RecipientBottomBarTest, CounterKeepsToTheRightEdgeAboveTheChat) {
  ASSERT_NE(seated(), nullptr);
  cocos2d::ui::Widget* holder = control("Pnl_RecordCard_body");
  ASSERT_NE(holder, nullptr);
  // Asks for the counter and its world position anew at each call, so every check sees the present
  // place and not one remembered from before an event.
  auto worldOf = [&] { return counter()->getPositionInWorld(); };
  step();  // the counter is placed every frame: the first one after the table was fitted
  const float width = director()->getWinSize().width;
  // Design units above the bottom, in the window's scale.
  const float scale = NDisplay::CResizeManager::getInstance()->getScale();
  EXPECT_FLOAT_EQ(worldOf().x, width);
  // The height is in design units times the window's scale. At a scale of 0.5 the counter would
  // sit 125 above the bottom with the chat open and 48 with it folded.
  EXPECT_FLOAT_EQ(worldOf().y, 250.f * scale);
  send(LM_EV_LOCAL_UI_CHAT_FOLD);
  // Checked without a frame step in between, so the fold must take effect while the event is being
  // handled and not only at the next frame.
  EXPECT_FLOAT_EQ(worldOf().y, 96.f * scale);
  send(LM_EV_LOCAL_UI_CHAT_UNFOLD);
  EXPECT_FLOAT_EQ(worldOf().y, 250.f * scale);
  counter()->setPosition(cocos2d::CCPoint(5.f, 5.f));
  step();
  EXPECT_FLOAT_EQ(worldOf().x, width) << "placed again every frame";
}

// Opens the detail by hovering three times: with nothing known, with a played-through example, and
// with numbers too large for 32 bits. In stake(row, column) the column is the view chair plus one;
// the rows are the common multiple, the landlord's doubling, the farmers' doublings and the
// totals.
TEST_F(RecipientBottomBarTest, MultipleDetailExplainsTheStake) {
  ASSERT_NE(seated(), nullptr);
  cocos2d::ui::Widget* detail = w("Panel_JBXQ_playing");
  ASSERT_NE(detail, nullptr);
  moveOnto(w("Panel_requ_beizhu"));
  EXPECT_TRUE(detail->isVisible());
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(text(("Label_MultiNum_0" + std::to_string(i)).c_str()), "--");
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(stake(1, c), "x0") << "nothing known yet";
    EXPECT_EQ(stake(2, c), "0");
  }
  EXPECT_FLOAT_EQ(detail->getSize().width, 420.f) << "the narrowest panel";
  moveAway();
  EXPECT_FALSE(detail->isVisible());

  // Landlord at view chair 1 doubled (2); commons 1, 2, 3, 1, 1, 1 (product 6); the farmers'
  // totals 24 and 12 (own doublings 2 and 1).
  setCommons({1, 2, 3, 1, 1, 1});
  LMPlayerData* seats[3] = {store()->GetPlayerDataByViewChair(0), store()->GetPlayerDataByViewChair(1),
                            store()->GetPlayerDataByViewChair(2)};
  seats[1]->m_bLord = true;
  seats[1]->m_eMulti = 2;
  store()->getRoundData()->SetViewChairOfLord(1);
  // The totals fit together: 24 = 6 x 2 x 2 for the own seat, 12 = 6 x 2 x 1 for the other farmer,
  // and the landlord's 36 is their sum, or 6 x 2 x (2 + 1).
  seats[0]->m_n64Multi = 24;
  seats[1]->m_n64Multi = 36;
  seats[2]->m_n64Multi = 12;
  seats[2]->SetNickname("一二三四五六");  // 18 bytes
  // The data was changed while the detail was closed. The new values appear because hovering fills
  // the panel again.
  moveOnto(w("Panel_requ_beizhu"));
  // A common multiple of 1 changes nothing and is shown as dashes, just like an unknown one.
  EXPECT_EQ(text("Label_MultiNum_01"), "--");
  EXPECT_EQ(text("Label_MultiNum_02"), "x2");
  EXPECT_EQ(text("Label_MultiNum_03"), "x3");
  EXPECT_EQ(stake(1, 1), "x6");
  EXPECT_EQ(stake(2, 3), "2");
  // Only the landlord's m_eMulti is set in this test. The farmer's own doubling matches the total
  // divided by the rest: 24 / (6 x 2) = 2.
  EXPECT_EQ(stake(3, 1), "x2");
  EXPECT_EQ(stake(3, 3), "x1");
  EXPECT_EQ(stake(3, 2), "x(2+1)") << "the landlord's cell joins the farmers'";
  EXPECT_EQ(stake(4, 2), "36");
  EXPECT_TRUE(w("Img_dizhuloge_playing_02")->isVisible());
  EXPECT_FALSE(w("Img_dizhuloge_playing_01")->isVisible());
  // Each of these characters takes 3 bytes in UTF-8, so 12 bytes hold four of the six and the cut
  // falls between two characters.
  EXPECT_EQ(text("Label_MultiShenFen_03"), "一二三四") << "cut at 12 bytes without a mark";
  moveAway();

  // Totals past 32 bits are shown whole; six huge commons saturate instead of wrapping.
  seats[0]->m_n64Multi = int64_t(1) << 33;
  setCommons({INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX});
  moveOnto(w("Panel_requ_beizhu"));
  EXPECT_EQ(stake(4, 1), "8589934592");
  // Three such factors already come to about 2 to the power of 93, far past the 64-bit limit, so
  // the product must stop at INT64_MAX. A wrapped product could turn negative or come out as a
  // small, believable number.
  EXPECT_EQ(stake(1, 1), "x" + std::to_string(INT64_MAX));
  // The total of 2 to the power of 33 is far smaller than the saturated product, so a whole-number
  // division leaves 0.
  EXPECT_EQ(stake(3, 1), "x0");
  EXPECT_GT(detail->getSize().width, 420.f) << "wider texts widen the panel";
  moveAway();
}

TEST_F(RecipientBottomBarTest, MultiAddPanelReplacesTheDetailInSumTables) {
  // Chosen before sitting down, so the table starts out as one that adds its multiples.
  store()->getInGameUserData()->setMultiType(1);
  ASSERT_NE(seated(), nullptr);
  setCommons({2, 1, 4, 0, 0, 3, 0});  // types 0..6; slots show types 0, 4, 5, 6, 1, 3
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  self->m_bLord = true;
  self->m_n64Multi = 12;
  moveOnto(w("Panel_requ_beizhu"));
  cocos2d::ui::Widget* panel = w("Panel_MultiAdd");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(w("Panel_JBXQ_playing")->isVisible());
  // For a panel 400 wide this is -20 - 200 = -220. The x depends on the panel's own width, so a
  // wider panel moves further left and keeps its distance.
  EXPECT_EQ(panel->getPosition().x, -20.f - panel->getSize().width / 2);
  EXPECT_EQ(panel->getPosition().y, 20.f);
  // Slot by slot with the commons above: type 0 gives +2, type 4 is 0 and gives dashes, type 5
  // gives +3, type 6 dashes, type 1 gives +1 and type 3 dashes. The sum is 2 + 3 + 1 = 6; type 2
  // with its 4 has no slot and stays out of it.
  const char* const kExpected[6] = {"+2", "---", "+3", "---", "+1", "---"};
  for (int i = 0; i < 6; ++i) {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(
        panel->getOffspringByName(("Label_MultiNum_0" + std::to_string(i + 1)).c_str()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), kExpected[i]) << "slot " << i;
  }
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(panel->getOffspringByName("Label_MultiPublic"))->getStringValue(), "6");
  auto value = [&](const char* row) {
    return dynamic_cast<cocos2d::ui::Label*>(panel->getOffspringByName(row)->getOffspringByName("Label_beishuNum_01"))
        ->getStringValue();
  };
  EXPECT_EQ(value("Pnl_beishuNum_01"), "6");
  EXPECT_EQ(value("Pnl_beishuNum_02"), "4") << "the rob multiple apart";
  EXPECT_EQ(value("Pnl_beishuNum_03"), "x2");
  EXPECT_EQ(value("Pnl_beishuNum_04"), "12");
  cocos2d::ui::Widget* identity = panel->getOffspringByName("Pnl_beishuNum_03");
  EXPECT_EQ(dynamic_cast<cocos2d::ui::Label*>(identity->getOffspringByName("Lab_NongminMulit"))->getStringValue(),
            "地主");
  EXPECT_TRUE(panel->getOffspringByName("Img_dizhuloge_playing")->isVisible());
  cocos2d::ui::Widget* anchor = w("Panel_requ_beizhu");
  // Remembered before the panel is closed and opened again. A second loading of the layout would
  // add a child and raise this number.
  const unsigned int children = anchor->getChildrenCount();
  moveAway();
  EXPECT_FALSE(panel->isVisible());
  moveOnto(anchor);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(anchor->getChildrenCount(), children) << "the layout is loaded once";
}

// Two bars in one test: first the bankrupt table's score, then the challenge table with its bean
// display, rank, total and score. The challenge checks after the loop use the table seated last,
// the one with result type 0.
TEST_F(RecipientBottomBarTest, BankruptAndChallengeBarsShowTheirScores) {
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  self->m_n64Score = 340;
  ASSERT_NE(seated(28), nullptr);
  EXPECT_EQ(text("LabelBM_CurScore"), "340");
  EXPECT_FALSE(shown("LabelBMFont_douzi"));
  EXPECT_TRUE(shown("Img_UnUseBean"));
  // Switches the game's buttons on first. Without it the sort button would be off anyway and the
  // check after the score update would prove nothing.
  send(LM_EV_UI_GAMEMSG_FIRST_GIVE);
  self->m_n64Score = 360;
  send(LM_EV_UI_UPDATE_TAODOU_SCORE_NOTIFY);
  EXPECT_EQ(text("LabelBM_CurScore"), "360");
  EXPECT_FALSE(usable("Btn_paixu_playing")) << "a score update ends the game's buttons";

  struct Case {
    int resultType;
    bool beans;                                     // whether the bean label shows
  } kCases[] = {{2, true}, {1, false}, {0, true}};  // 2 first: the layout's own state
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.resultType);
    store()->getInGameUserData()->m_nMatchResultType = c.resultType;
    ASSERT_NE(seated(2), nullptr);
    EXPECT_EQ(shown("LabelBMFont_douzi"), c.beans);
    EXPECT_EQ(shown("Img_UnUseBean"), !c.beans);
  }
  EXPECT_EQ(text("Lab_TotalRank"), "/0");
  // A reference into the store, so the later writes to info are what the bar reads at the next
  // notice.
  MatchInfo& info = store()->getChallengeData()->m_matchInfo;
  info.iRank = 5;
  info.iTotalPeople = 90;
  send(LM_EV_LGE_MATCH_MATCHINFO);
  EXPECT_EQ(text("LabelBMFont_rank"), "5");
  EXPECT_EQ(text("Lab_TotalRank"), "/90");
  info.iRank = 3;
  info.iTotalPeople = 60;
  info.nPlayerStatus = 4;
  info.nStatus = 7;
  send(LM_EV_LGE_MATCH_MATCHINFO);
  EXPECT_EQ(text("LabelBMFont_rank"), "3");
  // The rank follows the notice from 5 to 3, while the total stays at 90 although 60 is stored by
  // now.
  EXPECT_EQ(text("Lab_TotalRank"), "/90") << "status 4/7 keeps the total";
  store()->getChallengeData()->m_matchIntro.aaiSeatEntry[0][1] = 1250;
  windowEvent(LM_EV_TP_OTHER_MSG, LM_EV_LGE_MATCH_PLAYERDATA);
  EXPECT_EQ(text("LabelBMFont_score"), "1250");
  for (auto reset : {std::make_pair(LM_EV_TP_OTHER_MSG, LM_EV_LGE_MATCH_SIGNUP),
                     std::make_pair(LM_EV_TP_MODULE_LOCAL, LOCAL_EVENT_RECIPIENT_CHALLENGE_FINAL_SHOW_FINISH)}) {
    // Score and rank are filled again before each of the two resets, so the second one does not
    // start from labels the first has already cleared.
    windowEvent(LM_EV_TP_OTHER_MSG, LM_EV_LGE_MATCH_PLAYERDATA);
    send(LM_EV_LGE_MATCH_MATCHINFO);
    windowEvent(reset.first, reset.second);
    EXPECT_EQ(text("LabelBMFont_score"), "0");
    EXPECT_EQ(text("LabelBMFont_rank"), "0");
    EXPECT_EQ(text("Lab_TotalRank"), "/0");
  }
}

// Checks the width rule with the panels' real sizes instead of fixed numbers: what is left of the
// centre after the three panels and 236 units is split evenly among three margins. With a centre
// of 1200 and panels of 700 together, each would get (1200 - 700 - 236) / 3 = 88.
TEST_F(RecipientBottomBarTest, ChallengeMarginsShareTheCentre) {
  ASSERT_NE(seated(2), nullptr);
  cocos2d::ui::Widget* centre = w("Pnl_ContainerCenter");
  ASSERT_NE(centre, nullptr);
  const float panels = w("Panel_beikuang_playing")->getSize().width + w("Panel_fenkuang_playing")->getSize().width +
                       w("Panel_mingkuang_playing")->getSize().width;
  EXPECT_FLOAT_EQ(w("Pnl_Margin_01")->getSize().width, (centre->getSize().width - panels - 236.f) / 3.f);
  EXPECT_FLOAT_EQ(w("Pnl_Container")->getSize().height, 90.f);
  EXPECT_FLOAT_EQ(centre->getSize().width, w("Pnl_Container")->getSize().width - 600.f);
  // Without one of the three panels the margins keep their widths.
  const float kept = w("Pnl_Margin_02")->getSize().width;
  w("Panel_mingkuang_playing")->removeFromParent();
  // Set 7 units off the calculated width on purpose. If onResize still laid out the margins it
  // would bring back the old width, so the odd 7 surviving shows that nothing was calculated.
  w("Pnl_Margin_02")->setSize(cocos2d::CCSize(kept + 7.f, 60.f));
  bar->onResize();
  EXPECT_FLOAT_EQ(w("Pnl_Margin_02")->getSize().width, kept + 7.f);
}

TEST_F(RecipientBottomBarTest, RankedHeartsFollowTheirCount) {
  // Stored before sitting down, so the first check sees the hearts the table is entered with,
  // before any notice arrives.
  store()->getCompetitiveData()->m_stFightInfor.iCurHeart = 4;
  ASSERT_NE(seated(4), nullptr);
  // Counts the lit hearts of one panel, or gives -1 when the panel itself is hidden. That keeps a
  // visible panel with no heart lit (0) apart from one that is not shown. Hearts a panel does not
  // have are skipped.
  auto lit = [this](const char* mode) {
    cocos2d::ui::Widget* panel = w(mode);
    int n = 0;
    for (int i = 1; i <= 4; ++i) {
      cocos2d::ui::Widget* heart = panel->getChildByName(("Img_Heart_0" + std::to_string(i)).c_str());
      n += heart && heart->isVisible() ? 1 : 0;
    }
    return panel->isVisible() ? n : -1;
  };
  EXPECT_EQ(lit("Pnl_Heart_Mode_Four"), 4) << "entered with four hearts";
  const struct {
    int hearts;
    int three, four;  // lit hearts of each panel, -1 hidden
  } kCases[] = {{4, -1, 4}, {3, 3, -1}, {1, 1, -1}, {0, 0, -1}, {5, -1, -1}, {-1, -1, -1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hearts);
    LMFramework::LMEventParamBase param;
    param.nParam1 = c.hearts;
    send(LM_EV_UI_RESET_BOTTOM_BAR_COMPETITIVE, &param);
    EXPECT_EQ(lit("Pnl_Heart_Mode_Three"), c.three);
    EXPECT_EQ(lit("Pnl_Heart_Mode_Four"), c.four);
  }
  store()->getCompetitiveData()->m_stFightInfor.iCurHeart = 2;
  // This notice brings no count, so the 2 has to come from the stored fight data. The loop ended
  // with both panels hidden, so the three-heart panel must also be shown again.
  windowEvent(LM_EV_TP_UI_EVENT, LM_EV_LGE_NOTIFY_COMPETITIVE_HERAT_CHANGE);
  EXPECT_EQ(lit("Pnl_Heart_Mode_Three"), 2) << "a heart change notice";
}

TEST_F(RecipientBottomBarTest, RankedPointPopUpsHoldTheTableAndRollTheScore) {
  ASSERT_NE(seated(4), nullptr);
  LMCompetitiveData* ranked = store()->getCompetitiveData();
  cocos2d::ui::Widget* popUp = w("Panel_fenshu_jufen");
  ASSERT_NE(popUp, nullptr);
  auto pointUp = [](int kind, int points) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = kind;
    param.nParam2 = points;
    send(LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP, &param);
  };
  // A bomb: the table holds, the bomb's picture and points show; the pop-up's end rolls the
  // score up from before the change and lets the table go on, once for two bombs.
  ranked->m_nGameingScore = 120;
  ranked->m_nPointChange = 40;
  pointUp(5, 40);
  pointUp(5, 40);
  EXPECT_TRUE(popUp->isVisible());
  EXPECT_TRUE(w("Img_paixing")->isVisible());
  EXPECT_EQ(text("Lab_jufen"), "40");
  // Each bomb announces its own hold, but the single release below ends both. Whoever listens must
  // not count holds against releases.
  EXPECT_EQ(locals.take(), Log({"100112", "100112"}));
  steps(2.0f);
  EXPECT_EQ(locals.take(), Log({"100113"})) << "released once at the pop-up's end";
  EXPECT_FALSE(popUp->isVisible());
  const int rolling = std::stoi(text("LabelBM_CurScore"));
  // The label is read in the middle of the roll, so only a range can be checked: at least the old
  // score and still below the new one.
  EXPECT_GE(rolling, 80);
  EXPECT_LT(rolling, 120) << "still rolling from the score before the change";
  steps(2.5f);
  EXPECT_EQ(text("LabelBM_CurScore"), "120");

  // Kind 6 or an unknown kind: no card-type picture, nothing held; a change of 0 shows the
  // final score at once.
  for (int kind : {6, 77}) {
    SCOPED_TRACE(kind);
    ranked->m_nPointChange = 0;
    pointUp(kind, 3);
    EXPECT_FALSE(w("Img_paixing")->isVisible());
    steps(2.0f);
    EXPECT_TRUE(locals.take().empty());
    EXPECT_EQ(text("LabelBM_CurScore"), "120");
  }
}

// Skill point pop-ups: farmer and landlord points (kinds 30, 31) say their plain and skill parts
// and hold nothing; the skill's own points (32) hold the table until the pop-up ends. The skill
// effect's end asks for the skill's pop-up when points are pending, and clears them.
TEST_F(RecipientBottomBarTest, RankedSkillPopUpsAndTheSkillEffect) {
  LMOuterGameData* outer = store()->getOuterGameData();
  // Formats for the pop-up's texts. With 10 points of which 3 come from the skill, the plain part
  // is 10 - 3 = 7 and the skill part 3, which gives the texts expected below.
  outer->m_mapStringInfo[300] = "农民%d";
  outer->m_mapStringInfo[301] = "地主%d";
  outer->m_mapStringInfo[302] = "技能%d";
  ASSERT_NE(seated(4), nullptr);
  // Adds the pop-up's id to the ids the log listens for, since the checks below expect it in the
  // log along with its kind.
  locals.record({100403});
  cocos2d::ui::Widget* popUp = w("Panel_fenshu_jineng");
  ASSERT_NE(popUp, nullptr);
  const struct {
    int kind;
    const char* plain;
    bool holds;
  } kKinds[] = {{30, "农民7", false}, {31, "地主7", false}, {32, "", true}};
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.kind);
    LMFramework::LMEventParamBase param;
    param.nParam1 = k.kind;
    param.nParam2 = 10;
    param.nParam3 = 3;
    send(LM_EV_LGE_NOTIFY_COMPETITIVE_POINT_UP_SKILL, &param);
    EXPECT_TRUE(popUp->isVisible());
    EXPECT_EQ(text("LabelBMFont_yazhi"), k.plain);
    EXPECT_EQ(text("LabelBMFont_jineng"), "技能3");
    // The whole log is compared, so this also shows that no 100112 was sent, not even for kind 32,
    // although that one sends a release at its end.
    EXPECT_EQ(locals.take(), Log({"100403 n" + std::to_string(k.kind) + " b0"})) << "nothing paused";
    steps(2.0f);
    EXPECT_EQ(locals.take(), k.holds ? Log({"100113"}) : Log{}) << "released at the pop-up's end only when held";
  }

  LMCompetitiveData* ranked = store()->getCompetitiveData();
  cocos2d::ui::Widget* score = w("Pnl_CurCompetitiveScore");
  ASSERT_NE(score, nullptr);
  const struct {
    const char* what;
    int type, points;
    Log asked;
  } kEffects[] = {{"skill points pending", 32, 6, {"100403 n32 b0"}},
                  {"none pending", 0, 0, {}},
                  {"points of another kind", 30, 6, {}}};
  for (const auto& e : kEffects) {
    SCOPED_TRACE(e.what);
    ranked->m_nSkillPointType = e.type;
    ranked->m_nSkillPoint = e.points;
    send(100648);
    // The effect must exist right after the event. The steps that follow let it run out, and it is
    // its end that asks for the pop-up.
    ASSERT_NE(score->getNodeByTag(NDisplay::CRecipientBottomBarCompetitive::kSkillEffectTag), nullptr);
    steps(1.0f);
    Log heard = locals.take();
    heard.erase(std::remove(heard.begin(), heard.end(), "100113"), heard.end());  // a pop-up asked for ends
    EXPECT_EQ(heard, e.asked);
    // Cleared in all three cases, also for points of kind 30, which asked for no pop-up. Points
    // left behind could be shown by a later effect.
    EXPECT_EQ(ranked->m_nSkillPointType, 0);
    EXPECT_EQ(ranked->m_nSkillPoint, 0);
    steps(2.0f);
    // Lets a pop-up that was asked for run out and drops its events, so the next case starts with
    // an empty log.
    locals.take();
  }
  outer->m_mapStringInfo.erase(300);
  outer->m_mapStringInfo.erase(301);
  outer->m_mapStringInfo.erase(302);
}

// Builds the detail from two sources: the avatar's level row decides which kinds are listed, and
// the map of card points gives their values. The rows are made at run time, so the test goes
// through the container's children and sorts them by class and size.
TEST_F(RecipientBottomBarTest, RankedScoreDetailListsTheAvatarsKindsInRows) {
  LMPlayerData* self = store()->GetPlayerDataByViewChair(0);
  self->SetAvatarID(7);
  self->m_iAvatarLevel = 2;
  stAvatarLevelConfig row;
  row.nAvatarID = 7;
  row.nLevel = 2;
  row.nAttribute1 = row.nAttribute3 = row.nAttribute2 = row.nAttribute4 = row.nAttribute5 = 1;  // 5 kinds
  // The key must match the avatar 7 and level 2 given to the player above, or the bar would find
  // no row for it.
  getConfigMap()[avatarLevelKey(7, 2)] = row;
  store()->getCompetitiveData()->m_mapGameingCardPoint = {{5, 30}, {1, 12}};
  ASSERT_NE(seated(4), nullptr);
  cocos2d::ui::Widget* detail = w("Panel_JFXQ_playing");
  cocos2d::ui::Widget* inner = w("Pnl_InnerContainer");
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(inner, nullptr);
  moveOnto(w("Pnl_CurCompetitiveScore"));
  EXPECT_TRUE(detail->isVisible());
  // Two kinds fit in a row, so five need three rows of 40 units each: 3 x 40 = 120.
  EXPECT_FLOAT_EQ(inner->getSize().height, 120.f) << "three rows";
  // Kinds 1, 3, 2, 4, 5 by index: the fifth (bombs) sits on the left of the third row.
  std::map<std::string, cocos2d::CCPoint> names;
  std::map<std::string, std::string> values;
  int rules = 0;
  for (unsigned int i = 0; i < inner->getChildrenCount(); ++i) {
    cocos2d::CCObject* child = inner->getChildren()->objectAtIndex(i);
    if (auto* label = dynamic_cast<cocos2d::ui::Label*>(child)) {
      // A label 80 wide is a kind's name and one of another width is its value. Changing that
      // width in the bar breaks this split and the one in shownPoints below.
      if (label->getSize().width == 80.f)
        names[label->getStringValue()] = label->getPosition();
      else
        values[label->getStringValue()] = label->getStringValue();
    } else if (dynamic_cast<cocos2d::ui::ImageView*>(child)) {
      ++rules;
    }
  }
  EXPECT_EQ(rules, 2) << "separators between the three rows";
  ASSERT_EQ(names.count("炸弹得分"), 1u);
  // The columns start at x 10 and 160, and y counts from the bottom: the third row is at 0 and the
  // first at 80.
  EXPECT_FLOAT_EQ(names["炸弹得分"].x, 10.f);
  EXPECT_FLOAT_EQ(names["炸弹得分"].y, 0.f);
  EXPECT_FLOAT_EQ(names["连对得分"].x, 160.f) << "the second kind on the right of the first row";
  EXPECT_FLOAT_EQ(names["顺子得分"].y, 80.f);
  EXPECT_EQ(values.count("30"), 1u);
  EXPECT_EQ(values.count("12"), 1u);
  moveAway();
  EXPECT_FALSE(detail->isVisible());

  // One or two kinds make one row and no separator.
  row.nAttribute3 = row.nAttribute2 = row.nAttribute4 = row.nAttribute5 = 0;
  // The map holds its own copy of the row, so the changed one has to be stored again. The detail
  // is closed at this point and picks it up when the next hover rebuilds it.
  getConfigMap()[avatarLevelKey(7, 2)] = row;
  moveOnto(w("Pnl_CurCompetitiveScore"));
  int images = 0;
  for (unsigned int i = 0; i < inner->getChildrenCount(); ++i)
    images += dynamic_cast<cocos2d::ui::ImageView*>(inner->getChildren()->objectAtIndex(i)) ? 1 : 0;
  EXPECT_EQ(images, 0);
  EXPECT_FLOAT_EQ(inner->getSize().height, 40.f);

  // A point synchronisation while the detail is open rebuilds it with the new points and shows
  // the new score; with the detail closed it stays closed.
  auto shownPoints = [inner] {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < inner->getChildrenCount(); ++i)
      if (auto* label = dynamic_cast<cocos2d::ui::Label*>(inner->getChildren()->objectAtIndex(i)))
        if (label->getSize().width != 80.f) out.push_back(label->getStringValue());
    return out;
  };
  // The 30 points of kind 5 are still in the map but no longer listed, since the level row now
  // names only the first kind.
  EXPECT_EQ(shownPoints(), (std::vector<std::string>{"12"}));
  LMCompetitiveData* ranked = store()->getCompetitiveData();
  ranked->m_mapGameingCardPoint = {{5, 30}, {1, 45}};
  ranked->m_nGameingScore = 333;
  // Sent while the pointer still rests on the score, so the new points have to appear without
  // another hover.
  send(LM_EV_LGE_RSP_SYNC_COMPETITIVE_POINT);
  EXPECT_TRUE(detail->isVisible());
  EXPECT_EQ(shownPoints(), (std::vector<std::string>{"45"}));
  EXPECT_EQ(text("LabelBM_CurScore"), "333");
  moveAway();
  ranked->m_nGameingScore = 334;
  // The score label follows the notice even with the detail closed; only the rebuild of the detail
  // depends on its being open.
  send(LM_EV_LGE_RSP_SYNC_COMPETITIVE_POINT);
  EXPECT_FALSE(detail->isVisible());
  EXPECT_EQ(text("LabelBM_CurScore"), "334");
}

}  // namespace
