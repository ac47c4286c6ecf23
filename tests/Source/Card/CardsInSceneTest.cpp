// A hand on a table scene of the scene manager: the animations report to the scene's UI-action
// callback, which hands the timeline's name on, and replacing the scene ends a card-by-card deal.
#include "CardFixture.h"
#include "Source/Scene/SceneFixture.h"

namespace scenetest {
namespace {

// A panel of cards is placed in a running table scene, and its animations and the shared dealer
// are run by stepping the director's main loop. The card sheet is copied and the recorded sheet
// name reset before the first card is made. At the end the dealer is stopped before the scene is
// torn down, because it is a singleton that outlives the panel it deals to.
class CardsInSceneTest : public SceneFixture {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    cardtest::copyCardSheet(m_dir.path());
    cocos2d::ui::LMCardWidget::resetLoadedSheet();
    registerTestScene(LMSceneManager::kGameScene);
    registerTestScene(LMSceneManager::kOuterMainScene);
    ASSERT_TRUE(manager()->runScene(LMSceneManager::kGameScene));
    step();
    m_table = running();
    ASSERT_NE(m_table, nullptr);
    m_panel = cocos2d::ui::LMCardPanel::create();
    m_panel->setCardTemplateType(1);
    m_panel->ignoreContentAdaptWithSize(false);
    m_panel->setSize(cocos2d::CCSize(600, 200));
    m_panel->setCardDeltaWidth(30);
    m_table->getRootWidget()->addChild(m_panel);
    step();
  }
  void TearDown() override {
    LMCardDispatchController::getInstance()->stopDispatch();
    SceneFixture::TearDown();
    cocos2d::ui::LMCardWidget::resetLoadedSheet();
  }
  void advance(double seconds) {
    // Small steps let timers and animations fire in turn, as in real frames.
    for (double t = 0; t < seconds; t += 0.01) director()->mainLoop(0.01f);
  }
  TestScene* m_table = nullptr;
  cocos2d::ui::LMCardPanel* m_panel = nullptr;
};

TEST_F(CardsInSceneTest, TheTableSceneHearsEachAnimationsEndByItsTimelineName) {
  CardSet set;
  for (int i = 1; i <= 6; ++i) set.AddCard(1, static_cast<uint8_t>(i));
  m_panel->addCardSet(&set, false, true);
  // The card that the remove animation is to take out.
  m_panel->getCardAt(2)->setSelected(true);
  const auto callback = actionobjecteventselector(LMSceneBase::onUIActionCallback);
  m_panel->playRemoveGiveCardAnimation(m_table, callback);
  advance(0.2);
  CardSet straight;
  // Numbers 3 to 7 in shapes 1, 2, 3, 4, 1: a run of mixed suits, which selects the shunzi
  // timeline.
  for (int i = 0; i < 5; ++i) straight.AddCard(static_cast<uint8_t>(i % 4 + 1), static_cast<uint8_t>(3 + i));
  m_panel->playShowGiveCardAnimation(&straight, 1, m_table, callback);
  advance(0.3);
  EXPECT_EQ(m_table->log, Log({"finish LMCardAnimation_RemoveCard|LMCardAnimation_RemoveCard",
                               "finish LMCardAnimation_GiveCard_shunzi|LMCardAnimation_GiveCard_shunzi"}));
}

TEST_F(CardsInSceneTest, ReplacingTheTableSceneEndsTheCardByCardDeal) {
  LMCardDispatchController* dealer = LMCardDispatchController::getInstance();
  dealer->dispatchCard(m_panel, 1, 1, 1, false);
  // A second card keeps the deal pending when the scene is replaced.
  dealer->dispatchCard(m_panel, 2, 2, 2, false);
  EXPECT_TRUE(dealer->isScheduled());
  manager()->replaceScene(LMSceneManager::kOuterMainScene);
  step(2);
  EXPECT_FALSE(dealer->isScheduled());
  EXPECT_EQ(dealer->getPanel(), nullptr);
  // Runs on after the panel's scene is gone, to show that no leftover deal step still reaches for
  // it.
  advance(0.3);
}

}  // namespace
}  // namespace scenetest
