// The rows of the welfare centre's treasure-draw lists: a widget around a clone of the tab's row
// template (its size, anchor and name look-ups are the clone's) with its own copy of the period's
// entry. The base fills the labels both rows share and runs the count-down step whose display the
// rows provide; CWelfareDuobaoItem is the draw tab's row, CWelfareDuobaoRecord the record tab's.
#pragma once

#include <string>

#include "Data/Sub/WelfareDuobaoData.h"
#include "engine/ui/Widget.h"

class CWelfareDuobaoWidget : public cocos2d::ui::Widget {
public:
  static constexpr const char* kDefaultHead = "image/Frame_flxt_txmb.png";
  // Count-down steps by mode: a day or more left, an hour or more, less.
  static constexpr float kStepDays = 60.0f;
  static constexpr float kStepHours = 1.0f;
  static constexpr float kStepMinutes = 0.1f;

  // Keeps the root without a reference: init adds it as the widget's child.
  CWelfareDuobaoWidget(cocos2d::ui::Widget* pRoot, const WelfareDuobaoInfo& info);
  ~CWelfareDuobaoWidget() override = default;

  void setAnchorPoint(const cocos2d::CCPoint& anchor) override;
  const cocos2d::CCSize& getContentSize() const override;
  void onExit() override;
  // The root's named descendant, depth first; null without root.
  cocos2d::ui::Widget* getChildByName(const char* name) override;

  virtual void updateUI();
  virtual void updateJoinInfo();
  virtual void updateLotteryStatus() {}
  virtual void updateCountDown() {}

  // The store's current entry of this period, then the counters and the state again.
  void refreshFromData();
  void resetCountDownTimer();
  void onCountDownTick(float dt);
  // The opening (state 2 or below) or lottery time (4 or above) with its suffix, in UTF-8;
  // empty for an open period.
  std::string getTimeText(int nState) const;
  static std::string formatTwoDigits(int n);
  // The icon of the item with "_small" before ".png" when that file exists; empty when the item
  // is not configured.
  static std::string smallItemIcon(int32_t itemId);

  const WelfareDuobaoInfo& getDuobaoInfo() const { return m_stDuobaoInfo; }
  int getCountDownMode() const { return m_nCountDownMode; }
  cocos2d::ui::Widget* getRootWidget() const { return m_pRootWidget; }

protected:
  void initRenderer() override;
  void onSizeChanged() override;
  const cocos2d::CCSize& getContentSizeForAdapt() const override;
  // Visible or hidden by name, logging a missing one.
  void showNamed(cocos2d::ui::Widget* pParent, const char* szName, bool bShow);
  // The named descendant of the parent (the root when null).
  cocos2d::ui::Widget* named(const char* szName, cocos2d::ui::Widget* pParent = nullptr);

  cocos2d::ui::Widget* m_pRootWidget = nullptr;
  WelfareDuobaoInfo m_stDuobaoInfo;
  int m_nCountDownMode = 0;
};
