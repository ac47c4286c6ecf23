// The picture-and-word activity's module (kind 1), the activity centre's plain notice, in one of
// three forms chosen from the record: under a banner the description alone; without banner but
// with a content picture the picture at the module's width, with a rule button, whose click plays
// a click effect and runs the action; with neither a title line and the description, the action
// then offered by a button in the bottom bar.
#pragma once

#include "ActivityCenter/MainUI/LMActivityModuleBase.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

class LMSpriteCCB;

class LMPicWordActivity : public LMActivityModuleBase {
public:
  static constexpr int kClickEffectTag = 0xFEFEFE12;

  // Autoreleased, or null when init fails.
  static LMPicWordActivity* create(float width);

  LMPicWordActivity() = default;
  ~LMPicWordActivity() override;

  using LMActivityModuleBase::init;
  bool init(float width) override;
  void refreshUIWithData(int nActivityID) override;
  void resetActivityState() override {}
  float layoutBottomBar(cocos2d::ui::Layout* pContainer, int nActivityID) override;

  // Touch handlers.
  void onTouchContent(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void onTouchRule(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);

  // Read access for the tests.
  cocos2d::ui::Widget* root() const { return m_pRoot; }
  cocos2d::ui::Widget* bottomBar() const { return m_pBottomBar; }
  cocos2d::ui::ImageView* contentImage() const { return m_pImgContent; }
  LMSpriteCCB* clickEffect() const { return m_pClickEffect; }

private:
  void playClickEffect(const cocos2d::CCPoint& point);
  // The module's size for the content list, with the layout's top at the module's top.
  void setModuleHeight(float fHeight);
  // The click effect's listener: it clears itself after the one pass.
  void onClickEffectDone(LMSpriteCCB* pSprite, int nData);

  cocos2d::ui::Widget* m_pRoot = nullptr;
  cocos2d::ui::Widget* m_pBottomBar = nullptr;
  cocos2d::ui::Layout* m_pPanelNoBanner = nullptr;
  cocos2d::ui::Layout* m_pPanelOnlyText = nullptr;
  cocos2d::ui::Layout* m_pPanelOnlyImg = nullptr;
  cocos2d::ui::ImageView* m_pImgContent = nullptr;
  LMSpriteCCB* m_pClickEffect = nullptr;  // a node of the content picture
};
