// The table presenter: one recipient of the table scene that does with the table logic's UI
// events what the in-game recipients not yet built do: on the shipped in-game layout it seats the
// players' desk avatars when the user list changes. The deal, the bidding, the doubling, the
// bottom cards and the plays are the table's own panels, beside it; the presenter notes the ends
// of their card animations: the bottom cards turned over ("flipped") and taken into the hand
// ("inserted"), the own cards' removal ("removed") and a straight sliding in ("shown").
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

class TablePresenter : public NDisplay::CRecipient {
public:
  static constexpr const char* kName = "class NDisplay::CTablePresenter";

  // trace (not owned, may be null): the steps, in order, as they happen.
  explicit TablePresenter(std::vector<std::string>* trace = nullptr) : m_trace(trace) {}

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
  void seatPlayers();
  void onUsers(int nEventID, LMFramework::LMEventParam* pParam);

  std::vector<std::string>* m_trace;
  cocos2d::ui::LMCardPanel* m_hands[3] = {};
  cocos2d::ui::LMCardPanel* m_played[3] = {};
  cocos2d::ui::LMCardPanel* m_bottom = nullptr;
  cocos2d::ui::Widget* m_seats[3] = {};
  bool m_seated[3] = {};
};

}  // namespace tablekit
