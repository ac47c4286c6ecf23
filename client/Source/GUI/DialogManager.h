// Puts dialogs on screen: queued dialogs strictly one at a time (a dialog asked for while another
// is current waits, first in first out, until the current one has disappeared), count-down
// dialogs at once beside them. Hidden dialogs leave the widget tree at the next frame; a scene
// that is left or an owner that goes closes its dialogs. The tips-dialog factories live here.
// Reached as the window/server handler "lm_DialogManager", which passes resize notices on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Display/Logic/DisplayServices.h"
#include "engine/core/base/CCObject.h"
#include "framework/Event/LMEventHandler.h"

namespace cocos2d {
class CCScene;
class CCScheduler;
namespace ui {
class LMDialogBase;
class LMTipsDialog;
class LMTipsDialogWithTextCountdown;
class LMTimerTipsDialog;
class LMTipsDialogShowCallback;
class Widget;
}  // namespace ui
}  // namespace cocos2d

class LMDialogManager : public cocos2d::CCObject, public LMFramework::LMEventHandler {
public:
  // The one manager (the toolkit context's), made on first use; null once the context stopped.
  static LMDialogManager* getInstance();
  static LMDialogManager* peekInstance();

  // Registers as "lm_DialogManager", schedules its frame update and takes the display
  // framework's dialog-manager slot.
  LMDialogManager();
  ~LMDialogManager() override;

  void showDialog(cocos2d::ui::LMDialogBase* pDialog);
  void showDialogAtOnce(cocos2d::ui::LMDialogBase* pDialog);
  void onDialogHidden(cocos2d::ui::LMDialogBase* pDialog, bool bKeep);
  void onDialogAtOnceHidden(cocos2d::ui::LMDialogBase* pDialog, bool bKeep);
  void showNextDialog();
  void closeDialogsOfScene(cocos2d::CCScene* pScene);
  void closeDialogsOfOwner(cocos2d::CCObject* pOwner);
  cocos2d::ui::LMDialogBase* findDialogById(int nId) const;
  // Removes the dialogs hidden since the last frame from their parents.
  void update(float dt) override;
  // (7, 100088) goes to the current and every at-once dialog; always false.
  bool EventProc(int nType, int nEventID, LMFramework::LMEventParam* pParam,
                 LMFramework::LMEventHandle sender) override;

  // ---- factories: autoreleased dialogs, not shown yet; null as documented per factory.
  // Kind 0 on "image/UI/Tips_1/Tips_2.json", kind 1 on "image/UI/Tips_1/Tips_1.json" unless a
  // layout is given, with the standard control names; other kinds give null.
  cocos2d::ui::LMTipsDialog* createTipsDialog(cocos2d::CCObject* pOwner, int nKind, const char* szLayout);
  cocos2d::ui::LMTipsDialogWithTextCountdown* createCountdownTipsDialog(cocos2d::CCObject* pOwner, int nKind,
                                                                        const char* szLayout, bool bNoBackground);
  // Null without an owner.
  cocos2d::ui::LMTimerTipsDialog* createTimerTipsDialog(cocos2d::CCObject* pOwner, const char* szLayout);
  cocos2d::ui::LMTipsDialogWithTextCountdown* createCountdownDialog(cocos2d::CCObject* pOwner, const char* szLayout,
                                                                    bool bNoBackground);
  cocos2d::ui::LMTipsDialogShowCallback* createTipsDialogShowCallback(
      cocos2d::CCObject* pOwner, int nUnused, const char* szLayout, cocos2d::CCObject* pTarget,
      void (cocos2d::CCObject::*callback)(cocos2d::ui::LMDialogBase*));

  cocos2d::ui::LMDialogBase* getCurrentDialog() const { return m_pCurrent; }
  const std::vector<cocos2d::ui::LMDialogBase*>& getWaitingQueue() const { return m_waiting; }
  const std::vector<cocos2d::ui::LMDialogBase*>& getAtOnceList() const { return m_atOnce; }
  const std::vector<cocos2d::ui::LMDialogBase*>& getRemovalList() const { return m_removal; }

private:
  // The display framework's view of the factories.
  class DisplayFactories : public NDisplay::IDialogManager {
  public:
    explicit DisplayFactories(LMDialogManager* pManager) : m_pManager(pManager) {}
    cocos2d::CCNode* createTipsDialog(cocos2d::ui::Widget* pParent, int nKind, const std::string& layout) override;
    cocos2d::CCNode* createCountdownTipsDialog(cocos2d::CCNode* pOwner, int nKind, const std::string& layout,
                                               bool bNoBackground) override;
    cocos2d::CCNode* createTimerTipsDialog(cocos2d::CCNode* pParent, const std::string& layout) override;
    bool hasCurrentDialog() override { return m_pManager->getCurrentDialog() != nullptr; }
    bool showConfirmTips(cocos2d::ui::Widget* pParent, int nKind, const std::string& layout,
                         const std::array<std::string, 6>& controlNames, const std::string& text,
                         std::function<void()> onConfirm) override;

  private:
    LMDialogManager* m_pManager;
  };

  using List = std::vector<cocos2d::ui::LMDialogBase*>;
  // Both take a reference of the list's own.
  static void append(List& list, cocos2d::ui::LMDialogBase* pDialog);
  static bool removeFirst(List& list, cocos2d::ui::LMDialogBase* pDialog);
  static bool contains(const List& list, const cocos2d::ui::LMDialogBase* pDialog);
  void attach(cocos2d::ui::LMDialogBase* pDialog);
  void toRemoval(cocos2d::ui::LMDialogBase* pDialog);

  List m_waiting;                                   // retained; index 0 stays while it is current
  List m_removal;                                   // retained until removed from the parent
  List m_atOnce;                                    // retained
  cocos2d::ui::LMDialogBase* m_pCurrent = nullptr;  // retained while current (its parent may go first)
  cocos2d::CCScheduler* m_pScheduler = nullptr;     // retained while the update is scheduled
  DisplayFactories m_factories{this};
};
