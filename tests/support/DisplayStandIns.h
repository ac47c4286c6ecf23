// Recording stand-ins of the display framework's services (Display/Logic/DisplayServices.h)
// for the UI's tests: each records its calls as text lines and registers itself while it lives.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Display/Logic/DisplayServices.h"
#include "engine/core/tree/CCNode.h"
#include "framework/Event/EventManager.h"
#include "framework/Event/Param/LMEventParamBase.h"

namespace lmtest {

// Puts test doubles in the static pointers of DisplayServices, so UI code that calls a service
// through them reaches the test instead. A double answers from public fields the test sets
// beforehand, and most calls leave an entry in a public list to check afterwards. Constructors
// overwrite the pointer and destructors set it to null, except for the effect sprites, which put
// the earlier service back; keep one double of a kind alive at a time. The guide panels also work
// the other way, sending the player's answers out as events.
class RecordingModalDialogListener : public NDisplay::IModalDialogListener {
public:
  RecordingModalDialogListener() { NDisplay::DisplayServices::modalDialogListener = this; }
  ~RecordingModalDialogListener() { NDisplay::DisplayServices::modalDialogListener = nullptr; }
  void onWindowShow(IModalDialog* pDialog, int nLevel, const char* szName) override {
    // Gives lines such as "show 2 Shop" for level 2. The name is appended to a std::string, so it
    // must not be null.
    calls.push_back("show " + std::to_string(nLevel) + " " + szName);
    dialogs.push_back(pDialog);
  }
  void onWindowHide(IModalDialog* pDialog, int nLevel, const char* szName) override {
    calls.push_back("hide " + std::to_string(nLevel) + " " + szName);
    dialogs.push_back(pDialog);
  }
  std::vector<std::string> calls;
  // Entry i belongs to calls[i], so a dialog shown and then hidden appears twice. The pointers are
  // not owned and may outlive their dialogs; compare them rather than follow them.
  std::vector<IModalDialog*> dialogs;
};

class RecordingDialogManager : public NDisplay::IDialogManager {
public:
  RecordingDialogManager() { NDisplay::DisplayServices::dialogManager = this; }
  ~RecordingDialogManager() { NDisplay::DisplayServices::dialogManager = nullptr; }
  // Like the two creators below, it records the request and returns null, so the caller goes on
  // without a dialog node.
  cocos2d::CCNode* createTipsDialog(cocos2d::ui::Widget*, int nKind, const std::string& layout) override {
    calls.push_back("tips " + std::to_string(nKind) + " " + layout);
    return nullptr;
  }
  cocos2d::CCNode* createCountdownTipsDialog(cocos2d::CCNode*, int nKind, const std::string& layout,
                                             bool bNoBackground) override {
    calls.push_back("countdown " + std::to_string(nKind) + " " + layout + (bNoBackground ? " plain" : ""));
    return nullptr;
  }
  cocos2d::CCNode* createTimerTipsDialog(cocos2d::CCNode*, const std::string& layout) override {
    calls.push_back("timer " + layout);
    return nullptr;
  }
  // Leaves no line in `calls`. No call here changes `open`, not even a confirmation that reports
  // success; the test sets it.
  bool hasCurrentDialog() override { return open; }
  bool showConfirmTips(cocos2d::ui::Widget*, int nKind, const std::string& layout,
                       const std::array<std::string, 6>& names, const std::string& text,
                       std::function<void()> onConfirm) override {
    std::string line = "confirm " + std::to_string(nKind) + " " + layout;
    // All six names are written, and the brackets keep an empty one visible as "[]", so positions
    // can be told apart.
    for (const std::string& name : names) line += " [" + name + "]";
    calls.push_back(line + " " + text);
    // Kept even when `makes` is false, and it replaces the callback of an earlier confirmation.
    // Nothing here runs it: the test presses OK by calling confirm(), which throws while no
    // callback is stored.
    confirm = std::move(onConfirm);
    return makes;
  }
  std::vector<std::string> calls;
  bool open = false;
  bool makes = true;              // whether showConfirmTips makes its dialog
  std::function<void()> confirm;  // the OK button of the last confirmation
};

// Files named in `timelines` load as plain nodes with those timelines; others do not load.
// In programs that link the real service, it is put back when the stand-in goes.
class RecordingEffectSprites : public NDisplay::IEffectSprites {
public:
  RecordingEffectSprites() : m_previous(NDisplay::DisplayServices::effectSprites) {
    NDisplay::DisplayServices::effectSprites = this;
  }
  ~RecordingEffectSprites() { NDisplay::DisplayServices::effectSprites = m_previous; }
  cocos2d::CCNode* createByCcbi(const std::string& path) override {
    calls.push_back("create " + path);
    auto it = timelines.find(path);
    if (it == timelines.end()) return nullptr;
    cocos2d::CCNode* node = cocos2d::CCNode::create();
    // The node gets a copy of the set, so later edits to `timelines` affect only files loaded
    // afterwards. The map holds the node by address without retaining it.
    loaded[node] = it->second;
    return node;
  }
  // Does not check that the node has the timeline: any name is recorded, as in "run idle hold
  // loop", and a node that is not null becomes visible.
  void runAnimation(cocos2d::CCNode* pSprite, const std::string& timeline, bool bHoldLast, bool bLoop) override {
    calls.push_back("run " + timeline + (bHoldLast ? " hold" : "") + (bLoop ? " loop" : ""));
    if (pSprite) pSprite->setVisible(true);
  }
  bool hasAnimation(cocos2d::CCNode* pSprite, const std::string& timeline) override {
    // Uses find so that asking about a null or unknown node yields false without adding an entry.
    auto it = loaded.find(pSprite);
    return it != loaded.end() && it->second.count(timeline) != 0;
  }
  void stopAnimation(cocos2d::CCNode* pSprite) override {
    calls.push_back("stop");
    if (pSprite) pSprite->setVisible(false);
  }
  void setCompletedListener(cocos2d::CCNode* pSprite, std::function<void()> listener) override {
    // One listener per node, the latest replacing the one before. No animation really plays, so
    // the test ends one by calling the stored listener itself.
    completed[pSprite] = std::move(listener);
  }
  std::vector<std::string> calls;
  std::map<std::string, std::set<std::string>> timelines;
  std::map<cocos2d::CCNode*, std::set<std::string>> loaded;
  std::map<cocos2d::CCNode*, std::function<void()>> completed;

private:
  NDisplay::IEffectSprites* m_previous;
};

class RecordingCurrentScene : public NDisplay::ICurrentScene {
public:
  RecordingCurrentScene() { NDisplay::DisplayServices::currentScene = this; }
  ~RecordingCurrentScene() { NDisplay::DisplayServices::currentScene = nullptr; }
  NDisplay::CProvider* getCurrentProvider() override { return provider; }
  bool isRunningSceneGameScene() override { return gameScene; }
  // Not owned, and null until the test sets it; this double answers from its two fields and
  // records nothing.
  NDisplay::CProvider* provider = nullptr;
  bool gameScene = false;
};

class RecordingLoadingAnimation : public NDisplay::ILoadingAnimation {
public:
  RecordingLoadingAnimation() { NDisplay::DisplayServices::loadingAnimation = this; }
  ~RecordingLoadingAnimation() { NDisplay::DisplayServices::loadingAnimation = nullptr; }
  void show(cocos2d::CCNode*, int nZOrder, bool bFlag) override {
    calls.push_back("show " + std::to_string(nZOrder) + (bFlag ? " flag" : ""));
  }
  void hide() override { calls.push_back("hide"); }
  // Shows and hides share one list, so their order can be checked, for example "show 100 flag" and
  // then "hide".
  std::vector<std::string> calls;
};

// The card panel's marks, as "panel: numbers".
class RecordingCardPanels : public NDisplay::ICardPanels {
public:
  RecordingCardPanels() { NDisplay::DisplayServices::cardPanels = this; }
  ~RecordingCardPanels() { NDisplay::DisplayServices::cardPanels = nullptr; }
  void markCardsByNumber(cocos2d::ui::LMCardPanel* pPanel, const std::vector<int>& numbers) override {
    marked.emplace_back(pPanel, numbers);
  }
  // One pair per call, in call order, even for an empty list of numbers. The numbers are a copy,
  // so the caller may reuse its vector.
  std::vector<std::pair<cocos2d::ui::LMCardPanel*, std::vector<int>>> marked;
};

class RecordingFakeUrlHandler final : public ILMFakeUrlHandler {
public:
  RecordingFakeUrlHandler() { NDisplay::DisplayServices::fakeUrlHandler = this; }
  ~RecordingFakeUrlHandler() { NDisplay::DisplayServices::fakeUrlHandler = nullptr; }
  bool handleUrl(const std::string& url) override {
    urls.push_back(url);
    return known;
  }
  int go(const std::string& command, int nFlag) override {
    gone.push_back(command + " " + std::to_string(nFlag));
    // Success is 0 here, while handleUrl reports it as true.
    return known ? 0 : 1;
  }
  std::vector<std::string> urls;
  std::vector<std::string> gone;  // go(command, flag) as "command flag"

