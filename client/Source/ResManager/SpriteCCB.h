// A sprite that hosts one timeline document (".ccbi") and plays its named timelines, telling
// of every finished pass through a member function, an engine callback object or Lua handlers.
#pragma once

#include <string>

#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/sprites/CCSprite.h"

namespace cocos2d {
namespace extension {
class CCBAnimationManager;
class CCBReader;
}  // namespace extension
}  // namespace cocos2d

class CCSpriteCCB : public cocos2d::CCSprite {
public:
  typedef void (cocos2d::CCObject::*SEL_CompletedData)(cocos2d::CCNode* pParent, int nTag);

  // An autoreleased sprite; without a readable document it has no node, shows nothing and
  // never completes. Null only when the sprite itself cannot be made.
  static CCSpriteCCB* createByCcbi(const char* szPath);

  ~CCSpriteCCB() override;

  // Shows the node and runs the timeline; without a node nothing. Returns the name.
  const char* runAnimation(const char* szName, bool bKeepVisible, bool bLoop, bool bStartFlag);
  bool hasAnimation(const char* szName) const;
  // Hides the node, clears the running timeline and stops the node's actions.
  void stopAnimation();
  void setCCBSpriteVisible(bool bVisible);

  void setCompletedListener(cocos2d::CCObject* pTarget, cocos2d::SEL_CallFunc pfnCallback);
  void setCompletedListenerData(cocos2d::CCObject* pTarget, SEL_CompletedData pfnCallback);
  // Executed at each completion; kept (retained) until replaced, since callers hand over an
  // autoreleased object.
  void setAnimationCompletedCallback(cocos2d::CCCallFunc* pCallback);
  // Lua handlers; registering drops the earlier handler of the same kind.
  void registerScriptCompletedCallback(int nHandler);
  void unregisterScriptCompletedCallback();
  // The handler gets (the sprite's parent, the sprite's tag).
  void registerScriptCompletedCallbackP(int nHandler);
  void unregisterScriptCompletedCallbackP();
  // Key-frame callbacks of the document, stored under "0:<name>".
  void setKeyFrameCallback(const char* szName, cocos2d::CCCallFunc* pCallback);
  void setKeyFrameCallback(const char* szName, cocos2d::CCObject* pTarget, cocos2d::SEL_CallFuncNI pfnSelector,
                           int nData);

  void setOpacity(cocos2d::GLubyte opacity) override;
  void updateDisplayedOpacity(cocos2d::GLubyte parentOpacity) override;
  void onExit() override;

  cocos2d::CCNode* getCCBNode() const { return m_pCCBNode; }
  cocos2d::extension::CCBAnimationManager* getAnimationManager() const;
  const std::string& getCurrentAnimation() const { return m_strCurrent; }
  bool isLoop() const { return m_bLoop; }

private:
  CCSpriteCCB() = default;
  bool initWithCcbi(const char* szPath);
  // The document's timeline ended a pass.
  void onTimelineEnd();
  void detach();

  cocos2d::extension::CCBReader* m_pReader = nullptr;  // retained
  cocos2d::CCNode* m_pCCBNode = nullptr;               // a child of the sprite
  bool m_bLoop = false;
  bool m_bKeepVisible = false;
  bool m_bStartFlag = false;
  std::string m_strCurrent;
  cocos2d::CCObject* m_pTarget = nullptr;  // not retained
  cocos2d::SEL_CallFunc m_pfnCompleted = nullptr;
  SEL_CompletedData m_pfnCompletedData = nullptr;
  int m_nScriptHandler = 0;
  int m_nScriptHandlerP = 0;
  cocos2d::CCCallFunc* m_pCallFunc = nullptr;  // retained
};
