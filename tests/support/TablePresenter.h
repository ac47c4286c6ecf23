// The table presenter: one recipient of the table scene that does with the table logic's UI
// events what the in-game recipients not yet built do. On the shipped in-game layout it
//  - seats the players' desk avatars when the user list changes;
//  - turns the bottom cards over in the bottom bar and inserts them into the landlord's hand.
// The deal, the bidding, the doubling and the plays are the table's own panels, beside it; the
// presenter only notes the ends of the own cards' removal ("removed") and of a straight sliding
// in ("shown").
// Table messages are held (100112) from the start of the bottom cards' animations to their end
// (100113), so the logic takes the next message only when the table has shown them.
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

  // trace (not owned, may be null): "hold", "resume" and the steps, in order, as they happen.
  explicit TablePresenter(std::vector<std::string>* trace = nullptr) : m_trace(trace) {}

  void onEnter() override;
  void onExit() override;
  void registerEvents() override;
  // The window events the table's handler passes on: the bottom cards (1, 100068); false when
  // taken.
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using NDisplay::CRecipient::onEvent;
  void onAnimationFinish(cocos2d::CCObject* pSender, cocos2d::CCObject* pData) override;
  const char* getName() const override { return kName; }

  bool holding() const { return m_held; }

  cocos2d::ui::LMCardPanel* hand() const { return m_hands[0]; }
  cocos2d::ui::LMCardPanel* played(int viewChair) const { return m_played[viewChair]; }
  cocos2d::ui::LMCardPanel* bottomCards() const { return m_bottom; }
  cocos2d::ui::Widget* seat(int viewChair) const { return m_seats[viewChair]; }

private:
  void note(const std::string& line);
  void hold();
  void resume();
  // The completion pair of the card animations: the scene, whose callback reaches the
  // provider's recipients with the timeline's name.
  cocos2d::CCObject* target() const;
  void seatPlayers();
  void onUsers(int nEventID, LMFramework::LMEventParam* pParam);
  void onBottom();
  void insertBottomCards();

  std::vector<std::string>* m_trace;
  cocos2d::ui::LMCardPanel* m_hands[3] = {};
  cocos2d::ui::LMCardPanel* m_played[3] = {};
  cocos2d::ui::LMCardPanel* m_bottom = nullptr;
  cocos2d::ui::Widget* m_bottomBar = nullptr;
  cocos2d::ui::Widget* m_seats[3] = {};
  bool m_seated[3] = {};
  bool m_held = false;
};

}  // namespace tablekit
