// Counting labels and flying hearts under stepped engine time (60 frames a second): counts end
// on their value whatever the duration, hearts fly one after another, the drop sound plays once,
// and completion comes when the last heart lands or, with the effect, when its timeline ends.
#include <memory>

#include "Display/Functional/DropHeartAnim.h"
#include "Display/Functional/LableNumberAnim.h"
#include "FunctionalFixture.h"
#include "engine/core/base/CCArray.h"
#include "engine/ui/Label.h"
#include "support/DisplayStandIns.h"

namespace functionaltest {
namespace {

using cocos2d::ui::Label;
using cocos2d::ui::Widget;

class NumberAndHeartAnimTest : public FunctionalFixture {
protected:
  void SetUp() override {
    FunctionalFixture::SetUp();
    m_label = Label::create();
    m_group->addWidget(m_label);
    m_calls = new Callbacks();
  }
  void TearDown() override {
    m_calls->release();
    FunctionalFixture::TearDown();
  }
  // Frames stepped until the count stops; the label's texts on the way.
  std::vector<std::string> count(CLableNumberAnim& anim, int limit = 1000) {
    std::vector<std::string> shown;
    for (int i = 0; i < limit && anim.isCounting(); ++i) {
      step();
      shown.push_back(m_label->getStringValue());
    }
    return shown;
  }
  // A 400 x 300 root with the heart template, hidden.
  Widget* loadHearts() {
    lmtest::LayoutBuilder layout(800, 600);
    auto& root = layout.root("Layout", "Panel_Hearts").size(400, 300);
    root.option("visible", false);
    root.child("ImageView", "Img_tili_1").size(20, 20).option("ignoreSize", false);
    return load(layout, "ui/hearts.json");
  }
  // The hearts (template and clones) under the root, all or only the visible ones.
  int hearts(Widget* root, bool visibleOnly) {
    int n = 0;
    for (unsigned int i = 0; i < root->getChildrenCount(); ++i) {
      auto* w = dynamic_cast<Widget*>(root->getChildren()->objectAtIndex(i));
      if (w && w->getName() == "Img_tili_1" && (w->isVisible() || !visibleOnly)) ++n;
    }
    return n;
  }
  int visibleHearts(Widget* root) { return hearts(root, true); }

  Label* m_label = nullptr;
  Callbacks* m_calls = nullptr;
};

TEST_F(NumberAndHeartAnimTest, CountsEndOnTheirValue) {
  struct Case {
    int from, to;
    float duration;
    size_t minFrames, maxFrames;
  };
  const Case kCases[] = {
      {0, 1000, 2.f, 120, 121},   // about 8 a frame
      {100, 0, 1.f, 60, 61},      // down: stops once no longer above 0
      {0, 100, 0.5f, 60, 61},     // below a second counts over one
      {0, 100, -2.f, 60, 61},     // a negative duration would count away from the end
      {0, 100, 0.f, 60, 61},      //
      {7, 7, 3.f, 1, 1},          // nothing to count: the first tick ends
      {-50, 50, 2.9f, 120, 121},  // whole seconds
  };
  for (const Case& c : kCases) {
    CLableNumberAnim anim;
    anim.start(m_label, c.from, c.to, c.duration);
    const std::vector<std::string> shown = count(anim);
    EXPECT_FALSE(anim.isCounting()) << c.from << "->" << c.to << " in " << c.duration;
    EXPECT_GE(shown.size(), c.minFrames) << c.from << "->" << c.to << " in " << c.duration;
    EXPECT_LE(shown.size(), c.maxFrames) << c.from << "->" << c.to << " in " << c.duration;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::to_string(c.to)) << c.from << "->" << c.to << " in " << c.duration;
  }
  CLableNumberAnim anim;
  anim.start(m_label, 0, 1000, 2.f);
  const std::vector<std::string> shown = count(anim);
  EXPECT_EQ(shown[0], "8");
  EXPECT_EQ(shown[1], "16");
}

TEST_F(NumberAndHeartAnimTest, ASecondStartReplacesTheCountAndFinishShowsTheEnd) {
  {
    CLableNumberAnim anim;
    anim.start(m_label, 0, 600, 1.f);
    step();
    anim.start(m_label, 1000, 1600, 1.f);
    step();
    EXPECT_EQ(m_label->getStringValue(), "1010") << "one step a frame";
    anim.finish();
    EXPECT_EQ(m_label->getStringValue(), "1600");
    step();
    EXPECT_EQ(m_label->getStringValue(), "1600");
    anim.start(m_label, 0, 30, 1.f);
    step();
  }
  EXPECT_EQ(m_label->getStringValue(), "30") << "going away shows the end";
  step(3);
  // Without a label it counts and ends all the same.
  CLableNumberAnim bare;
  bare.start(nullptr, 0, 10, 1.f);
  for (int i = 0; i < 100 && bare.isCounting(); ++i) step();
  EXPECT_FALSE(bare.isCounting());
}

TEST_F(NumberAndHeartAnimTest, HeartsFlyOneAfterAnotherAndTheRootHidesAtTheEnd) {
  Widget* root = loadHearts();
  ASSERT_NE(root, nullptr);
  store()->getOuterGameData()->m_mapSoundInfo[1010] = "Special_Heart.ogg";
  SoundRequests sounds;
  auto* anim = new CDropHeartAnim(root);
  anim->playDropHeart(3, cocos2d::CCPoint(50, 50), cocos2d::CCPoint(300, 200), false, m_calls,
                      callfunc_selector(Callbacks::onFinish));
  EXPECT_TRUE(root->isVisible());
  EXPECT_TRUE(root->isTouchEnabled()) << "the root takes the touches while hearts fly";
  EXPECT_FALSE(root->getChildByName("Img_tili_1")->isVisible());
  EXPECT_EQ(sounds.heard, std::vector<std::string>{"1 Special/Special_Heart.ogg"});
  EXPECT_EQ(hearts(root, false), 4) << "the template and three clones";
  step();
  EXPECT_EQ(visibleHearts(root), 1);
  step(18);  // 0.3 s and a bit
  EXPECT_EQ(visibleHearts(root), 2);
  step(60);  // all landed: 0.6 + 0.4 s
  EXPECT_EQ(visibleHearts(root), 0);
  EXPECT_EQ(m_calls->finishes, 1);
  EXPECT_FALSE(root->isVisible());
  EXPECT_EQ(sounds.heard.size(), 1u) << "one sound per drop";
  anim->release();
}

TEST_F(NumberAndHeartAnimTest, WithTheEffectCompletionWaitsForItsTimeline) {
  Widget* root = loadHearts();
  ASSERT_NE(root, nullptr);
  lmtest::RecordingEffectSprites effects;
  // Only the second folder has the effect.
  effects.timelines["image/CCB/main_ccb/kouxin_effect_button.ccbi"] = {"kouxin_effect_button"};
  auto* anim = new CDropHeartAnim(root);
  anim->playDropHeart(2, cocos2d::CCPoint(50, 50), cocos2d::CCPoint(300, 200), true, m_calls,
                      callfunc_selector(Callbacks::onFinish));
  step(60);
  ASSERT_EQ(effects.calls, (std::vector<std::string>{"create image/CCB/CCBEffect/kouxin_effect_button.ccbi",
                                                     "create image/CCB/main_ccb/kouxin_effect_button.ccbi",
                                                     "run kouxin_effect_button"}));
  cocos2d::CCNode* effect = root->getChildByTag(CDropHeartAnim::kEffectTag);
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->getPositionX(), 300.f);
  EXPECT_FLOAT_EQ(effect->getPositionY(), 200.f);
  EXPECT_EQ(m_calls->finishes, 0) << "the hearts have landed, the effect still runs";
  EXPECT_TRUE(root->isVisible());
  // The owner lets the animation go before the effect ends: the effect keeps it.
  anim->release();
  effects.completed.at(effect)();
  EXPECT_EQ(m_calls->finishes, 1);
  EXPECT_FALSE(root->isVisible());
  EXPECT_EQ(root->getChildByTag(CDropHeartAnim::kEffectTag), nullptr);
  effects.completed.clear();  // the effect's listener goes with it, and the animation with that
}

