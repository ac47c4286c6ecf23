// What the two reward popups (granted items, mission rewards) share: the dialog made from its
// layout in the scene's third body layer, the buttons (close, and use-now when every item with an
// in-app command names the same one), the item slots, the effects around the dialog, the reward
// sound, and the finish event that tells the asker the popup is gone.
#pragma once

#include <string>

#include "Display/Logic/Recipient.h"
#include "Source/GUI/PopupPanel.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace LMFramework {
class LMEventParamGetReward;
}

namespace NDisplay {

class CRewardPopup : public cocos2d::CCObject, public CRecipient, public LMPopupPanelNormal {
public:
  static constexpr int kBody = 3;
  static constexpr int kModalLevel = 3;
  static constexpr int kMaxItems = 4;
  static constexpr int kBeanItem = 40000001;
  static constexpr int kPackItem = 31000000;
  static constexpr int kStrPack = 214;
  static constexpr const char* kSound = "Special/Special_Reward_Effect.ogg";
  // Client statistics of the use-now button.
  static constexpr int kStatRewardDialog = 27020;
  static constexpr int kStatWelfare = 26000;

  ~CRewardPopup() override;

  void onExit() override;
  // The popup queue's operations: only the show and hide reports matter here.
  void onInit() override {}
  void onShow() override {}
  void onHide() override {}

  cocos2d::ui::Layout* getDialogPanel() const { return m_pDialogPanel; }
  void* getSourceID() const { return m_pSourceID; }
  const std::string& getTargetUrl() const { return m_strTargetUrl; }
  bool isUseNowShown() const { return m_bUseNowShown; }

protected:
  // What tells the two popups apart.
  struct Traits {
    const char* szScenePanel;  // the dialog when the scene's layout holds one
    const char* szLayout;      // else made from this file
    const char* szLayoutFile;  // the key of its timelines
    int nFinishEvent;
    int nStatUseNow;         // second id of the use-now report
    int nStatWelfareUseNow;  // second id of the welfare report
    bool bFinishAfterRemoval;
  };
  explicit CRewardPopup(const Traits& traits) : m_traits(traits) {}

  // The dialog of the scene's layout, or one made from the layout file, bound and hidden.
  void prepareDialog();
  // Stops the timelines, reports the hidden dialog (with the finish event when it was shown)
  // and takes it away.
  void releaseDialog();
  virtual void closeDialog() = 0;
  virtual void refreshPlayerInfo() = 0;

  // The common command of the items that name one; empty when none or when they differ.
  std::string collectTargetUrl(const LMFramework::LMEventParamGetReward& reward) const;
  // Use-now when there is a command and no round is being played.
  void applyButtons();
  // Hides the four item-count variants.
  void hideRewardPanels();
  cocos2d::ui::Widget* rewardPanel(int nCount) const;
  cocos2d::ui::Widget* itemPanel(int nCount, int nIndex) const;
  // The items the parameter may fill: its count cut to the slots there are.
  static int itemCount(const LMFramework::LMEventParamGetReward& reward);
  // The effect of the file on the named anchor, replacing earlier ones of the tag.
  void placeEffect(const char* szAnchor, int nTag, const char* szFile, const cocos2d::CCPoint& position, bool bLoop,
                   bool bKeepVisible);
  void logItems(const LMFramework::LMEventParamGetReward& reward) const;
  void playRewardSound() const;
  // Reported shown when it was not, on top and visible.
  void showDialogPanel();

  void onTouchClose(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchToUse(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  cocos2d::ui::Layout* m_pDialogPanel = nullptr;
  void* m_pSourceID = nullptr;
  std::string m_strTargetUrl;
  bool m_bUseNowShown = false;

private:
  void sendFinish(void* pSource);
  // The detail tips of an item of the dialog that the pointer is on.
  void hideItemTips();
  void reportUseNow() const;

  Traits m_traits;
};

}  // namespace NDisplay
