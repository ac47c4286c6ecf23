// What a treasure-hunt purchase brought: the scene layout over the lobby shows the box's present
// item above the closed box, opens the box after two seconds or at the player's touch, then
// reveals the items won in one of three result panels (one, five or fifteen items) with light
// and ribbon effects and the layout's timeline. OK leaves, buy-again buys the same box once
// more. The fifteen-item reveal can be skipped, and pauses at an avatar while it is shared.
#pragma once

#include "Display/Logic/Resizable.h"
#include "Display/OuterMain/Xunbao/RecipientXunBao.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
class CCNode;
namespace extension {
class ActionObject;
}
namespace ui {
class Layout;
}
}  // namespace cocos2d

namespace NDisplay {
class IProvider;
}

class XunbaoAnimationView : public cocos2d::CCObject, public NDisplay::CResizable {
public:
  static constexpr const char* kLayout = "image/UI/Exp_goods/XunBaoAnimationScene.json";
  static constexpr const char* kLayoutFile = "XunBaoAnimationScene.json";
  static constexpr const char* kActionOne = "Img_goods01";
  static constexpr const char* kActionFive = "Img_goods05";
  static constexpr const char* kActionFifteen = "Img_goods015";
  static constexpr const char* kActionAvatarExit = "Panel_Avatar_tuichang";
  static constexpr const char* kActionBox = "Img_box_libao_bengchu";
  static constexpr const char* kPanels[3] = {"Panel_goods_1", "Panel_goods_5", "Panel_goods_15"};
  static constexpr int kStrBoxName = 330;
  // The box-name tip's room in bytes, its end included.
  static constexpr int kBoxNameBytes = 99;
  static constexpr float kOpenDelaySeconds = 2.0f;
  // Effects: file, tag.
  static constexpr const char* kEffectSmall = "gongxihuode_xiao_PC";
  static constexpr const char* kEffectLarge = "gongxihuode_da_diguang";
  static constexpr const char* kEffectLight = "guang04_common";
  static constexpr const char* kEffectRibbon = "caidai_common";
  static constexpr int kTagSmall = 12306;
  static constexpr int kTagLarge = 12307;
  static constexpr int kTagLight = 12308;
  static constexpr int kTagRibbon = 12309;
  static constexpr int64_t kOkQueryFlag = 259;

  XunbaoAnimationView() = default;
  ~XunbaoAnimationView() override;

  void init(CRecipientXunBao* pRecipient, NDisplay::IProvider* pProvider, cocos2d::ui::Layout* pPanel);
  void playBuyResult(TXunBaoBuyInfo buyInfo);
  void onShareContinue();
  void close();
  void hide();

  // Touch handlers.
  void onTouchButtonOK(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchButtonBuyAgain(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchGoodsPanel(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchAvatarOK(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchBox(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  // Steps of a reply.
  void startAnimation();
  void showPresentItem();
  void onPresentDelayEnd();
  void onOpenBoxAnimationFinish();
  void showOneGoods();
  void showFiveGoods();
  void showFifteenGoods();
  void skipItemAnimation();
  void hideAvatarAnimation();
  void shareAvatar(int nItemID);
  void setGoodsItem(cocos2d::ui::Widget* pItem, int nItemID, int nTier, int nCount);

  // Timeline listeners.
  void onGoods15ActionEvent(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);
  void onAvatarExitActionEvent(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);
  void onNoActionEvent(cocos2d::extension::ActionObject* pAction, cocos2d::CCNode* pNode, bool bNodeDone);

  cocos2d::ui::Widget* getLayout() const { return m_pLayout; }
  bool isWaitingToOpen() const { return m_bWaitOpenBox; }
  bool canSkip() const { return m_bCanSkip; }
  const TXunBaoBuyInfo& getBuyInfo() const { return m_buyInfo; }

private:
  void loadLayout();
  void bindTouchEvents();
  void updateBuyAgainPrice();
  void setTipsItemName();
  void addEffects(cocos2d::ui::Widget* pPanel, bool bLarge);
  cocos2d::ui::Widget* find(const char* name) const;
  cocos2d::ui::Widget* panelOf(int nGiftType) const;
  void show(const char* name, bool bShow);

  CRecipientXunBao* m_pRecipient = nullptr;
  NDisplay::IProvider* m_pProvider = nullptr;
  cocos2d::ui::Layout* m_pPanel = nullptr;
  cocos2d::ui::Widget* m_pLayout = nullptr;  // retained
  bool m_bWaitOpenBox = false;
  bool m_bCanSkip = false;
  TXunBaoBuyInfo m_buyInfo;
};
