// The strip along the bottom of the table: the own head, name, VIP and tier icons, beans and the
// round's multiple (with its breakdown on hover), and the trusteeship, last-round, sort and
// card-counter buttons. It owns the card counter and keeps it at the right edge of the window.
// The base serves the normal table; the bankrupt, challenge and ranked tables derive from it.
#pragma once

#include <cstdint>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

class CCSpriteCCB;
class CPanelMultiAdd;
class LMRecordCardUI;

namespace cocos2d {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
class Layout;
class LMDialogBase;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientBottomBar : public cocos2d::CCObject, public CRecipient {
public:
  // Card-counter items, and the counter's state.
  static constexpr uint32_t kCounterItems[2] = {30020003, 30020004};
  static constexpr int kCounterItemType = 5;
  enum { kCounterNone = 0, kCounterOwned = 1, kCounterInUse = 2 };
  static constexpr int kCounterTipsCode = 16;
  static constexpr uint32_t kStrQuickBuyTitle = 341;
  static constexpr int kBeanEffectZ = 1001053;
  static constexpr int kHoverSound = 1003;
  // The counter's height above the window bottom with the chat folded or open.
  static constexpr float kCounterFoldedY = 96.f;
  static constexpr float kCounterOpenY = 250.f;
  // The bean click's statistic.
  static constexpr int kStatisticPayment = 29300;
  static constexpr int kStatisticBeanPlus = 29301;

  CRecipientBottomBar();
  ~CRecipientBottomBar() override;

  const char* getName() const override { return "class NDisplay::CRecipientBottomBar"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  cocos2d::ui::Widget* getRecipientRoot() override;
  void onExitCleanup() override;
  void onResize() override;
  using CRecipient::onEvent;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void registerEvents() override;

  // Local events.
  virtual void onMultipleChanged(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onCallPlayer(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onShowWild(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onGiveRsp(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onShowLastRoundButton(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onRefreshPlayerBean(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onReplay(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onGetInRoom(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onFirstGive(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onDealCardRsp_SetTrustBtnTrue(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onResultShowFinish(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onResultSaved(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onChatFold(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onChatUnfold(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onUpdateHeadFrame(int nEventID, LMFramework::LMEventParam* pParam);
  // The mode's layout under body 1; the width of the centre after a resize.
  virtual void loadBottomRoot();
  virtual void layoutCenter() {}

  // Widget handlers.
  void onTouchButtonTrust(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonCancelTrust(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonLastRound(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonSort(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchButtonRecord(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchBean(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onTouchMultipleArea(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onRecordCardTipsClosed(int nDialogCode, cocos2d::ui::LMDialogBase* pDialog);

  void setSelfInfo();
  void refreshBeans();
  void showSelfTrustUI(bool bTrust, int nSection);
  // Every frame: the counter at the right edge, 96 or 250 design units above the bottom.
  void placeRecordCard(float dt = 0.f);
  // The multiple breakdown (its panel sized to the texts).
  void fillMultipleDetail();
  void resizeMultipleDetail();

  int getRecordCardState() const { return m_nRecordCardState; }
  LMRecordCardUI* getRecordCardPanel() const { return m_pRecordCardPanel; }

protected:
  // The layout of the named mode from its file, added to body 1 when missing, registered as
  // full screen and shown.
  void loadModeRoot(const char* szLayout, const char* szFile);
  void enableRoundButtons(bool bEnable);
  // The centre's three panels with equal margins between them (both margins keep their widths
  // when a panel is missing).
  void spreadCentre(const char* szFirst, const char* szSecond, const char* szThird);
  void createRecordCard();
  void openCardCounterShop();
  void showMultiAddPanel(bool bShow);
  void showCounterInUse(bool bRefresh);
  bool onUseItemList();
  void onReplayUseItemList();
  void onReplayRecordCard();
  void onTrust(LMFramework::LMEventParam* pParam);
  void onUserExitRsp(LMFramework::LMEventParam* pParam);
  void onUserEnterRsp(LMFramework::LMEventParam* pParam);
  bool onRefreshUserList(LMFramework::LMEventParam* pParam);
  void showTrustWidgets(bool bTrust);
  void setTrustTouchable(bool bTouchable);
  void hoverBubble(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType, const char* szBubble);
  // The stake-table cell of view chair c (0..2) in row r (1..4), null outside.
  cocos2d::ui::Label* stakeCell(int nViewChair, int nRow) const;
  void setText(cocos2d::ui::Widget* pLabel, const std::string& text) const;

  cocos2d::ui::Layout* m_pBottomRoot = nullptr;
  cocos2d::ui::ImageView* m_pBeanIcon = nullptr;
  CCSpriteCCB* m_pBeanEffect = nullptr;
  cocos2d::ui::Layout* m_pSelfInfoPanel = nullptr;
  cocos2d::ui::Layout* m_pBeanPanel = nullptr;
  cocos2d::ui::Layout* m_pButtonPanel = nullptr;
  cocos2d::ui::Layout* m_pMultiplePanel = nullptr;
  cocos2d::ui::Button* m_pTrustBtn = nullptr;
  cocos2d::ui::Button* m_pBtnLastRound = nullptr;
  cocos2d::ui::Button* m_pBtnSort = nullptr;
  cocos2d::ui::Button* m_pBtnRecord = nullptr;
  cocos2d::ui::Layout* m_pRecordCardRoot = nullptr;
  cocos2d::ui::LabelBMFont* m_pMultipleLabel = nullptr;
  cocos2d::ui::Layout* m_pMultipleDetailPanel = nullptr;
  cocos2d::ui::ImageView* m_pMultipleDetailBg = nullptr;
  // The breakdown: common multiples 1..6, seat names and landlord marks 1..3, stake rows 1..4
  // by view chair.
  cocos2d::ui::Label* m_pCommonMulti[6] = {};
  cocos2d::ui::Label* m_pSeatName[3] = {};
  cocos2d::ui::Widget* m_pLordMark[3] = {};
  cocos2d::ui::Label* m_pStake[4][3] = {};
  LMRecordCardUI* m_pRecordCardPanel = nullptr;
  int m_nRecordCardState = kCounterNone;
  bool m_bResultStarted = false;
  int32_t m_bChatFolded = 0;
  CPanelMultiAdd* m_pMultiAddPanel = nullptr;
};

}  // namespace NDisplay
