// Makes the node of one class for the timeline document reader.
#pragma once

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCNode;

namespace extension {

class CCBReader;

class CCNodeLoader : public CCObject {
public:
  typedef CCNode* (*Creator)();
  explicit CCNodeLoader(Creator creator) : m_creator(creator) {}
  virtual CCNode* loadCCNode(CCNode* parent, CCBReader* reader);

private:
  Creator m_creator;
};

}  // namespace extension
}  // namespace cocos2d
