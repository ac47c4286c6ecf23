// The developer test panel of the table.
#include "Display/CommonRecipient/RecipientTest.h"

#include <cstdlib>

#include "Data/Sub/DataManager.h"
#include "Data/Sub/PlayerData.h"
#include "Data/Sub/RetentionData.h"
#include "Display/Functional/FunctionalHelpers.h"
#include "Display/Logic/IProvider.h"
#include "Display/Logic/LobbyUnits.h"
#include "Display/Logic/WidgetCache.h"
#include "GameLogic/Logic/BehaviorTest.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"
#include "engine/ui/reader/ActionManager.h"
#include "framework/StringUtil.h"
#include "sdk/Log/LMLog.h"

namespace NDisplay {

namespace {

// Digits are read up to the first character that is not one, so "12a" gives 12, and text without a
// leading number gives 0. A mistyped piece therefore counts as 0 and is not reported.
uint32_t TestPanelNumber(const std::string& text) {
  return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

// Looked up afresh for each press and null when the lookup fails. The touch handlers test it only
// around the request, so their buttons and local switches change even when nothing can be sent.
NLogic::CBehaviorTest* TestPanelBehavior() {
  NLogic::CBehaviorTest* test = nullptr;
  return fetchLogicBehavior(&test) ? test : nullptr;
}

}  // namespace

void CRecipientTest::onEnter() {
  CRecipient::onEnter();
  onResize();
  // Closing before building drops a panel kept from an earlier enter, so entering twice without an
  // exit does not leave two. build() leaves the new panel hidden, and it is shown below once its
  // controls are set up.
  close();
  build();
  if (m_pRootWidget) {
    m_pRootWidget->setVisible(true);
  } else {
    LogNullMember("m_pRootWidget");
  }
}

void CRecipientTest::onExit() {
  close();
  CRecipient::onExit();
}

void CRecipientTest::build() {
  if (!m_pProvider) return;
  cocos2d::ui::Layout* body = m_pProvider->getBody(kBody);
  cocos2d::ui::Widget* root = FindNamedWidget(m_pProvider->getWidget(), kRoot);
  // A panel already in the provider's tree is reused. The layout is loaded only when none is found
  // and there is a body to hold it; without a body the root stays null and build() takes the early
  // return.
  if (!root && body) {
    CWidgetCache* cache = CWidgetCache::getInstance();
    const std::string file = std::string(kLayoutFolder) + kLayoutName;
    root = cache ? cache->createWidgetFromJsonFile(file.c_str()) : nullptr;
    if (root) body->addChild(root);
  }
  m_pRootWidget = root;
  if (!m_pRootWidget) {
    // Nothing to show: the switches still start cleared.
    LMOneWordSetting::getInstance()->setAutoNotGiveCard(false);
    LMOneWordSetting::getInstance()->setCheckCard(false);
    return;
  }
  addFullScreenWidget(m_pRootWidget);
  m_pRootWidget->setVisible(false);
  setUpControls();
}

void CRecipientTest::show(const char* name, bool bShow) {
  ShowWidget(FindNamedWidget(m_pRootWidget, name), bShow, name);
}

// Puts the button pairs and the shared settings into the same starting state. LMOneWordSetting is
// a singleton that outlives the panel, so without the two resets a switch left on earlier would
// disagree with the buttons shown here.
void CRecipientTest::setUpControls() {
  show("Button_AI", true);
  show("Button_AI_Not", false);
  show("Button_NoCheckCard", true);
  show("Button_CheckCard", false);
  show("Button_Auto_NotGiveCard", true);
  show("Button_Normal_GiveCard", false);
  show("Panel_DiretResult", true);
  LMOneWordSetting::getInstance()->setAutoNotGiveCard(false);
  LMOneWordSetting::getInstance()->setCheckCard(false);
  BindChild(this, m_pRootWidget, "Button_AI", toucheventselector(CRecipientTest::onTouchAI));
  BindChild(this, m_pRootWidget, "Button_AI_Not", toucheventselector(CRecipientTest::onTouchAINot));
  BindChild(this, m_pRootWidget, "Button_NoCheckCard", toucheventselector(CRecipientTest::onTouchNoCheckCard));
  BindChild(this, m_pRootWidget, "Button_CheckCard", toucheventselector(CRecipientTest::onTouchCheckCard));
  // The automatic not-play pair shares the card-check handler.
  BindChild(this, m_pRootWidget, "Button_Auto_NotGiveCard", toucheventselector(CRecipientTest::onTouchCheckCard));
  BindChild(this, m_pRootWidget, "Button_Normal_GiveCard", toucheventselector(CRecipientTest::onTouchCheckCard));
  BindChild(this, m_pRootWidget, "Button_DiretResult", toucheventselector(CRecipientTest::onTouchDirectResult));
}

void CRecipientTest::onTouchAI(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  show("Button_AI", false);
  show("Button_AI_Not", true);
  if (NLogic::CBehaviorTest* test = TestPanelBehavior()) test->reqDebugWithAI(true);
}

void CRecipientTest::onTouchAINot(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  show("Button_AI", true);
  show("Button_AI_Not", false);
  if (NLogic::CBehaviorTest* test = TestPanelBehavior()) test->reqDebugWithAI(false);
}

// The visible button of the pair stands for the present state: Button_NoCheckCard goes with the
// flag at false. Pressing it swaps the two, sets the flag to true and sends 1; onTouchCheckCard
// undoes all three and sends 0.
void CRecipientTest::onTouchNoCheckCard(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  show("Button_NoCheckCard", false);
  show("Button_CheckCard", true);
  LMOneWordSetting::getInstance()->setCheckCard(true);
  if (NLogic::CBehaviorTest* test = TestPanelBehavior()) test->sendFirstGive(1);
}

void CRecipientTest::onTouchCheckCard(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  show("Button_NoCheckCard", true);
  show("Button_CheckCard", false);
  LMOneWordSetting::getInstance()->setCheckCard(false);
  if (NLogic::CBehaviorTest* test = TestPanelBehavior()) test->sendFirstGive(0);
}

int CRecipientTest::serverChairOf(uint32_t viewChair) {
  // The range test comes before the narrowing to int8_t, so a large typed number cannot wrap into
  // a valid seat. A number of 3 or more is never looked up and comes back as it is.
  const LMPlayerData* seat =
      viewChair < static_cast<uint32_t>(kSeats)
          ? LMDataManager::GetInstancePtr()->GetPlayerDataByViewChair(static_cast<int8_t>(viewChair))
          : nullptr;
  const int chair = seat ? seat->m_cChair : -1;
  return chair >= 0 ? chair : static_cast<int>(viewChair);
}

std::vector<int32_t> CRecipientTest::readSeatValues(const std::string& text) {
  std::vector<int32_t> values(kSeats, 0);
  std::vector<std::string> pieces;
  StringUtil::split(text, ",", pieces);
  // With view chairs 0, 1, 2 at server chairs 2, 0, 1, the text "5,7,9" gives {7, 9, 5}. Seats
  // without a piece keep 0, and if two view chairs map to one server chair the later piece wins.
  for (size_t i = 0; i < pieces.size() && i < static_cast<size_t>(kSeats); ++i) {
    const int chair = serverChairOf(static_cast<uint32_t>(i));
    if (chair < 0 || chair >= kSeats) continue;
    values[static_cast<size_t>(chair)] = static_cast<int32_t>(TestPanelNumber(pieces[i]));
  }
  return values;
}

std::string CRecipientTest::fieldText(const char* name, bool* pFound) const {
  // The cast also fails for a widget of another type. pFound lets the caller tell a missing field
  // from an empty one, since both return an empty string.
  auto* field = dynamic_cast<cocos2d::ui::TextField*>(FindNamedWidget(m_pRootWidget, name));
  *pFound = field != nullptr;
  return field ? field->getStringValue() : std::string();
}

void CRecipientTest::onTouchDirectResult(cocos2d::CCObject*, cocos2d::ui::TouchEventType type) {
  if (type != cocos2d::ui::TOUCH_EVENT_ENDED) return;
  std::vector<int32_t> multiples(kSeats, 0);
  std::vector<int32_t> scores(kSeats, 0);
  uint8_t order = 0;
  bool found = false;
  const std::string orderText = fieldText("TextField_Order", &found);
  // The typed order is a view chair and is turned into a server chair, as the two lists are by
  // readSeatValues. An empty field therefore means view chair 0, while a missing field leaves
  // order at 0 without any mapping.
  if (found) order = static_cast<uint8_t>(serverChairOf(TestPanelNumber(orderText)));
  const std::string multyText = fieldText("TextField_Multy", &found);
  if (found) multiples = readSeatValues(multyText);
  const std::string scoreText = fieldText("TextField_Score", &found);
  if (found) scores = readSeatValues(scoreText);
  if (NLogic::CBehaviorTest* test = TestPanelBehavior()) test->sendDebugScores(order, multiples, scores);
}

void CRecipientTest::close() {
  cocos2d::extension::ActionManager::shareManager()->releaseActionsByFile(kLayoutName);
  if (!m_pRootWidget) return;
  // The widget is taken off the full-screen list while the pointer is still good. The tree holds
  // the widget, so after removeFromParent it may be gone and the member must be cleared at once.
  removeFullScreenWidget(m_pRootWidget);
  m_pRootWidget->removeFromParent();
  m_pRootWidget = nullptr;
}

}  // namespace NDisplay
