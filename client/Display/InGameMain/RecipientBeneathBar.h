// The bar above the players with the round's three bottom cards (face down while unknown, face
// up once the landlord takes them), the card of each wild rank and the bottom multiplier with
// its description; it also shows the bottom cards the X-ray skill reveals and redraws all of it
// after a reconnection. One of three layouts by the room's kind of play (no, one or two wild
// ranks). First in every mode's list: it consumes the two bottom-card window events.
#pragma once

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"

class CardSet;

namespace cocos2d {
namespace ui {
class LMCardPanel;
class Widget;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientBeneathBar : public CRecipient {
public:
  // Card-panel indexes inside a layout.
  enum { kBottomPanel = 0, kFirstWildPanel = 1, kSecondWildPanel = 2 };
  static constexpr float kShowBottomSeconds = 0.3f;
  static const char* const kLayouts[3];
  static const char* const kCardPanels[3];
  static const char* const kFanbeiPanels[3];

  CRecipientBeneathBar() = default;

  const char* getName() const override { return "class NDisplay::CRecipientBeneathBar"; }
  void init(IProvider* pProvider) override { setProvider(pProvider); }
  virtual void setProvider(IProvider* pProvider);
  void onEnter() override;
  // Leaving while the bottom cards hold the table messages releases them.
  void onExit() override;
  cocos2d::ui::Widget* getRecipientRoot() override;
  bool onEvent(int nType, int nEventID, LMFramework::LMEventParam* pParam) override;
  void registerEvents() override;

  virtual void onInsertCardAnimEnd(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onShowWildAnimEnd(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onShowWild(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onClearTable(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onLocalPlayerReplay(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onGetInRoom(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onGameStart(int nEventID, LMFramework::LMEventParam* pParam);
  virtual void onPigSkillXRay(int nEventID, LMFramework::LMEventParam* pParam);

  void selectBeneath(int nIndex);
  void resetCurBeneath();
  void hideAllBeneath();
  void showBottomCards(int nPanel, const CardSet& cards);
  void showWildCard(int nPanel, int nShape, int nNumber, int nLevel);
  // False when the panel is missing or holds no card to turn (the show cannot end by itself).
  bool playShowBottomCardAnim(int nPanel, float fSeconds);
  // False when nothing is played (multiplier at most 1, no layout or no action of that name).
  bool showBeneathFanbei(unsigned int nMulti);
  bool showBeneathFanbeiWithoutAnim(unsigned int nMulti);

  int getCurBeneathIndex() const { return m_nCurBeneathIdx; }
  // The end of the bottom-card sequence: the table messages held since the landlord took the
  // bottom cards flow again (once; nothing when none are held).
  void releaseBottomHold();
  bool isHoldingBottom() const { return m_bBottomHeld; }

protected:
  void onGiveBottomCardRsp();
  void onGiveBottomReplay();
  // The layout of the room's kind of play: 0 none, 1 one, 2 two wild ranks.
  static int roomKindIndex();
  cocos2d::ui::LMCardPanel* cardPanel(int nPanel) const;
  cocos2d::ui::Widget* fanbeiPanel() const;
  cocos2d::ui::Widget* currentChild(const char* szName) const;
  // The show of the bottom cards ended without its animation: reported to the scene's panels as
  // if it had run, so that the cards still go into the landlord's hand.
  void finishShowWithoutAnim();

  cocos2d::ui::Widget* m_pCurBeneath = nullptr;
  cocos2d::ui::Widget* m_pBeneath[3] = {};
  int m_nCurBeneathIdx = 0;
  bool m_bBottomHeld = false;
};

}  // namespace NDisplay
