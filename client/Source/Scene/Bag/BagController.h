// The bag's controller: the one object that owns the player's bag window for the whole process.
// It is bound to the running scene's root, loads the bag layout into that scene's "Panel_body_2"
// on opening, owns the dialog that draws it, passes the item service's events on to the dialog,
// carries out the bag's go-to requests (daily reward, shops) and takes the layout down on close.
#pragma once

#include <cstdint>
#include <vector>

#include "Display/Logic/DisplayServices.h"
#include "Display/Logic/Resizable.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"
#include "framework/Event/LMEventHandler.h"
#include "framework/Event/LocalEventHandler.h"

class ItemInfo;
class LMBagDialog;

namespace cocos2d {
namespace ui {
class Widget;
}
}  // namespace cocos2d

// The go-to kind that leads nowhere (the others are E_GOTO_VIEW).
enum E_BAG_GOTO_TYPE { E_INVALID_GOTO = -1 };

class LMBagController : public cocos2d::CCObject,
                        public NDisplay::CResizable,
                        public LMFramework::CLocalEventHandler,
                        public LMFramework::LMEventHandler,
                        public LMPopupPanelNormal,
                        public NDisplay::IBagPanel {
public:
  static constexpr const char* kLayoutFolder = "image/UI/Bag_pc/";
  static constexpr const char* kLayoutFile = "image/UI/Bag_pc/Bag_pc.json";
  static constexpr const char* kLayoutName = "Bag_pc.json";
  static constexpr const char* kOpenAction = "Panel_bag";
  static constexpr const char* kParentPanel = "Panel_body_2";
  // Timed items are taken as run out this many seconds before their end.
  static constexpr uint64_t kLeftSecondsMargin = 3;

  // The one controller, made (and subscribed to its events) on first use, kept to the exit.
  static LMBagController* getInstance();

  LMBagController();
  ~LMBagController() override;
  LMBagController(const LMBagController&) = delete;
  LMBagController& operator=(const LMBagController&) = delete;

  // Keeps the scene's root the bag opens in (flag and value unused); true.
  virtual bool bindScene(cocos2d::ui::Widget* pParent, int nFlag, int nValue);
  virtual int onSelfEconomicInfoChange(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onItemInfoSucceeded();
  virtual void onItemInfoFailed();
  // Redraws the open bag's grid from the data store.
  virtual void updateBagUI();
  // Rebuilds the open bag's tabs; false while the bag is closed.
  virtual bool refreshBagTabs();
  // Unregisters the popup and takes the layout down.
  virtual void closeAndRelease();
  virtual int onBagUIConfigUpdate(int nEventID, LMFramework::LMEventParam* pParam);
  virtual int onGetItemInfo(int nEventID, LMFramework::LMEventParam* pParam);

  // Opens the bag: 0 keeps the current column, 1, 2 and 6 pick the first column of that bag
  // kind, any other value is a column index. False (logged) when no scene or layout is there.
  bool showBag(int nTab);
  // The form the in-app commands use; records the tab asked for.
  bool openBag(int nTab) override;
  // Closes the bag (kind 0 is the only one).
  void hideBag(int nKind);
  void gotoByType(int nGotoType);
  // Fetches the current column again while the bag is open.
  void refreshCurrentTab();
  // Asks the item behaviour for the player's items (the answer is LM_EV_UI_GAMEMSG_GETITEMINFO).
  void requestItemInfo();
  int onForceCloseDialog(int nEventID, LMFramework::LMEventParam* pParam);
  int onUpdateBagUI(int nEventID, LMFramework::LMEventParam* pParam);
  // Seconds left until the item's start (bUseStartTime) or end, less a margin of 3 seconds.
  static uint64_t getLeftSeconds(const ItemInfo& item, bool bUseStartTime);

  // closeAndRelease: the scenes' close on exit, and the close of the panels over the bag.
  void closeBag() override;

  // The popup part only keeps the bag in the list of open panels.
  void onInit() override {}
  void onShow() override {}
  void onHide() override {}
  const char* getDialogName() const override { return "class LMBagController"; }

  cocos2d::ui::Widget* getBagWidget() const { return m_pBagWidget; }
  LMBagDialog* getBagDialog() const { return m_pBagDialog; }
  // The tab the open bag was last asked for; -1 while it is closed.
  int getOpenTab() const { return m_nOpenTab; }
  const std::vector<int>& getOpenMarks() const { return m_vecOpenMarks; }

private:
  void registerLocalEvents();
  bool createBagUI();
  void initBagDialog();
  void releaseBagUI();
  // The root the bag goes into: the bound root while its scene runs, else the running scene's.
  cocos2d::ui::Widget* sceneRoot() const;

  cocos2d::ui::Widget* m_pParentWidget = nullptr;  // not retained; compared, used only while running
  cocos2d::ui::Widget* m_pBagWidget = nullptr;     // retained while loaded
  LMBagDialog* m_pBagDialog = nullptr;             // owned
  std::vector<int> m_vecOpenMarks;
  int m_nOpenTab = -1;
};
