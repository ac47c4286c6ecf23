// The developer panel over the table: switches that drive the game server's debug features (the
// server's automatic play for the local seat, no play check of cards) and a direct result with
// typed-in order seat, multiples and scores. It shows whenever the table scene enters and its
// layout can be had.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace NDisplay {

class CRecipientTest : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr const char* kLayoutFolder = "image/UI/Test/";
  static constexpr const char* kLayoutName = "TestUI.json";
  static constexpr const char* kRoot = "Panel_TestUI";
  static constexpr int kBody = 4;
  static constexpr int kSeats = 3;

  const char* getName() const override { return "class NDisplay::CRecipientTest"; }
  void onEnter() override;
  void onExit() override;

  cocos2d::ui::Widget* getRoot() const { return m_pRootWidget; }

  // The server chair of a view chair: the seat's chair, or the number itself when the seat has
  // none.
  static int serverChairOf(uint32_t viewChair);
  // A comma-separated list of unsigned numbers, each stored at the server chair of its view
  // chair; pieces past the seats, or mapping past them, are left out.
  static std::vector<int32_t> readSeatValues(const std::string& text);

private:
  void build();
  void setUpControls();
  void close();
  void onTouchAI(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAINot(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchNoCheckCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchCheckCard(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchDirectResult(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void show(const char* name, bool bShow);
  std::string fieldText(const char* name, bool* pFound) const;

  cocos2d::ui::Widget* m_pRootWidget = nullptr;  // in the provider's widget tree
};

}  // namespace NDisplay