  // Steers both calls, which are recorded whatever it says.
  bool known = true;
};

// The common guide panels as the newbie-guide area shows them: each queued panel lands in
// `calls`, and the player's answers go out as the panels send them (the guide's kind first, the
// record's value second).
class RecordingGuidePanels : public NDisplay::IGuidePanels {
public:
  RecordingGuidePanels() { NDisplay::DisplayServices::guidePanels = this; }
  ~RecordingGuidePanels() { NDisplay::DisplayServices::guidePanels = nullptr; }
  void showTips(const NDisplay::CommonGuideTipsData& data, bool bUnlockVariant) override {
    // An empty second text leaves no gap: guide 5 gives "tips 5 title.png Hello no skip" when
    // skipping is hidden.
    calls.push_back(std::string(bUnlockVariant ? "unlock tips " : "tips ") + std::to_string(data.nGuideID) + " " +
                    data.strTitleImage + " " + data.strText + (data.strText2.empty() ? "" : " " + data.strText2) +
                    (data.bHideSkip ? " no skip" : ""));
  }
  void showSequence(const NDisplay::CommonGuideSequenceData& data) override {
    std::string line = "pictures " + std::to_string(data.nGuideID);
    for (const std::string& picture : data.vecImages) line += " " + picture;
    // The word "flag" ends the picture list, which may be of any length: "pictures 7 a.png b.png
    // flag 0 value 3".
    calls.push_back(line + " flag " + (data.bFlag ? "1" : "0") + " value " + std::to_string(data.nValue));
  }
  // This and the next three stand for the player's buttons. They are static, add nothing to
  // `calls` and differ by event id; the tips answers carry 0 as their value.
  static void tipsContinue(int nKind) { answer(100568, nKind, 0); }
  static void tipsSkip(int nKind) { answer(100569, nKind, 0); }
  static void picturesSkip(int nKind, int nValue) { answer(100570, nKind, nValue); }
  static void picturesFinish(int nKind, int nValue) { answer(100571, nKind, nValue); }
  std::vector<std::string> calls;

private:
  // picturesFinish(7, 3) arrives as event 100571 with nParam1 = 7 and nParam2 = 3. The parameter
  // lives on this stack frame, so a handler must copy what it needs and not keep the pointer. The
  // event manager must already exist.
  static void answer(int nEvent, int nKind, int nValue) {
    LMFramework::LMEventParamBase param;
    param.nParam1 = nKind;
    param.nParam2 = nValue;
    CEventManager::GetInstancePtr()->SendEvent(nEvent, &param);
  }
};

}  // namespace lmtest
