// The information panels of the table's three seats: nickname, beans (or scores), head picture
// with frame and VIP marks, rank tier, the landlord mark with its flight from the table's centre,
// the double and super-double marks, the trusteeship mark, and the clearing of the seats' action
// marks. The widgets belong to the table layout; the bankrupt-relief and match variants show a
// score on the opponents' panels. View chairs: 0 self, 1 right, 2 left.
#pragma once

#include <cstdint>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/ui/Widget.h"

namespace cocos2d {
namespace ui {
class ImageView;
class Label;
class LabelBMFont;
class Layout;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientPlayerInfo : public cocos2d::CCObject, public CRecipient {
public:
  static constexpr int kTagLordFly = 1001048;
  static constexpr int kTagTrust = 1001049;
  static constexpr int kTagLordAppear = 1001050;
  static constexpr int kTagLordMark = 1001051;
  static constexpr int kNameBytes = 12;
  // The landlord flight: the wait before it, its two legs, the overshoot beside the end point
  // and the rise of the end above the landlord image.
  static constexpr float kFlyDelay = 1.0f;
  static constexpr float kFlyOut = 0.12f;
  static constexpr float kFlyBack = 0.08f;
  static constexpr float kOvershoot = 50.0f;
  static constexpr float kEndRise = 30.0f;

  CRecipientPlayerInfo() = default;
  ~CRecipientPlayerInfo() override;

  const char* getName() const override { return "class NDisplay::CRecipientPlayerInfo"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  void onExit() override;
  void onExitCleanup() override;
  void registerEvents() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipient::onEvent;

  virtual void initWidgets();
  virtual void SetPlayerBean(int nViewChair);
  virtual void refreshOnEnter();

  void SetPlayerName(int nViewChair);
  void refreshFightDuan(int nViewChair);
  void hideAllMarks();
  void hideActionMarks(cocos2d::ui::Widget* pTipsPanel);
  void hideInfoPanelMarks(cocos2d::ui::Widget* pInfoPanel);
  void showLordMark(int nViewChair);
  void showTrustEffect(cocos2d::ui::Widget* pTrustImage);

  // Local events.
  void onMultyUpRsp(int nEventID, LMFramework::LMEventParam* pParam);
  void onRefreshPlayerBean(int nEventID, LMFramework::LMEventParam* pParam);
  void onLocalReplay(int nEventID, LMFramework::LMEventParam* pParam);
  void onGetInRoom(int nEventID, LMFramework::LMEventParam* pParam);
  void onGameReallyStartMsg(int nEventID, LMFramework::LMEventParam* pParam);
  void onHideAllMarks(int nEventID, LMFramework::LMEventParam* pParam);
  void onTableGameStart(int nEventID, LMFramework::LMEventParam* pParam);
  void onShowWild(int nEventID, LMFramework::LMEventParam* pParam);
  void onRefreshFightDuan(int nEventID, LMFramework::LMEventParam* pParam);

  // Window and logic events.
  void onOrderResult();
  void onUseItemReplay();
  void onTrustNotify(LMFramework::LMEventParam* pParam);
  void onOtherPlayerReplay(LMFramework::LMEventParam* pParam);
  void onUserListRsp(LMFramework::LMEventParam* pParam);
  void onUserEnterRsp(LMFramework::LMEventParam* pParam);
  void onUserExitRsp(LMFramework::LMEventParam* pParam);

  // Effect completions.
  void onLordFlyArrived();
  void onLordLogoAppeared();

  cocos2d::ui::Widget* getInfoPanel(int nViewChair) const;
  cocos2d::ui::Widget* getLordStartPos() const;
  // The overshoot point of the landlord flight to the end point E (relative to the start): beside
  // E by the offset, along the line from the start through E; an end at x 0 keeps E's height.
  static cocos2d::CCPoint overshootPoint(const cocos2d::CCPoint& end, float fOffset);

protected:
  // The score of a seat on the variants' panels; the base shows none.
  virtual void SetPlayerScore(int) {}
  // Every seated player's panel shown with the score (the variants' entry refresh).
  void refreshSeatScores();
  cocos2d::ui::Widget* container() const;
  // Looks the name, bean and rank-tier widgets of a seat up under the holder.
  void takeSeatWidgets(int nViewChair, cocos2d::ui::Widget* pHolder, bool bBean);
  void hideOpponentPanels();
  void showSeatHead(int nViewChair, const char* szLogTag);
  void showMultiMark(int nViewChair, int nMulti);

  cocos2d::ui::Widget* m_pInfoPanelArray[3] = {};
  cocos2d::ui::Widget* m_pTipsPanelArray[3] = {};
  cocos2d::ui::ImageView* m_pImgPlayerTrust[3] = {};
  cocos2d::ui::ImageView* m_pImgMultiArray[3] = {};
  cocos2d::ui::ImageView* m_pLordImgArray[3] = {};
  cocos2d::ui::Label* m_pLabNameArray[3] = {};
  cocos2d::ui::LabelBMFont* m_pLabBeanArray[3] = {};
  cocos2d::ui::ImageView* m_pImgLordStartPos = nullptr;
  cocos2d::ui::Widget* m_pPnlFightDuanArray[3] = {};
};

// Bankrupt-relief tables: the opponents' panels show the game score, never beans.
class CRecipientPlayerInfoBankrupt : public CRecipientPlayerInfo {
public:
  const char* getName() const override { return "class NDisplay::CRecipientPlayerInfoBankrupt"; }
  void setProvider(IProvider* pProvider) override;
  void registerEvents() override;
  void initWidgets() override;
  void SetPlayerBean(int) override {}
  void refreshOnEnter() override;
  void SetPlayerScore(int nViewChair) override;
  void onRefreshScores(int nEventID, LMFramework::LMEventParam* pParam);

protected:
  cocos2d::ui::LabelBMFont* m_pLabScoreArray[3] = {};
};

// Match tables: the opponents' panels show the match score (with or without beans by the
// match's result type).
class CRecipientPlayerInfoChallenge : public CRecipientPlayerInfo {
public:
  const char* getName() const override { return "class NDisplay::CRecipientPlayerInfoChallenge"; }
  void setProvider(IProvider* pProvider) override;
  void registerEvents() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  using CRecipient::onEvent;
  void initWidgets() override;
  void SetPlayerScore(int nViewChair) override;
  void refreshOnGetInRoom(int nEventID, LMFramework::LMEventParam* pParam);

protected:
  cocos2d::ui::LabelBMFont* m_pLabScoreArray[3] = {};
};

}  // namespace NDisplay
