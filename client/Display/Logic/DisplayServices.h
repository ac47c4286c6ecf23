// The services of later UI parts that the display framework and the panels above it call:
// each a small interface here, its one implementation registered by the part that owns it
// (null until then, and the callers then skip their step). Tests register recording stand-ins
// (tests/support/DisplayStandIns.h).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
namespace ui {
class LMCardPanel;
class Widget;
}  // namespace ui
}  // namespace cocos2d

class IModalDialog;

namespace NDisplay {

class CProvider;

// Tracks the modal dialogs open on the running scene and tells each its level.
class IModalDialogListener {
public:
  virtual void onWindowShow(IModalDialog* pDialog, int nLevel, const char* szName) = 0;
  virtual void onWindowHide(IModalDialog* pDialog, int nLevel, const char* szName) = 0;
  // The dialog is being destroyed: no entry may keep pointing at it.
  virtual void onDialogDestroyed(IModalDialog* pDialog) { (void)pDialog; }

protected:
  ~IModalDialogListener() = default;
};

// The dialog manager's factories: tips, count-down tips and timer tips dialogs over an owner
// (null when the owner is null or the layout does not load).
class IDialogManager {
public:
  virtual cocos2d::CCNode* createTipsDialog(cocos2d::ui::Widget* pParent, int nKind, const std::string& layout) = 0;
  virtual cocos2d::CCNode* createCountdownTipsDialog(cocos2d::CCNode* pOwner, int nKind, const std::string& layout,
                                                     bool bNoBackground) = 0;
  virtual cocos2d::CCNode* createTimerTipsDialog(cocos2d::CCNode* pParent, const std::string& layout) = 0;
  // True while a dialog is open.
  virtual bool hasCurrentDialog() = 0;
  // A tips dialog of the kind from the layout over the parent, with its six control names (OK,
  // cancel, text label, close, second text label, last control), its text, queued for showing;
  // `onConfirm` runs when its OK button is pressed, the other buttons only close it. False when
  // no dialog was made (then nothing is shown).
  virtual bool showConfirmTips(cocos2d::ui::Widget* pParent, int nKind, const std::string& layout,
                               const std::array<std::string, 6>& controlNames, const std::string& text,
                               std::function<void()> onConfirm) {
    (void)pParent, (void)nKind, (void)layout, (void)controlNames, (void)text, (void)onConfirm;
    return false;
  }

protected:
  ~IDialogManager() = default;
};

// The table's card panel.
class ICardPanels {
public:
  // Marks every card of the panel whose number (1 to 15) is in the list.
  virtual void markCardsByNumber(cocos2d::ui::LMCardPanel* pPanel, const std::vector<int>& numbers) = 0;

protected:
  ~ICardPanels() = default;
};

// Effect sprites played from CocosBuilder files.
class IEffectSprites {
public:
  // An autoreleased sprite of the file, null when the file does not load.
  virtual cocos2d::CCNode* createByCcbi(const std::string& path) = 0;
  // Runs the timeline (tweened) and shows the sprite.
  virtual void runAnimation(cocos2d::CCNode* pSprite, const std::string& timeline, bool bHoldLast, bool bLoop) = 0;
  // Whether the sprite's file has the timeline.
  virtual bool hasAnimation(cocos2d::CCNode* pSprite, const std::string& timeline) = 0;
  // Hides the sprite and stops its actions.
  virtual void stopAnimation(cocos2d::CCNode* pSprite) = 0;
  // Called when a timeline run on the sprite ends (an empty function removes the listener).
  virtual void setCompletedListener(cocos2d::CCNode* pSprite, std::function<void()> listener) = 0;

protected:
  ~IEffectSprites() = default;
};

// The scene manager's view of the running scene.
class ICurrentScene {
public:
  // The running scene as a provider; null when it is none.
  virtual CProvider* getCurrentProvider() = 0;
  virtual bool isRunningSceneGameScene() = 0;

protected:
  ~ICurrentScene() = default;
};

// The shared loading animation.
class ILoadingAnimation {
public:
  // Inside the node's "Panel_body_4" (nothing when the node or that panel is missing).
  virtual void show(cocos2d::CCNode* pNode, int nZOrder, bool bFlag) = 0;
  virtual void hide() = 0;

protected:
  ~ILoadingAnimation() = default;
};

// The record of a guide's picture sequence (filled by its creator, copied by the panel).
struct CommonGuideSequenceData {
  int nGuideID = 0;                    // which guide: sent back on finish and skip
  std::vector<std::string> vecImages;  // one picture per page, in page order
  bool bFlag = false;                  // set by the creators; the panel does not read it
  int nValue = 0;                      // sent back on finish and skip
};

// The record of a guide's tips panel.
struct CommonGuideTipsData {
  int nGuideID = 0;  // sent back on continue and skip
  std::string strTitleImage;
  std::string strText;
  std::string strText2;  // its label hidden when empty
  bool bHideSkip = false;
};

// The common guide panels, queued popups of the newbie-guide area above the lobby. Their buttons
// answer with local events whose first number is the guide id: continue 100568 and skip 100569
// of a tips panel, skip 100570 and finish 100571 of a picture sequence (the second number the
// record's value).
class IGuidePanels {
public:
  // The plain tips panel (popup priority 10), or its unlocking variant (11); queued for showing.
  virtual void showTips(const CommonGuideTipsData& data, bool bUnlockVariant) = 0;
  // The picture sequence (popup priority 12); queued for showing.
  virtual void showSequence(const CommonGuideSequenceData& data) = 0;

protected:
  ~IGuidePanels() = default;
};

// The player's bag as the panels over it see it.
class IBagPanel {
public:
  // Hides the bag dialog when it is open.
  virtual void closeBag() = 0;
  // Opens the bag on the tab (0: all items); false when it could not.
  virtual bool openBag(int nTab) {
    (void)nTab;
    return false;
  }
  // Shows the open bag's current page again from the item list (nothing while it is closed).
  virtual void refreshBagPage() {}
  // Shows the open bag's tab again when it was opened on all items.
  virtual void recheckBagTab() {}

protected:
  ~IBagPanel() = default;
};

}  // namespace NDisplay

// The in-app URL commands ("lm_FakeUrl").
class ILMFakeUrlHandler {
public:
  // True when the command was carried out (go with the flag set gave 0).
  virtual bool handleUrl(const std::string& url) = 0;
  // Runs a command when nFlag is not 0; with 0 only its checks run. The operation's result:
  // 0 done (or would be), 1 nothing done, 2 refused at the table, 4 a precondition failed,
  // 5 too few numbers.
  virtual int go(const std::string& command, int nFlag) {
    (void)nFlag;
    return handleUrl(command) ? 0 : 1;
  }

protected:
  ~ILMFakeUrlHandler() = default;
};

namespace NDisplay {

// Where the owners register their implementations (not owned).
struct DisplayServices {
  static IModalDialogListener* modalDialogListener;
  static IDialogManager* dialogManager;
  static IEffectSprites* effectSprites;
  static ICurrentScene* currentScene;
  static ILoadingAnimation* loadingAnimation;
  static ILMFakeUrlHandler* fakeUrlHandler;
  static ICardPanels* cardPanels;
  static IGuidePanels* guidePanels;
  static IBagPanel* bagPanel;
};

}  // namespace NDisplay
