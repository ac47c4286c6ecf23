// The table watcher: one recipient of the table scene, after the table's own panels, that notes
// in a trace what they do with the table logic's UI events on the shipped in-game layout: each
// player seated by the table ("seat <chair>" once the desk avatar sits), the ends of the card
// animations: the bottom cards turned over ("flipped") and taken into the hand ("inserted"), the
// own cards' removal ("removed") and a straight sliding in ("shown"). It finds the table's card
// panels and seats for the test.
#pragma once

#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"

namespace cocos2d {
namespace ui {
class LMCardPanel;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace tablekit {

class TableWatcher : public NDisplay::CRecipient {
public:
  static constexpr const char* kName = "class NDisplay::CTableWatcher";

  // trace (not owned, may be null): the steps, in order, as they happen.
  explicit TableWatcher(std::vector<std::string>* trace = nullptr) : m_trace(trace) {}

  void onEnter() override;
  void registerEvents() override;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  const char* getName() const override { return kName; }

  cocos2d::ui::LMCardPanel* hand() const { return m_hands[0]; }
  cocos2d::ui::LMCardPanel* played(int viewChair) const { return m_played[viewChair]; }
  cocos2d::ui::LMCardPanel* bottomCards() const { return m_bottom; }
  cocos2d::ui::Widget* seat(int viewChair) const { return m_seats[viewChair]; }

private:
  void note(const std::string& line);
  void noteSeats();
  void onUsers(int nEventID, LMFramework::LMEventParam* pParam);

  std::vector<std::string>* m_trace;
  cocos2d::ui::LMCardPanel* m_hands[3] = {};
  cocos2d::ui::LMCardPanel* m_played[3] = {};
  cocos2d::ui::LMCardPanel* m_bottom = nullptr;
  cocos2d::ui::Widget* m_seats[3] = {};
  bool m_seated[3] = {};
};

}  // namespace tablekit
