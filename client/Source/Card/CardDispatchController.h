// Deals the player's hand into a panel one card at a time: every card slides for 180 ms to its
// place in the centred row while the newest enters where the last card stood. Stops by itself
// once the 17th card has arrived, when asked, or when its panel leaves the stage or drops its
// cards.
#pragma once

#include <cstdint>

#include "engine/core/base/CCObject.h"

namespace cocos2d {
namespace ui {
class LMCardPanel;
}
}  // namespace cocos2d

class LMCardDispatchController : public cocos2d::CCObject {
public:
  // Milliseconds of every slide, and the most cards dealt into a panel.
  static constexpr float kSlideMs = 180.f;
  static constexpr int kMaxCards = 17;

  static LMCardDispatchController* getInstance();

  // Adds a card (or, with 17 already there, only re-targets the cards) and starts the slides.
  void dispatchCard(cocos2d::ui::LMCardPanel* panel, int8_t shape, int8_t number, int8_t level, bool laizi);
  void update(float dt) override;
  void stopDispatch();
  // The panel leaves the stage or drops its cards (a redraw replaces the dealt cards with cards
  // that never slid): a deal into it ends.
  void forgetPanel(cocos2d::ui::LMCardPanel* panel);

  bool isScheduled() const { return m_bScheduled; }
  cocos2d::ui::LMCardPanel* getPanel() const { return m_pPanel; }

private:
  LMCardDispatchController() = default;
  ~LMCardDispatchController() override;

  bool m_bScheduled = false;
  cocos2d::ui::LMCardPanel* m_pPanel = nullptr;  // retained while dealing
};