TEST_F(NumberAndHeartAnimTest, DropsThatCannotFlyEndAtOnce) {
  Widget* root = loadHearts();
  ASSERT_NE(root, nullptr);
  SoundRequests sounds;
  struct Case {
    const char* what;
    int count;
    bool effect;
  };
  const Case kCases[] = {
      {"no hearts", 0, false},
      {"a negative count", -3, true},
  };
  for (const Case& c : kCases) {
    m_calls->finishes = 0;
    CDropHeartAnim anim(root);
    anim.playDropHeart(c.count, cocos2d::CCPoint(0, 0), cocos2d::CCPoint(10, 10), c.effect, m_calls,
                       callfunc_selector(Callbacks::onFinish));
    EXPECT_EQ(m_calls->finishes, 1) << c.what;
    EXPECT_FALSE(root->isVisible()) << c.what << ": a shown root would take every touch";
  }
  EXPECT_TRUE(sounds.heard.empty()) << "nothing flies, nothing sounds";
  // With the effect but no effect to play, the landing ends the drop.
  m_calls->finishes = 0;
  auto* anim = new CDropHeartAnim(root);
  anim->playDropHeart(1, cocos2d::CCPoint(0, 0), cocos2d::CCPoint(10, 10), true, m_calls,
                      callfunc_selector(Callbacks::onFinish));
  step(40);
  EXPECT_EQ(m_calls->finishes, 1);
  anim->release();
  // A root without the template.
  lmtest::LayoutBuilder layout(800, 600);
  layout.root("Layout", "Panel_Empty").size(100, 100);
  Widget* empty = load(layout, "ui/empty.json");
  m_calls->finishes = 0;
  CDropHeartAnim bare(empty);
  bare.playDropHeart(2, cocos2d::CCPoint(0, 0), cocos2d::CCPoint(10, 10), false, m_calls,
                     callfunc_selector(Callbacks::onFinish));
  EXPECT_EQ(m_calls->finishes, 1);
  EXPECT_FALSE(empty->isVisible());
  // No root: nothing to show, nothing to end.
  CDropHeartAnim none(nullptr);
  none.playDropHeart(2, cocos2d::CCPoint(0, 0), cocos2d::CCPoint(10, 10), false, m_calls,
                     callfunc_selector(Callbacks::onFinish));
  EXPECT_EQ(m_calls->finishes, 1);
}

}  // namespace
}  // namespace functionaltest
