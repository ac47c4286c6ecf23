// The wild-rank announcer and the tickets line at the table: the WildCard message through the
// table kit into the real wild unit, the announcer's requests to the reveal with the bar panel
// the card flies to, the redraw of the hands after the reveal (or the extra wild's release of
// the held table), and the tickets spent shown for two seconds from the logic's bean refresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "BottomCardsFixture.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/LMEventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"
#include "framework/Event/Param/LMEventParamPlayerBean.h"

namespace {

using bottomcards::Log;

// The announcer's requests with every value the reveal reads.
class ShowWildRequests : public IEventHandler {
public:
  ShowWildRequests() {
    for (int id : {100269, 100270, 100271, 100112, 100113, 100268}) subscribeEvent(id, this, &ShowWildRequests::on);
  }
  int on(int id, LMFramework::LMEventParam* pParam) {
    auto* p = dynamic_cast<LMFramework::LMEventParamBase*>(pParam);
    std::string line = std::to_string(id);
    if (id == 100269 && p)
      line += " " + std::to_string(p->nParam1) + "/" + std::to_string(p->nParam2) + (p->bParam1 ? " show" : " hide");
    if (id == 100268 && p) line += " " + std::to_string(p->nParam1);
    if (id == 100271 && p) at = cocos2d::CCPoint(p->fParam1, p->fParam2);
    lines.push_back(line);
    return 0;
  }
  Log lines;
  cocos2d::CCPoint at{-1, -1};
};

class RecipientShowWildTest : public bottomcards::BottomCardsFixture {
protected:
  static cocos2d::CCPoint worldOf(cocos2d::ui::Widget* widget) { return widget->getPositionInWorld(); }
  static void sendLocal(int id) { CEventManager::GetInstancePtr()->SendEvent(id, nullptr); }
  static void refreshBeans(int8_t viewChair, int64_t change, int32_t reason) {
    LMFramework::LMEventParamPlayerBean bean;
    bean.cViewChair = viewChair;
    bean.n64Bean = 1000;
    bean.n64Change = change;
    bean.m_nMoneyChangeReason = reason;
    LMFramework::LMEventManager* events = LMFramework::LMEventManager::GetInstancePtr();
    events->SendEventToHandler(10, 100352, &bean, events->GetHandlerByName("lm_mainUI"), LMFramework::LMEventHandle());
  }
  std::string ticket() {
    auto* label = dynamic_cast<cocos2d::ui::Label*>(control("Lbl_Ticket"));
    return label ? label->getStringValue() : "?";
  }
  void setTicket(const std::string& text) { dynamic_cast<cocos2d::ui::Label*>(control("Lbl_Ticket"))->setText(text); }
};

TEST_F(RecipientShowWildTest, EachAnnouncementAsksForTheRevealTowardsItsBarPanel) {
  const struct {
    int mode;
    int number, type;
    const char* layout;
    const char* panel;
    Log asked;
    Log ended;      // after the reveal's first part
    int wildCards;  // marked in the own hand afterwards (-1: not redrawn)
  } kCases[] = {
      {bottomcards::kOneWild,
       9,
       0,
       "Panel_dipaiLZ_playing",
       "Panel_LZBottom_card",
       {"100270", "100269 9/0 show"},
       {"100268 1"},
       1},
      {bottomcards::kRankedWild,
       13,
       0,
       "Panel_dipaiLZ_playing",
       "Panel_LZBottom_card",
       {"100270", "100269 13/0 show"},
       {"100268 1"},
       1},
      // Two wild ranks: the first announced is the extra one (4), then the other (12).
      {bottomcards::kTwoWild,
       4,
       1,
       "Panel_dipaiSLZ_playing",
       "Panel_TLZBottom_card",
       {"100270", "100112", "100269 4/1 show"},
       {"100268 2", "100113"},
       -1},
      {bottomcards::kTwoWild,
       12,
       2,
       "Panel_dipaiSLZ_playing",
       "Panel_LZBottom_card",
       {"100270", "100269 12/2 show"},
       {"100268 1"},
       3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.mode) + " type " + std::to_string(c.type));
    ASSERT_NE(sitDown(c.mode), nullptr);
    injectDeal();
    ShowWildRequests requests;
    injectWild(c.number, c.type);
    EXPECT_EQ(requests.lines.size(), c.asked.size() + 1u);
    Log asked;
    for (const auto& line : requests.lines)
      if (line != "100271") asked.push_back(line);
    EXPECT_EQ(asked, c.asked);
    const cocos2d::CCPoint want = worldOf(control(c.layout, c.panel));
    EXPECT_FLOAT_EQ(requests.at.x, want.x);
    EXPECT_FLOAT_EQ(requests.at.y, want.y);
    EXPECT_EQ(held(), c.type == 1) << "only the extra wild holds the table";
    requests.lines.clear();
    sendLocal(100267);
    EXPECT_EQ(requests.lines, c.ended);
    EXPECT_FALSE(held());
    if (c.wildCards >= 0) {
      // The own hand redrawn with the cards of the wild ranks marked.
      ASSERT_EQ(handPanel()->getCardChildrenCount(), 17);
      int wild = 0;
      for (int i = 0; i < 17; ++i) wild += handPanel()->getCardAt(i)->isLaizi() ? 1 : 0;
      EXPECT_EQ(wild, c.wildCards);
    }
  }
}

TEST_F(RecipientShowWildTest, LeavingDuringTheExtraWildsRevealReleasesTheTableOnce) {
  ASSERT_NE(sitDown(bottomcards::kTwoWild), nullptr);
  ShowWildRequests requests;
  injectWild(4, 1);
  injectWild(4, 1);
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  EXPECT_EQ(std::count(requests.lines.begin(), requests.lines.end(), "100112"), 1);
  EXPECT_EQ(std::count(requests.lines.begin(), requests.lines.end(), "100113"), 1);
}

TEST_F(RecipientShowWildTest, TheTicketsSpentShowForTwoSeconds) {
  auto& strings = store()->getOuterGameData()->m_mapStringInfo;
  const struct {
    const char* format;
    int8_t chair;
    int64_t change;
    int32_t reason;
    const char* shown;  // null: unchanged
  } kCases[] = {
      {"%lld tickets spent", 0, -1500, 14, "1500 tickets spent"},
      {"%d tickets spent", 0, 3, 14, "3 tickets spent"},
      {"%lld", 0, std::numeric_limits<int64_t>::min(), 14, "9223372036854775807"},
      {"%s%n%p %lld", 0, -2, 14, "%s%n%p 2"},
      {"%lld tickets spent", 1, -5, 14, nullptr},
      {"%lld tickets spent", 0, 0, 14, nullptr},
      {"%lld tickets spent", 0, -5, 13, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format + std::string(" ") + std::to_string(c.change));
    strings[232] = c.format;
    ASSERT_NE(sitDown(bottomcards::kClassic), nullptr);
    EXPECT_EQ(ticket(), "") << "emptied on entry";
    setTicket("before");
    refreshBeans(c.chair, c.change, c.reason);
    EXPECT_EQ(ticket(), c.shown ? c.shown : "before");
    if (!c.shown) continue;
    steps(1.9f);
    EXPECT_EQ(ticket(), c.shown);
    steps(0.2f);
    EXPECT_EQ(ticket(), "");
  }
  // Leaving empties the line and stops the clock.
  strings[232] = "%lld";
  ASSERT_NE(sitDown(bottomcards::kClassic), nullptr);
  refreshBeans(0, 7, 14);
  director()->replaceScene(cocos2d::CCScene::create());
  step(2);
  EXPECT_EQ(ticket(), "");
}

}  // namespace
