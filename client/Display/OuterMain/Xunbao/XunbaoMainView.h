// The treasure tab's panel: three gift boxes with their buy buttons and prices, the free button
// of the first box with the count-down to the next free opening, the boxes' pictures and tips,
// the avatar that can be won and the announcement; and the loading indicator while a purchase
// waits for its reply.
#pragma once

#include <string>

#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d::ui {
class Label;
class Layout;
}  // namespace cocos2d::ui

namespace NDisplay {
class IProvider;
}

class CRecipientXunBao;

class XunbaoMainView : public cocos2d::CCObject {
public:
  static constexpr const char* kAvatarDefault = "image/Icon/AvatarShare/xunbao_avatar.png";
  static constexpr int kStrNotice = 331;
  static constexpr int kStrBoxTips[3] = {452, 453, 454};
  static constexpr const char* kBoxBackgrounds[3] = {
      "image/Icon/xunbao/xb_diban_1.png", "image/Icon/xunbao/xb_diban_2.png", "image/Icon/xunbao/xb_diban_3.png"};
  static constexpr const char* kBoxes[3] = {"Panel_baoxiang1", "Panel_baoxiang2", "Panel_baoxiang3"};
  static constexpr const char* kNotYetText = "免费开启时间未到, m_timeLeft:%d";

  XunbaoMainView() = default;

  void init(CRecipientXunBao* pRecipient, NDisplay::IProvider* pProvider, cocos2d::ui::Layout* pPanel);
  void refreshView(cocos2d::ui::Layout* pPanel);
  void setTimeLeft(int nSeconds);
  void startCountDown();
  void onCountDownTick(float dt);
  static std::string formatTime(int nSeconds);
  void showLoading(bool bShow);
  void clearWidgets();

  void onTouchButtonReward1(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchButtonReward2(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchButtonReward3(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchButtonReward4(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  int m_timeLeft = 0;

  cocos2d::ui::Layout* getPanel() const { return m_pPanel; }

private:
  void buyBox(int nBox);

  cocos2d::ui::Widget* m_pBtnBuy = nullptr;
  cocos2d::ui::Widget* m_pBtnFree = nullptr;
  cocos2d::ui::Label* m_pLabelTime = nullptr;
  CRecipientXunBao* m_pRecipient = nullptr;
  NDisplay::IProvider* m_pProvider = nullptr;
  cocos2d::ui::Layout* m_pPanel = nullptr;
};
