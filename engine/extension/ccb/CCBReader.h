// Reads timeline documents (the table's effects) into node trees with their animation
// manager. The documents keep their ".ccbi" names; their form is JSON:
//   { "root": NODE,
//     "sequences": [ { "name": "Default Timeline", "id": 0, "duration": 1.5, "autoPlay": true,
//                      "chainedId": -1,
//                      "callbacks": [ { "time": 0.5, "name": "onBoom" } ] } ] }
//   NODE = { "class": "CCNode" | "CCSprite" | "CCLayer" | "CCLayerColor" | a registered class,
//            "name": "...", "tag": 3, "position": [x, y], "anchor": [x, y], "scale": [x, y],
//            "rotation": 0, "opacity": 255, "color": [r, g, b], "visible": true,
//            "size": [w, h], "spriteFrame": "frame.png", "file": "picture.png",
//            "tracks": [ { "sequence": 0, "property": "position" | "scale" | "rotation" |
//                          "opacity" | "color" | "visible" | "displayFrame",
//                          "keyframes": [ { "time": 0, "value": [x, y] | n | "frame.png",
//                                           "easing": 1 } ] } ],
//            "children": [ NODE ... ] }
// Key-frame callbacks are of type 0 (the document's): the manager looks them up as "0:name".
// A document that is missing, not JSON, or nests deeper than 64 levels, or has more than
// 10000 nodes, key frames or sequences, is logged with its name and gives null.
#pragma once

#include <map>
#include <string>

#include "engine/core/base/CCObject.h"

namespace cocos2d {

class CCNode;

namespace extension {

class CCBAnimationManager;
class CCNodeLoaderLibrary;

class CCBReader : public CCObject {
public:
  explicit CCBReader(CCNodeLoaderLibrary* library);
  ~CCBReader() override;

  // Folder the document names are relative to.
  void setCCBRootPath(const char* path) { m_rootPath = path ? path : ""; }
  const std::string& getCCBRootPath() const { return m_rootPath; }
  // The tree (autoreleased) with its manager as the root's user object, or null. The
  // auto-play sequence starts at once.
  CCNode* readNodeGraphFromFile(const char* fileName);
  CCNode* readNodeGraphFromFile(const char* fileName, CCObject* owner);
  CCNode* readNodeGraphFromString(const std::string& text, const char* name);
  // The manager of the last document read; it lives as long as that document's root (whose
  // user object it is), so it never outlives the nodes it animates.
  CCBAnimationManager* getAnimationManager() const { return m_pAnimationManager; }
  CCObject* getOwner() const { return m_pOwner; }

private:
  CCNodeLoaderLibrary* m_pLibrary;                     // retained
  CCBAnimationManager* m_pAnimationManager = nullptr;  // not retained
  CCObject* m_pOwner = nullptr;                        // not retained
  std::string m_rootPath;
};

}  // namespace extension
}  // namespace cocos2d
