// The purchase notice as a player sees it after a purchase: its text, and, while the shop frame is
// open, the goods flying to the bean counter or to the bag on the shipped effects; the notice
// goes when both its two seconds and its effect have ended, whichever is last.
#include "Display/CommonRecipient/Shop/RecipientShopTips.h"

#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "Source/ResManager/SpriteCCB.h"

namespace shoptest {
namespace {

// Drives the notice through the real event path and advances engine time by hand, so each
// expectation depends on how many seconds have passed since the last notify.
class RecipientShopTipsTest : public ShopFixture {
protected:
  // The event carries a bare pointer to the goods, and param is a local, so both are valid only
  // until this call returns; frames() runs before that.
  void notify(const GoodData& bought) {
    LMFramework::LMEventParamBase param;
    param.pParam = const_cast<GoodData*>(&bought);
    send(LM_EV_UTE_SHOW_SHOP_TIPS, &param);
    frames();
  }
  bool open() { return m_tips->getRoot() && Shown(m_tips->getRoot()); }
  // Null means that the anchor is missing, that it has no child with the effect tag, or that the
  // child is not an effect sprite.
  CCSpriteCCB* effectIn(const char* anchor) {
    cocos2d::ui::Widget* widget = FindIn(m_tips->getRoot(), anchor);
    return widget ? dynamic_cast<CCSpriteCCB*>(widget->getChildByTag(CRecipientShopTips::kEffectTag)) : nullptr;
  }
  static bool Playing(CCSpriteCCB* sprite) {
    return sprite && sprite->getCCBNode() && sprite->getCCBNode()->isVisible();
  }
  // Shown also walks the ancestors, so a part counts as hidden when the root is; pair a false
  // result with open() to tell the two apart.
  bool shown(const char* name) { return Shown(FindIn(m_tips->getRoot(), name)); }
};

TEST_F(RecipientShopTipsTest, WithTheShopClosedTheNoticeShowsItsTextForItsTimelineAlone) {
  enter();
  const GoodData bought = goods(11, "lucky sack", {E_BEAN_SHOP});
  notify(bought);
  ASSERT_TRUE(open());
  EXPECT_EQ(m_tips->getRoot()->getParent(), scene()->getBody(2));
  EXPECT_EQ(text("Label_wenzi_tip_shop"), "购买lucky sack成功!");
  EXPECT_TRUE(shown("Img_BG_tip_shop"));
  EXPECT_TRUE(shown("Panel_CCBMDs_shop"));
  EXPECT_EQ(scene()->played, (Lines{"Panel_tips_pc"}));
  wait(1.6f);
  EXPECT_FALSE(open()) << "the timeline ended: no effect, and the timer's end at once";
  EXPECT_EQ(effectIn("Panel_CCBmaodian_youxineijinbi_shop"), nullptr);
  // Runs to 2.6 s, past the two-second timer, to check that the notice stays closed.
  wait(1.f);
  EXPECT_FALSE(open());

  // Covers both a missing parameter and one that carries no goods pointer.
  send(LM_EV_UTE_SHOW_SHOP_TIPS, nullptr);
  LMFramework::LMEventParamBase empty;
  send(LM_EV_UTE_SHOW_SHOP_TIPS, &empty);
  EXPECT_FALSE(open()) << "no goods, no notice";
}

TEST_F(RecipientShopTipsTest, WithTheShopOpenTheGoodsFlyToTheBeanCounterOrTheBag) {
  struct Case {
    std::vector<EShopType> from;
    const char* anchor;
    const char* other;
  };
  // The first goods carry both types, with the bean type listed last, and still fly to the bean
  // counter; the property type alone leads to the bag.
  const Case cases[] = {
      {{E_PROPERTY_SHOP, E_BEAN_SHOP}, "Panel_CCBmaodian_youxineijinbi_shop", "Panel_CCBmaodian_beibao_shop"},
      {{E_PROPERTY_SHOP}, "Panel_CCBmaodian_beibao_shop", "Panel_CCBmaodian_youxineijinbi_shop"},
  };
  enter();
  send(LM_EV_UTE_SHOW_SHOP);
  for (const Case& c : cases) {
    const GoodData bought = goods(12, "goods", c.from);
    notify(bought);
    ASSERT_TRUE(open());
    // The timeline lasts 1.5 s, the effect 0.8 s after it, the timer 2 s.
    wait(1.6f);
    CCSpriteCCB* effect = effectIn(c.anchor);
    ASSERT_NE(effect, nullptr) << c.anchor;
    EXPECT_TRUE(Playing(effect));
    EXPECT_EQ(effectIn(c.other), nullptr);
    EXPECT_TRUE(shown("Img_BG_tip_shop"));
    // Now at about 2.1 s: past the timer's 2 s but before the effect's end near 2.3 s (1.5 + 0.8).
    wait(0.5f);
    EXPECT_FALSE(shown("Img_BG_tip_shop")) << "the timer ended";
    EXPECT_TRUE(open()) << "the effect still runs";
    wait(0.5f);
    EXPECT_FALSE(open()) << "both ended";
  }
}

TEST_F(RecipientShopTipsTest, GoodsWithoutShopTypesShowNoEffectAndASecondNoticeReplacesTheFirst) {
  enter();
  send(LM_EV_UTE_SHOW_SHOP);
  notify(goods(13, "first"));
  wait(1.6f);
  EXPECT_FALSE(open()) << "no effect to wait for: gone when its timeline ends";
  EXPECT_EQ(effectIn("Panel_CCBmaodian_beibao_shop"), nullptr);

  notify(goods(14, "second", {E_PROPERTY_SHOP}));
  wait(1.f);
  // Arrives 1 s into the second notice, before that one's 1.5 s timeline has ended.
  notify(goods(15, "third", {E_PROPERTY_SHOP}));
  EXPECT_EQ(text("Label_wenzi_tip_shop"), "购买third成功!");
  EXPECT_EQ(m_tips->getGoods().m_nGoodSeq, 15);
  // The list is never cleared here: one entry for the shop frame, then one per notice, including
  // the first without an effect.
  EXPECT_EQ(scene()->played, (Lines{"Panel_shop", "Panel_tips_pc", "Panel_tips_pc", "Panel_tips_pc"}));
  wait(1.f);
  EXPECT_TRUE(open()) << "the timer began again";
  // 1.6 s after the third notice is 2.6 s after the second, whose own effect would have ended near
  // 2.3 s.
  wait(0.6f);
  EXPECT_TRUE(Playing(effectIn("Panel_CCBmaodian_beibao_shop"))) << "the replayed timeline brings the effect";
  wait(1.f);
  EXPECT_FALSE(open());
}

}  // namespace
}  // namespace shoptest
