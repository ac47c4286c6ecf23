// The bag's controller: the one object that opens the bag panel over the running scene, for the
// commands and buttons that open the bag on a tab.
#pragma once

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

class LMBagController {
public:
  static constexpr const char* kLayoutFile = "image/UI/Bag_pc/Bag_pc.json";
  static constexpr const char* kLayoutName = "Bag_pc.json";
  static constexpr const char* kOpenAction = "Panel_bag";
  // The running scene's panel the bag goes into; the scene's root when it has none.
  static constexpr const char* kParentPanel = "Panel_body_2";

  // The one controller, made on first use and kept to the exit.
  static LMBagController* getInstance();

  LMBagController() = default;
  ~LMBagController();
  LMBagController(const LMBagController&) = delete;
  LMBagController& operator=(const LMBagController&) = delete;

  // Opens the bag panel on the tab (0 all items, 1, 2 and 6 those tabs, any other value an item
  // category): loads the layout into the running scene once, shows it and plays its opening.
  // False, logged, without a running scene or a readable layout.
  bool openBag(int nTab);
  // Takes the panel away; the next opening loads it again.
  void closeBag();

  cocos2d::ui::Widget* getBagWidget() const { return m_pBagWidget; }
  // The tab the open bag shows; -1 while it is closed.
  int getOpenTab() const { return m_nOpenTab; }

private:
  cocos2d::ui::Widget* m_pBagWidget = nullptr;  // retained while loaded
  int m_nOpenTab = -1;
};
