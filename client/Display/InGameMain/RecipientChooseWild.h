// The two jobs of the wild-card tables' own layout "laizi_1.json": the reveal of a round's wild
// rank (a card at the middle of the table turns five times, the last time to the wild card, an
// effect plays on it and it flies to its mark in the bottom bar), and the choice of a reading
// when the player's selection with wild cards can be played more than one way (the readings
// listed with their card-type names, picked by click, hover and keys within a countdown).
#pragma once

#include <vector>

#include "Display/Logic/Recipient.h"
#include "engine/core/base/CCObject.h"
#include "engine/core/input/CCIMEDispatcher.h"
#include "engine/ui/Widget.h"

class CardSet;

namespace cocos2d {
class CCNode;
namespace extension {
class ActionObject;
}
namespace ui {
class Layout;
class LMCardWidget;
}  // namespace ui
}  // namespace cocos2d

namespace NDisplay {

class CRecipientChooseWild : public cocos2d::CCObject, public CRecipient, public cocos2d::CCIMEDelegate {
public:
  static constexpr const char* kLayoutFile = "image/UI/playing_pc/laizi_1.json";
  static constexpr const char* kEffectFile = "image/CCB/CCBEffect/xuanlaizi.ccbi";
  static constexpr const char* kMoveAnimName = "LMWildCardDialog_showCardMoveAnim";
  static constexpr int kEffectTag = 1001054;
  static constexpr int kFlips = 5;

  CRecipientChooseWild() = default;
  ~CRecipientChooseWild() override;

  const char* getName() const override { return "class NDisplay::CRecipientChooseWild"; }
  void init(IProvider* pProvider) override { m_pProvider = pProvider; }
  void onExit() override;
  void onExitCleanup() override;
  void registerEvents() override;

  // The keyboard: keys arrive only while the list of readings is open.
  bool canAttachWithIME() override { return true; }
  bool canDetachWithIME() override { return true; }
  void keydownEvent(int virtualKey) override;

  void onAskShowWild(int nEventID, LMFramework::LMEventParam* pParam);
  void onAskHideWild(int nEventID, LMFramework::LMEventParam* pParam);
  void onAskShowSelectCardType(int nEventID, LMFramework::LMEventParam* pParam);
  void onUpdateWildAnimPos(int nEventID, LMFramework::LMEventParam* pParam);

  // The reveal.
  void initWildUI();
  void showSelectWildCardAnimation(int nNumber, int nKind);
  void hideSelectWildCardAni();
  void flipWildCard();
  void onFlipTurned();
  void onFlipEnded();
  void onFlipRestart();
  void onWildEffectEnd();
  void showCardMoveAnim();
  void hideWildSelectedMark(float dt);
  void onAnimationCallback(cocos2d::extension::ActionObject* pAnimation, cocos2d::CCNode* pNode, bool bNodeDone);

  // The list of readings.
  void setAlignMode(int nMode, const std::vector<const CardSet*>& vecShowCards);
  void initCardTypeItem(int nIndex, const CardSet& cards, const cocos2d::CCSize& size, float fStep);
  static int calcAlignMode(int nReadings, int nCards);
  // (width, step) of a reading's card panel.
  static void calcCardPanelSize(int nCards, float* pWidth, float* pStep);
  void alignItemsX(int nMode);
  void alignItemsY(int nMode);
  void layoutCardTypeBackground(float fWidth, float fHeight);
  // The name of the reading's card type; true for bombs and the rocket.
  static bool getCardTypeName(const CardSet& cards, std::string* pText);

  // The choice.
  void selectCardType(int nIndex);
  void setCardTypeHighlight(int nIndex, bool bOn);
  void closeCardTypeSelect();
  void startCardTypeClock(int nSeconds);
  void onCardTypeClockTick(float dt);
  void onCardTypeTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);
  void onCloseTouched(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType nType);

  void releaseWildUI();

  cocos2d::ui::Widget* getWildRoot() const { return m_pWildRoot; }
  cocos2d::ui::LMCardWidget* getFlipCard() const { return m_pFlipCard; }
  const std::vector<cocos2d::ui::Widget*>& getCardTypeItems() const { return m_vecCardTypeItems; }
  int getSelectIndex() const { return m_nSelectIndex; }
  int getAlignMode() const { return m_nAlignMode; }
  int getLeftSeconds() const { return m_nLeftSeconds; }

private:
  cocos2d::ui::Widget* background() const;
  void sendSelected(int nIndex);
  void stopMoveAnim();

  std::vector<cocos2d::ui::Widget*> m_vecCardTypeItems;
  cocos2d::ui::Widget* m_pWildRoot = nullptr;
  cocos2d::ui::Widget* m_pPnlLaiziAnim = nullptr;
  cocos2d::ui::Widget* m_pPnlCardType = nullptr;
  cocos2d::ui::LMCardWidget* m_pFlipCard = nullptr;
  cocos2d::extension::ActionObject* m_pMoveAnim = nullptr;  // retained while it flies
  cocos2d::CCPoint m_ptWildTarget{0, 0};
  int m_nFlipCount = 0;
  int m_nWildNumber = 0;
  int m_nAlignMode = 0;
  int m_nLeftSeconds = 0;
  int m_nSelectIndex = 0;
  // The root is the scene's own "Panel_laizi": it stays in the scene when the table is left.
  bool m_bSceneWildRoot = false;
};

}  // namespace NDisplay
