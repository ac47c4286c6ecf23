// A node loader.
#include "engine/extension/ccb/CCNodeLoader.h"

namespace cocos2d {
namespace extension {

CCNode* CCNodeLoader::loadCCNode(CCNode* parent, CCBReader* reader) {
  (void)parent, (void)reader;
  return m_creator ? m_creator() : nullptr;
}

}  // namespace extension
}  // namespace cocos2d
