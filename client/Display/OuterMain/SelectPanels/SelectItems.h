// The entries of the lobby's room and session lists: a widget wrapping a clone of the list's
// template, filled from one configuration record, scaled on press and pointer-over, forwarding
// every touch to its owner. A room item also starts the room entry when it is clicked.
//
// An item keeps the record's key (scene id, session index), never a pointer into the store:
// the configuration's reload rebuilds the records, and a click after it must not read freed
// memory. A record gone is logged and the click enters nothing.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

struct LMOneSceneData;
struct SESSION_BTN_CFG;

namespace NDisplay {

class UISelectItem : public cocos2d::ui::Widget {
public:
  typedef void (cocos2d::CCObject::*SEL_ItemTouch)(cocos2d::ui::Widget* pItem, int nType);

  // Unschedules the item and removes its content first.
  ~UISelectItem() override;

  void setTouchListener(cocos2d::CCObject* pTarget, SEL_ItemTouch pfnFunc) {
    m_pListenerTarget = pTarget;
    m_pListenerFunc = pfnFunc;
  }
  // The content's size; zero without content.
  const cocos2d::CCSize& getContentSize() const override;
  virtual void initContent() = 0;
  virtual void refreshPlayerNumber() = 0;
  cocos2d::ui::Widget* getItemRoot() const { return m_pItemRoot; }

protected:
  explicit UISelectItem(cocos2d::ui::Widget* pContent);
  // Adds the content (z-order -1, tag -1), enables touch and fills the content.
  void initRenderer() override;
  // Centres the content's anchor and scales it; nothing without content.
  void scaleContent(float scale);
  // The content's answer to a touch: released (the click, true), pointer in and out, pressed.
  bool scaleForTouch(int nType, float hoverScale, float pressScale);
  void notifyListener(int nType);
  // The content's child of that name, null without content.
  cocos2d::ui::Widget* part(const char* name) const;

  cocos2d::ui::Widget* m_pItemRoot = nullptr;  // retained while the item holds it
  cocos2d::CCObject* m_pListenerTarget = nullptr;
  SEL_ItemTouch m_pListenerFunc = nullptr;

private:
  cocos2d::CCSize m_zeroSize;
};

class UIRoomItem : public UISelectItem {
public:
  static constexpr float kHoverScale = 1.02f;
  static constexpr float kPressScale = 0.97f;
  static constexpr int kScoreUpTextId = 391;

  // Null when the item cannot be made.
  static UIRoomItem* create(cocos2d::ui::Widget* pContent, const LMOneSceneData* pScene);

  void initContent() override;
  void refreshPlayerNumber() override;
  void setSelected(bool bSelected);
  // The scene id of the item's room, 0 without one.
  int getSceneID() const { return m_nSceneID; }

private:
  UIRoomItem(cocos2d::ui::Widget* pContent, int nSceneID) : UISelectItem(pContent), m_nSceneID(nSceneID) {}
  void onTouchContent(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  void enterRoom();
  // The room's record as the store holds it now, null when gone.
  LMOneSceneData* scene() const;

  int m_nSceneID = 0;
};

class UISessionItem : public UISelectItem {
public:
  static constexpr float kHoverScale = 1.03f;
  static constexpr float kPressScale = 0.97f;

  // Null when the item cannot be made; the session by its index in the configuration.
  static UISessionItem* create(cocos2d::ui::Widget* pContent, int nSessionIndex);

  void initContent() override;
  void refreshPlayerNumber() override;
  int getSessionIndex() const { return m_nSessionIndex; }

private:
  UISessionItem(cocos2d::ui::Widget* pContent, int nSessionIndex)
      : UISelectItem(pContent), m_nSessionIndex(nSessionIndex) {}
  void onTouchContent(cocos2d::CCObject* pSender, cocos2d::ui::TouchEventType type);
  SESSION_BTN_CFG* session() const;

  int m_nSessionIndex = -1;
};

}  // namespace NDisplay
